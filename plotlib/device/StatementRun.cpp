#include "plotlib/device/StatementRun.h"

#include "plotlib/device/Channels.h"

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
    heldRun.Length = text.size();
    heldRun.Channel = &channel;
    return true;
}

bool SendStatementRun() {
    if (heldRun.Length == 0) {
        return true;
    }
    PlotChannel& channel = *heldRun.Channel;
    const std::string_view run(heldRun.Bytes.data(), heldRun.Length);
    heldRun.Length = 0;
    heldRun.Channel = nullptr;
    return WriteJobBytes(channel, run);
}

} // namespace Channels
