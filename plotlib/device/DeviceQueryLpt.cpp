/*
 * Puts a query to a device on the parallel port by printing it as a small job and then reading the
 * reply from the port itself. QueryDeviceLpt fixes the order: send the job, wait for the queue to
 * empty, close the printer, let the port settle, read, store the text, open the printer again. The
 * steps share the current PlotChannel, whose Handle is 0 while the port is being read.
 * SendQueryJob also serves the serial query.
 */
#include "plotlib/device/DeviceQueries.h"

#include "platform/parport/NibbleRead.h"
#include "plotlib/device/ChannelHandles.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceClock.h"
#include "plotlib/device/ResultCodes.h"

#include <string>

namespace DeviceQueries {
namespace {

// The channel's printer tells: a CUPS queue counts our active jobs, a device file has none.
int32_t PrinterWaitingJobs(const PlotChannel& channel) {
    Spool::Printer* printer = ChannelHandles::Find(channel.Handle);
    return printer != nullptr ? printer->WaitingJobs() : -1;
}

WaitingJobsProbe waitingJobs = &PrinterWaitingJobs;

// Job and JobWriteFailure belong to the handle being closed, so they are cleared with it and no
// later job inherits them.
void ClosePrinter(PlotChannel& channel) {
    ChannelHandles::Close(channel.Handle);
    channel.Handle = 0;
    channel.Job = 0;
    channel.JobWriteFailure = 0;
}

// Waits until the printer holds no job, then closes it so that the port is free.
int32_t DrainSpoolQueue(PlotChannel& channel) {
    for (uint32_t poll = 0; poll < SpoolDrainPolls; ++poll) {
        const int32_t waiting = waitingJobs(channel);
        // A negative count closes the printer too but ends the query with DeviceFailure. When the
        // polls run out, 40 times 50 ms or 2 seconds of sleep, the printer stays open.
        if (waiting <= 0) {
            ClosePrinter(channel);
            return waiting < 0 ? Code(PlotResult::DeviceFailure) : Code(PlotResult::Ok);
        }
        CurrentDeviceClock().Sleep(SpoolDrainPollMs);
    }
    return Code(PlotResult::SpoolNotDrained);
}

int32_t ReadAnswer(uint32_t portNumber, std::string& answer, std::size_t maxLength) {
    Parport::OpenedPort opened = Parport::CurrentOpener().Open(portNumber);
    if (opened.Port == nullptr) {
        return Code(PlotResult::FontOrFileError);
    }
    const Parport::Sleeper sleep = [](uint32_t milliseconds) { CurrentDeviceClock().Sleep(milliseconds); };
    if (Parport::ReadNibbleAnswer(*opened.Port, sleep, maxLength, answer) != Parport::ParportResult::Ok) {
        return Code(PlotResult::HandshakeTimedOut);
    }
    return Code(PlotResult::Ok);
}

} // namespace

int32_t SendQueryJob(PlotChannel& channel, std::string_view query) {
    if (const int32_t started = Channels::StartPlotJob(0); started != 0) {
        return started;
    }
    if (channel.Handle == 0) {
        return Code(PlotResult::DeviceFailure);
    }
    // Query "5" goes out as ESC ".5;". After a failed write the job is still ended, and the
    // channel's Status is the result.
    if (!Channels::WriteOutputBuffer("\x1b." + std::string(query) + ";")) {
        Channels::EndPlotJob();
        return channel.Status;
    }
    return Channels::FinishPlotJob();
}

void SetWaitingJobsProbe(WaitingJobsProbe probe) {
    waitingJobs = probe != nullptr ? probe : &PrinterWaitingJobs;
}

int32_t QueryDeviceLpt(std::string_view query, char* answer, uint16_t size) {
    if (answer == nullptr || size == 0) {
        return Code(PlotResult::BadArgument);
    }
    PlotChannel& channel = Channels::CurrentChannel();
    if (const int32_t sent = SendQueryJob(channel, query); sent != 0) {
        return sent;
    }
    if (const int32_t drained = DrainSpoolQueue(channel); drained != 0) {
        return drained;
    }
    CurrentDeviceClock().Sleep(PortSettleMs);
    std::string text;
    if (const int32_t read = ReadAnswer(static_cast<uint32_t>(channel.PortNumber), text, size - 1u);
        read != 0) {
        return read;
    }
    const int32_t length = StoreAnswer(text, answer, size);
    // The answer is already in the caller's buffer here, yet a failed reopening replaces its
    // length as the result.
    if (const int32_t reopened = Channels::OpenDevicePort(channel); reopened != 0) {
        return reopened;
    }
    return length;
}

} // namespace DeviceQueries
