/*
 * Sets and clears the Selected flags of markings, segments and tags in the project records and
 * keeps the shared selection variables in step with them. Highlight adds one marking, makes it the
 * anchor and derives the entry range SelectionFirst to SelectionLast from it; HighlightAll and
 * HighlightAllStrips apply that range to other labels and plates, so they need it set beforehand.
 * ResetHighlighting reads the count, the anchor and HighlightAllPlates to find the records to
 * clear, and therefore clears those variables last. Segment flags have a count of their own and
 * are cleared separately by SetSegmentHighlightsOff.
 */
#include "view/Highlighting.h"

#include "view/HighlightingWalk.h"

#include "data/CheckedMath.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "platform/pump/Pump.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/Win32ApiView.h"

#include <algorithm>
#include <type_traits>

namespace Highlighting {

namespace {

// A first tag this wide or high makes a "Tag" or "Endless" label tag-like.
constexpr int32_t kTagLikeSize = 2600;
constexpr std::string_view kStrip = "Strip";

// Equal line count, and for linear markings equal rotation.
template <class Entry> bool SameShape(const Entry& a, const Entry& b) {
    if constexpr (IsLinear<Entry>) {
        return a.Format.LineCount == b.Format.LineCount && a.Format.Rotation == b.Format.Rotation;
    } else {
        return a.Format.LineCount == b.Format.LineCount;
    }
}

// Clears both vectors whatever RadialMarkingMode says, since HighlightByRectangle can select
// linear and radial markings of the same label together.
void ClearLabel(LabelRecord& label) {
    if (label.HasMarkings != FlagFalse) {
        for (MarkingRecord& marking : label.Markings) {
            marking.Selected = FlagFalse;
        }
    }
    if (label.HasRadialMarkings != FlagFalse) {
        for (RadialMarkingRecord& marking : label.RadialMarkings) {
            marking.Selected = FlagFalse;
        }
    }
}

// The base plates a selection spans: all with HighlightAllPlates, else the current one.
template <class Body> void ForSelectionPlates(Body&& body) {
    // HighlightAllPlates must still hold the value the selection was made with. ClearDescription
    // sets it to False, and a walk after that reaches the current plate alone.
    if (HighlightAllPlates != FlagFalse) {
        for (BasePlateRecord& basePlate : CurrentProjectRecord().BasePlates) {
            body(basePlate);
        }
    } else {
        body(CurrentBasePlateRecord());
    }
}

// Leaves SelectedTagCount alone: HighlightByRectangle drops the description but keeps its count,
// while ResetHighlighting zeroes the count itself. Range and anchor become -1 because 0 is a valid
// index.
void ClearDescription() {
    SelectionInsertable = false;
    SelectionEditable = false;
    SelectionOnTags = false;
    SelectionOnStrip = false;
    SelectionHasPicture = false;
    SelectionCursor = 0;
    HighlightAllPlates = FlagFalse;
    SelectedElementName.clear();
    SelectedLabelName.clear();
    SelectionFirst = -1;
    SelectionLast = -1;
    SelectedMarkingNo = -1;
    AnchorBasePlate = -1;
    AnchorSegment = -1;
    AnchorLabel = -1;
    AnchorMarking = -1;
}

// The first marking of a selection sets the kind flags; each further one can only narrow them, by
// comparison with the marking added before it. The new marking then becomes the anchor and
// supplies the names and the range.
template <class Entry> void HighlightEntry(std::vector<Entry>& entries, bool resetFirst) {
    SegmentRecord& segment = CurrentSegmentRecord();
    LabelRecord& label = CurrentLabelRecord();
    Entry& entry = entries.at(Index(CurrentMarking));
    // Read before the reset, which clears this very flag. Read afterwards, a second call with
    // resetFirst would select the marking again instead of leaving the selection empty.
    const bool wasSelected = entry.Selected != FlagFalse;
    if (resetFirst) {
        ResetHighlighting();
    }
    if (wasSelected) {
        return;
    }
    bool hasPicture = false;
    if constexpr (IsLinear<Entry>) {
        hasPicture = entry.HasPicture != FlagFalse;
    }
    const bool strip = label.LabelType == kStrip;
    // Also true right after a reset, so with resetFirst the marking is treated as the first one.
    if (SelectedTagCount == 0) {
        SelectionInsertable = true;
        const TagPosition& tag0 = label.TagPositions.at(0);
        // One side is enough: a first tag of 3000 by 500 counts as large, one of 2000 by 2000 does
        // not. A type ending in "Container" sets SelectionOnTags whatever its size.
        const bool large = CheckedMath::Sub(tag0.Right, tag0.Left) >= kTagLikeSize ||
                           CheckedMath::Sub(tag0.Bottom, tag0.Top) >= kTagLikeSize;
        SelectionOnTags = label.LabelType.ends_with("Container") ||
                          ((label.LabelType == "Tag" || label.LabelType == "Endless") && large);
        SelectionOnStrip = strip;
        SelectionHasPicture = hasPicture;
    } else if (SelectionInsertable) {
        // The tests read the anchor, label name and marking number of the previous marking, so
        // they must run before the assignments below. Once False, SelectionInsertable stays False
        // for later additions, because this branch is then skipped.
        SelectionInsertable = strip ? HasSameLabelName() : HasSameMarkingNo() && HasSameLabel();
        SelectionOnTags = false;
        SelectionOnStrip = false;
        // One marking with a picture is enough as long as the selection stays insertable; for
        // radial markings the flag is False.
        SelectionHasPicture = IsLinear<Entry> && SelectionInsertable && (SelectionHasPicture || hasPicture);
    }
    SelectedTagCount = CheckedMath::Add(SelectedTagCount, 1);
    HighlightAllPlates = FlagFalse;
    SelectedElementName = segment.ElementName;
    SelectedLabelName = label.LabelName;
    SelectedMarkingNo = entry.MarkingNo;
    // One filled marking makes the selection editable, and losing SelectionInsertable takes that
    // away again.
    SelectionEditable = SelectionInsertable && (SelectionEditable || entry.Filled != FlagFalse);
    entry.Selected = FlagTrue;
    if (strip) {
        // A strip gets the range 0 to 0 instead of one derived from its marking number.
        SelectionFirst = 0;
        SelectionLast = 0;
    } else {
        // The entries of one marking number lie together, one per tag. With 3 tags and marking
        // number 2 the range is 6 to 8: 3 * 2 = 6, then 6 + 3 - 1 = 8.
        const int32_t n = TagCount(label);
        SelectionFirst = CheckedMath::Mul(n, SelectedMarkingNo);
        SelectionLast = CheckedMath::Add(SelectionFirst, n - 1);
    }
    // The anchor follows the latest addition; AnchorRectangle and the HasSame tests compare the
    // current marking with it.
    AnchorBasePlate = CurrentBasePlate;
    AnchorSegment = CurrentSegment;
    AnchorLabel = CurrentLabel;
    AnchorMarking = CurrentMarking;
    CurrentLine = 0;
}

// The walk of HighlightAll and HighlightAllStrips over the labels that qualify.
template <class Entry, class Qualifies> bool HighlightAllOf(const Entry& current, Qualifies&& qualifies) {
    // Stays True when nothing matches; only a filled entry of another shape turns it False, and
    // the walk goes on after that.
    bool result = true;
    // Counting starts over, so an entry that is already selected and qualifies again is counted
    // once.
    SelectedTagCount = 0;
    // Tells a later reset to visit all base plates, not just the current one.
    HighlightAllPlates = FlagTrue;
    const std::string plateName = CurrentBasePlateRecord().BasePlateName;
    const std::string elementName = CurrentSegmentRecord().ElementName;
    const LabelRecord currentLabel = CurrentLabelRecord();
    for (BasePlateRecord& basePlate : CurrentProjectRecord().BasePlates) {
        if (basePlate.BasePlateName != plateName) {
            continue;
        }
        for (SegmentRecord& segment : basePlate.Segments) {
            if (segment.ElementName != elementName) {
                continue;
            }
            // Comparing the count before and after the labels shows whether this segment gained an
            // entry, so a segment without one is not marked.
            const int32_t before = SelectedTagCount;
            for (LabelRecord& label : segment.Labels) {
                if (label.LabelName != currentLabel.LabelName || !qualifies(label, currentLabel)) {
                    continue;
                }
                std::vector<Entry>& entries = project::EntriesOf<Entry>(label);
                // The range comes from the selection made before and is applied to each label
                // unchanged; a label with fewer entries raises through at().
                for (int32_t i = SelectionFirst; i <= SelectionLast; ++i) {
                    Entry& entry = entries.at(Index(i));
                    // Empty entries are passed over without affecting the result.
                    if (entry.Filled == FlagFalse) {
                        continue;
                    }
                    if (SameShape(entry, current)) {
                        entry.Selected = FlagTrue;
                        SelectedTagCount = CheckedMath::Add(SelectedTagCount, 1);
                    } else {
                        result = false;
                    }
                }
            }
            if (SelectedTagCount > before) {
                MarkSegment(segment);
            }
        }
    }
    return result;
}

// Bounds are inclusive, so touching is enough: an entry whose right edge is 100 meets a rectangle
// with X1 = 100. The test expects X1 <= X2 and Y1 <= Y2. Radial markings are tested by their outer
// box.
template <class Entry> bool Meets(const Entry& entry, const HighlightRectangle& rect) {
    if constexpr (IsLinear<Entry>) {
        return entry.Left <= rect.X2 && entry.Top <= rect.Y2 && entry.Right >= rect.X1 &&
               entry.Bottom >= rect.Y1;
    } else {
        return entry.OuterLeft <= rect.X2 && entry.OuterTop <= rect.Y2 && entry.OuterRight >= rect.X1 &&
               entry.OuterBottom >= rect.Y1;
    }
}

template <class Entry> void SelectMeeting(std::vector<Entry>& entries) {
    for (Entry& entry : entries) {
        // Skipping entries already selected keeps SelectedTagCount from counting one twice when
        // rectangles overlap.
        if (entry.Selected == FlagFalse && Meets(entry, HighlightRect)) {
            entry.Selected = FlagTrue;
            SelectedTagCount = CheckedMath::Add(SelectedTagCount, 1);
        }
    }
}

// Entries repeat in groups of one per tag, so entry k belongs to tag k % n: with 3 tags, entries
// 1, 4 and 7 all fold onto tag 1. One selected or filled entry among them is enough to set the
// tag's flag.
template <class Entry> void FoldOntoTags(LabelRecord& label, const std::vector<Entry>& entries) {
    const size_t n = label.TagPositions.size();
    // Checked ahead of the loop, so a label without tags raises even when it has no entries.
    if (n == 0) {
        throw AppError(ErrDivisionByZero, "Division by zero");
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        TagPosition& tag = label.TagPositions[k % n];
        const Entry& entry = entries[k];
        bool filled = entry.Filled != FlagFalse;
        if constexpr (IsLinear<Entry>) {
            // A linear marking that holds just a picture counts as filled too.
            filled = filled || entry.HasPicture != FlagFalse;
        }
        if (entry.Selected != FlagFalse) {
            tag.Selected = FlagTrue;
        }
        if (filled) {
            tag.Filled = FlagTrue;
        }
    }
}

} // namespace

void MarkSegment(SegmentRecord& segment) {
    // The test keeps the count at one per segment however many of its markings are selected;
    // SetSegmentHighlightsOff relies on the count to decide whether there is anything to clear.
    if (segment.Selected == FlagFalse) {
        segment.Selected = FlagTrue;
        SelectedSegmentCount = CheckedMath::Add(SelectedSegmentCount, 1);
    }
}

// Touches variables only, not the flags in the project records. Unlike ClearDescription it leaves
// the anchors and the range at 0, not -1.
void ResetToStartState() {
    SelectionInsertable = SelectionEditable = SelectionOnTags = SelectionOnStrip = SelectionHasPicture =
        false;
    SelectionCursor = 0;
    SelectedElementName.clear();
    AnchorBasePlate = AnchorSegment = AnchorLabel = AnchorMarking = 0;
    SelectedTagCount = 0;
    SelectedSegmentCount = 0;
    SelectionFirst = SelectionLast = SelectedMarkingNo = 0;
    SelectedLabelName.clear();
    HighlightAllPlates = FlagFalse;
}

void Highlight(bool resetFirst) {
    // InMode hands over the linear or the radial entries, and HighlightEntry is instantiated for
    // both.
    InMode(CurrentLabelRecord(), [&](auto& entries) { HighlightEntry(entries, resetFirst); });
}

void ResetHighlighting() {
    if (SelectedTagCount <= 0) {
        return;
    }
    // A single marking with a known anchor needs just its own label cleared. After
    // HighlightByRectangle the anchor is -1, so even a count of 1 takes the full walk.
    if (SelectedTagCount == 1 && AnchorBasePlate >= 0) {
        ClearLabel(AnchorLabelRecord());
    } else {
        ForSelectionPlates([](BasePlateRecord& basePlate) {
            for (SegmentRecord& segment : basePlate.Segments) {
                if (segment.ElementName.empty()) {
                    continue;
                }
                for (LabelRecord& label : segment.Labels) {
                    ClearLabel(label);
                }
            }
        });
    }
    // Must follow the clearing above, which still needs the anchor and HighlightAllPlates.
    ClearDescription();
    SelectedTagCount = 0;
}

bool HasSameLabel() {
    // Markings of different segments pass only when neither label has a layout; within the
    // anchor's segment the layout does not matter. Names and marking numbers are left to
    // HasSameMarkingNo.
    return AnchorSegment == CurrentSegment ||
           !(CurrentLabelRecord().HasLayout != FlagFalse || AnchorLabelRecord().HasLayout != FlagFalse);
}

bool HasSameLabelName() {
    const LabelRecord& current = CurrentLabelRecord();
    // The name is compared first, so the anchor's label is looked up only after a match.
    return current.LabelName == SelectedLabelName &&
           current.HasSeparators == AnchorLabelRecord().HasSeparators;
}

bool HasSameMarkingNo() {
    LabelRecord& current = CurrentLabelRecord();
    if (current.LabelName != SelectedLabelName) {
        return false;
    }
    return InMode(current, [](auto& entries) {
        return entries.at(Index(CurrentMarking)).MarkingNo == SelectedMarkingNo;
    });
}

bool HighlightAll() {
    return InMode(CurrentLabelRecord(), [](auto& entries) {
        using Entry = typename std::decay_t<decltype(entries)>::value_type;
        const Entry current = entries.at(Index(CurrentMarking));
        return HighlightAllOf(current, [](const LabelRecord& label, const LabelRecord&) {
            // The second argument, the current label, is not needed here: any label of the name
            // without a layout qualifies.
            return label.HasLayout == FlagFalse;
        });
    });
}

bool HighlightAllStrips() {
    // Reads the linear markings directly, so RadialMarkingMode has no influence on strips.
    const MarkingRecord current = CurrentLabelRecord().Markings.at(Index(CurrentMarking));
    return HighlightAllOf(current, [](const LabelRecord& label, const LabelRecord& currentLabel) {
        return label.HasSeparators == currentLabel.HasSeparators;
    });
}

void HighlightByRectangle() {
    for (SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
        if (segment.ElementName.empty()) {
            continue;
        }
        const int32_t before = SelectedTagCount;
        for (LabelRecord& label : segment.Labels) {
            // Both kinds are tested regardless of RadialMarkingMode. Existing selections are kept,
            // and the count goes on from its old value.
            if (label.HasMarkings != FlagFalse) {
                SelectMeeting(label.Markings);
            }
            if (label.HasRadialMarkings != FlagFalse) {
                SelectMeeting(label.RadialMarkings);
            }
        }
        if (SelectedTagCount > before) {
            MarkSegment(segment);
        }
    }
    // The markings found may have nothing in common, so the description is dropped while
    // SelectedTagCount stays. Later calls of Highlight then find SelectionInsertable False and
    // leave it so.
    ClearDescription();
}

// Does not depend on which marking comes first: an anchor from 10 to 50 and a current marking from
// 40 to 90 give 10 to 90 either way. Both must exist, so an anchor has to be set.
Rectangle AnchorRectangle() {
    LabelRecord& anchor = AnchorLabelRecord();
    LabelRecord& current = CurrentLabelRecord();
    const auto box = [](LabelRecord& label, int32_t entry) {
        return InMode(label, [&](auto& entries) { return BoxOf(entries.at(Index(entry))); });
    };
    const Rectangle a = box(anchor, AnchorMarking);
    const Rectangle c = box(current, CurrentMarking);
    return {std::min(a.Left, c.Left), std::min(a.Top, c.Top), std::max(a.Right, c.Right),
            std::max(a.Bottom, c.Bottom)};
}

bool AdvanceHighlight(int32_t& nextSegment) {
    BasePlateRecord& basePlate = CurrentBasePlateRecord();
    LabelRecord& label = CurrentLabelRecord();
    const int32_t n = TagCount(label);
    // The last entry of the selected marking number: 3 tags and number 2 give 3 * 2 + 2 = 8.
    const int32_t last = CheckedMath::Add(CheckedMath::Mul(n, SelectedMarkingNo), n - 1);
    // Set before the early returns, so the caller gets a defined value from each of them.
    nextSegment = static_cast<int32_t>(basePlate.Segments.size());
    if (label.LabelType == kStrip) {
        return false;
    }
    if (label.LabelType.starts_with("Endless")) {
        return InMode(label, [&](auto& entries) {
            if (entries.at(Index(last)).Selected != FlagFalse) {
                return true;
            }
            // Extending needs the neighbour just before the last entry to be selected; a larger
            // gap leaves the selection as it is.
            if (entries.at(Index(last - 1)).Selected == FlagFalse) {
                return false;
            }
            entries.at(Index(last)).Selected = FlagTrue;
            SelectedTagCount = CheckedMath::Add(SelectedTagCount, 1);
            Win32Api::RefreshView();
            Pump::DoEvents(Pump::Purpose::Redraw);
            return true;
        });
    }
    bool result = false;
    // Walks backwards, so free segments at the end of the plate lower nextSegment step by step:
    // with 6 segments of which 4 and 5 are free it goes from 6 to 5 to 4. An occupied segment of
    // another element ends the walk with False.
    for (int32_t s = static_cast<int32_t>(basePlate.Segments.size()) - 1; s >= CurrentSegment; --s) {
        SegmentRecord& segment = basePlate.Segments.at(Index(s));
        if (segment.ElementName.empty()) {
            nextSegment = s;
            continue;
        }
        if (segment.ElementName != SelectedElementName) {
            return false;
        }
        for (int32_t l = static_cast<int32_t>(segment.Labels.size()) - 1; l >= CurrentLabel; --l) {
            LabelRecord& candidate = segment.Labels.at(Index(l));
            if (candidate.LabelName == SelectedLabelName) {
                result = InMode(candidate,
                                [&](auto& entries) { return entries.at(Index(last)).Selected != FlagFalse; });
                break;
            }
        }
    }
    return result;
}

bool CountHighlightedLines(int32_t& lastBasePlate, int32_t& freeSegment) {
    bool result = false;
    // The free segment is collected in a copy and handed out on success only. SelectionCursor, in
    // contrast, is rewritten even when the result is False.
    int32_t saved = freeSegment;
    SelectionCursor = SelectedTagCount;
    ProjectRecord& project = CurrentProjectRecord();
    const std::string plateName = CurrentBasePlateRecord().BasePlateName;
    int32_t b = CurrentBasePlate + 1;
    const auto plates = static_cast<int32_t>(project.BasePlates.size());
    bool stopped = false;
    for (; b < plates && !stopped; ++b) {
        BasePlateRecord& basePlate = project.BasePlates[Index(b)];
        // A saved value that differs from freeSegment means the plate before had a free segment;
        // the run of plates ends there.
        if (basePlate.BasePlateName != plateName || saved != freeSegment) {
            break;
        }
        for (size_t s = 0; s < basePlate.Segments.size(); ++s) {
            SegmentRecord& segment = basePlate.Segments[s];
            if (segment.ElementName == SelectedElementName) {
                for (LabelRecord& label : segment.Labels) {
                    if (label.LabelName != SelectedLabelName) {
                        continue;
                    }
                    const bool filled = InMode(label, [](auto& entries) {
                        for (int32_t i = SelectionFirst; i <= SelectionLast; ++i) {
                            if (entries.at(Index(i)).Filled != FlagFalse) {
                                return true;
                            }
                            // With 2 markings selected and a range of 3 empty entries on each of
                            // two following plates, the cursor goes from 2 to 5 to 8.
                            SelectionCursor = CheckedMath::Add(SelectionCursor, 1);
                        }
                        return false;
                    });
                    if (filled) {
                        return false;
                    }
                }
            } else if (!segment.ElementName.empty()) {
                // Another element in the first segment means the plate lies beyond the run, which
                // ends normally before it. Further back it shares the plate, and the whole count
                // fails.
                if (s != 0) {
                    return false;
                }
                stopped = true;
                // Leaves b on this plate, so that b - 1 below names the plate before it.
                break;
            } else if (saved == freeSegment) {
                saved = static_cast<int32_t>(s);
            }
        }
        if (stopped) {
            break;
        }
    }
    lastBasePlate = b - 1;
    // Succeeds only if at least one following plate was passed.
    if (lastBasePlate > CurrentBasePlate) {
        freeSegment = saved;
        result = true;
    }
    return result;
}

void SetSegmentHighlight() {
    MarkSegment(CurrentSegmentRecord());
}

void SetSegmentHighlightsOff() {
    // Relies on MarkSegment having counted each flag; a flag set without it could be left standing
    // here.
    if (SelectedSegmentCount < 1) {
        return;
    }
    ForSelectionPlates([](BasePlateRecord& basePlate) {
        for (SegmentRecord& segment : basePlate.Segments) {
            segment.Selected = FlagFalse;
        }
    });
    SelectedSegmentCount = 0;
}

// Linear and radial markings fold onto the same tags, so a tag shows what either kind sets. Flags
// from an earlier call remain until SetTagHighlightsOff clears them.
void SetTagHighlights() {
    for (SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
        if (segment.ElementName.empty()) {
            continue;
        }
        for (LabelRecord& label : segment.Labels) {
            if (label.HasMarkings != FlagFalse) {
                FoldOntoTags(label, label.Markings);
            }
            if (label.HasRadialMarkings != FlagFalse) {
                FoldOntoTags(label, label.RadialMarkings);
            }
        }
    }
}

void SetTagHighlightsOff() {
    for (SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
        if (segment.ElementName.empty()) {
            continue;
        }
        for (LabelRecord& label : segment.Labels) {
            for (TagPosition& tag : label.TagPositions) {
                tag.Selected = FlagFalse;
                tag.Filled = FlagFalse;
            }
        }
    }
}

// Does not clear the other labels, so several can be highlighted at once. The index is taken
// within the current segment and raises when it is out of range.
void ShowLabelHighlight(int32_t label) {
    CurrentSegmentRecord().Labels.at(Index(label)).DesignerHighlight = FlagTrue;
}

// Reaches the labels of the current segment only, so it has to run before another segment becomes
// current.
void ShowLabelHighlightOff() {
    for (LabelRecord& label : CurrentSegmentRecord().Labels) {
        label.DesignerHighlight = FlagFalse;
    }
}

} // namespace Highlighting

namespace Visu {

void ClearHighlighting(bool clearSegments) {
    if (clearSegments) {
        // Has to come first: it reads HighlightAllPlates, which ResetHighlighting sets to False.
        // In the other order, segments on further plates would keep their flags.
        Highlighting::SetSegmentHighlightsOff();
    }
    Highlighting::ResetHighlighting();
    // The toolbar is disabled even when nothing was selected; without a host the step is skipped.
    if (ViewHost* host = Host()) {
        host->DisableToolbar();
    }
}

} // namespace Visu
