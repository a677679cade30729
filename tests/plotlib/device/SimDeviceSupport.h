#pragma once
// The set-up of the device-list, command and query tests: the simulated USB bus and the fixture
// device folder (tests/fixtures/plotlib/devices: machine.ini's printers, the kernel's parallel-port
// ids and USB printer links).

#include "plotsim/core/PlotterModel.h"
#include "plotsim/core/SimUsbPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace SimDevice {

// A simulated USB printer with the vendor and product id and the generation of the profile row of
// that maker and model.
PlotSim::SimUsbDevice UsbPrinter(std::string_view maker, std::string_view model, std::string busPortPath,
                                 std::string serial, PlotSim::PlotterModel& plotter);

// The profile row of that maker and model; -1 when none.
int16_t RowOf(std::string_view maker, std::string_view model);

class DeviceTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    PlotSim::SimUsbPrinterBus bus;
};

} // namespace SimDevice
