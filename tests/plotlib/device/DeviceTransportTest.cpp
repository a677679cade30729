// The channel's byte stream through the machine's real transports: a pseudo-terminal that
// machine.ini names, and a queue of a private CUPS server.

#include "plotlib/device/Channels.h"

#include "platform/spool/SpoolFileSink.h"
#include "plotlib/device/PlotterSetup.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotlib/device/ChannelTestSupport.h"

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <fstream>

namespace {

// Each test runs between two resets of the device layer, and the teardown also removes the
// environment variable that UseMachineIni sets, so a later test does not inherit its file.
class DeviceTransport : public testing::Test {
protected:
    void SetUp() override { ChannelTest::ResetDeviceLayer(); }
    void TearDown() override {
        ChannelTest::ResetDeviceLayer();
        unsetenv("NORVANE_MACHINE_CONFIG");
    }

    void UseMachineIni(const std::string& printers) {
        const std::filesystem::path ini = folder.Path() / "machine.ini";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the variable names the file.
        std::ofstream(ini) << "[Printers]\n" << printers;
        setenv("NORVANE_MACHINE_CONFIG", ini.c_str(), 1);
    }

    // The stream as the file sink gets it through a channel of the same port.
    std::string ThroughSink(const std::string& stream) {
        // The sink is a local handed over by address, so sending, the reset and the read all
        // happen before this function returns.
        Spool::FileSinkSpooler sink(folder.Path() / "sink");
        Spool::SetCurrent(&sink);
        int32_t type = 3, kind = PortKindCom, number = 1;
        EXPECT_EQ(OpenPlotter(type, kind, number), 0);
        EXPECT_EQ(ChannelTest::SendStream(stream), 0);
        ChannelTest::ResetDeviceLayer();
        return SpoolTest::ReadFile(sink.JobFile(1));
    }

    SpoolTest::TempFolder folder;
};

TEST_F(DeviceTransport, PseudoTerminalGetsTheSinksBytesUnchanged) {
    const std::string stream = ChannelTest::PlotStream();
    const std::string sunk = ThroughSink(stream);
    ASSERT_EQ(sunk, stream);

    SpoolTest::PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    // The ini has to be written before OpenPlotter. The expected bytes were taken earlier, before
    // it existed.
    UseMachineIni("Plotter A3=tty:" + line.SlavePath() + "\n");
    int32_t type = 3, kind = PortKindCom, number = 1;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    ASSERT_EQ(ChannelTest::SendStream(stream), 0);
    EXPECT_EQ(line.Read(stream.size()), sunk);
}

TEST_F(DeviceTransport, CupsQueueGetsTheSinksBytes) {
    std::string whyNot;
    const std::unique_ptr<SpoolTest::PrivateCupsd> cupsd = SpoolTest::PrivateCupsd::Start(whyNot);
    if (cupsd == nullptr) {
        // A machine where the private server cannot start skips the test with the reason instead
        // of failing it.
        GTEST_SKIP() << "no private CUPS server: " << whyNot;
    }
    cupsSetServer(cupsd->Server().c_str());
    const std::filesystem::path output = folder.Path() / "device.out";
    ASSERT_EQ(cupsd->AddFileQueue("Plotter_A3", output), "");
    // The section stays empty, so no entry redirects the plotter. CUPS queue names cannot hold
    // spaces, hence the underscore in Plotter_A3.
    UseMachineIni("");

    const std::string stream = ChannelTest::PlotStream();
    const std::string sunk = ThroughSink(stream);
    int32_t type = 3, kind = PortKindCom, number = 1;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    ASSERT_EQ(ChannelTest::SendStream(stream), 0);
    // The reset comes before the default server is restored, so whatever it still sends goes to
    // the private one.
    ChannelTest::ResetDeviceLayer();
    cupsSetServer(nullptr);

    // CUPS processes a job after accepting it, so the output file may fill later; the wait ends
    // after ten seconds.
    ASSERT_TRUE(SpoolTest::WaitForFileSize(output, sunk.size(), std::chrono::seconds(10)));
    EXPECT_EQ(SpoolTest::ReadFile(output), sunk);
}

} // namespace
