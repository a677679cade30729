// The printers of a private CUPS server reach the device list's printer source with their device,
// and a parallel-port query waits for the queue's jobs.

#include "plotlib/device/DeviceListing.h"

#include "platform/spool/SpoolCups.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceQueries.h"
#include "plotlib/device/ResultCodes.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotlib/device/ChannelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cups/cups.h>

namespace {

TEST(DeviceListCups, QueuesComeWithTheirDeviceUri) {
    std::string whyNot;
    const std::unique_ptr<SpoolTest::PrivateCupsd> cupsd = SpoolTest::PrivateCupsd::Start(whyNot);
    if (cupsd == nullptr) {
        GTEST_SKIP() << "no private CUPS server: " << whyNot;
    }
    cupsSetServer(cupsd->Server().c_str());
    SpoolTest::TempFolder folder;
    ASSERT_EQ(cupsd->AddFileQueue("Queue_Plotter", folder.Path() / "out.bin"), "");
    setenv("NORVANE_MACHINE_CONFIG", (folder.Path() / "missing.ini").c_str(), 1);

    const std::vector<DeviceListing::SystemPrinter> printers = DeviceListing::MachinePrinters();
    cupsSetServer(nullptr);
    unsetenv("NORVANE_MACHINE_CONFIG");
    const auto queue = std::find_if(printers.begin(), printers.end(),
                                    [](const auto& printer) { return printer.Name == "Queue_Plotter"; });
    ASSERT_NE(queue, printers.end());
    EXPECT_TRUE(queue->Device.starts_with("file:")) << queue->Device;
}

// The query job goes through the queue; while a held job of ours still waits there, the port is not
// read (-6 after the polls); once it is gone, the query reaches the port (here none: -2).
TEST(ParallelQueryOnCups, WaitsForTheQueuesJobs) {
    std::string whyNot;
    const std::unique_ptr<SpoolTest::PrivateCupsd> cupsd = SpoolTest::PrivateCupsd::Start(whyNot);
    if (cupsd == nullptr) {
        GTEST_SKIP() << "no private CUPS server: " << whyNot;
    }
    cupsSetServer(cupsd->Server().c_str());
    SpoolTest::TempFolder folder;
    ASSERT_EQ(cupsd->AddFileQueue("Lpt_Plotter", folder.Path() / "out.bin"), "");
    setenv("NORVANE_MACHINE_CONFIG", (folder.Path() / "missing.ini").c_str(), 1);
    ChannelTest::ResetDeviceLayer();
    ChannelTest::RecordingClock clock;
    SetDeviceClock(&clock);

    PlotChannel request;
    request.PortKind = PortKindLpt;
    request.PortNumber = 9;
    request.DeviceType = 3;
    std::snprintf(request.PrinterName, PrinterNameSize, "Lpt_Plotter");
    std::snprintf(request.PortName, PortNameSize, "LPT9:");
    ASSERT_EQ(Channels::OpenChannel(request), 0);
    Spool::Opened held = Spool::OpenCupsQueue("Lpt_Plotter");
    ASSERT_NE(held.Device, nullptr);
    ASSERT_EQ(held.Device->StartJob("held"), Spool::SpoolResult::Ok);
    ASSERT_EQ(held.Device->Pause(), Spool::SpoolResult::Ok);
    EXPECT_GE(held.Device->WaitingJobs(), 1);

    char answer[DeviceQueries::AnswerBufferSize] = {};
    EXPECT_EQ(DeviceQueries::QueryDeviceLpt("5", answer, sizeof answer), Code(PlotResult::SpoolNotDrained));
    EXPECT_EQ(clock.Sleeps,
              std::vector<uint32_t>(DeviceQueries::SpoolDrainPolls, DeviceQueries::SpoolDrainPollMs));

    ASSERT_EQ(held.Device->AbortJob(), Spool::SpoolResult::Ok);
    SetDeviceClock(nullptr); // the query job itself needs real time to pass through the queue
    EXPECT_EQ(DeviceQueries::QueryDeviceLpt("5", answer, sizeof answer), Code(PlotResult::FontOrFileError));

    ChannelTest::ResetDeviceLayer();
    cupsSetServer(nullptr);
    unsetenv("NORVANE_MACHINE_CONFIG");
}

} // namespace
