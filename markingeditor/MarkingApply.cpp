/*
 * Writes the editing grid's rows into the project's markings, or puts the working format back on
 * Cancel. Apply compares the number of texts with the number of selected tags and from that
 * writes, warns, asks or adds tags first. Its writers share WriteOne, which turns one grid row
 * into one marking, and they pass each segment's overall fit to UpdateElementNodes. Apply keeps a
 * copy of the project from before the writing, and the closing step compares against it to choose
 * between marking the project modified and dropping the undo step.
 */
#include "markingeditor/MarkingApply.h"

#include "data/CheckedMath.h"
#include "model/FontsWorkingFormats.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "model/UndoRedo.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <type_traits>

namespace MarkingEditorRules {

namespace {

// Each index goes through at(), so a current position outside the project throws instead of
// reading past the end.
const LabelRecord& CurrentLabelRecord() {
    return CurrentBasePlateRecord()
        .Segments.at(static_cast<size_t>(CurrentSegment))
        .Labels.at(static_cast<size_t>(CurrentLabel));
}

// Moves a strip marking's text origin from the usable area to the marking's real size.
void ShiftToStripSize(MarkingRecord& marking, int16_t orientation, int32_t usableWidth,
                      int32_t usableHeight) {
    MarkingFormat& f = marking.Format;
    // The sum is read from the working format, not from the marking. WriteOne has just copied that
    // format into a filled marking, so this step belongs after the copy and only on filled ones.
    const int32_t code = CheckedMath::Add(WorkingMarkingFormat.Rotation, WorkingMarkingFormat.Alignment);
    const bool across = orientation == 1;
    // The difference between the marking's real size and the usable area, along one axis: the
    // width for orientation 1, else the height. A marking 500 wide with a usable width of 460
    // gives 40; a smaller marking gives a negative shift.
    const int32_t d = across ? CheckedMath::Sub(CheckedMath::Sub(marking.Right, marking.Left), usableWidth)
                             : CheckedMath::Sub(CheckedMath::Sub(marking.Bottom, marking.Top), usableHeight);
    if (d == 0)
        return;
    int32_t& text = across ? f.TextX : f.TextY;
    int32_t& origin = across ? f.OriginX : f.OriginY;
    // Each axis has its own codes: two leave the text where it is, two move it by all of d, and
    // any other sum moves it by half. With d = 40 the shifts are 0, 40 and 20.
    const bool stays = across ? code == 0 || code == 1802 : code == 900 || code == 2702;
    const bool whole = across ? code == 2 || code == 1800 : code == 902 || code == 2700;
    if (stays)
        return;
    if (whole) {
        // The device point of these codes stands at the far edge too.
        text = CheckedMath::Add(text, d);
        origin = CheckedMath::Add(origin, d);
        return;
    }
    // Dividing by 2.0 keeps the half of an odd d until the rounding: d = 41 adds 20.5, where an
    // integer division would add 20.
    text = CheckedMath::Round(text + d / 2.0);
    origin = CheckedMath::Round(origin + d / 2.0);
}

// Writes grid row `row` into the entry; the element's all-fit flag takes its fit.
template <class Entry> void WriteOne(Entry& entry, const MarkingGrid& grid, int32_t row, bool& allFit) {
    // Old content is cleared first, so a row whose cells are all empty leaves the entry unfilled
    // and, below, with an initial format.
    entry.Filled = FlagFalse;
    entry.Lines = {};
    for (int32_t i = 1; i <= LineCount(); ++i) {
        const std::string& text = grid.fgdPreview.Cell(row, i);
        if (!text.empty()) {
            entry.Filled = FlagTrue;
            // Grid columns count from 1 and Lines from 0. An empty cell between two texts keeps
            // its place as an empty line.
            entry.Lines[static_cast<size_t>(i - 1)] = text;
        }
    }
    entry.Matching = grid.isMatching(row) ? FlagTrue : FlagFalse;
    allFit = allFit && entry.Matching != FlagFalse;
    if constexpr (std::is_same_v<Entry, RadialMarkingRecord>) {
        if (entry.Filled != FlagFalse) {
            entry.Format = WorkingRadialMarkingFormat;
            TagMarking::CalculateTextLength(entry);
            // The fit is taken in again after the length calculation, so a radial text counts as
            // fitting only if the flag holds before and after it.
            allFit = allFit && entry.Matching != FlagFalse;
        } else {
            TagMarking::InitRadialMarkingFormat(entry.Format);
        }
    } else {
        if (entry.Filled != FlagFalse)
            entry.Format = WorkingMarkingFormat;
        else
            TagMarking::InitMarkingFormat(entry.Format);
    }
}

// Writes the rows into the selected entries in the walk's order; a strip's texts move from its usable
// area (strip) to its markings' real size.
template <class Entry>
void WriteSelected(const MarkingGrid& grid, int16_t orientation, const WorkingFormat* strip) {
    bool allFit = true;
    // Row 0 holds no text to write, so a grid of 4 rows supplies rows 1 to 3.
    int32_t row = 1;
    const int32_t rows = grid.fgdPreview.Rows();
    project::ScanSelection<Entry>(
        [&](int32_t, Entry& entry) {
            WriteOne(entry, grid, row, allFit);
            // Radial markings have no strip shift, and ShiftToStripSize would not compile for
            // them. For other labels strip is null and the texts stay where the format puts them.
            if constexpr (std::is_same_v<Entry, MarkingRecord>) {
                if (strip && entry.Filled != FlagFalse)
                    ShiftToStripSize(entry, orientation, strip->markingWidth, strip->markingHeight);
            }
            // False tells the scan that the rows are used up: with 4 rows, that is after row 3.
            return ++row < rows;
        },
        [&](int32_t segment) {
            ModelNeighbours::Current().UpdateElementNodes(CurrentProject, CurrentBasePlate, segment, allFit);
            // Starts afresh, so that a text that does not fit in one segment does not count
            // against the next.
            allFit = true;
        });
}

} // namespace

EditorOutcome MarkingApply::Apply(const MarkingGrid& grid, const WorkingFormat& working, bool editOption) {
    // The number of texts: the grid's rows without row 0.
    const int32_t n = grid.fgdPreview.Rows() - 1;
    const int32_t s = SelectedTagCount;
    const std::string type = CurrentLabelRecord().LabelType;
    // What Apply is to change is told by the project as it was before.
    const ProjectRecord before = CurrentProjectRecord();
    // OK on a warning keeps the editor open; Cancel closes it without writing.
    const auto warned = [](bool ok) { return ok ? EditorOutcome::StayOpen : EditorOutcome::Close; };
    EditorOutcome outcome = EditorOutcome::Close;
    if (type == "Strip") {
        // When editing, the texts are written even if there are more of them than selected tags.
        if (s >= n || editOption)
            WriteNewStripTexts(grid, working);
        else
            outcome = warned(Messages::ShowWarningWith("msg073", std::to_string(s)));
    } else if (type == "Endless" || type == "EndlessContainer") {
        // Add mode needs one selected tag more than there are texts. With 10 texts and 10 selected
        // tags it goes on to the length check and adds tags, where without add mode the texts
        // would be written at once.
        if ((addOption ? s >= n + 1 : s >= n) || editOption) {
            WriteNewLabelTexts(grid);
        } else if (!addOption) {
            outcome = warned(Messages::ShowWarningWith("msg073", std::to_string(s)));
        } else if (GetResultingTagCount(grid.fgdPreview.Rows()) > MaxEndlessTags) {
            outcome = warned(Messages::ShowWarningWith("msg075", std::to_string(MaxEndlessTags)));
        } else {
            // The label has to grow before the writer runs, or the added texts would find no tags.
            TagMarking::AddEndlessTags(n, s, false);
            WriteNewLabelTexts(grid);
        }
    } else if (s >= n || editOption) {
        WriteNewLabelTexts(grid);
    } else if (SelectionCursor >= n && continueOnNextBasePlates) {
        WriteExtendedLabelTexts(grid);
        project::InitViews();
    } else if (addOption) {
        switch (Messages::ShowQuestionCancel("msg103")) {
        case Messages::IdYes:
            // Only the shortfall is added: 30 texts with SelectionCursor at 24 ask for 6 more
            // tags.
            AddTags(continueOnNextBasePlates ? n - SelectionCursor : n - s);
            WriteExtendedLabelTexts(grid);
            project::InitViews();
            break;
        case Messages::IdNo:
            // Returns before the closing step, so the opener's undo step stays for a later Apply
            // or Cancel.
            return EditorOutcome::StayOpen;
        // Cancel leaves outcome at Close with nothing written, so the closing step finds the
        // project unchanged.
        default:
            break;
        }
    } else {
        outcome = warned(Messages::ShowWarningWith("msg073", std::to_string(s)));
    }
    if (outcome == EditorOutcome::Close)
        CloseUnchangedOrModified(before, editOption);
    return outcome;
}

// The whole record is compared, so texts rewritten just as they were count as no change. Modified
// is only ever set here: a project that was already modified stays so.
void MarkingApply::CloseUnchangedOrModified(const ProjectRecord& before, bool editOption) {
    // A close that changed nothing leaves nothing to undo and the project as it was.
    if (CurrentProjectRecord() == before)
        UndoRedo::DiscardNewestStep(editOption ? "mnuUndoEditMarking" : "mnuUndoNewMarking");
    else
        CurrentProjectRecord().Modified = FlagTrue;
}

void MarkingApply::Cancel(bool editOption) {
    if (WorkingFormatIsRadial())
        WorkingRadialMarkingFormat = savedRadialFormat;
    else
        WorkingMarkingFormat = savedFormat;
    // Markings called off leave nothing to undo.
    UndoRedo::DiscardNewestStep(editOption ? "mnuUndoEditMarking" : "mnuUndoNewMarking");
}

// Has to run before the working format is changed, since Cancel restores this copy. Only the
// format of the current mode is kept.
void MarkingApply::SaveFormat() {
    if (RadialMarkingMode != FlagFalse)
        savedRadialFormat = WorkingRadialMarkingFormat;
    else
        savedFormat = WorkingMarkingFormat;
}

void MarkingApply::WriteNewLabelTexts(const MarkingGrid& grid) {
    Messages::Guard("Marking.WriteNewLabelTexts", [&] {
        // Orientation is read only when a strip format is given, so 0 has no effect here.
        if (WorkingFormatIsRadial())
            WriteSelected<RadialMarkingRecord>(grid, 0, nullptr);
        else
            WriteSelected<MarkingRecord>(grid, 0, nullptr);
    });
}

void MarkingApply::WriteNewStripTexts(const MarkingGrid& grid, const WorkingFormat& working) {
    Messages::Guard("Marking.WriteNewStripTexts",
                    [&] { WriteSelected<MarkingRecord>(grid, CurrentLabelRecord().Orientation, &working); });
}

// Walks the labels directly instead of the selection, because the texts go on into segments and
// base plates outside it. Only segments with the current element's name, and in them labels with
// the current label's name, take texts.
void MarkingApply::WriteExtendedLabelTexts(const MarkingGrid& grid) {
    Messages::Guard("Marking.WriteExtendedLabelTexts", [&] {
        ProjectRecord& project = CurrentProjectRecord();
        const std::string element =
            CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment)).ElementName;
        const std::string labelName = CurrentLabelRecord().LabelName;
        int32_t row = 1;
        const int32_t rows = grid.fgdPreview.Rows();
        // LastBasePlate is capped by the plates that exist, so the index below stays in range.
        const int32_t lastPlate =
            std::min<int32_t>(project.LastBasePlate, static_cast<int32_t>(project.BasePlates.size()) - 1);
        for (int32_t b = CurrentBasePlate; b <= lastPlate && row < rows; ++b) {
            auto& segments = project.BasePlates[static_cast<size_t>(b)].Segments;
            // Only the first plate starts at the current segment; later plates start at 0. The
            // label loop follows the same rule.
            for (int32_t s = b == CurrentBasePlate ? CurrentSegment : 0;
                 s < static_cast<int32_t>(segments.size()) && row < rows; ++s) {
                SegmentRecord& segment = segments[static_cast<size_t>(s)];
                if (segment.ElementName != element)
                    continue;
                bool allFit = true;
                const bool currentSegment = b == CurrentBasePlate && s == CurrentSegment;
                for (int32_t l = currentSegment ? CurrentLabel : 0;
                     l < static_cast<int32_t>(segment.Labels.size()) && row < rows; ++l) {
                    LabelRecord& label = segment.Labels[static_cast<size_t>(l)];
                    if (label.LabelName != labelName)
                        continue;
                    // Only the current label starts at the current marking. With CurrentMarking 3
                    // and a selection range of 1 to 5, it takes markings 3 to 5 and each later
                    // label 1 to 5.
                    const int32_t first =
                        currentSegment && l == CurrentLabel ? CurrentMarking : SelectionFirst;
                    const auto write = [&](auto& entries) {
                        const int32_t last =
                            std::min<int32_t>(SelectionLast, static_cast<int32_t>(entries.size()) - 1);
                        for (int32_t m = std::max(first, 0); m <= last && row < rows; ++m) {
                            auto& entry = entries[static_cast<size_t>(m)];
                            // A text the selection does not reach stays.
                            if (entry.Filled != FlagFalse && entry.Selected == FlagFalse)
                                continue;
                            // The row advances only when a marking is written, so a skipped
                            // marking uses up no text.
                            WriteOne(entry, grid, row++, allFit);
                        }
                    };
                    if (WorkingFormatIsRadial())
                        write(label.RadialMarkings);
                    else
                        write(label.Markings);
                }
                // Runs once per matching segment, after all its labels, so allFit covers
                // everything written there.
                ModelNeighbours::Current().UpdateElementNodes(CurrentProject, b, s, allFit);
            }
        }
    });
}

} // namespace MarkingEditorRules
