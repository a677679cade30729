#pragma once
// The set-up every channel test starts from, and the byte stream the transports are compared with.

#include "plotlib/device/DeviceClock.h"
#include "plotlib/device/DeviceList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ChannelTest {

class RecordingClock final : public DeviceClock {
public:
    void Sleep(uint32_t milliseconds) override { Sleeps.push_back(milliseconds); }
    std::vector<uint32_t> Sleeps;
};

// Frees every channel, forgets the library state and the device list, and restores the system
// spooler, clock and USB-library port.
void ResetDeviceLayer();

PlotterListEntry Entry(std::string_view printerName, std::string_view portName, uint16_t portKind,
                       uint16_t listType);
void SetDeviceList(const std::vector<PlotterListEntry>& entries);

// A job header, statements with bare LFs and CRs, and every byte value, about 5 KB.
std::string PlotStream();
// Starts a job on the current channel, sends the stream in the engine's 127-byte pieces, ends it.
// 0, or the first failing code.
int32_t SendStream(const std::string& stream);

} // namespace ChannelTest
