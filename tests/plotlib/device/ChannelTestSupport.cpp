/*
 * Brings the device layer back to an empty state, fills its device list by hand and pushes a fixed
 * byte stream through the current channel. The state all of this works on is global: the channel
 * table, the library state and the device list, so a test resets it before and after its own work.
 */
#include "tests/plotlib/device/ChannelTestSupport.h"

#include "platform/spool/Spool.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/UsbLibraryPort.h"

#include <algorithm>
#include <cstring>

namespace ChannelTest {
namespace {

// Writes no terminator, so the field must already be zeroed; a longer text is cut to leave the
// last byte free.
void CopyText(char* field, std::string_view text) {
    std::memcpy(field, text.data(), std::min(text.size(), DeviceTextSize - 1));
}

} // namespace

// Channels are closed first, while the spooler and USB port they were opened on are still set.
void ResetDeviceLayer() {
    Channels::CloseAllChannels();
    Library() = LibraryState{};
    DeviceList() = DeviceListTable{};
    Spool::SetCurrent(nullptr);
    SetDeviceClock(nullptr);
    SetUsbLibraryPort(nullptr);
}

PlotterListEntry Entry(std::string_view printerName, std::string_view portName, uint16_t portKind,
                       uint16_t listType) {
    PlotterListEntry entry;
    CopyText(entry.PrinterName, printerName);
    CopyText(entry.PortName, portName);
    entry.PortKind = portKind;
    entry.ListType = listType;
    return entry;
}

// Clears the old table first, so no stale entry stays behind the new count.
void SetDeviceList(const std::vector<PlotterListEntry>& entries) {
    DeviceListTable& list = DeviceList();
    list = DeviceListTable{};
    std::copy(entries.begin(), entries.end(), list.Entries.begin());
    list.DeviceCount = static_cast<int16_t>(entries.size());
}

std::string PlotStream() {
    std::string stream = "IN;IP0,0,4000,4000;SC0,10000,0,10000;\x1b.0;\n";
    for (int line = 0; line < 150; ++line) {
        stream += "PU;PA" + std::to_string(line * 10) + ",0;\nPD;PA0," + std::to_string(line * 20) + ";\r\n";
    }
    // Byte 0 is left out.
    for (int value = 1; value < 256; ++value) {
        stream.push_back(static_cast<char>(value));
    }
    return stream + ";SP0;\n";
}

int32_t SendStream(const std::string& stream) {
    if (const int32_t started = Channels::StartPlotJob(1); started != 0) {
        return started;
    }
    // A failed write only returns false; its code is in the channel's status.
    for (std::size_t at = 0; at < stream.size(); at += 127) {
        if (!Channels::WriteOutputBuffer(std::string_view(stream).substr(at, 127))) {
            return Channels::CurrentChannel().Status;
        }
    }
    return Channels::EndPlotJob();
}

} // namespace ChannelTest
