#pragma once
// The scan of the paste workers: the i-th copied marking into the i-th selected target, the copied
// block repeated over the selection or written once, and each segment's element node refreshed with
// whether all its targets fit.

#include "model/ClipboardRecords.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectClear.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace project {

// paste(target, copyIndex, elementFits) writes one target; it returns false to end the paste at once
// (no refresh of the segment it stopped in).
template <class Entry, class Paste> void ScanPasteTargets(int32_t copyCount, Flag repeatCopy, Paste&& paste) {
    int32_t copyIndex = 0;
    int32_t pasted = 0;
    bool elementFits = true;
    bool ended = false;
    ScanSelection<Entry>(
        [&](int32_t, Entry& target) {
            if (!paste(target, copyIndex, elementFits)) {
                ended = true;
                return false;
            }
            ++copyIndex;
            ++pasted;
            if (copyIndex == copyCount) {
                if (repeatCopy != FlagFalse)
                    copyIndex = 0;
                else
                    pasted = SelectedTagCount;
            }
            return pasted < SelectedTagCount;
        },
        [&](int32_t segment) {
            if (!ended)
                ModelNeighbours::Current().UpdateElementNodes(CurrentProject, CurrentBasePlate, segment,
                                                              elementFits);
            elementFits = true;
        });
}

// The copies written as they are: a filled copy with its flags, format and lines; an empty one
// clears a filled target.
template <class Entry, class Format>
void PasteCopiesUnchanged(const MarkingsCopyRecord<Format>& copies, Flag repeatCopy) {
    ScanPasteTargets<Entry>(copies.Count, repeatCopy, [&](Entry& target, int32_t j, bool& elementFits) {
        const auto copy = static_cast<size_t>(j);
        if (copies.Filled.at(copy) != FlagFalse) {
            target.Filled = FlagTrue;
            target.Matching = copies.Matching.at(copy);
            target.Format = copies.Formats.at(copy);
            const int32_t lines = std::clamp<int32_t>(target.Format.LineCount, 0, MarkingLineCount);
            std::copy_n(copies.Lines.at(copy).begin(), lines, target.Lines.begin());
        } else if (target.Filled != FlagFalse) {
            if constexpr (std::is_same_v<Entry, RadialMarkingRecord>)
                RemoveRadialText(target);
            else
                RemoveText(target);
        }
        elementFits = elementFits && target.Matching != FlagFalse;
        return true;
    });
}

} // namespace project
