#pragma once
// The control file of libquslink-sim.so: which simulated devices sit on its bus, what they answer,
// which faults they show, and where they record what they received. Another process (a test, or a
// developer) writes it and names it in $QUSLINK_SIM_CONTROL; the library reads it again at every
// USBGetDeviceList and before every transfer of an open device, and rebuilds its devices when the
// text changed. Without the variable, or with a file that cannot be read, the bus is empty.
//
//   ; comment                      lines beginning with ";" or "#", and blank lines, are passed over
//   record=/tmp/run/record         folder for events.log and the received files (made when missing)
//   [device]                       one section per device, in bus order
//   vendor=0x2B7E                  device descriptor ids (default 0x2B7E:0x0010)
//   product=0x0010
//   class=7                        interface class, subclass and protocol of interface 0
//   subclass=0xFF                  (default 7, 0xFF, 0: a file-transfer interface)
//   protocol=0
//   model=KP500                    the plotter model's answers (plotsim/core/PlotterModel.h):
//   firmware=1.0.1.5 A3            query "5", "6", "7", "8", "4", "A", "B", "S:"
//   boot=1.2
//   hardware=3
//   fixtures=1 2 3
//   tool=P1
//   device-status=0
//   serial=QS20419
//   fault=none                     none, no-answer (queries get no status), short-answer
//   status.2=0x4100                device status answered to every request of that type (2, 3, 5, 6,
//                                  7, 8); a nonzero status skips the data phase
//   answer-length=301              queries are answered with this length (blank-padded or cut)
//   stall=1                        the first N control messages fail with QusStatusRequestStalled
//   power=off                      the device is switched off: it is not on the bus, and while it
//                                  is open its transfers fail with QusStatusDeviceGone (default on)
//   power=off-after 3              the device takes 3 files (counted from when the file's text last
//                                  changed) and is switched off as it is asked for the next: that
//                                  request fails, and from then on it is as with power=off, until
//                                  the text changes
//
// Numbers are decimal or 0x-hexadecimal; texts are taken verbatim after "=". Unknown keys are
// passed over.
//
// The record folder's events.log gets one line per event, "<device index> <event> <fields>":
//   0 message 0500000200          a control message, hex bytes
//   0 stall                       a message refused with QusStatusRequestStalled (stall=N)
//   0 bad-message                 a malformed message or another request, stalled as well
//   0 status 4100                 the 2-byte device status queued for the interrupt pipe
//   0 blocksize 131072            a block-size request
//   0 bulk-out 131072             one bulk out write of the file data phase, its length
//   0 file 2 327680 transfers/file-1.bin ~ukpAB12CD.tmp
//                                 a file received whole: request type, size, the record file that
//                                 holds its bytes, its name as sent (the rest of the line)
//   0 job plot 331270 plot-1.hpgl  a job received whole, stored in one file named by its kind
//                                 (SimRecorder.h): kind, size, the record file
//   0 reset                       a device reset

#include "plotsim/core/PlotterModel.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QusSim {

inline constexpr uint16_t DefaultVendorId = 0x2B7E;
inline constexpr uint16_t DefaultProductId = 0x0010;
inline constexpr std::size_t RequestTypeCount = 9; // file-transfer request types 0 to 8

struct DeviceSettings {
    uint16_t VendorId = DefaultVendorId;
    uint16_t ProductId = DefaultProductId;
    uint8_t InterfaceClass = 7;
    uint8_t InterfaceSubClass = 0xFF;
    uint8_t InterfaceProtocol = 0;
    PlotSim::Identity Identity;
    PlotSim::Fault Fault = PlotSim::Fault::None;
    std::array<uint16_t, RequestTypeCount> Statuses{};
    std::optional<uint32_t> AnswerLength;
    uint32_t Stalls = 0;
    bool PoweredOn = true;
    std::optional<uint32_t> FilesBeforeOff; // power=off-after N
};

struct SimSettings {
    std::filesystem::path RecordFolder;
    std::vector<DeviceSettings> Devices;
};

SimSettings ParseSimSettings(std::string_view text);
// The text of the file $QUSLINK_SIM_CONTROL names; empty when unset or unreadable.
std::string ReadControlText();

} // namespace QusSim
