/*
 * Runs the plot job of a channel from start through writing to its end or abort, and counts the
 * bytes the devices took. Printer channels pass their bytes to a spool printer as they are
 * written, while a USB-library channel collects them in a temporary file that is transferred when
 * the job ends. Held statements are sent before a job is started, written to, ended or aborted,
 * which keeps the output in order. A failed write is remembered in the channel, so later writes of
 * that job fail at once.
 */
#include "plotlib/device/Channels.h"

#include "plotlib/device/ChannelHandles.h"
#include "plotlib/device/DeviceClock.h"
#include "plotlib/device/DeviceTypeTable.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/device/StatementRun.h"
#include "plotlib/device/UsbLibraryPort.h"

#include <algorithm>

namespace Channels {
namespace {

constexpr int32_t Failed = Code(PlotResult::DeviceFailure);

// The bytes of ended and aborted jobs the devices took.
uint64_t takenBytes = 0;

// What a printer has sent of the channel's running job; a USB-library device takes its job only as
// a whole transfer.
uint64_t SentOfRunningJob(const PlotChannel& channel) {
    // Bytes keeps its value after a job has ended, so without the test for job 0 an ended job
    // would be counted a second time on top of takenBytes.
    if (channel.Job == 0 || channel.PortKind == PortKindUsbLibrary) {
        return 0;
    }
    const Spool::Printer* printer = ChannelHandles::Find(channel.Handle);
    // With 5000 bytes written and 1200 unsent, 3800 were sent. The minimum keeps the unsigned
    // subtraction from wrapping when the printer reports more unsent than the job holds.
    return channel.Bytes -
           (printer != nullptr ? std::min<uint64_t>(channel.Bytes, printer->UnsentBytes()) : 0);
}

bool Succeeded(Spool::SpoolResult result) {
    return result == Spool::SpoolResult::Ok;
}

bool TakesDeviceReset(uint32_t deviceType) {
    const auto type = static_cast<int32_t>(deviceType);
    // The type is checked first, so Info is asked only about valid types.
    return DeviceTypeTable::IsValid(type) && DeviceTypeTable::Info(type).ResetAfterAbort;
}

// A write or send of the job failed: its code is the channel's status, the job's later writes fail
// at once, and its byte count leaves out what the printer took but could not send.
void FailJob(PlotChannel& channel, int16_t code, const Spool::Printer* printer) {
    channel.Status = code;
    channel.JobWriteFailure = channel.Job != 0 ? code : int16_t{0};
    if (printer != nullptr) {
        channel.Bytes -= static_cast<uint32_t>(std::min<uint64_t>(channel.Bytes, printer->UnsentBytes()));
    }
}

} // namespace

// Opens the port if needed and does nothing more when a job is already running; startedPaused is
// then ignored.
int32_t StartPlotJob(uint8_t startedPaused) {
    SendStatementRun();
    PlotChannel& channel = CurrentChannel();
    if (channel.Handle == 0) {
        if (const int32_t opened = OpenDevicePort(channel); opened != 0) {
            return opened;
        }
    }
    if (channel.Job != 0) {
        return Code(PlotResult::Ok);
    }
    channel.Bytes = 0;
    channel.JobWriteFailure = 0;
    if (channel.PortKind == PortKindUsbLibrary) {
        // Only a mark that a job is running; no printer supplies a number here.
        channel.Job = 1;
    } else {
        Spool::Printer* printer = ChannelHandles::Find(channel.Handle);
        if (printer == nullptr || !Succeeded(printer->StartJob(JobName))) {
            return Failed;
        }
        channel.Job = printer->JobId();
        if (channel.PortKind == PortKindLpt && startedPaused != 0) {
            printer->Pause();
        }
    }
    channel.StartedPaused = startedPaused;
    return Code(PlotResult::Ok);
}

bool WriteOutputBuffer(std::string_view text) {
    // If the held statements cannot be sent, the text is not written either, as it would follow a
    // gap.
    return SendStatementRun() && WriteJobBytes(CurrentChannel(), text);
}

bool WriteJobBytes(PlotChannel& channel, std::string_view text) {
    if (channel.JobWriteFailure != 0) {
        // Sets the status again for this write. No printer is passed, so the unsent bytes are not
        // subtracted twice.
        FailJob(channel, channel.JobWriteFailure, nullptr);
        return false;
    }
    if (channel.PortKind == PortKindUsbLibrary) {
        if (const int32_t written = CurrentUsbLibraryPort().WriteTempFile(text); written != 0) {
            FailJob(channel, static_cast<int16_t>(written), nullptr);
            return false;
        }
    } else {
        Spool::Printer* printer = ChannelHandles::Find(channel.Handle);
        // A job must already be running; writing does not start one.
        if (printer == nullptr || channel.Job == 0 || !Succeeded(printer->Write(text))) {
            FailJob(channel, Failed, printer);
            return false;
        }
    }
    channel.Bytes += static_cast<uint32_t>(text.size());
    return true;
}

int32_t SendHeldOutput() {
    // Noted before the run is sent, so that a failure can be matched to the channel the run came
    // from. It counts in the result only if that is the current channel.
    const PlotChannel* runChannel = heldRun.Channel;
    int32_t current = SendStatementRun() || runChannel != &CurrentChannel() ? Code(PlotResult::Ok) : Failed;
    for (PlotChannel& channel : Table()) {
        // Closed, idle and already failed channels have nothing to flush, and a USB-library job
        // goes out only at its end.
        if (channel.Handle == 0 || channel.Job == 0 || channel.JobWriteFailure != 0 ||
            channel.PortKind == PortKindUsbLibrary) {
            continue;
        }
        Spool::Printer* printer = ChannelHandles::Find(channel.Handle);
        if (printer != nullptr && !Succeeded(printer->Flush())) {
            FailJob(channel, Failed, printer);
            if (&channel == &CurrentChannel()) {
                current = Failed;
            }
        }
    }
    return current;
}

int32_t EndPlotJob() {
    SendStatementRun();
    PlotChannel& channel = CurrentChannel();
    if (channel.PortKind == PortKindUsbLibrary) {
        if (channel.Handle == 0) {
            return Code(PlotResult::Ok);
        }
        UsbLibraryPort& usb = CurrentUsbLibraryPort();
        const int32_t transferred = usb.TransferTempFile();
        // The transfer takes the job as a whole, so a failed one adds nothing to the count.
        if (transferred == 0) {
            takenBytes += channel.Bytes;
        }
        channel.StartedPaused = 0;
        channel.Job = 0;
        channel.JobWriteFailure = 0;
        // The port is closed even after a failed transfer; the next StartPlotJob opens it again. A
        // printer channel, in contrast, keeps its handle between jobs.
        usb.Close();
        channel.Handle = 0;
        return transferred;
    }
    Spool::Printer* printer = ChannelHandles::Find(channel.Handle);
    if (printer == nullptr || channel.Job == 0) {
        return Code(PlotResult::Ok);
    }
    if (channel.StartedPaused != 0 && channel.PortKind == PortKindLpt) {
        printer->Resume();
    }
    channel.StartedPaused = 0;
    // Read before the job is ended, so that a failed end still counts what had gone out by then.
    const uint64_t sentBefore = SentOfRunningJob(channel);
    const bool ended = Succeeded(printer->EndJob());
    takenBytes += ended ? channel.Bytes : sentBefore;
    channel.Job = 0;
    channel.JobWriteFailure = 0;
    return ended ? Code(PlotResult::Ok) : Failed;
}

int32_t FinishPlotJob() {
    return EndPlotJob();
}

uint64_t TakenJobBytes() {
    return takenBytes + SentOfRunningJob(CurrentChannel());
}

uint64_t UnsentJobBytes() {
    const PlotChannel& channel = CurrentChannel();
    // Held statements are not yet part of Bytes, so they are added: 300 held and 2000 unsent give
    // 2300. A run held for another channel is left out.
    const uint64_t held = heldRun.Channel == &channel ? heldRun.Held.Length : 0;
    if (channel.Job == 0) {
        return held;
    }
    if (channel.PortKind == PortKindUsbLibrary) {
        return held + channel.Bytes;
    }
    const Spool::Printer* printer = ChannelHandles::Find(channel.Handle);
    return held + (printer != nullptr ? printer->UnsentBytes() : 0);
}

// In direct output the job ends at each call, otherwise only once it exceeds JobSplitSize; a job
// of exactly that size goes on. No new job is started here.
int32_t CheckJobSize() {
    SendStatementRun();
    PlotChannel& channel = CurrentChannel();
    if (channel.DirectOutput != 0) {
        return EndPlotJob();
    }
    if (channel.Bytes <= JobSplitSize) {
        return Code(PlotResult::Ok);
    }
    --channel.SplitCounter;
    const int32_t ended = EndPlotJob();
    if (channel.SplitCounter > 0 && channel.PortKind == PortKindLpt) {
        CurrentDeviceClock().Sleep(ParallelSplitWaitMs);
    }
    return ended;
}

int32_t SetDirectOutput(uint8_t direct) {
    PlotChannel& channel = CurrentChannel();
    if (direct == channel.DirectOutput) {
        return Code(PlotResult::Ok);
    }
    // Ending the running job gives the new mode a job of its own, and the result is that of the
    // new start.
    channel.DirectOutput = direct;
    EndPlotJob();
    return StartPlotJob(1);
}

int32_t AbortPlotJob() {
    SendStatementRun();
    PlotChannel& channel = CurrentChannel();
    if (channel.PortKind == PortKindUsbLibrary) {
        CurrentUsbLibraryPort().AbortOutput();
        channel.Handle = 0;
        channel.Job = 0;
        channel.JobWriteFailure = 0;
        return Code(PlotResult::Ok);
    }
    channel.JobWriteFailure = 0;
    // A closed port is opened so that the device can still be given its reset. If that fails there
    // is nothing to abort, and the call succeeds.
    if (channel.Handle == 0 && OpenDevicePort(channel) != 0) {
        channel.Handle = 0;
        channel.Job = 0;
        return Code(PlotResult::Ok);
    }
    // Must come before the purge, which closes the printer and clears the job number this count
    // depends on.
    takenBytes += SentOfRunningJob(channel);
    PurgePrinterChannel();
    // The purge left the channel closed, so this opens the port again along with a new job.
    const int32_t started = StartPlotJob(1);
    if (started == 0 && TakesDeviceReset(channel.DeviceType)) {
        WriteOutputBuffer(DeviceResetSequence);
        // The reset goes out as a job of its own; for other device types the new job stays open.
        FinishPlotJob();
    }
    return started;
}

} // namespace Channels
