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

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace Channels {

inline constexpr std::size_t StatementRunSize = 16384;

struct StatementRun {
    PlotChannel* Channel = nullptr; // the channel whose job the run goes to; null while none is held
    std::size_t Length = 0;
    std::array<char, StatementRunSize> Bytes{};
};

extern StatementRun heldRun;

// Takes a statement of the engine into the current channel's job: into the run while the job
// runs on a printer and nothing failed, else written at once. False when the statement or the
// run handed before it failed. Inline: it runs for every statement of a job.
bool HoldStatementStarting(std::string_view text);
inline bool HoldStatement(std::string_view text) {
    if (heldRun.Length != 0 && text.size() <= StatementRunSize - heldRun.Length) {
        char* const to = heldRun.Bytes.data() + heldRun.Length;
        const char* const from = text.data();
        const std::size_t size = text.size();
        // Nearly every statement is a coordinate pair of 4 to 16 bytes: two copies of eight or of
        // four that overlap, in place of a call.
        if (size >= 8 && size <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4 && size < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else {
            std::memcpy(to, from, size);
        }
        heldRun.Length += size;
        return true;
    }
    return HoldStatementStarting(text);
}

// Hands the run to its channel's job; true when nothing was held or the printer took it.
bool SendStatementRun();

} // namespace Channels
