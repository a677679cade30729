#include "plotlib/device/Channels.h"

#include "platform/spool/JobBlocks.h"
#include "platform/spool/SpoolFileSink.h"
#include "plotlib/device/ChannelOutput.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/PlotterSetup.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/device/UsbLibraryPort.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotlib/device/ChannelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using ChannelTest::Entry;

// Gives each test an empty device layer on a spooler that writes jobs and events to files, and a
// clock that notes waits instead of sleeping. A test that needs other printers or ports calls Use
// again.
class ChannelTable : public testing::Test {
protected:
    void SetUp() override { Use(true, true); }
    void TearDown() override { ChannelTest::ResetDeviceLayer(); }

    // The reset has to come before the new sink is made: it closes the channels while the old
    // sink, which the spooler layer holds by plain pointer, still exists. Each sink gets a
    // numbered folder, so job files and event logs of two set-ups in one test never mix.
    void Use(bool printers, bool ports) {
        ChannelTest::ResetDeviceLayer();
        sink = std::make_unique<Spool::FileSinkSpooler>(folder.Path() / std::to_string(++sinks), printers,
                                                        ports);
        Spool::SetCurrent(sink.get());
        SetDeviceClock(&clock);
    }

    // OpenPlotter writes the device it settled on back into its arguments. Taking them by value
    // here lets tests pass literals; a test that checks the values written back calls OpenPlotter
    // itself.
    int32_t Open(int32_t deviceType, int32_t portKind, int32_t portNumber) {
        return OpenPlotter(deviceType, portKind, portNumber);
    }

    // Sends count bytes in pieces of at most 127. For 10241 that is 80 full pieces, 10160 bytes,
    // and a last one of 81.
    static void Write(std::size_t count) {
        for (std::size_t sent = 0; sent < count; sent += 127) {
            ASSERT_TRUE(
                Channels::WriteOutputBuffer(std::string(std::min<std::size_t>(127, count - sent), 'x')));
        }
    }

    // Leaves out the write lines, so that expected lists show only the order of opens, jobs and
    // closes and do not depend on how the bytes were cut into pieces.
    std::vector<std::string> Events() const {
        std::istringstream log(SpoolTest::ReadFile(sink->EventLog()));
        std::vector<std::string> events;
        for (std::string line; std::getline(log, line);) {
            if (line.find("\twrite\t") == std::string::npos) {
                events.push_back(line);
            }
        }
        return events;
    }

    // A slot is free when its handle is 0.
    static std::size_t OpenSlots() {
        std::size_t open = 0;
        for (const PlotChannel& channel : Channels::Table()) {
            open += channel.Handle != 0 ? 1 : 0;
        }
        return open;
    }

    SpoolTest::TempFolder folder;
    int sinks = 0;
    std::unique_ptr<Spool::FileSinkSpooler> sink;
    ChannelTest::RecordingClock clock;
};

// The table holds 50 channels. The refused open clears the initialised flag but leaves the 50 open
// channels alone.
TEST_F(ChannelTable, FiftyFirstChannelIsRefused) {
    for (int32_t port = 1; port <= 50; ++port) {
        ASSERT_EQ(Open(3, PortKindCom, port), 0) << port;
    }
    EXPECT_EQ(Open(3, PortKindCom, 51), Code(PlotResult::BadArgument));
    EXPECT_EQ(Library().PlotterInitialised, 0);
    EXPECT_EQ(OpenSlots(), 50u);
}

// The second serial port gets the port added to its printer name, since the plain name is taken by
// COM1. Looking the slot up by that plain name would miss it, so reopening has to find it by its
// port.
TEST_F(ChannelTable, SamePortReusesItsSlotEvenWhenItsPrinterWasRenamed) {
    ASSERT_EQ(Open(3, PortKindCom, 1), 0);
    ASSERT_EQ(Open(3, PortKindCom, 2), 0);
    EXPECT_STREQ(Channels::Table()[1].PrinterName, "Plotter A3 COM2");
    // Started before the loop so that the first reopening meets a running job. That one ends it;
    // the other four add no event, which is why the end is still the last line of the log.
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    for (int again = 0; again < 5; ++again) {
        ASSERT_EQ(Open(3, PortKindCom, 2), 0);
        EXPECT_EQ(Library().CurrentChannelIndex, 1);
    }
    EXPECT_EQ(OpenSlots(), 2u);
    EXPECT_EQ(Channels::CurrentChannel().Job, 0u) << "the running job of the current channel is ended";
    EXPECT_EQ(Events().back(), "Plotter A3 COM2\tend");
}

// Both channels are for a device called Plotter A3, yet the USB printer's name gets no port
// suffix, unlike COM2 in the test above. Type -1 takes the device from the list, and kind and
// number come back as those of USB001.
TEST_F(ChannelTable, UsbPrinterKeepsItsName) {
    ChannelTest::SetDeviceList({Entry("Plotter A3", "USB001", PortKindUsbPrinter, 1)});
    ASSERT_EQ(Open(3, PortKindCom, 1), 0);
    int32_t type = -1, kind = 0, number = 0;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    EXPECT_EQ(kind, PortKindUsbPrinter);
    EXPECT_EQ(number, 1);
    EXPECT_STREQ(Channels::CurrentChannel().PrinterName, "Plotter A3");
    EXPECT_STREQ(Channels::CurrentChannel().PortName, "USB001");
    EXPECT_EQ(OpenSlots(), 2u);
}

// The limit is checked only by CheckJobSize, not by the write, and exactly 10240 bytes still pass.
// One byte more ends the job, so the first job file holds all 10241 bytes and nothing is cut off.
TEST_F(ChannelTable, JobOfMoreThan10240BytesIsSplit) {
    ASSERT_EQ(Open(3, PortKindCom, 1), 0);
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    Write(10240);
    EXPECT_EQ(Channels::CheckJobSize(), 0);
    EXPECT_NE(Channels::CurrentChannel().Job, 0u);
    Write(1);
    EXPECT_EQ(Channels::CheckJobSize(), 0);
    EXPECT_EQ(Channels::CurrentChannel().Job, 0u);
    EXPECT_EQ(Channels::CurrentChannel().SplitCounter, InitialSplitCounter - 1);
    EXPECT_EQ(SpoolTest::ReadFile(sink->JobFile(1)).size(), 10241u);
    // A serial port does not wait at a split; compare the parallel port in the next test.
    EXPECT_TRUE(clock.Sleeps.empty());

    // The split only ends the old job. The next one begins with an explicit start and gets number
    // 2.
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    EXPECT_EQ(Events().back(), "Plotter A3\tstart\t2\tPlot Job");
}

// Six jobs each go one byte over the limit, but only the first four splits wait, so the clock
// holds four equal entries. Each wait is recorded, not slept. The log's first line is the open, so
// the events of the first split start at index 1: start, pause, resume, end.
TEST_F(ChannelTable, ParallelPortWaitsAfterItsFirstFourSplits) {
    ASSERT_EQ(Open(3, PortKindLpt, 1), 0);
    for (int split = 0; split < 6; ++split) {
        ASSERT_EQ(Channels::StartPlotJob(1), 0);
        Write(10241);
        ASSERT_EQ(Channels::CheckJobSize(), 0);
    }
    EXPECT_EQ(clock.Sleeps, std::vector<uint32_t>(4, Channels::ParallelSplitWaitMs));
    const std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[1], "Plotter A3\tstart\t1\tPlot Job");
    EXPECT_EQ(events[2], "Plotter A3\tpause");
    EXPECT_EQ(events[3], "Plotter A3\tresume");
    EXPECT_EQ(events[4], "Plotter A3\tend");
}

// Switching direct output on starts a job at once. From then on CheckJobSize ends a job of any
// size, here one of 3 bytes, far below the split limit.
TEST_F(ChannelTable, DirectOutputEndsEveryJob) {
    ASSERT_EQ(Open(3, PortKindCom, 1), 0);
    ASSERT_EQ(Channels::SetDirectOutput(1), 0);
    EXPECT_NE(Channels::CurrentChannel().Job, 0u);
    Write(3);
    EXPECT_EQ(Channels::CheckJobSize(), 0);
    EXPECT_EQ(Channels::CurrentChannel().Job, 0u);
    EXPECT_EQ(Channels::SetDirectOutput(1), 0);
    EXPECT_EQ(Channels::CurrentChannel().Job, 0u) << "an unchanged flag starts nothing";
}

// Reset tells whether the device type is sent the reset sequence after an abort.
struct AbortCase {
    int32_t DeviceType;
    bool Reset;
};

class AbortTest : public ChannelTable, public testing::WithParamInterface<AbortCase> {};

// An abort does more than drop the job: the printer is purged, closed and reopened, and a second
// job is started. For a type that takes the reset, that job holds only the escape sequence and is
// ended; for the others the log stops at its start.
TEST_P(AbortTest, ThrowsTheJobAwayAndResetsTheDevicesThatTakeIt) {
    ASSERT_EQ(Open(GetParam().DeviceType, PortKindCom, 1), 0);
    // Read before the abort, as the name depends on the device type and every expected line begins
    // with it.
    const std::string printer = Channels::CurrentChannel().PrinterName;
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    Write(3);
    EXPECT_EQ(Channels::AbortPlotJob(), 0);

    std::vector<std::string> expected = {printer + "\topen",
                                         printer + "\tstart\t1\tPlot Job",
                                         printer + "\tabort",
                                         printer + "\tpurge",
                                         printer + "\tclose",
                                         printer + "\topen",
                                         printer + "\tstart\t2\tPlot Job"};
    if (GetParam().Reset) {
        expected.push_back(printer + "\tend");
        EXPECT_EQ(SpoolTest::ReadFile(sink->JobFile(2)), "\x1b.K:");
        EXPECT_EQ(Channels::CurrentChannel().Job, 0u);
    }
    EXPECT_EQ(Events(), expected);
}

// Types 0, 3 and 9 get the reset; 1, 2 and 4 do not.
INSTANTIATE_TEST_SUITE_P(DeviceTypes, AbortTest,
                         testing::Values(AbortCase{0, true}, AbortCase{1, false}, AbortCase{2, false},
                                         AbortCase{3, true}, AbortCase{4, false}, AbortCase{9, true}));

// Without a printer the port itself is opened, under the name COM2: in the log. With neither, the
// open fails and must leave no slot taken and the library not initialised.
TEST_F(ChannelTable, PrinterMissingFallsBackToThePortDevice) {
    Use(false, true);
    ASSERT_EQ(Open(3, PortKindCom, 2), 0);
    EXPECT_EQ(Events().front(), "COM2:\topen");

    Use(false, false);
    EXPECT_EQ(Open(3, PortKindCom, 2), Code(PlotResult::DeviceFailure));
    EXPECT_EQ(Library().PlotterInitialised, 0);
    EXPECT_EQ(OpenSlots(), 0u);
}

// The write itself only returns false; the reason has to be read from the channel.
TEST_F(ChannelTable, WriteWithoutAJobLeavesTheFailureInTheStatus) {
    ASSERT_EQ(Open(3, PortKindCom, 1), 0);
    EXPECT_FALSE(Channels::WriteOutputBuffer("PU;"));
    EXPECT_EQ(Channels::CurrentChannel().Status, Code(PlotResult::DeviceFailure));
}

// A machine.ini printer on a device file: the job's bytes are held and go out in blocks. On a
// device that takes nothing (/dev/full) the failure is reported by the call that sends the block,
// and the job's byte count leaves out what was not sent.
TEST_F(ChannelTable, HeldBytesGoOutInBlocksAndAFailedBlockIsLeftOutOfTheCount) {
    // An empty name stands for an ordinary file in the test's folder.
    struct Case {
        const char* Name;
        std::size_t Held;
        bool Fails;
    };
    const std::filesystem::path file = folder.Path() / "printer.out";
    // One case that succeeds, one that fails only when the held bytes are sent at the end, and one
    // with enough bytes to fail during the writes.
    for (const Case c :
         {Case{"", 3000, false}, Case{"/dev/full", 3000, true}, Case{"/dev/full", 70000, true}}) {
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Held));
        ChannelTest::ResetDeviceLayer();
        // No sink here: the system spooler has to read the printer from the settings file, so the
        // file and the variable must be in place before the open.
        Spool::SetCurrent(nullptr);
        const std::filesystem::path device = *c.Name != '\0' ? std::filesystem::path(c.Name) : file;
        const std::filesystem::path ini = folder.Path() / "machine.ini";
        std::ofstream(ini) << "[Printers]\nPlotter A3=file:" << device.string() << "\n";
        setenv("NORVANE_MACHINE_CONFIG", ini.c_str(), 1);
        ASSERT_EQ(Open(3, PortKindCom, 1), 0);
        ASSERT_EQ(Channels::StartPlotJob(1), 0);
        const PlotChannel& channel = Channels::CurrentChannel();
        // The count after the start is kept as a base, so the comparison below does not depend on
        // what starting a job adds.
        const uint32_t header = channel.Bytes;
        bool taken = true;
        for (std::size_t sent = 0; sent < c.Held && taken; sent += 100) {
            taken = Channels::WriteOutputBuffer(std::string(100, 'x'));
        }
        if (!c.Fails) {
            ASSERT_TRUE(taken);
            EXPECT_EQ(channel.Bytes, header + c.Held);
            EXPECT_EQ(SpoolTest::ReadFile(file), "") << "held until the export returns";
            EXPECT_EQ(Channels::SendHeldOutput(), 0);
            EXPECT_EQ(SpoolTest::ReadFile(file).size(), header + c.Held);
        } else {
            // With more than a block, a write sends it and fails, the loop stops, and
            // SendHeldOutput then returns 0 because the failure was already reported. With less,
            // every write succeeds and SendHeldOutput is the first to report it.
            const bool inABlock = c.Held > Spool::DeviceBlockSize;
            EXPECT_EQ(taken, !inABlock);
            EXPECT_EQ(Channels::SendHeldOutput(), inABlock ? 0 : Code(PlotResult::DeviceFailure))
                << "a failure is reported once, by the call that sent the block";
            EXPECT_EQ(channel.Status, Code(PlotResult::DeviceFailure));
            EXPECT_EQ(channel.JobWriteFailure, Code(PlotResult::DeviceFailure));
            EXPECT_EQ(channel.Bytes, 0u) << "nothing reached the device";
            EXPECT_FALSE(Channels::WriteOutputBuffer("PU;"));
        }
        // The variable belongs to the whole process and would otherwise reach later tests.
        unsetenv("NORVANE_MACHINE_CONFIG");
    }
}

// The engine's statements (through its output channel) go to the printer as runs: all of them by
// the time the export returns, ahead of a later direct write such as a query's, and counted once
// the printer took them. On a device that takes nothing the failure is reported once, by a
// statement or by the export's end, the count leaves all of it out, and later statements fail.
TEST_F(ChannelTable, EngineStatementsGoOutAsRunsInTheirOrderAndAFailedRunIsLeftOutOfTheCount) {
    const std::filesystem::path file = folder.Path() / "printer.out";
    const std::filesystem::path full = "/dev/full";
    const std::filesystem::path ini = folder.Path() / "machine.ini";
    ChannelOutput engine;
    // Twenty statements are 139 bytes, from PR0,0 with 5 to PR19,-19 with 8, so that failure shows
    // only at the end. Nine thousand would be 105779 bytes, though the loop stops at the first
    // refused statement.
    for (const auto& [device, statements] : {std::pair{file, 5000}, {full, 20}, {full, 9000}}) {
        SCOPED_TRACE(device.string() + " " + std::to_string(statements));
        ChannelTest::ResetDeviceLayer();
        Spool::SetCurrent(nullptr);
        std::ofstream(ini) << "[Printers]\nPlotter A3=file:" << device.string() << "\n";
        setenv("NORVANE_MACHINE_CONFIG", ini.c_str(), 1);
        ASSERT_EQ(Open(3, PortKindCom, 1), 0);
        ASSERT_EQ(engine.StartJob(true), 0);
        const PlotChannel& channel = Channels::CurrentChannel();
        std::string expected;
        bool taken = true;
        for (int i = 0; i < statements && taken; ++i) {
            const std::string statement = "PR" + std::to_string(i) + "," + std::to_string(-i);
            taken = engine.Send(statement);
            // The refused statement is added too. It is the one that takes the total past a block,
            // and the size check below relies on it being counted.
            expected += statement;
        }
        const int32_t sent = Channels::SendHeldOutput();
        if (device == file) {
            EXPECT_TRUE(taken);
            EXPECT_EQ(sent, 0);
            EXPECT_EQ(SpoolTest::ReadFile(file), expected) << "all of it when the export returns";
            EXPECT_EQ(channel.Bytes, expected.size());
            // The statement is still held when the direct write comes, so that write has to push
            // it out first or the two would change places in the file.
            EXPECT_TRUE(engine.Send("PU;"));
            EXPECT_TRUE(Channels::WriteOutputBuffer("\x1b.A"));
            EXPECT_EQ(Channels::SendHeldOutput(), 0);
            EXPECT_EQ(SpoolTest::ReadFile(file), expected + "PU;\x1b.A") << "a direct write follows the run";
        } else {
            EXPECT_EQ(!taken, expected.size() > Spool::DeviceBlockSize)
                << "a full block fails in a statement";
            EXPECT_EQ(sent, taken ? Code(PlotResult::DeviceFailure) : 0) << "reported once";
            EXPECT_EQ(channel.JobWriteFailure, Code(PlotResult::DeviceFailure));
            EXPECT_EQ(channel.Bytes, 0u) << "nothing reached the device";
            EXPECT_FALSE(engine.Send("PU;"));
        }
        unsetenv("NORVANE_MACHINE_CONFIG");
    }
}

// The USB printer takes slot 0 with a job running and a failure in its status, the parallel port
// slot 1. While the printer is listed a refresh leaves it open. Once the list is empty its slot is
// cleared, job and status included, with one purge and one close, while the parallel port stays
// although the list never named it.
TEST_F(ChannelTable, VanishedDevicesAreClosedButParallelPortsStay) {
    ChannelTest::SetDeviceList({Entry("Engraver", "USB003", PortKindUsbPrinter, 6)});
    int32_t type = -1, kind = 0, number = 0;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    Channels::CurrentChannel().Status = Code(PlotResult::DeviceFailure);
    ASSERT_EQ(Open(3, PortKindLpt, 1), 0);

    Channels::CloseVanishedChannels();
    EXPECT_NE(Channels::Table()[0].Handle, 0u) << "still listed";

    ChannelTest::SetDeviceList({});
    Channels::CloseVanishedChannels();
    const PlotChannel& usb = Channels::Table()[0];
    EXPECT_EQ(usb.Handle, 0u);
    EXPECT_EQ(usb.Job, 0u);
    EXPECT_EQ(usb.Status, 0);
    EXPECT_NE(Channels::Table()[1].Handle, 0u);
    const std::vector<std::string> events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Engraver\tclose"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Engraver\tpurge"), 1);
}

// Stands in for the USB library and notes the calls in order. Collecting bytes is not noted as a
// call; only the transfer is, with the total collected so far. That total is never cleared, so a
// second job on the same object would add to the first. The handle 77 is an arbitrary value that
// tests can recognise.
class RecordingUsbLibrary final : public UsbLibraryPort {
public:
    int32_t Open(const PlotterListEntry& entry, uint32_t& handle) override {
        Calls.push_back("open " + std::to_string(entry.PortNumber));
        handle = 77;
        return 0;
    }
    int32_t WriteTempFile(std::string_view bytes) override {
        Collected.append(bytes);
        return 0;
    }
    int32_t TransferTempFile() override {
        Calls.push_back("transfer " + std::to_string(Collected.size()));
        return 0;
    }
    void Close() override { Calls.push_back("close"); }
    void AbortOutput() override { Calls.push_back("abort"); }

    std::vector<std::string> Calls;
    std::string Collected;
};

// A refresh finds the USB-library device at its position and never meets the serial line: neither
// channel is touched, mid-job or after it, so each job stays one job.
TEST_F(ChannelTable, RefreshKeepsSerialAndUsbLibraryChannelsWhoseDevicesStay) {
    RecordingUsbLibrary usb;
    SetUsbLibraryPort(&usb);
    ChannelTest::SetDeviceList({Entry("KP500 A3", "", PortKindUsbLibrary, 1)});
    int32_t type = -1, kind = 0, number = 0;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    ASSERT_TRUE(Channels::WriteOutputBuffer("IN;"));
    // Refreshed between two writes: had it closed the channel, the calls below would show another
    // open or an abort. The single transfer of 6 bytes is IN; and PU; together.
    Channels::CloseVanishedChannels();
    ASSERT_TRUE(Channels::WriteOutputBuffer("PU;"));
    ASSERT_EQ(Channels::EndPlotJob(), 0);
    Channels::CloseVanishedChannels();
    EXPECT_EQ(usb.Calls, (std::vector<std::string>{"open 0", "transfer 6", "close"}));

    ASSERT_EQ(Open(3, PortKindCom, 2), 0);
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    Write(200);
    Channels::CloseVanishedChannels();
    Write(200);
    ASSERT_EQ(Channels::EndPlotJob(), 0);
    Channels::CloseVanishedChannels();
    EXPECT_NE(Channels::CurrentChannel().Handle, 0u);
    const std::vector<std::string> events = Events();
    // One open, one start and one end, with both halves of 200 bytes in the same job file. The USB
    // job leaves no line here, as it does not pass through the spooler.
    EXPECT_EQ(events, (std::vector<std::string>{"Plotter A3\topen", "Plotter A3\tstart\t1\tPlot Job",
                                                "Plotter A3\tend"}));
    EXPECT_EQ(SpoolTest::ReadFile(sink->JobFile(1)).size(), 400u);
}

// The device's answers come from its list entry: number 1 picks the second device, and list type 2
// comes back as device type 6. The bytes stay in the port until the job ends, which transfers them
// and closes the channel, so its handle is 0 afterwards. A serial channel, by contrast, stays open
// after its job.
TEST_F(ChannelTable, UsbLibraryChannelCollectsTheJobAndSendsItAtTheEnd) {
    RecordingUsbLibrary usb;
    SetUsbLibraryPort(&usb);
    PlotterListEntry device = Entry("KP250 A4", "", PortKindUsbLibrary, 2);
    device.PortNumber = 1;
    ChannelTest::SetDeviceList({Entry("KP500 A3", "", PortKindUsbLibrary, 1), device});

    int32_t type = -1, kind = 0, number = 1;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    EXPECT_EQ(type, 6);
    EXPECT_EQ(Channels::CurrentChannel().Handle, 77u);
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    EXPECT_EQ(Channels::CurrentChannel().Job, 1u);
    ASSERT_TRUE(Channels::WriteOutputBuffer("IN;PU;"));
    EXPECT_EQ(Channels::EndPlotJob(), 0);
    EXPECT_EQ(Channels::CurrentChannel().Handle, 0u);
    EXPECT_EQ(usb.Calls, (std::vector<std::string>{"open 1", "transfer 6", "close"}));
}

} // namespace
