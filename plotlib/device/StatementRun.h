#pragma once
// The statements the engine writes into a running job, collected into one run and handed to the
// job's printer in one write instead of one write per statement of a few bytes.
//
// The run is handed when the next statement does not fit, and before every other step on the
// channels (a direct write, a read from a device, the job's start, end, split or abort, a channel
// opened, closed or purged, and the held output sent as each export returns), so the device gets
// the same bytes in the same order, and within the same export, as without it. Its bytes count
// into the job's byte count only once the printer took them; a failed hand leaves its failure in
// the channel as a failed write does (Channels.h).

#include "plotlib/device/PlotChannel.h"
#include "plotlib/engine/OutputChannel.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace Channels {

inline constexpr std::size_t StatementRunSize = 16384;

struct StatementRun {
    PlotChannel* Channel = nullptr; // the channel whose job the run goes to; null while none is held
    std::array<char, StatementRunSize> Bytes{};
    HeldStatements Held{Bytes.data(), 0, StatementRunSize};
};

extern StatementRun heldRun;

// Takes a statement of the engine into the current channel's job: into the run while the job
// runs on a printer and nothing failed, else written at once. False when the statement or the
// run handed before it failed. Inline: it runs for every statement of a job.
bool HoldStatementStarting(std::string_view text);
inline bool HoldStatement(std::string_view text) {
    return heldRun.Held.Append(text) || HoldStatementStarting(text);
}

// Hands the run to its channel's job; true when nothing was held or the printer took it.
bool SendStatementRun();

} // namespace Channels
