#include "plotlib/device/DeviceList.h"

#include "plotlib/device/PlotChannel.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

DeviceEnumerator installedEnumerator = nullptr;

std::string_view PortPrefix(uint16_t portKind) {
    switch (portKind) {
    case PortKindLpt:
        return "LPT";
    case PortKindUsbPrinter:
        return "USB";
    default:
        return "COM";
    }
}

} // namespace

int32_t ListedPortNumber(const PlotterListEntry& entry) {
    if (entry.PortKind == PortKindUsbLibrary) {
        return entry.PortNumber;
    }
    const std::string_view port(entry.PortName, strnlen(entry.PortName, DeviceTextSize));
    const std::string_view prefix = PortPrefix(entry.PortKind);
    int32_t number = entry.PortNumber;
    if (port.starts_with(prefix)) {
        std::from_chars(port.data() + prefix.size(), port.data() + port.size(), number);
    }
    return number;
}

DeviceListTable& DeviceList() {
    static DeviceListTable table;
    return table;
}

void SetDeviceEnumerator(DeviceEnumerator enumerator) {
    installedEnumerator = enumerator;
}

int32_t EnumerateDevices() {
    return installedEnumerator != nullptr ? installedEnumerator() : DeviceList().DeviceCount;
}
