#pragma once
// The CUPS back-end: raw jobs to an existing queue of the CUPS server libcups is set up for
// (cupsServer(); a test points it elsewhere with cupsSetServer).
//
// A printer name becomes a queue name by replacing each character CUPS refuses in one (blanks,
// controls, / \ ? ' " #) with "_"; "Plotter A3 COM2" is the queue Plotter_A3_COM2. CUPS compares
// queue names without regard to case.
//
// Jobs: Create-Job, then one raw document streamed with Send-Document (CUPS_FORMAT_RAW) and
// completed by EndJob; Pause and Resume are Hold-Job and Release-Job, AbortJob is Cancel-Job, Purge
// cancels the caller's jobs on the queue (Cancel-My-Jobs), WaitingJobs counts them (Get-Jobs, the
// caller's active jobs). CUPS prints nothing of a job before its document is complete. The job's
// bytes are collected and streamed in blocks of DeviceBlockSize (JobBlocks.h), not a request-data
// write per piece.
//
// Time-outs: connecting 5 s; every request and every block of job data the open's request time-out
// (10 s unless machine.ini says otherwise, PrinterTable.h).

#include "platform/spool/Spool.h"

#include <chrono>
#include <string>
#include <string_view>

namespace Spool {

std::string QueueNameOf(std::string_view printerName);

// NoSuchPrinter when the server has no such queue, OpenFailed when the server cannot be reached.
Opened OpenCupsQueue(std::string_view printerName,
                     std::chrono::milliseconds requestTimeout = std::chrono::milliseconds(10000));

// The code of a failed libcups call from cupsLastError().
SpoolResult CupsResultOfStatus(int ippStatus);

} // namespace Spool
