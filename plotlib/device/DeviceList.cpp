/*
 * Holds the one device list of the process and keeps everything that points into it right when it
 * is rebuilt. EnumerateDevices saves the old table, lets the installed enumerator rewrite the
 * shared one, then pairs old and new entries with SameDevice. The resulting position map is
 * applied to the current device index and to the channel table, so both follow a device rather
 * than a slot.
 */
#include "plotlib/device/DeviceList.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/PlotChannel.h"
#include "plotlib/device/TextFields.h"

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

// New position of each old entry; DeviceListSize for one that vanished.
std::array<uint16_t, DeviceListSize> NewPositions(const DeviceListTable& before,
                                                  const DeviceListTable& after) {
    // Starts with every slot at DeviceListSize, so an old entry without a match needs no further
    // handling. The first match wins.
    std::array<uint16_t, DeviceListSize> positions{};
    positions.fill(static_cast<uint16_t>(DeviceListSize));
    for (int16_t old = 0; old < before.DeviceCount; ++old) {
        for (int16_t now = 0; now < after.DeviceCount; ++now) {
            if (SameDevice(before.Entries[static_cast<std::size_t>(old)],
                           after.Entries[static_cast<std::size_t>(now)])) {
                positions[static_cast<std::size_t>(old)] = static_cast<uint16_t>(now);
                break;
            }
        }
    }
    return positions;
}

void ResolvePositions(const DeviceListTable& before) {
    const std::array<uint16_t, DeviceListSize> positions = NewPositions(before, DeviceList());
    LibraryState& library = Library();
    // An index that named no entry before the rebuild, such as -1, is left alone, as it has no
    // device to follow.
    if (library.CurrentDeviceIndex >= 0 && library.CurrentDeviceIndex < before.DeviceCount) {
        const uint16_t now = positions[static_cast<std::size_t>(library.CurrentDeviceIndex)];
        library.CurrentDeviceIndex = now < DeviceListSize ? static_cast<int16_t>(now) : int16_t{-1};
    }
    for (PlotChannel& channel : Channels::Table()) {
        // A channel whose device vanished earlier holds DeviceListSize and is skipped here, so it
        // stays detached even if the device comes back.
        if (channel.DeviceListIndex >= before.DeviceCount) {
            continue;
        }
        channel.DeviceListIndex = positions[channel.DeviceListIndex];
        // A device of the USB access library moves up the bus when one before it leaves.
        if (channel.PortKind == PortKindUsbLibrary && channel.DeviceListIndex < DeviceListSize) {
            channel.PortNumber =
                static_cast<int16_t>(DeviceList().Entries[channel.DeviceListIndex].PortNumber);
        }
    }
}

} // namespace

int32_t ListedPortNumber(const PlotterListEntry& entry) {
    if (entry.PortKind == PortKindUsbLibrary) {
        return entry.PortNumber;
    }
    const std::string_view port = FieldText(entry.PortName);
    const std::string_view prefix = PortPrefix(entry.PortKind);
    // The field is the fallback: from_chars leaves the number untouched when no digits follow the
    // prefix. It stops at the first non-digit, so "COM3:" gives 3 and "USB012" gives 12.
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
    if (installedEnumerator == nullptr) {
        return DeviceList().DeviceCount;
    }
    // Must be a full copy taken before the call, because the enumerator overwrites the same table
    // and the old identities would be lost.
    const DeviceListTable before = DeviceList();
    const int32_t count = installedEnumerator();
    ResolvePositions(before);
    return count;
}

bool SameDevice(const PlotterListEntry& a, const PlotterListEntry& b) {
    if (a.PortKind != b.PortKind || FieldText(a.PrinterName) != FieldText(b.PrinterName)) {
        return false;
    }
    if (a.PortKind == PortKindUsbLibrary) {
        return a.ListType == b.ListType && a.ToolKind == b.ToolKind && a.BrandFlags == b.BrandFlags &&
               FieldText(a.SerialNumber) == FieldText(b.SerialNumber);
    }
    return FieldText(a.PortName) == FieldText(b.PortName) &&
           FieldText(a.UsbInstanceKey) == FieldText(b.UsbInstanceKey);
}
