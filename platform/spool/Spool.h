#pragma once
// The spooler: raw jobs to the machine's printers and ports.
//
// A printer is a CUPS queue or a device that machine.ini's [Printers] section names
// (PrinterTable.h); a port is a device file named like a Windows port ("COM1:" is /dev/ttyS0,
// "LPT1:" is /dev/lp0, PortNames.h). An open printer carries at most one job at a time; job bytes go
// out unchanged (raw). Print queues are never created or changed here.
//
// Back-ends: SpoolCups.h (CUPS queues through libcups), SpoolDevice.h (device files, terminals in raw
// mode, and appended files) and SpoolFileSink.h (one file per job and an event log, for tests).
// Current() is the one place that chooses them.
//
// Time-outs: opening a CUPS queue connects within 5 s; every IPP request and every write waits at
// most 10 s for progress (DeviceOptions::WriteTimeout for devices) and then fails with TimedOut.
// Nothing here waits without a bound.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Spool {

enum class SpoolResult : uint8_t {
    Ok,
    NoSuchPrinter, // no queue, device or port of that name
    OpenFailed,    // the printer or device exists but cannot be opened or reached
    AccessDenied,  // permission refused
    JobFailed,     // a job cannot be started, ended, held, released or cancelled
    NoJob,         // the operation needs a running job
    WriteFailed,   // the device or server refused bytes
    TimedOut,      // no progress within the time-out
    Disconnected,  // the device or server went away
    NoReplies,     // the printer sends nothing back (only a terminal does)
    Count
};

std::string_view ResultName(SpoolResult result);
std::string_view ResultText(SpoolResult result);

// One open printer or port.
class Printer {
public:
    virtual ~Printer() = default;

    // Starts a raw job. JobFailed when it cannot; Ok when a job is already running is not given:
    // a second StartJob while a job runs is JobFailed.
    virtual SpoolResult StartJob(std::string_view jobName) = 0;
    // Id of the running job (1 or more), 0 when none runs.
    virtual uint32_t JobId() const = 0;
    // Takes all bytes into the running job or fails; NoJob without one. A back-end may hold them
    // and send them in blocks (JobBlocks.h): a failure to send a full block is this call's.
    virtual SpoolResult Write(std::string_view bytes) = 0;
    // Sends what the running job holds; Ok when nothing is held or no job runs. The writer calls it
    // when an export returns; the back-end itself before every read and when the job ends.
    virtual SpoolResult Flush() { return SpoolResult::Ok; }
    // Of the bytes that writes of the running job took, those a failed send left unsent (the rest
    // of the block it cut short and what was held behind it); 0 while nothing failed, and where
    // every write reaches the device before it returns.
    virtual uint64_t UnsentBytes() const { return 0; }
    // Holds the running job: nothing of it reaches the device until Resume or EndJob.
    virtual SpoolResult Pause() = 0;
    virtual SpoolResult Resume() = 0;
    // Completes the running job: a held job is released, the rest of it goes out. NoJob without one.
    virtual SpoolResult EndJob() = 0;
    // Throws the running job away with what it holds; Ok when none runs.
    virtual SpoolResult AbortJob() = 0;
    // Throws away every job of ours still waiting on this printer, and what the device buffers.
    virtual SpoolResult Purge() = 0;
    // Jobs of ours the spooler still holds for this printer (held, pending or printing): 0 when
    // none, negative when they cannot be read. A device file takes a job when it ends: 0.
    virtual int32_t WaitingJobs() { return 0; }
    // What the device sent back up to a carriage return (not stored), or limit bytes, waiting at most
    // the time-out for each byte: TimedOut when nothing more came, NoReplies where nothing comes back.
    virtual SpoolResult ReadReply(std::string& reply, std::size_t limit, std::chrono::milliseconds timeout) {
        (void)reply, (void)limit, (void)timeout;
        return SpoolResult::NoReplies;
    }
};

struct Opened {
    std::unique_ptr<Printer> Device;
    SpoolResult Result = SpoolResult::NoSuchPrinter;
};

class Spooler {
public:
    virtual ~Spooler() = default;
    // Opens the printer of that name; NoSuchPrinter when the machine has none.
    virtual Opened OpenPrinter(std::string_view printerName) = 0;
    // Opens the device file of a port name ("COM2:", "LPT1:"); NoSuchPrinter for another name or a
    // device the machine lacks. A device file is never created.
    virtual Opened OpenPort(std::string_view portName) = 0;
};

// The spooler in use: the one given to SetCurrent, else the file sink in the folder that
// $NORVANE_SPOOL_SINK names, else the machine's printers and ports (SystemSpooler.h).
Spooler& Current();
// Null restores the choice above. The caller keeps the spooler alive while it is current.
void SetCurrent(Spooler* spooler);

} // namespace Spool
