#pragma once
// The table of output channels and the jobs on them. Every byte the library sends to a device goes
// through the current channel (LibraryState::CurrentChannelIndex): a printer of the spooler
// (platform/spool/Spool.h) for port kinds 0, 1 and 3, the USB-library port (UsbLibraryPort.h) for
// port kind 2.
//
// Results are PlotResult codes: 0, -1 (no free slot), -4 (device or job failure), or the USB
// library's own negative codes on port kind 2. Each call blocks at most for the spooler's time-outs
// (Spool.h), and CheckJobSize for its wait on the device clock.

#include "plotlib/device/PlotChannel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Channels {

inline constexpr std::size_t ChannelCount = 50;
inline constexpr uint32_t JobSplitSize = 10240;       // a job of more bytes is ended after the export
inline constexpr uint32_t ParallelSplitWaitMs = 5000; // wait after a split on a parallel port
inline constexpr std::string_view JobName = "Plot Job";
inline constexpr std::string_view DeviceResetSequence = "\x1b.K:";

std::array<PlotChannel, ChannelCount>& Table();
PlotChannel& CurrentChannel();

// Re-uses the open slot of the request's port (same port kind and number, and the request's printer
// name or that name with the port appended) or opens a new one; makes it current. 0, -1 when all
// slots are open, or the OpenDevicePort code.
int32_t OpenChannel(PlotChannel request);
// Opens the channel's device: port kinds 0 and 1 the printer of the channel's name, else the port's
// device file; port kind 3 the printer of the name only; port kind 2 the USB-library device of its
// device-list entry. 0, -4, or the USB library's open code.
int32_t OpenDevicePort(PlotChannel& channel);

// Opens the current channel when closed and starts a job ("Plot Job") when none runs; a parallel
// port's job started paused is held until it ends. 0 or -4.
int32_t StartPlotJob(uint8_t startedPaused);
// Sends bytes into the current channel's job; a failure leaves its code in the channel's status.
// The printer may hold them and send them in blocks (platform/spool/JobBlocks.h); the byte count
// then leaves out what a failed block did not send.
bool WriteOutputBuffer(std::string_view text);
// The same into that channel's job, without handing the engine's statement run first
// (StatementRun.h): the one write that run and direct writes share.
bool WriteJobBytes(PlotChannel& channel, std::string_view text);
// Sends what the printers hold of every running job, as each export does before it returns; a
// failure is left in that channel's status as a failed write's is. -4 when the current channel's
// failed, else 0.
int32_t SendHeldOutput();
// Ends the running job (the printer stays open; a USB-library device is closed). 0 or -4.
int32_t EndPlotJob();
int32_t FinishPlotJob();
// Throws the job away and purges the printer; then sends the device reset as a job of its own for
// the types that take it. The result of starting that job.
int32_t AbortPlotJob();
// The bytes of the current channel's running job that have not reached the device yet: what a
// USB-library device's job collects for its next transfer, what a printer holds back, and the
// engine's statements not yet handed. 0 without a job; sends nothing.
uint64_t UnsentJobBytes();
// The bytes of every job the devices have taken since the library was loaded: each transfer a
// USB-library device took, and what printers sent. Sends nothing.
uint64_t TakenJobBytes();
// After every drawing export: ends the job with direct output, or splits it beyond JobSplitSize.
int32_t CheckJobSize();
int32_t SetDirectOutput(uint8_t direct);
// Aborts, purges and closes the current channel's device.
void PurgePrinterChannel();
// Closes the open channels of USB devices that left the device list (a USB-library channel whose
// entry the rebuild did not find again, a USB printer's by its printer and port); serial and
// parallel channels are never closed here.
void CloseVanishedChannels();
// Closes every channel (a running job is thrown away, finished jobs still print) and frees every slot.
void CloseAllChannels();

} // namespace Channels
