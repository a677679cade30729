/*
 * Decides which parts of the current base plate an output produces, as one flag per tag, marking,
 * shape, separator and drilling in OutputFlagTable. SetupOutputFlags must run first: it sizes the
 * table to the plate and clears every flag, and the other functions only overwrite entries that
 * exist. The Set functions then work on one segment, combining selection, filled state and the
 * caller's options. SetTagFlags also needs OutputRows, which tells how far each label's row
 * reaches in each segment.
 */
#include "model/OutputFlags.h"

#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"

#include <algorithm>
#include <cstddef>

namespace OutputFlags {

namespace {

// The segment's labels and their flags, walked together; nothing when the segment has no entry.
template <class Body> void ForEachLabel(int32_t segment, Body&& body) {
    if (segment < 0 || static_cast<std::size_t>(segment) >= OutputFlagTable.size())
        return;
    auto& flags = OutputFlagTable[static_cast<std::size_t>(segment)];
    // SetupOutputFlags leaves the entry of a segment without an element empty, so such segments
    // end here.
    if (flags.empty())
        return;
    BasePlateRecord* plate = nullptr;
    try {
        // Having no current base plate is reported by an exception; here it just means there is
        // nothing to flag.
        plate = &CurrentBasePlateRecord();
    } catch (const AppError&) {
        return;
    }
    if (static_cast<std::size_t>(segment) >= plate->Segments.size())
        return;
    auto& labels = plate->Segments[static_cast<std::size_t>(segment)].Labels;
    // The table is a snapshot of the plate's sizes at setup, so the walk stops at the shorter of
    // the two lists.
    const std::size_t count = std::min(labels.size(), flags.size());
    for (std::size_t j = 0; j < count; ++j)
        body(j, labels[j], flags[j]);
}

// Sets the values only; the size must stay as SetupOutputFlags made it, because the setters index
// by it.
void Clear(std::vector<Flag>& flags) {
    std::fill(flags.begin(), flags.end(), FlagFalse);
}

void ClearComponents(const LabelRecord& label, LabelOutputFlags& flags) {
    if (label.HasMarkings)
        Clear(flags.Markings);
    if (label.HasRadialMarkings)
        Clear(flags.RadialMarkings);
    if (label.HasShapes)
        Clear(flags.Shapes);
    if (label.HasSeparators)
        Clear(flags.Separators);
}

// Tags has no Has flag to test, since setup sizes it for every label.
void ClearOutlines(const LabelRecord& label, LabelOutputFlags& flags) {
    Clear(flags.Tags);
    if (label.HasDrillings)
        Clear(flags.Drillings);
}

// Selected and Filled of the tag that entry k of a component array belongs to.
struct TagOf {
    // Keeps a reference to the label's tags, so it must not outlive the label.
    explicit TagOf(const LabelRecord& label) : tags(label.TagPositions) {}
    // Component arrays repeat the tags in order: with 4 tags, entry 6 belongs to tag 6 % 4 = 2. A
    // label without tags yields false, which also avoids a modulo by zero.
    bool Sel(std::size_t k) const { return !tags.empty() && tags[k % tags.size()].Selected != FlagFalse; }
    bool Fil(std::size_t k) const { return !tags.empty() && tags[k % tags.size()].Filled != FlagFalse; }
    const std::vector<TagPosition>& tags;
};

// A flag of a tag in scope: any with allTags, else a selected one; with filledOnly it must hold text.
bool InScope(const TagOf& tag, std::size_t k, bool allTags, bool filledOnly) {
    return (allTags || tag.Sel(k)) && (!filledOnly || tag.Fil(k));
}

// The flags of one outline option pair: filled tags in scope, all in scope, or none.
void SetByOption(std::vector<Flag>& flags, const TagOf& tag, bool allTags, bool filled, bool all) {
    // When both options are on, filled wins, because it is passed on as filledOnly: empty tags
    // then stay off although all is set.
    for (std::size_t k = 0; k < flags.size(); ++k)
        flags[k] = ToFlag((filled || all) && InScope(tag, k, allTags, filled));
}

// An empty marking is never produced; one that does not fit is produced only while
// UnfitTextsProduced is on.
template <class Marking> bool Produced(const Marking& marking) {
    return marking.Filled != FlagFalse && (marking.Matching != FlagFalse || UnfitTextsProduced);
}

// Every separator but the last := allSeparators, the last := lastSeparator Xor allSeparators.
void SetPlainSeparators(std::vector<Flag>& separators, bool lastSeparator, bool allSeparators) {
    // Both end() - 1 and back() need at least one element.
    if (separators.empty())
        return;
    std::fill(separators.begin(), separators.end() - 1, ToFlag(allSeparators));
    // With both options on, all but the last are set; with only lastSeparator on, just the last;
    // with only allSeparators on, all of them.
    separators.back() = ToFlag(lastSeparator != allSeparators);
}

// The separators of a strip row that follow its produced markings, closed on both sides.
void SetMarkedSeparators(const LabelRecord& label, LabelOutputFlags& flags, const OutputRow& row,
                         bool firstLabelUpright, bool closing) {
    // Reads flags.Markings, so the marking flags of this row must be final before the call.
    auto& separators = flags.Separators;
    const auto& markings = flags.Markings;
    // Last index valid in both the flags and the records, -1 when either is empty. Signed
    // arithmetic lets the loops below simply not run in that case.
    const auto last = static_cast<std::ptrdiff_t>(std::min(separators.size(), label.Separators.size())) - 1;
    const std::ptrdiff_t lastSeparator = std::min<std::ptrdiff_t>(row.LastSeparator, last);
    auto markingFlag = [&](std::ptrdiff_t p) {
        return p >= 0 && p < static_cast<std::ptrdiff_t>(markings.size()) && markings[p] != FlagFalse;
    };
    // With equal last indices, separator k stands between markings k and k + 1 and is set when
    // either is produced. If only markings 1 and 2 of 0 to 3 are produced, separators 0, 1 and 2
    // are set.
    if (row.LastSeparator == row.LastMarking) {
        for (std::ptrdiff_t k = 0; k < lastSeparator; ++k)
            separators[k] = ToFlag(markingFlag(k) || markingFlag(k + 1));
    } else {
        // Otherwise the indices do not correspond, and position decides: a separator belongs to
        // marking p when it lies beyond it, to the right if upright, else on the side of smaller
        // values. p advances only on a match, so a separator ahead of the first marking is passed
        // over.
        std::ptrdiff_t p = 0;
        const auto markingCount = static_cast<std::ptrdiff_t>(label.Markings.size());
        for (std::ptrdiff_t k = 0; k <= lastSeparator; ++k) {
            bool belongs = false;
            if (p < markingCount) {
                const MarkingRecord& marking = label.Markings[p];
                const SeparatorRecord& separator = label.Separators[k];
                belongs = firstLabelUpright ? marking.Right < separator.Left : marking.Top > separator.Bottom;
            }
            separators[k] = ToFlag(belongs && markingFlag(p));
            if (belongs)
                ++p;
        }
        // The first pass set the separator after each produced marking; this one adds the
        // separator before it. Going upwards, 0 0 1 becomes 0 1 1 and stops there; going
        // downwards, each added flag would set the next one as well.
        for (std::ptrdiff_t k = 1; k <= lastSeparator; ++k) {
            if (separators[k] != FlagFalse && separators[k - 1] == FlagFalse)
                separators[k - 1] = FlagTrue;
        }
    }
    // Separators past the row's end are switched off; the lower bound of 0 covers a row without
    // separators.
    for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(lastSeparator + 1, 0); k <= last; ++k)
        separators[k] = FlagFalse;
    // The closing separator overrides what the passes above chose. It is written only if the row's
    // own last separator exists, not when the index was cut down to the array's end.
    if (lastSeparator >= 0 && row.LastSeparator <= last)
        separators[lastSeparator] = ToFlag(closing);
}

} // namespace

bool TextProduced(const MarkingRecord& marking) {
    return Produced(marking);
}

bool TextProduced(const RadialMarkingRecord& marking) {
    return Produced(marking);
}

// Call this after SetupOutputFlags, which switches it off again, and before the setters, which
// read it while computing flags; flags already set do not change.
void ProduceUnfitTexts(bool produce) {
    UnfitTextsProduced = produce;
}

void SetupOutputFlags() {
    // Clearing first leaves an empty table when there is no current base plate, so the later calls
    // for any segment do nothing.
    OutputFlagTable.clear();
    UnfitTextsProduced = false;
    const BasePlateRecord* plate = nullptr;
    try {
        plate = &CurrentBasePlateRecord();
    } catch (const AppError&) {
        return;
    }
    OutputFlagTable.resize(plate->Segments.size());
    for (std::size_t s = 0; s < plate->Segments.size(); ++s) {
        const SegmentRecord& segment = plate->Segments[s];
        // The segment keeps its empty entry, so table indices remain equal to segment indices.
        if (segment.ElementName.empty())
            continue;
        auto& labels = OutputFlagTable[s];
        labels.resize(segment.Labels.size());
        for (std::size_t j = 0; j < segment.Labels.size(); ++j) {
            const LabelRecord& label = segment.Labels[j];
            LabelOutputFlags& flags = labels[j];
            flags.Tags.assign(label.TagPositions.size(), FlagFalse);
            if (label.HasMarkings)
                flags.Markings.assign(label.Markings.size(), FlagFalse);
            if (label.HasRadialMarkings)
                flags.RadialMarkings.assign(label.RadialMarkings.size(), FlagFalse);
            if (label.HasShapes)
                flags.Shapes.assign(label.Shapes.size(), FlagFalse);
            if (label.HasSeparators)
                flags.Separators.assign(label.Separators.size(), FlagFalse);
            if (label.HasDrillings)
                flags.Drillings.assign(label.Drillings.size(), FlagFalse);
        }
    }
}

void ClearComponentFlags(int32_t segment) {
    ForEachLabel(segment, [](std::size_t, const LabelRecord& label, LabelOutputFlags& flags) {
        ClearComponents(label, flags);
    });
}

void ClearOutlineFlags(int32_t segment) {
    ForEachLabel(segment, [](std::size_t, const LabelRecord& label, LabelOutputFlags& flags) {
        ClearOutlines(label, flags);
    });
}

void ClearOutputFlags(int32_t segment) {
    ForEachLabel(segment, [](std::size_t, const LabelRecord& label, LabelOutputFlags& flags) {
        ClearComponents(label, flags);
        ClearOutlines(label, flags);
    });
}

// allTags drops the condition that the tag is selected, allTexts the one that the marking is. With
// both off, a marking needs both selections. A straight marking with a picture counts even when it
// has no text to produce.
void SetComponentFlags(int32_t segment, bool allTags, bool allTexts) {
    ForEachLabel(segment, [&](std::size_t, const LabelRecord& label, LabelOutputFlags& flags) {
        const TagOf tag(label);
        if (label.HasMarkings) {
            const std::size_t count = std::min(flags.Markings.size(), label.Markings.size());
            for (std::size_t k = 0; k < count; ++k) {
                const MarkingRecord& marking = label.Markings[k];
                flags.Markings[k] =
                    ToFlag((Produced(marking) || marking.HasPicture != FlagFalse) &&
                           InScope(tag, k, allTags, false) && (marking.Selected != FlagFalse || allTexts));
            }
        }
        if (label.HasRadialMarkings) {
            const std::size_t count = std::min(flags.RadialMarkings.size(), label.RadialMarkings.size());
            for (std::size_t k = 0; k < count; ++k) {
                const RadialMarkingRecord& marking = label.RadialMarkings[k];
                flags.RadialMarkings[k] = ToFlag(Produced(marking) && InScope(tag, k, allTags, false) &&
                                                 (marking.Selected != FlagFalse || allTexts));
            }
        }
        // Shapes and separators have no selection of their own, so they follow their tag: filled
        // tags with allTags, selected ones without, even if empty. Without allTexts they are all
        // switched off.
        auto graphics = [&](std::vector<Flag>& items) {
            for (std::size_t k = 0; k < items.size(); ++k)
                items[k] = ToFlag(allTexts && (allTags ? tag.Fil(k) : tag.Sel(k)));
        };
        if (label.HasShapes)
            graphics(flags.Shapes);
        if (label.HasSeparators)
            graphics(flags.Separators);
    });
}

// Without allFrames only filled tags get a frame. The result goes into the same Tags flags that
// SetOutlineFlags writes, so the later of the two calls decides.
void SetFrameFlags(int32_t segment, bool allTags, bool allFrames) {
    ForEachLabel(segment, [&](std::size_t, const LabelRecord& label, LabelOutputFlags& flags) {
        const TagOf tag(label);
        for (std::size_t k = 0; k < flags.Tags.size(); ++k)
            flags.Tags[k] = ToFlag(InScope(tag, k, allTags, !allFrames));
    });
}

// Outlines and drillings have separate option pairs but share the scope given by allTags. A pair
// with both options off clears its flags.
void SetOutlineFlags(int32_t segment, bool allTags, bool filledOutlines, bool allOutlines,
                     bool filledDrillings, bool allDrillings) {
    ForEachLabel(segment, [&](std::size_t, const LabelRecord& label, LabelOutputFlags& flags) {
        const TagOf tag(label);
        SetByOption(flags.Tags, tag, allTags, filledOutlines, allOutlines);
        if (label.HasDrillings)
            SetByOption(flags.Drillings, tag, allTags, filledDrillings, allDrillings);
    });
}

void SetTagFlags(int32_t segment, bool allTagsAndTexts, bool lastSeparator, bool markedSeparators,
                 bool allSeparators) {
    bool firstLabelUpright = false;
    ForEachLabel(segment, [&](std::size_t j, const LabelRecord& label, LabelOutputFlags& flags) {
        // Taken from label 0 before any return below, and used for all the labels; this relies on
        // ForEachLabel visiting them in ascending order.
        if (j == 0)
            firstLabelUpright = label.Orientation == 1;
        const auto s = static_cast<std::size_t>(segment);
        // OutputRows is indexed by label first and segment second, the reverse of OutputFlagTable.
        // Without a row the label's flags stay as they were.
        if (j >= OutputRows.size() || s >= OutputRows[j].size())
            return;
        const OutputRow& row = OutputRows[j][s];
        const bool closing = lastSeparator != allSeparators;
        // A segment the row does not use gets no texts, and no separators either if these are to
        // follow the markings; plain separators are still set by their options.
        if (row.Used == FlagFalse) {
            if (label.HasMarkings)
                Clear(flags.Markings);
            if (label.HasSeparators) {
                if (markedSeparators)
                    Clear(flags.Separators);
                else
                    SetPlainSeparators(flags.Separators, lastSeparator, allSeparators);
            }
            return;
        }
        if (label.HasMarkings == FlagFalse)
            return;
        const std::size_t count = std::min(flags.Markings.size(), label.Markings.size());
        for (std::size_t k = 0; k < flags.Markings.size(); ++k) {
            // The signed comparison lets a LastMarking of -1 exclude every marking; as an unsigned
            // value it would include them all.
            const bool inRow = k < count && static_cast<int64_t>(k) <= row.LastMarking;
            flags.Markings[k] = ToFlag(inRow && Produced(label.Markings[k]) &&
                                       (allTagsAndTexts || label.Markings[k].Selected != FlagFalse));
        }
        if (label.HasSeparators == FlagFalse || flags.Separators.empty())
            return;
        // The marking flags above are complete by now, which SetMarkedSeparators depends on.
        if (!markedSeparators) {
            SetPlainSeparators(flags.Separators, lastSeparator, allSeparators);
        } else if (!allSeparators) {
            // allSeparators is off here, so closing equals lastSeparator: at most the separator at
            // the row's end is set, and it need not be the last in the array.
            Clear(flags.Separators);
            if (row.LastSeparator >= 0 &&
                static_cast<std::size_t>(row.LastSeparator) < flags.Separators.size())
                flags.Separators[static_cast<std::size_t>(row.LastSeparator)] = ToFlag(closing);
        } else {
            // allSeparators is on here, so the row's end is closed unless lastSeparator is on too.
            SetMarkedSeparators(label, flags, row, firstLabelUpright, closing);
        }
    });
}

} // namespace OutputFlags
