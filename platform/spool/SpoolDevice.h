#pragma once
// The device-file back-end: a serial device or pseudo-terminal, a parallel or USB printer device
// file (/dev/lp*, /dev/usb/lp*), or a plain file each job is appended to.
//
// A job's bytes are collected and written in blocks (JobBlocks.h): FileBlockSize bytes on a plain
// file, DeviceBlockSize on a printer device and on a pseudo-terminal, LineBlockSize of the line's
// speed on a serial line.
// A terminal is put into raw mode with its line settings when it is opened, so the bytes reach the
// line unchanged (no LF becomes CR LF). Device files are opened without creating them; only a
// DeviceKind::File is created when missing. A held job (Pause) is kept in memory and goes out on
// Resume or EndJob; AbortJob drops it and, on a terminal, what the driver still buffers. A terminal
// is opened for reading too, and ReadReply reads the device's answers from it once what the job
// holds has gone out.
//
// Time-outs: open never waits (non-blocking open); a write fails with TimedOut when the device
// takes no byte for DeviceOptions::WriteTimeout (flow control holding it off, nobody reading); the
// job then takes no more bytes, so a dead device costs its writer one time-out.

#include "platform/serial/SerialPort.h"
#include "platform/spool/PrinterTable.h"
#include "platform/spool/Spool.h"

#include <chrono>
#include <filesystem>

namespace Spool {

struct DeviceOptions {
    Serial::LineSettings Line;
    std::chrono::milliseconds WriteTimeout{10000};
};

Opened OpenDevice(DeviceKind kind, const std::filesystem::path& path, const DeviceOptions& options = {});

// The code of a failed device call from its errno; otherwise is the code of errors of no more
// particular meaning.
SpoolResult DeviceResultOfErrno(int error, SpoolResult otherwise);

} // namespace Spool
