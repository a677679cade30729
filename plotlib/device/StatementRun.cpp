/*
 * Collects a job's statements in the process-wide heldRun and writes them out in one piece.
 * HoldStatementStarting sends the held run first, then starts a new one or writes the text
 * directly. SendStatementRun writes to the channel recorded with the run, not to the current one.
 */
#include "plotlib/device/StatementRun.h"

#include "plotlib/device/Channels.h"

#include <cstring>

namespace Channels {

StatementRun heldRun;

namespace {

bool TakesRuns(const PlotChannel& channel) {
    return channel.Job != 0 && channel.JobWriteFailure == 0 && channel.PortKind != PortKindUsbLibrary;
}

} // namespace

bool HoldStatementStarting(std::string_view text) {
    if (!SendStatementRun()) {
        return false;
    }
    PlotChannel& channel = CurrentChannel();
    if (!TakesRuns(channel) || text.size() >= StatementRunSize) {
        return WriteJobBytes(channel, text);
    }
    std::memcpy(heldRun.Bytes.data(), text.data(), text.size());
    heldRun.Held.Length = text.size();
    heldRun.Channel = &channel;
    return true;
}

bool SendStatementRun() {
    if (heldRun.Held.Length == 0) {
        return true;
    }
    PlotChannel& channel = *heldRun.Channel;
    const std::string_view run(heldRun.Bytes.data(), heldRun.Held.Length);
    // Emptied before the write, so a run whose write fails is not sent a second time.
    heldRun.Held.Length = 0;
    heldRun.Channel = nullptr;
    return WriteJobBytes(channel, run);
}

} // namespace Channels
