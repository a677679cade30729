/*
 * Finds or opens the device behind a requested port and makes its slot the current one.
 * OpenChannel sends the pending statement run, looks for an open slot of the same port, and
 * otherwise has OpenDevicePort fill in the request's handle before copying it into the first free
 * slot. A handle of 0 marks a slot as free.
 */
#include "plotlib/device/Channels.h"

#include "platform/spool/Spool.h"
#include "plotlib/device/ChannelHandles.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/device/StatementRun.h"
#include "plotlib/device/TextFields.h"
#include "plotlib/device/UsbLibraryPort.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Channels {
namespace {

std::string_view PrinterName(const PlotChannel& channel) {
    return FieldText(channel.PrinterName);
}

// " COM2" for the port "COM2:".
std::string PortSuffix(const PlotChannel& channel) {
    std::string_view port = FieldText(channel.PortName);
    // remove_suffix on an empty view is undefined, so an empty port name skips it and the suffix
    // is a single space.
    if (!port.empty()) {
        port.remove_suffix(1);
    }
    return " " + std::string(port);
}

bool SamePort(const PlotChannel& slot, const PlotChannel& request) {
    if (slot.PortKind != request.PortKind || slot.PortNumber != request.PortNumber) {
        return false;
    }
    const std::string_view name = PrinterName(slot);
    // The slot may have been opened under the lengthened name: a request for "X" on "COM2:"
    // matches a slot named "X" and also one named "X COM2".
    return name == PrinterName(request) || name == std::string(PrinterName(request)) + PortSuffix(request);
}

// The slot keeps its handle, job and printer name (the name its printer was opened under).
void TakeSettings(PlotChannel& slot, const PlotChannel& request) {
    slot.Bytes = request.Bytes;
    slot.Status = request.Status;
    slot.SplitCounter = request.SplitCounter;
    slot.StartedPaused = request.StartedPaused;
    slot.DirectOutput = request.DirectOutput;
    slot.DeviceType = request.DeviceType;
    std::memcpy(slot.PortName, request.PortName, PortNameSize);
    slot.DeviceListIndex = request.DeviceListIndex;
}

Spool::Opened OpenPrinterOrPort(const PlotChannel& channel) {
    Spool::Spooler& spooler = Spool::Current();
    Spool::Opened opened = spooler.OpenPrinter(PrinterName(channel));
    if (opened.Device == nullptr && channel.PortKind != PortKindUsbPrinter) {
        opened = spooler.OpenPort(FieldText(channel.PortName));
    }
    return opened;
}

} // namespace

std::array<PlotChannel, ChannelCount>& Table() {
    static std::array<PlotChannel, ChannelCount> table;
    return table;
}

PlotChannel& CurrentChannel() {
    return Table()[static_cast<std::size_t>(Library().CurrentChannelIndex)];
}

int32_t OpenChannel(PlotChannel request) {
    // Comes before anything that can move the current index, so statements held so far are not
    // left over for the newly chosen channel.
    SendStatementRun();
    auto& table = Table();
    for (std::size_t slot = 0; slot < ChannelCount; ++slot) {
        if (table[slot].Handle != 0 && SamePort(table[slot], request)) {
            EndPlotJob();
            TakeSettings(table[slot], request);
            Library().CurrentChannelIndex = static_cast<int16_t>(slot);
            return Code(PlotResult::Ok);
        }
    }
    // A further port under a printer name already in use gets the port added: "X" on "COM2:"
    // becomes "X COM2", and the printer is then opened by that name. USB printers keep the plain
    // name.
    if (request.PortKind != PortKindUsbPrinter) {
        for (const PlotChannel& open : table) {
            if (open.Handle != 0 && PrinterName(open) == PrinterName(request)) {
                CopyToField(request.PrinterName, std::string(PrinterName(request)) + PortSuffix(request));
            }
        }
    }
    std::size_t free = 0;
    while (free < ChannelCount && table[free].Handle != 0) {
        ++free;
    }
    if (free == ChannelCount) {
        return Code(PlotResult::BadArgument);
    }
    // The request is opened before it is copied into the table, so a failure leaves both the slot
    // and the current index as they were.
    if (const int32_t opened = OpenDevicePort(request); opened != 0) {
        return opened;
    }
    Library().CurrentChannelIndex = static_cast<int16_t>(free);
    table[free] = request;
    return Code(PlotResult::Ok);
}

int32_t OpenDevicePort(PlotChannel& channel) {
    if (channel.PortKind == PortKindUsbLibrary) {
        // Keeps the index inside Entries, which is read just below.
        if (channel.DeviceListIndex >= DeviceListSize) {
            return Code(PlotResult::DeviceFailure);
        }
        const PlotterListEntry& entry = DeviceList().Entries[channel.DeviceListIndex];
        uint32_t handle = 0;
        const int32_t opened = CurrentUsbLibraryPort().Open(entry, handle);
        if (opened == 0) {
            channel.Handle = handle;
        }
        return opened;
    }
    Spool::Opened opened = OpenPrinterOrPort(channel);
    if (opened.Device == nullptr) {
        return Code(PlotResult::DeviceFailure);
    }
    // The device object moves into ChannelHandles; the channel keeps only the number it is found
    // by.
    channel.Handle = ChannelHandles::Add(std::move(opened.Device));
    return Code(PlotResult::Ok);
}

} // namespace Channels
