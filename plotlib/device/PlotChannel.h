#pragma once
// One output channel: a printer on a serial, parallel or USB printer port, or a device of the USB
// access library.

#include <cstddef>
#include <cstdint>

enum PortKind : int16_t {
    PortKindCom = 0,
    PortKindLpt = 1,
    PortKindUsbLibrary = 2,
    PortKindUsbPrinter = 3,
};

inline constexpr std::size_t PrinterNameSize = 1024;
inline constexpr std::size_t PortNameSize = 20;
inline constexpr int16_t InitialSplitCounter = 5;

struct PlotChannel {
    uint32_t Handle = 0; // open printer (ChannelHandles) or USB library device; 0 = free or closed
    uint32_t Job = 0;    // running job's id (1 on port kind 2); 0 = none
    uint32_t Bytes = 0;  // bytes written into the running job
    int16_t Status = 0;  // 0, or the negative code of the last failed write
    // The code of the running job's first failed write, 0 while none failed: from then on the job's
    // writes fail at once without reaching the device, until the job ends or is aborted, so a dead
    // device holds a caller for one time-out and not one per statement.
    int16_t JobWriteFailure = 0;
    int16_t SplitCounter = InitialSplitCounter;
    uint8_t StartedPaused = 0;
    uint8_t DirectOutput = 0; // end the job after every drawing export
    int16_t PortKind = PortKindCom;
    int16_t PortNumber = 0;
    uint32_t DeviceType = 0;
    char PrinterName[PrinterNameSize] = {};
    char PortName[PortNameSize] = {}; // "COM2:", "LPT1:", "USB1:", or a USB printer's own port name
    uint16_t DeviceListIndex = 0;
};
