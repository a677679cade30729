// The printers of a private CUPS server reach the device list's printer source with their device.

#include "plotlib/device/DeviceListing.h"

#include "tests/platform/spool/SpoolTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace
