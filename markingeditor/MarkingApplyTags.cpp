/*
 * Settles whether texts may go beyond the selection and makes room for them with emptied copies of
 * the current element. SetAddOption finds the free segment and the continuation plate that AddTags
 * starts from, so it has to run first. AddTags fills free segments and then adds base plates until
 * enough tags exist, and leaves the current position as it found it for the writer that follows.
 */
#include "markingeditor/MarkingApply.h"

#include "data/CheckedMath.h"
#include "model/ClipboardRecords.h"
#include "model/ModelNeighbours.h"
#include "model/PasteBasePlates.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectCopy.h"
#include "model/ProjectState.h"
#include "view/Highlighting.h"

#include <algorithm>

namespace MarkingEditorRules {

namespace {

// The copy carries no texts: every marking empty, unselected and fitting, without format or picture.
void EmptyTexts(SegmentRecord& segment) {
    segment.Selected = FlagFalse;
    for (LabelRecord& label : segment.Labels) {
        for (MarkingRecord& marking : label.Markings) {
            // Filled has to go along with Selected: the extended writer passes over a filled,
            // unselected marking, so a copy left filled would take no text.
            marking.Selected = marking.Filled = marking.HasPicture = FlagFalse;
            marking.Matching = FlagTrue;
            marking.Format = MarkingFormat();
            marking.Picture = MarkingPicture();
            // Set after the picture is replaced, which would otherwise overwrite it.
            marking.Picture.PictureIndex = -1;
            marking.Lines = {};
        }
        for (RadialMarkingRecord& marking : label.RadialMarkings) {
            marking.Selected = marking.Filled = FlagFalse;
            marking.Matching = FlagTrue;
            marking.Format = RadialMarkingFormat();
            marking.Lines = {};
        }
    }
}

// Puts the current position back on every way out: the writer that follows starts from it.
class PositionRestorer {
public:
    PositionRestorer()
        : basePlate_(CurrentBasePlate), segment_(CurrentSegment), label_(CurrentLabel),
          marking_(CurrentMarking) {}
    ~PositionRestorer() {
        CurrentBasePlate = basePlate_;
        CurrentSegment = segment_;
        CurrentLabel = label_;
        CurrentMarking = marking_;
    }
    PositionRestorer(const PositionRestorer&) = delete;
    PositionRestorer& operator=(const PositionRestorer&) = delete;

private:
    int32_t basePlate_;
    int32_t segment_;
    int32_t label_;
    int32_t marking_;
};

} // namespace

// With 50 tag positions, 10 selected tags and 13 grid rows the result is 49 - 10 + 13 = 52. The
// sum is made in 64 bits and clamped, so a huge one still compares as too large instead of
// wrapping.
int32_t GetResultingTagCount(int32_t gridRows) {
    const auto& label = CurrentBasePlateRecord()
                            .Segments.at(static_cast<size_t>(CurrentSegment))
                            .Labels.at(static_cast<size_t>(CurrentLabel));
    const int64_t lastTag = static_cast<int64_t>(label.TagPositions.size()) - 1;
    return static_cast<int32_t>(
        std::clamp<int64_t>(lastTag - SelectedTagCount + gridRows, INT32_MIN, INT32_MAX));
}

void MarkingApply::SetAddOption(bool value) {
    // Both flags are cleared first, so a refused request leaves no add mode from an earlier call.
    addOption = false;
    continueOnNextBasePlates = false;
    if (!value || !ModelNeighbours::Current().AdvanceHighlight(freeSegment))
        return;
    addOption = true;
    const auto basePlates = static_cast<int32_t>(CurrentProjectRecord().BasePlates.size());
    const auto segments = static_cast<int32_t>(CurrentBasePlateRecord().Segments.size());
    // Following plates are tried only if there are some and this one has no free segment: with 8
    // segments, a freeSegment of 8 or more.
    if (CurrentBasePlate < basePlates - 1 && freeSegment > segments - 1)
        continueOnNextBasePlates = Highlighting::CountHighlightedLines(nextBasePlate, freeSegment);
}

int32_t MarkingApply::CountElementTags() const {
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment));
    const std::string& name = segment.Labels.at(static_cast<size_t>(CurrentLabel)).LabelName;
    int32_t tags = 0;
    for (const LabelRecord& label : segment.Labels) {
        if (label.LabelName != name)
            continue;
        const auto entries = static_cast<int32_t>(RadialMarkingMode != FlagFalse ? label.RadialMarkings.size()
                                                                                 : label.Markings.size());
        // The selection range is cut to the entries the label has. A range of 2 to 9 on 8 entries
        // counts 2 to 7, so 6 tags; a label too short for the range counts 0.
        const int32_t last = std::min(SelectionLast, entries - 1);
        tags = CheckedMath::Add(tags, std::max(last - std::max(SelectionFirst, 0) + 1, 0));
    }
    return tags;
}

void MarkingApply::AddTags(int32_t count) {
    const int32_t perElement = CountElementTags();
    // A copy that brings no tags would never raise the added count, and the plate loop below would
    // not end.
    if (count <= 0 || perElement <= 0)
        return;
    // The copy is taken while the current position is still on the element, before the
    // continuation plate becomes current.
    project::CopySegment();
    EmptyTexts(SegmentCopy.Segment);
    const PositionRestorer restorer;
    if (continueOnNextBasePlates)
        CurrentBasePlate = nextBasePlate;
    ModelNeighbours::Services& neighbours = ModelNeighbours::Current();
    int64_t added = 0;
    const auto paste = [&](int32_t slot) {
        project::PasteSegmentCopy(slot);
        neighbours.AddElementNode(slot);
        // Tags come in whole elements, so the total may pass count: 10 wanted at 4 per element
        // means 3 copies and 12 tags.
        added += perElement;
    };
    // Asked anew at each test, because it depends on the base plate that is current then.
    const auto segments = [] { return static_cast<int32_t>(CurrentBasePlateRecord().Segments.size()); };
    // A segment without an element name is free; occupied ones are left alone.
    for (int32_t s = std::max(freeSegment, 0); s < segments() && added < count; ++s)
        if (CurrentBasePlateRecord().Segments[static_cast<size_t>(s)].ElementName.empty())
            paste(s);
    if (added >= count)
        return;
    project::CopyBasePlate();
    BasePlateRecord copy = BasePlateCopy.BasePlate;
    // New plates keep the segments of the copied one but none of its elements, so every segment
    // can take a copy.
    for (SegmentRecord& segment : copy.Segments) {
        segment.ElementName.clear();
        segment.Selected = FlagFalse;
        segment.FixtureID = 0;
        segment.UserDefined = FlagFalse;
        segment.ManufacturerName.clear();
        segment.Labels.clear();
    }
    // Without segments nothing could be pasted, and the loop below would add plates forever.
    if (copy.Segments.empty())
        return;
    for (int32_t k = 2; added < count; ++k) {
        project::DuplicateBasePlate(copy, k);
        neighbours.InsertBasePlateNode();
        for (int32_t s = 0; s < segments() && added < count; ++s)
            paste(s);
    }
}

} // namespace MarkingEditorRules
