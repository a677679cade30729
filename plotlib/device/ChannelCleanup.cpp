#include "plotlib/device/Channels.h"

#include "plotlib/device/ChannelHandles.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/StatementRun.h"
#include "plotlib/device/TextFields.h"
#include "plotlib/device/UsbLibraryPort.h"

#include <cstring>
#include <string_view>

namespace Channels {
namespace {

enum class Waiting : uint8_t { Kept, Purged };

// Port kind 2 closes the USB-library device; the others throw the running job away, purge what
// still waits on the printer when asked, and close it.
void CloseDevice(PlotChannel& channel, Waiting waiting) {
    if (channel.PortKind == PortKindUsbLibrary) {
        CurrentUsbLibraryPort().Close();
    } else if (Spool::Printer* printer = ChannelHandles::Find(channel.Handle)) {
        printer->AbortJob();
        if (waiting == Waiting::Purged) {
            printer->Purge();
        }
        ChannelHandles::Close(channel.Handle);
    }
    channel.Handle = 0;
    channel.Job = 0;
    channel.JobWriteFailure = 0;
}

// The list can tell that a device left only for the port kinds it lists by their device: a device
// of the USB access library by its entry, which the rebuild found again by identity (a device at
// its old position may be another), a USB printer by its printer and port. A serial line reports no
// id and is never listed, a parallel port stays where it is: their channels are kept.
bool Listed(const PlotChannel& channel) {
    const DeviceListTable& list = DeviceList();
    if (channel.PortKind == PortKindUsbLibrary) {
        return channel.DeviceListIndex < list.DeviceCount &&
               list.Entries[channel.DeviceListIndex].PortKind == PortKindUsbLibrary;
    }
    if (channel.PortKind != PortKindUsbPrinter) {
        return true;
    }
    const std::string_view name = FieldText(channel.PrinterName);
    for (int16_t i = 0; i < list.DeviceCount; ++i) {
        const PlotterListEntry& entry = list.Entries[static_cast<std::size_t>(i)];
        if (entry.PortKind == PortKindUsbPrinter && ListedPortNumber(entry) == channel.PortNumber &&
            FieldText(entry.PrinterName) == name) {
            return true;
        }
    }
    return false;
}

} // namespace

void PurgePrinterChannel() {
    SendStatementRun();
    PlotChannel& channel = CurrentChannel();
    if (channel.Handle != 0) {
        CloseDevice(channel, Waiting::Purged);
    }
}

// A vanished USB printer's queue is its own: what still waits there is purged. A device of the USB
// access library has no queue of ours to purge.
void CloseVanishedChannels() {
    SendStatementRun();
    for (PlotChannel& channel : Table()) {
        if (channel.Handle != 0 && !Listed(channel)) {
            CloseDevice(channel, channel.PortKind == PortKindUsbPrinter ? Waiting::Purged : Waiting::Kept);
            channel.Status = 0;
        }
    }
}

void CloseAllChannels() {
    SendStatementRun();
    for (PlotChannel& channel : Table()) {
        if (channel.Handle != 0) {
            CloseDevice(channel, Waiting::Kept);
        }
        channel = PlotChannel{};
    }
    Library().CurrentChannelIndex = 0;
}

} // namespace Channels
