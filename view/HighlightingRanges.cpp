/*
 * Selects groups of markings on the current base plate, with the label family deciding which
 * labels and segments belong together. HighlightRun and HighlightStripLinesForPaste start a new
 * count and walk forward from the current marking, while HighlightMouseDown and HighlightMouseUp
 * add to the existing selection by position. Apart from strips, which use all entries of a label,
 * the walks take their range from SelectionFirst and SelectionLast, so a marking must have been
 * selected with Highlight before. Segments that gain a marking are flagged through MarkSegment,
 * except for the Tag family, which stays within one segment.
 */
#include "view/HighlightingRanges.h"

#include "data/CheckedMath.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "shell/ProgramGlobals.h"
#include "view/HighlightingWalk.h"
#include "view/ViewState.h"

namespace Highlighting {

namespace {

using CheckedMath::Add;

void Count() {
    SelectedTagCount = Add(SelectedTagCount, 1);
}

// The same format for LinesMatching: line count, and rotation (linear) or direction (radial).
template <class Entry> bool SameFormat(const Entry& a, const Entry& b) {
    if constexpr (IsLinear<Entry>) {
        return a.Format.LineCount == b.Format.LineCount && a.Format.Rotation == b.Format.Rotation;
    } else {
        // Stricter than HighlightAll, which compares radial markings by line count alone.
        return a.Format.LineCount == b.Format.LineCount && a.Format.Direction == b.Format.Direction;
    }
}

// The label group of a family, for a label of the segments walked.
bool InGroup(Family family, const LabelRecord& label, const std::string& name, const LabelRecord& reference) {
    if (label.LabelName != name) {
        return false;
    }
    // The name has matched by now. Endless labels must also be without a layout and strips must
    // agree with the reference on separators; for tags the name suffices.
    switch (family) {
    case Family::Endless:
        return label.HasLayout == FlagFalse;
    case Family::Strip:
        return label.HasSeparators == reference.HasSeparators;
    case Family::Tag:
        break;
    }
    return true;
}

// The current label is entered at CurrentMarking, later labels at the start of the range. With a
// range of 6 to 8 and current marking 7, entries 7 and 8 are taken first, then 6 to 8 of each
// following label in the group.
template <class Entry> void RunOver(Family family, Run run, const Entry& current) {
    BasePlateRecord& basePlate = CurrentBasePlateRecord();
    const LabelRecord currentLabel = CurrentLabelRecord();
    const std::string elementName = CurrentSegmentRecord().ElementName;
    // Only the count restarts; Selected flags set earlier are not cleared here.
    SelectedTagCount = 0;
    const auto lastSegment =
        family == Family::Tag ? CurrentSegment : static_cast<int32_t>(basePlate.Segments.size()) - 1;
    for (int32_t s = CurrentSegment; s <= lastSegment; ++s) {
        SegmentRecord& segment = basePlate.Segments.at(Index(s));
        // A segment of another element is skipped and does not end the run.
        if (segment.ElementName != elementName) {
            continue;
        }
        const int32_t before = SelectedTagCount;
        bool stopped = false;
        for (int32_t l = s == CurrentSegment ? CurrentLabel : 0;
             !stopped && l < static_cast<int32_t>(segment.Labels.size()); ++l) {
            LabelRecord& label = segment.Labels[Index(l)];
            if (!InGroup(family, label, currentLabel.LabelName, currentLabel)) {
                continue;
            }
            std::vector<Entry>& entries = project::EntriesOf<Entry>(label);
            const bool currentOne = s == CurrentSegment && l == CurrentLabel;
            const int32_t first = currentOne ? CurrentMarking : family == Family::Strip ? 0 : SelectionFirst;
            const int32_t last =
                family == Family::Strip ? static_cast<int32_t>(entries.size()) - 1 : SelectionLast;
            for (int32_t i = first; i <= last; ++i) {
                Entry& entry = entries.at(Index(i));
                const bool filled = entry.Filled != FlagFalse;
                // LinesFilled runs over empty entries up to the first filled one; LinesMatching
                // runs over filled entries of the current format up to the first that is empty or
                // differs. The current marking is tested too, so a run can end with a count of 0.
                if ((run == Run::LinesFilled && filled) ||
                    (run == Run::LinesMatching && (!filled || !SameFormat(entry, current)))) {
                    stopped = true;
                    break;
                }
                entry.Selected = FlagTrue;
                Count();
            }
        }
        // Done before the return below, so a segment in which the run stops halfway is still
        // marked.
        if (family != Family::Tag && SelectedTagCount > before) {
            MarkSegment(segment);
        }
        if (stopped) {
            return;
        }
    }
}

// The walk of MouseDown and MouseUp: entries of the selection's group not yet selected that take.
template <class Entry, class Takes> void SelectInGroup(Family family, Takes&& takes) {
    BasePlateRecord& basePlate = CurrentBasePlateRecord();
    const LabelRecord currentLabel = CurrentLabelRecord();
    // Labels are matched by the selection's label name, while the current label serves as the
    // reference for separators. The count is not reset, as entries are added to those already
    // selected.
    const auto visit = [&](SegmentRecord& segment) {
        const int32_t before = SelectedTagCount;
        for (LabelRecord& label : segment.Labels) {
            if (!InGroup(family, label, SelectedLabelName, currentLabel)) {
                continue;
            }
            std::vector<Entry>& entries = project::EntriesOf<Entry>(label);
            const int32_t first = family == Family::Strip ? 0 : SelectionFirst;
            const int32_t last =
                family == Family::Strip ? static_cast<int32_t>(entries.size()) - 1 : SelectionLast;
            for (int32_t i = first; i <= last; ++i) {
                Entry& entry = entries.at(Index(i));
                if (entry.Selected == FlagFalse && takes(entry)) {
                    entry.Selected = FlagTrue;
                    Count();
                    // One filled entry makes the selection editable, provided it is still
                    // insertable.
                    SelectionEditable =
                        SelectionInsertable && (SelectionEditable || entry.Filled != FlagFalse);
                }
            }
        }
        if (family != Family::Tag && SelectedTagCount > before) {
            MarkSegment(segment);
        }
    };
    // Tags of other segments are not visited, even if the element has the same name.
    if (family == Family::Tag) {
        visit(CurrentSegmentRecord());
        return;
    }
    for (SegmentRecord& segment : basePlate.Segments) {
        if (segment.ElementName == SelectedElementName) {
            visit(segment);
        }
    }
}

// Runs body with the entries of the current label the family works on: strips linear only.
template <class Body> void InFamilyMode(Family family, Body&& body) {
    LabelRecord& label = CurrentLabelRecord();
    if (family == Family::Strip) {
        body(label.Markings);
    } else {
        InMode(label, body);
    }
}

} // namespace

Family FamilyOfCurrentLabel() {
    const LabelRecord& label = CurrentLabelRecord();
    // Tested before the layout, so a strip that has a layout is still Family::Strip.
    if (label.LabelType == "Strip") {
        return Family::Strip;
    }
    return label.HasLayout != FlagFalse ? Family::Tag : Family::Endless;
}

void HighlightRun(Family family, Run run) {
    InFamilyMode(family, [&](auto& entries) {
        const auto current = entries.at(Index(CurrentMarking));
        RunOver(family, run, current);
    });
}

// Extends the selection from the anchor to the current marking: every entry of the group lying
// wholly inside the rectangle around both is added. With an anchor from 0 to 10 and a current
// marking from 20 to 30, an entry from 10 to 20 is included, one from 25 to 35 is not.
void HighlightMouseDown(Family family) {
    // A cleared anchor segment is -1 and matches no valid segment, so tags need an anchor to get
    // past this.
    if (family == Family::Tag && CurrentSegment != AnchorSegment) {
        return;
    }
    const bool sameGroup = family == Family::Strip ? HasSameLabelName() : HasSameMarkingNo();
    if (!sameGroup) {
        return;
    }
    InFamilyMode(family, [&](auto& entries) {
        using Entry = typename std::decay_t<decltype(entries)>::value_type;
        // A current marking that is already selected leaves the selection and the current position
        // as they are.
        if (entries.at(Index(CurrentMarking)).Selected != FlagFalse) {
            return;
        }
        // Taken before the current position is set back below; afterwards both corners would come
        // from the anchor.
        const Rectangle r = AnchorRectangle();
        SelectInGroup<Entry>(family, [&](const Entry& entry) {
            const Rectangle box = BoxOf(entry);
            return box.Left >= r.Left && box.Top >= r.Top && box.Right <= r.Right && box.Bottom <= r.Bottom;
        });
        (family == Family::Strip ? SelectionOnStrip : SelectionOnTags) = false;
        // The anchor becomes current again, so the next extension starts from the same marking.
        // This must follow SelectInGroup, which still reads the current label and segment.
        CurrentSegment = AnchorSegment;
        CurrentLabel = AnchorLabel;
        CurrentMarking = AnchorMarking;
    });
}

// Adds the entries of the group that meet HighlightRect. Touching its edge is enough, whereas
// HighlightMouseDown wants them wholly inside.
void HighlightMouseUp(Family family) {
    if (family == Family::Tag && CurrentSegment != AnchorSegment) {
        return;
    }
    InFamilyMode(family, [&](auto& entries) {
        using Entry = typename std::decay_t<decltype(entries)>::value_type;
        SelectInGroup<Entry>(family, [](const Entry& entry) {
            const Rectangle box = BoxOf(entry);
            return box.Left <= HighlightRect.X2 && box.Top <= HighlightRect.Y2 &&
                   box.Right >= HighlightRect.X1 && box.Bottom >= HighlightRect.Y1;
        });
        (family == Family::Strip ? SelectionOnStrip : SelectionOnTags) = SelectedTagCount == 1;
    });
}

// Selects by size alone, from the current marking to the end of the plate. If that marking
// measures 1200 by 300, each later one of the same size in a label of the same name is taken,
// filled or not; others are skipped without ending the walk.
void HighlightStripLinesForPaste() {
    BasePlateRecord& basePlate = CurrentBasePlateRecord();
    const LabelRecord currentLabel = CurrentLabelRecord();
    // Refers into the local copy of the label, so it stays valid for the whole function.
    const MarkingRecord& current = currentLabel.Markings.at(Index(CurrentMarking));
    const int32_t w = CheckedMath::Sub(current.Right, current.Left);
    const int32_t h = CheckedMath::Sub(current.Bottom, current.Top);
    const std::string elementName = CurrentSegmentRecord().ElementName;
    SelectedTagCount = 0;
    for (int32_t s = CurrentSegment; s < static_cast<int32_t>(basePlate.Segments.size()); ++s) {
        SegmentRecord& segment = basePlate.Segments[Index(s)];
        if (segment.ElementName != elementName) {
            continue;
        }
        const int32_t before = SelectedTagCount;
        for (int32_t l = s == CurrentSegment ? CurrentLabel : 0;
             l < static_cast<int32_t>(segment.Labels.size()); ++l) {
            LabelRecord& label = segment.Labels[Index(l)];
            if (label.LabelName != currentLabel.LabelName) {
                continue;
            }
            const bool currentOne = s == CurrentSegment && l == CurrentLabel;
            // The start index applies to the current label only; later labels are searched from 0.
            for (size_t i = currentOne ? Index(CurrentMarking) : 0; i < label.Markings.size(); ++i) {
                MarkingRecord& entry = label.Markings[i];
                // The 64-bit difference cannot overflow, so an entry with extreme coordinates just
                // fails to match, while the checked subtraction above guards the current marking's
                // own size.
                if (entry.Right - static_cast<int64_t>(entry.Left) == w &&
                    entry.Bottom - static_cast<int64_t>(entry.Top) == h) {
                    entry.Selected = FlagTrue;
                    Count();
                }
            }
        }
        if (SelectedTagCount > before) {
            MarkSegment(segment);
        }
    }
}

} // namespace Highlighting
