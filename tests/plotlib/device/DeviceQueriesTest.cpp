// Every device query on every simulated transport: USB printer-class devices of both generations,
// the parallel port (through the spooler and the port's registers), a USB-library device, a serial
// line; and the simulated plotter's faults.

#include "plotlib/device/DeviceQueries.h"

#include "platform/parport/NibbleRead.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceClock.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/PlotterSetup.h"
#include "plotlib/device/UsbLibraryPort.h"
#include "plotsim/core/SimParallelPort.h"
#include "plotsim/core/SimPty.h"
#include "plotsim/core/SimSpooler.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotlib/device/ChannelTestSupport.h"
#include "tests/plotlib/device/SimDeviceSupport.h"
#include "tests/support/StateWait.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

using namespace DeviceQueries;
using SimDevice::UsbPrinter;

// Queries and serial-number changes are sent to one simulated plotter over different transports,
// and the return codes, the answer text and the state of the channel are checked. A fixture
// connects a PlotterModel to a USB device, a spooler or a parallel port, installs these as the
// current ones and then calls OpenPlotter, because a query goes to the current channel. Tests
// change the model afterwards to set answers or faults. Waits run on a recording clock, so long
// timeouts can be counted without passing. The last test sends whole jobs to a pseudo-terminal
// served by a second thread.
constexpr char Untouched[] = "untouched";

// Starts out with a known text, so that a query that leaves the buffer alone can be told from one
// that writes an empty answer.
struct Buffer {
    Buffer() { std::memcpy(Text, Untouched, sizeof Untouched); }
    std::string Str() const { return Text; }
    char Text[AnswerBufferSize];
};

// Installs the recording clock for the device layer: its sleeps are noted in clock.Sleeps instead
// of being waited for.
class DeviceQueriesTest : public SimDevice::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        SetDeviceClock(&clock);
    }

    ChannelTest::RecordingClock clock;
};

// ---- USB printer-class devices

class UsbPrinterQueries : public DeviceQueriesTest, public testing::WithParamInterface<int> {
protected:
    // Parameter 0 is a printer without a serial descriptor, parameter 1 one of the generation
    // asked by vendor requests. Everything else is the same, so both must give the same results in
    // the tests below.
    void SetUp() override {
        DeviceQueriesTest::SetUp();
        Spool::SetCurrent(&spooler);
        model.Id.SerialNumber = "KE0042";
        if (GetParam() == 0) {
            device = &bus.Add(UsbPrinter("Quillen", "KP500 A3", "1-2.3", "", model));
        } else {
            device = &bus.Add(UsbPrinter("Quillen", "KE300 A4 II", "1-5", "KE0042", model));
        }
        ASSERT_EQ(EnumerateDevices(), 2);
        // Position 0 is the fixture's parallel printer, so the USB printer is number 1.
        // OpenPlotter writes the port kind it found back into `kind`.
        int32_t type = -1, kind = 0, number = 1;
        ASSERT_EQ(OpenPlotter(type, kind, number), 0);
        ASSERT_EQ(kind, PortKindUsbPrinter);
    }

    PlotSim::PlotterModel model;
    // Spooler and USB device share the one model, so a fault met while a job is sent also shows in
    // a later query. The model is declared first because the spooler is built from it.
    PlotSim::SimSpooler spooler{model};
    PlotSim::SimUsbDevice* device = nullptr;
};

// A successful query returns the length of its text. "1.2\rstale" gives 3, because the answer ends
// at the CR.
TEST_P(UsbPrinterQueries, VersionsAndIdentification) {
    model.Id.BootVersion = "1.2\rstale";
    const struct {
        int32_t (*Query)(char*);
        const char* Answer;
    } cases[] = {
        {GetPlotterId, "KP500"},
        {GetPlotterFirmwareVersion, "1.0.1.5 A3"},
        {GetPlotterBootProgramVersion, "1.2"},
        {GetPlotterHardwareVersion, "3"},
        {GetPlotterFixtures, "256 128 384"},
    };
    for (const auto& c : cases) {
        Buffer answer;
        EXPECT_EQ(c.Query(answer.Text), static_cast<int32_t>(std::strlen(c.Answer))) << c.Answer;
        EXPECT_EQ(answer.Str(), c.Answer) << "cut at the first CR";
    }
}

TEST_P(UsbPrinterQueries, AnAnswerLongerThanTheBufferIsCut) {
    model.Id.Firmware = std::string(300, '9');
    Buffer answer;
    EXPECT_EQ(GetPlotterFirmwareVersion(answer.Text), 99);
    EXPECT_EQ(answer.Str(), std::string(99, '9'));
}

// GetToolinfo returns 0 on success, not a length. These cases are decided by the firmware version,
// whose parts compare as numbers: 1.12a gives P1 although as text it would sort before 1.4, which
// gives P0. An answer without a version gives -2 and leaves the buffer alone.
TEST_P(UsbPrinterQueries, ToolInfoFromTheFirmwareVersion) {
    const struct {
        const char* Firmware;
        int32_t Result;
        const char* Answer;
    } cases[] = {
        {"1.4", 0, "P0"},        {"1.12a", 0, "P1"}, {"1.0.1.5 A3", 0, "P1"},
        {"1.0.1.4 A3", 0, "P0"}, {"0.9.1", 0, "P0"}, {"KP500", -2, Untouched},
    };
    for (const auto& c : cases) {
        model.Id.Firmware = c.Firmware;
        Buffer answer;
        EXPECT_EQ(GetToolinfo(answer.Text), c.Result) << c.Firmware;
        EXPECT_EQ(answer.Str(), c.Answer) << c.Firmware;
    }
}

// "9" is answered with "0" without asking the device. An unsupported query and a buffer size of 0
// both give -1; with size 3 there is room for two characters and the zero.
TEST_P(UsbPrinterQueries, QueriesWithoutADeviceCommand) {
    Buffer answer;
    EXPECT_EQ(QueryDeviceUsbPrinter("9", answer.Text, AnswerBufferSize), 1);
    EXPECT_EQ(answer.Str(), "0");
    EXPECT_EQ(QueryDeviceUsbPrinter("C", answer.Text, AnswerBufferSize), -1);
    EXPECT_EQ(QueryDeviceUsbPrinter("5", answer.Text, 0), -1);
    EXPECT_EQ(QueryDeviceUsbPrinter("5", answer.Text, 3), 2) << "size - 1 characters";
    EXPECT_EQ(answer.Str(), "KP");
}

// If no number can be converted, the result is the length of the raw answer, here 4 for "none",
// and the buffer is not written. A caller cannot conclude from a positive result that there is
// text.
TEST_P(UsbPrinterQueries, FixtureAnswerWithoutNumbersLeavesTheBuffer) {
    model.Id.Fixtures = "none";
    Buffer answer;
    EXPECT_EQ(GetPlotterFixtures(answer.Text), 4);
    EXPECT_EQ(answer.Str(), Untouched);
    // The lowest nine bits of each number are reversed: 1 becomes 256, 3 becomes 384, and 1023
    // loses its tenth bit and gives 511. The eleventh number, 6, is dropped. The result is the
    // length of the converted text.
    model.Id.Fixtures = "256 1 511 1023 0 1 2 3 4 5 6";
    const std::string converted = "1 256 511 511 0 256 128 384 64 320"; // ten numbers at most
    EXPECT_EQ(GetPlotterFixtures(answer.Text), static_cast<int32_t>(converted.size()));
    EXPECT_EQ(answer.Str(), converted);
}

// Up to 45 characters are accepted. A longer text or a null pointer is refused with -1, while -2
// means that the device could not be reached.
TEST_P(UsbPrinterQueries, SerialNumber) {
    EXPECT_EQ(SetSerialNumber("QS99"), 0);
    EXPECT_EQ(model.Id.SerialNumber, "QS99");
    EXPECT_EQ(SetSerialNumber(std::string(45, '1').c_str()), 0);
    EXPECT_EQ(model.Id.SerialNumber, std::string(45, '1'));
    EXPECT_EQ(SetSerialNumber(std::string(46, '2').c_str()), -1);
    EXPECT_EQ(SetSerialNumber(nullptr), -1);
    device->Attached = false;
    EXPECT_EQ(SetSerialNumber("QS98"), -2);
}

// Measured on the real clock, since the recording clock would not show a USB transfer that hangs.
TEST_P(UsbPrinterQueries, ADeadDeviceAnswersWithinItsTimeOut) {
    model.ActiveFault = PlotSim::Fault::NoAnswer;
    Buffer answer;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(GetPlotterFirmwareVersion(answer.Text), -4);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(answer.Str(), Untouched);
    model.ActiveFault = PlotSim::Fault::DisconnectMidJob;
    // The stream has nine bytes, so the connection breaks in the middle of it. The query
    // afterwards fails with the same -4 as a silent device.
    model.DisconnectAfterBytes = 4;
    ChannelTest::SendStream("IN;PU;PD;");
    EXPECT_FALSE(model.Connected());
    EXPECT_EQ(GetPlotterId(answer.Text), -4);
}

INSTANTIATE_TEST_SUITE_P(Generations, UsbPrinterQueries, testing::Values(0, 1));

// ---- The parallel port

class ParallelQueries : public DeviceQueriesTest {
protected:
    // Spooler and port have to be in place before OpenPlotter. The port is number 1, the same as
    // the LPT number opened here; type 3 is one that has queries.
    void SetUp() override {
        DeviceQueriesTest::SetUp();
        Spool::SetCurrent(&spooler);
        Parport::SetCurrentOpener(&port);
        int32_t type = 3, kind = PortKindLpt, number = 1;
        ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    }

    // Counts the sleeps of exactly this length, which is how the tests tell one kind of wait from
    // another.
    std::size_t Sleeps(uint32_t milliseconds) const {
        return static_cast<std::size_t>(std::count(clock.Sleeps.begin(), clock.Sleeps.end(), milliseconds));
    }

    PlotSim::PlotterModel model;
    PlotSim::SimSpooler spooler{model};
    PlotSim::SimParallelPort port{model, 1};
};

// A query goes out as a job through the spooler and its answer is read back from the port. The
// printer is closed for the reading, so a non-zero handle afterwards shows that it was opened
// again.
TEST_F(ParallelQueries, AnswersComeOverTheStatusLines) {
    Buffer answer;
    EXPECT_EQ(GetPlotterFirmwareVersion(answer.Text), 10);
    EXPECT_EQ(answer.Str(), "1.0.1.5 A3");
    EXPECT_NE(Channels::CurrentChannel().Handle, 0u) << "the printer is open again";
    EXPECT_EQ(GetPlotterFixtures(answer.Text), 11);
    EXPECT_EQ(answer.Str(), "256 128 384");
    EXPECT_EQ(GetToolinfo(answer.Text), 0);
    EXPECT_EQ(answer.Str(), "P1");
    EXPECT_EQ(GetPlotterId(answer.Text), 5);
    EXPECT_EQ(answer.Str(), "KP500");
    // Four queries but five port reads, as GetToolinfo makes two.
    EXPECT_EQ(Sleeps(PortSettleMs), 5u) << "the tool query asks the firmware first";
}

// An empty answer gives 0 and leaves the buffer as it was. With "12" the nine reversed bits give
// 96: bits 2 and 3 move to bits 6 and 5.
TEST_F(ParallelQueries, TheBufferPrefillIsNeverPartOfAnAnswer) {
    model.Id.Fixtures = "";
    Buffer answer;
    EXPECT_EQ(GetPlotterFixtures(answer.Text), 0);
    EXPECT_EQ(answer.Str(), Untouched);
    model.Id.Fixtures = "12";
    EXPECT_EQ(GetPlotterFixtures(answer.Text), 2);
    EXPECT_EQ(answer.Str(), "96");
}

TEST_F(ParallelQueries, AnswerLongerThan99IsCutAt99) {
    model.Id.Firmware = std::string(150, 'v');
    Buffer answer;
    EXPECT_EQ(GetPlotterFirmwareVersion(answer.Text), 99);
    EXPECT_EQ(answer.Str(), std::string(99, 'v'));
}

// Two outcomes of waiting for the queue. Jobs that never finish give -6 after the last poll, and
// the printer stays open; a count of -1, meaning the queue could not be asked, gives -4 and closes
// it.
TEST_F(ParallelQueries, SpoolQueueThatDoesNotDrain) {
    SetWaitingJobsProbe(+[](const PlotChannel&) -> int32_t { return 1; });
    Buffer answer;
    EXPECT_EQ(GetPlotterId(answer.Text), -6);
    EXPECT_EQ(Sleeps(SpoolDrainPollMs), SpoolDrainPolls);
    EXPECT_NE(Channels::CurrentChannel().Handle, 0u) << "the printer stays open after -6";
    SetWaitingJobsProbe(+[](const PlotChannel&) -> int32_t { return -1; });
    EXPECT_EQ(GetPlotterId(answer.Text), -4);
    EXPECT_EQ(Channels::CurrentChannel().Handle, 0u);
    EXPECT_EQ(answer.Str(), Untouched);
}

TEST_F(ParallelQueries, HandshakeStalls) {
    Buffer answer;
    model.ActiveFault = PlotSim::Fault::NoAnswer;
    EXPECT_EQ(GetPlotterId(answer.Text), -7);
    EXPECT_EQ(Sleeps(Parport::FirstEdgeSleepMs), Parport::FirstEdgePolls) << "10 s on the fake clock";
    EXPECT_EQ(Channels::CurrentChannel().Handle, 0u) << "closed until the next job opens it";

    model.ActiveFault = PlotSim::Fault::None;
    // Each byte arrives as two nibbles, so three nibbles are one whole byte and half of the next.
    port.StallAfterNibbles = 3;
    EXPECT_EQ(GetPlotterId(answer.Text), -7) << "stalls in the middle of a byte";

    // The stall is switched off again so that the missing CR is the one cause: the reader takes
    // nothing as an answer until the CR arrives, and the half it has read does not reach the
    // buffer.
    model.ActiveFault = PlotSim::Fault::ShortAnswer;
    port.StallAfterNibbles = 0;
    EXPECT_EQ(GetPlotterFirmwareVersion(answer.Text), -7) << "half an answer without its CR";
    EXPECT_EQ(answer.Str(), Untouched);
}

// The query fails with -2 before anything is read, and the channel is left closed.
TEST_F(ParallelQueries, PortThatCannotBeClaimed) {
    port.Claimable = false;
    Buffer answer;
    EXPECT_EQ(GetPlotterId(answer.Text), -2);
    EXPECT_EQ(Channels::CurrentChannel().Handle, 0u);
}

// The break after 100 bytes makes the job itself fail with -4. For the query that follows the
// exact code is left open; it must be negative and must not touch the buffer.
TEST_F(ParallelQueries, DisconnectInTheMiddleOfAJob) {
    model.ActiveFault = PlotSim::Fault::DisconnectMidJob;
    model.DisconnectAfterBytes = 100;
    EXPECT_EQ(ChannelTest::SendStream(ChannelTest::PlotStream()), -4);
    Buffer answer;
    EXPECT_LT(GetPlotterId(answer.Text), 0);
    EXPECT_EQ(answer.Str(), Untouched);
}

TEST_F(ParallelQueries, SerialNumberIsRefusedOffUsbPrinters) {
    EXPECT_EQ(SetSerialNumber("QS1"), -1);
}

// ---- Serial lines, other device types, the USB access library

TEST_F(DeviceQueriesTest, SerialChannelsAnswerMinusOne) {
    PlotSim::PlotterModel model;
    PlotSim::SimSpooler spooler{model};
    Spool::SetCurrent(&spooler);
    // Type 3 can be queried on other ports, so the -1 here comes from the serial line and not from
    // the type.
    int32_t type = 3, kind = PortKindCom, number = 2;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    Buffer answer;
    EXPECT_EQ(GetPlotterId(answer.Text), -1);
    EXPECT_EQ(answer.Str(), Untouched);
    EXPECT_EQ(SetSerialNumber("QS1"), -1);
}

// Before a plotter is opened the calls give -5. With type 1 open the queries return 0, which is
// not a failure code, but write nothing and send no job; setting a serial number is refused with
// -1.
TEST_F(DeviceQueriesTest, TypesWithoutQueriesLeaveTheBuffer) {
    Buffer answer;
    EXPECT_EQ(GetPlotterId(answer.Text), -5);
    EXPECT_EQ(GetToolinfo(answer.Text), -5);
    EXPECT_EQ(SetSerialNumber("QS1"), -5);
    PlotSim::PlotterModel model;
    PlotSim::SimSpooler spooler{model};
    Spool::SetCurrent(&spooler);
    int32_t type = 1, kind = PortKindLpt, number = 1;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    for (int32_t (*query)(char*) : {GetPlotterId, GetPlotterFirmwareVersion, GetPlotterBootProgramVersion,
                                    GetPlotterHardwareVersion, GetPlotterFixtures, GetToolinfo}) {
        EXPECT_EQ(query(answer.Text), 0);
    }
    EXPECT_EQ(answer.Str(), Untouched);
    EXPECT_EQ(SetSerialNumber("QS1"), -1);
    EXPECT_TRUE(model.Jobs().empty());
}

// Stands in for a USB library whose reported length cannot be relied on: Query writes six bytes
// but claims 200 more than the buffer holds. The caller has to limit the length itself.
class OverlongUsbLibrary final : public UsbLibraryPort {
public:
    int32_t Open(const PlotterListEntry&, uint32_t& handle) override {
        handle = 7;
        return 0;
    }
    int32_t WriteTempFile(std::string_view) override { return 0; }
    int32_t TransferTempFile() override { return 0; }
    void Close() override {}
    void AbortOutput() override {}
    int32_t Query(std::string_view query, char* answer, uint16_t size) override {
        // Copied into a string, since the view need not outlast the call.
        Asked = std::string(query);
        std::memcpy(answer, "KP250", 6);
        return size + 200; // a faulty port that claims more than fits
    }
    std::string Asked;
};

TEST_F(DeviceQueriesTest, UsbLibraryAnswersNeverExceedTheBuffer) {
    OverlongUsbLibrary usb;
    SetUsbLibraryPort(&usb);
    ChannelTest::SetDeviceList({ChannelTest::Entry("KP250 A4", "", PortKindUsbLibrary, 2)});
    int32_t type = -1, kind = 0, number = 0;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    Buffer answer;
    EXPECT_EQ(GetPlotterFirmwareVersion(answer.Text), 99);
    EXPECT_EQ(usb.Asked, "6");
    ChannelTest::ResetDeviceLayer(); // while the port still lives
}

// ---- The pseudo-terminal

TEST_F(DeviceQueriesTest, JobsReachThePlotterOnAPseudoTerminal) {
    // The first pass has to deliver the whole job; in the second the plotter goes away after 1000
    // bytes and the sender must give up by itself.
    for (const bool disconnect : {false, true}) {
        ChannelTest::ResetDeviceLayer();
        PlotSim::PlotterModel model;
        if (disconnect) {
            model.ActiveFault = PlotSim::Fault::DisconnectMidJob;
            model.DisconnectAfterBytes = 1000;
        }
        PlotSim::SimPty line(model);
        ASSERT_TRUE(line.IsOpen());
        SpoolTest::TempFolder folder;
        const std::filesystem::path ini = folder.Path() / "machine.ini";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the library reads it.
        std::ofstream(ini) << "[Printers]\nPlotter A3=tty:" << line.DevicePath() << "\n";
        setenv("NORVANE_MACHINE_CONFIG", ini.c_str(), 1);
        std::atomic<bool> stop = false;
        std::atomic<std::size_t> received = 0;
        // This thread alone uses the model until it is joined; the test follows its progress
        // through the atomic counter. Serve waits at most briefly on each round, so `stop` is
        // noticed soon.
        std::thread serving([&] {
            while (!stop && line.Serve(std::chrono::milliseconds(50))) {
                received = model.CurrentJob().size() + (model.Jobs().empty() ? 0 : model.Jobs()[0].size());
            }
        });
        int32_t type = 3, kind = PortKindCom, number = 1;
        ASSERT_EQ(OpenPlotter(type, kind, number), 0);
        std::string stream = ChannelTest::PlotStream();
        if (disconnect) {
            // Doubled five times, the stream is 32 times its first length, so writing has to block
            // once nobody reads.
            for (int copy = 0; copy < 5; ++copy) {
                stream += stream; // far more than the terminal buffers
            }
        }
        const auto start = std::chrono::steady_clock::now();
        const int32_t sent = ChannelTest::SendStream(stream);
        // The four bytes of this command are not part of the job the model stores, so they are
        // taken off the expected length.
        const std::size_t expected = stream.size() - std::string_view("\x1b.0;").size();
        // Data may still be in the terminal when SendStream returns, so the thread gets time to
        // read it. With a disconnect the rest never arrives, and the wait is skipped.
        while (!disconnect && received < expected &&
               std::chrono::steady_clock::now() - start <
                   std::chrono::milliseconds(TestSupport::StateWithinMs)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        stop = true;
        // Joined before the model is read below and before the line and the model go out of scope.
        serving.join();
        ChannelTest::ResetDeviceLayer();
        if (disconnect) {
            EXPECT_EQ(sent, -4);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(12));
        } else {
            EXPECT_EQ(sent, 0);
            // Nothing on a terminal line marks the end of a job, so the model is told to close it
            // before Jobs() is checked.
            model.EndJob();
            ASSERT_EQ(model.Jobs().size(), 1u);
            EXPECT_EQ(model.Jobs()[0].size(), expected) << "all but the ESC \".0;\" command";
        }
    }
}

} // namespace
