#pragma once
// Device queries over the current channel, and the bodies of the query exports. A query is a short
// text ("5" type, "6" firmware, "7" boot program, "8" hardware, "4;" fixtures, "A" tool, "B"
// status); its answer is text up to a carriage return, stored zero-terminated.
//
// Every result is the stored answer's length, at most size - 1, or a negative PlotResult code; a
// size of 0 or a null buffer is -1. Waits: the parallel port's are on the device clock
// (DeviceClock.h), the USB printer's are the device commands' time-outs (UsbPrinterCommands.h).

#include "plotlib/device/PlotChannel.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace DeviceQueries {

inline constexpr uint16_t AnswerBufferSize = 100; // what the query exports pass
inline constexpr uint32_t SpoolDrainPolls = 40;
inline constexpr uint32_t SpoolDrainPollMs = 50;
inline constexpr uint32_t PortSettleMs = 50;
inline constexpr std::size_t SerialNumberLimit = 45;
inline constexpr std::size_t FixtureCodeCount = 10;
inline constexpr std::chrono::milliseconds SerialAnswerTimeout{2000};

// Port kind 2 the USB-library device (opened first when closed), 3 the USB printer-class device,
// 1 the parallel port, 0 the serial line. Not initialised: -5.
int32_t QueryDevice(std::string_view query, char* answer, uint16_t size);

// Ends a job holding ESC "." query ";" on the channel's printer, waits for the spool queue to drain
// (-6 after SpoolDrainPolls), closes the printer, reads the answer from the port's status lines
// (platform/parport/NibbleRead.h; -2 when the port cannot be opened or claimed, -7 when the
// handshake stalls) and opens the printer again (its failure code).
int32_t QueryDeviceLpt(std::string_view query, char* answer, uint16_t size);

// Sends ESC "." query ";" as a job of its own on the channel's printer: 0, or the code of starting,
// writing or ending it (-4 without a printer).
int32_t SendQueryJob(PlotChannel& channel, std::string_view query);

// Sends the query as a job and reads the answer the device sends back on the line, up to its CR,
// waiting at most SerialAnswerTimeout for each byte: its length, -4 when nothing came back, -1
// when the channel's printer is no terminal (a CUPS queue or a file has no answer path).
int32_t QueryDeviceSerial(std::string_view query, char* answer, uint16_t size);

// Drains stale answers, then runs the device command of the query's first character: "4" fixtures,
// "5" type, "6" firmware, "7" boot version, "8" plate type, "A" tool, "B" status; "9" answers "0"
// without a command; any other -1. A failed command -4. The answer is cut at its first CR.
int32_t QueryDeviceUsbPrinter(std::string_view query, char* answer, uint16_t size);

// Jobs still waiting on the channel's printer: 0 none, more, or negative when they cannot be read.
using WaitingJobsProbe = int32_t (*)(const PlotChannel& channel);
// Null restores the built-in probe, which asks the channel's printer (Spool::Printer::WaitingJobs:
// the active jobs of ours on a CUPS queue; none on device files and the file sink).
void SetWaitingJobsProbe(WaitingJobsProbe probe);

// Stores the answer zero-terminated, cut to size - 1 characters: its stored length.
int32_t StoreAnswer(std::string_view answer, char* buffer, uint16_t size);

// The export bodies. For device types 0, 1, 2 and 4 the buffer stays untouched and the result is 0
// (SetSerialNumber: -1).
int32_t GetPlotterId(char* buffer);
int32_t GetPlotterFirmwareVersion(char* buffer);
int32_t GetPlotterBootProgramVersion(char* buffer);
int32_t GetPlotterHardwareVersion(char* buffer);
// The fixture codes with the low nine bits of each reversed ("1 2 3" gives "256 128 384"); an
// answer without numbers leaves the buffer untouched and returns the answer's length.
int32_t GetPlotterFixtures(char* buffer);
// "P0" and 0 for firmware below version x.5 (by its third and fourth numbers with three dots or
// more, else its first and second), else the tool answer and 0; -2 for a version without a dot.
int32_t GetToolinfo(char* buffer);
// Port kind 3 only (-1 otherwise): the serial number, at most SerialNumberLimit characters (-1
// beyond), set with the device command; 0, or -2 when the device refuses.
int32_t SetSerialNumber(const char* serial);

// Bit k of the low nine bits becomes bit 8 - k; higher bits are dropped.
int32_t ReverseFixtureBits(int32_t code);

} // namespace DeviceQueries
