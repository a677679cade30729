/*
 * Turns a choice of device type, port kind and port number into an open channel. OpenPlotter
 * settles the three values, from the device list where needed, checks them and passes the record
 * built by ChannelRequest to Channels::OpenChannel. The chosen list position travels through
 * Library().CurrentDeviceIndex, so TakeEntry must set it before ChannelRequest builds a USB
 * printer's record.
 */
#include "plotlib/device/PlotterSetup.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceTypeTable.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/device/TextFields.h"
#include "plotlib/engine/DeviceTypeParams.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

constexpr int32_t TakeListEntry = -1;
// Indexed by port kind 0 to 2. Kind 3 needs no prefix, as its port name comes from the list entry.
constexpr std::array<const char*, 3> PortPrefixes = {"COM", "LPT", "USB"};

bool IsUsbPort(int32_t portKind) {
    return portKind == PortKindUsbLibrary || portKind == PortKindUsbPrinter;
}

// Overwrites all three values from the entry, so the type and kind asked for may change. The index
// must be a valid list position.
void TakeEntry(int16_t index, int32_t& deviceType, int32_t& portKind, int32_t& portNumber) {
    Library().CurrentDeviceIndex = index;
    const PlotterListEntry& entry = DeviceList().Entries[static_cast<std::size_t>(index)];
    deviceType = DeviceTypeTable::DeviceTypeOfListType(entry.ListType);
    portKind = entry.PortKind;
    portNumber = ListedPortNumber(entry);
}

int16_t FirstEntryOfType(int32_t deviceType) {
    const DeviceListTable& list = DeviceList();
    for (int16_t i = 0; i < list.DeviceCount; ++i) {
        if (DeviceTypeTable::DeviceTypeOfListType(list.Entries[static_cast<std::size_t>(i)].ListType) ==
            deviceType) {
            return i;
        }
    }
    // No match also gives position 0, so the list must not be empty; OpenPlotter returns before
    // this call when it is.
    return 0;
}

PlotChannel ChannelRequest(int32_t deviceType, int32_t portKind, int32_t portNumber) {
    PlotChannel request;
    request.PortKind = static_cast<int16_t>(portKind);
    request.PortNumber = static_cast<int16_t>(portNumber);
    request.DeviceType = static_cast<uint32_t>(deviceType);
    request.DeviceListIndex = static_cast<uint16_t>(Library().CurrentDeviceIndex);
    if (portKind == PortKindUsbPrinter) {
        const PlotterListEntry& entry =
            DeviceList().Entries[static_cast<std::size_t>(Library().CurrentDeviceIndex)];
        CopyToField(request.PrinterName, FieldText(entry.PrinterName));
        CopyToField(request.PortName, FieldText(entry.PortName));
    } else {
        CopyToField(request.PrinterName, DeviceTypeTable::Info(deviceType).ChannelPrinterName);
        std::snprintf(request.PortName, PortNameSize,
                      "%s%1d:", PortPrefixes[static_cast<std::size_t>(portKind)],
                      static_cast<int>(portNumber));
    }
    return request;
}

} // namespace

int32_t OpenPlotter(int32_t& deviceType, int32_t& portKind, int32_t& portNumber) {
    LibraryState& library = Library();
    // Cleared first, so that each early return below leaves the library uninitialised.
    library.PlotterInitialised = 0;
    if (deviceType == TakeListEntry) {
        if (portNumber < 0 || portNumber >= DeviceList().DeviceCount) {
            return Code(PlotResult::BadArgument);
        }
        // portNumber goes in by value as a list position and comes back through the reference as
        // the entry's port number.
        TakeEntry(static_cast<int16_t>(portNumber), deviceType, portKind, portNumber);
    } else if (IsUsbPort(portKind)) {
        EnumerateDevices();
        Channels::CloseVanishedChannels();
        if (DeviceList().DeviceCount <= 0) {
            return Code(PlotResult::DeviceFailure);
        }
        TakeEntry(FirstEntryOfType(deviceType), deviceType, portKind, portNumber);
    }
    // Tested after the list lookup, so values taken from an entry pass the same checks as explicit
    // ones. The bounds on the kind also keep the index into PortPrefixes in range.
    if (!DeviceTypeTable::IsValid(deviceType) || portKind < PortKindCom || portKind > PortKindUsbPrinter ||
        (IsUsbPort(portKind) && !DeviceTypeTable::AllowedOnUsbPort(deviceType))) {
        return Code(PlotResult::BadArgument);
    }
    // ChannelRequest narrows the number to 16 bits, where 65537 would turn into port 1.
    if (portNumber < 0 || portNumber > std::numeric_limits<int16_t>::max()) {
        return Code(PlotResult::BadArgument);
    }
    UpdateLibraryDirectory();
    if (const int32_t opened = Channels::OpenChannel(ChannelRequest(deviceType, portKind, portNumber));
        opened != 0) {
        return opened;
    }
    DeviceTypes::SetActiveDeviceTypeCode(static_cast<uint32_t>(deviceType));
    library.PlotterInitialised = 1;
    return Code(PlotResult::Ok);
}
