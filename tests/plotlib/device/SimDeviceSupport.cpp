/*
 * Builds simulated USB printers from rows of the device-profile table, and points the device layer
 * at the fixture folder and a simulated bus around each test. The hooks it sets are process-wide,
 * so tear-down replaces them with null or empty values before the fixture goes away. A test plugs
 * its printers into the fixture's bus member, and the device layer reaches them through the
 * pointer set here.
 */
#include "tests/plotlib/device/SimDeviceSupport.h"

#include "platform/parport/Parport.h"
#include "plotlib/device/DeviceListing.h"
#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/DeviceQueries.h"
#include "plotlib/device/HardwareId.h"
#include "tests/plotlib/device/ChannelTestSupport.h"

#include <cstdlib>

namespace SimDevice {

int16_t RowOf(std::string_view maker, std::string_view model) {
    const std::string id = HardwareId::HardwareIdOf({std::string(maker), std::string(model)});
    return FindDeviceProfile(id.c_str());
}

PlotSim::SimUsbDevice UsbPrinter(std::string_view maker, std::string_view model, std::string busPortPath,
                                 std::string serial, PlotSim::PlotterModel& plotter) {
    const int16_t row = RowOf(maker, model);
    EXPECT_GE(row, 0) << maker << " " << model;
    // A failed EXPECT does not leave the function, so a missing row falls back to row 0 instead of
    // indexing with -1.
    const DeviceProfile& profile = DeviceProfiles[static_cast<std::size_t>(row < 0 ? 0 : row)];
    PlotSim::SimUsbDevice device;
    device.Info = {profile.VendorId, profile.ProductId, std::move(serial), std::move(busPortPath), 0, 0};
    device.DeviceId = "MFG:" + std::string(maker) + ";MDL:" + std::string(model) + ";CMD:HPGL;";
    device.Generation = profile.Generation;
    device.Model = &plotter;
    return device;
}

void DeviceTest::SetUp() {
    ChannelTest::ResetDeviceLayer();
    const std::string fixtures = std::string(NORVANE_FIXTURES) + "/plotlib/devices";
    setenv("NORVANE_MACHINE_CONFIG", (fixtures + "/machine.ini").c_str(), 1);
    DeviceListing::SetSystemRoot(fixtures);
    DeviceListing::SetPrinterSource(&DeviceListing::MachineIniPrinters);
    SetDeviceEnumerator(&DeviceListing::EnumerateMachineDevices);
    UsbPrint::SetCurrentBus(&bus);
}

void DeviceTest::TearDown() {
    SetDeviceEnumerator(nullptr);
    DeviceListing::SetPrinterSource(nullptr);
    DeviceListing::SetSystemRoot({});
    DeviceQueries::SetWaitingJobsProbe(nullptr);
    // The bus is a member of the fixture, so the global pointer must be cleared before the fixture
    // is destroyed.
    UsbPrint::SetCurrentBus(nullptr);
    Parport::SetCurrentOpener(nullptr);
    ChannelTest::ResetDeviceLayer();
    unsetenv("NORVANE_MACHINE_CONFIG");
}

} // namespace SimDevice
