#pragma once
// The choice among several matching devices (the device selection dialog), which the window layer
// installs at start-up. Without one installed, nothing is chosen.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace NVPlotCalls {

class DeviceChooser {
public:
    virtual ~DeviceChooser() = default;
    // Shows the names in their order, modally, the entry at the 0-based position proposed selected;
    // the 1-based position chosen, 0 when cancelled.
    virtual int32_t Choose(const std::vector<std::string>& printerNames, std::size_t proposed) = 0;
};

DeviceChooser* InstalledDeviceChooser();
// Installs the chooser; nullptr removes it.
void InstallDeviceChooser(std::shared_ptr<DeviceChooser> chooser);

} // namespace NVPlotCalls
