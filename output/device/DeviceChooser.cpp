/*
 * Keeps the one shared chooser in a function-local static, empty until one is installed, and lends
 * it out without ownership.
 */
#include "output/device/DeviceChooser.h"

namespace NVPlotCalls {

namespace {

std::shared_ptr<DeviceChooser>& Installed() {
    static std::shared_ptr<DeviceChooser> chooser;
    return chooser;
}

} // namespace

DeviceChooser* InstalledDeviceChooser() {
    return Installed().get();
}

void InstallDeviceChooser(std::shared_ptr<DeviceChooser> chooser) {
    Installed() = std::move(chooser);
}

} // namespace NVPlotCalls
