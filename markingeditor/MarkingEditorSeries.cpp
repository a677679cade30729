/*
 * Decides whether a text with ascenders or descenders may be taken at the current font height, and
 * runs the numbering series that fills one text line. The checks scan the new text and the texts
 * already held, then pass both results to AscDescResult, which refuses or updates the shared
 * versalHeightsOption. The series handlers keep tick boxes, the series tab and seriesLine in step
 * and start RunSeries after a change. Handlers that store a text return false on refusal and leave
 * the field as it was.
 */
#include "markingeditor/MarkingEditor.h"

#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"

namespace MarkingEditorRules {

// Stores whether every held text lacks ascenders and descenders; True when the change may stand.
bool MarkingEditor::AscDescResult(bool scanFree, bool heldFree) {
    const int32_t height = ActiveMarkingFormat().FontHeight;
    const int32_t limit = working.AscDescLimit();
    // Only the newly scanned text can cause a refusal. At height 50 with a limit of 40, a text
    // with descenders is turned down, while one without them stands whatever the other cells hold.
    if (!scanFree && height > limit)
        return false;
    // The line distances are rebuilt only when the option really changes.
    if (heldFree != working.versalHeightsOption) {
        working.versalHeightsOption = heldFree;
        // The gap the refreshed list shows is the gap the texts are laid out with.
        working.RefreshLineDistances();
        LineDistanceChosen();
    }
    return true;
}

// The plain form: no cell is left out of the scan and no series field is being replaced.
bool MarkingEditor::CheckTextAscDesc(const std::string& text) {
    return CheckTextAscDescFeeding(
        text, [](int32_t, int32_t) { return false; }, nullptr);
}

// Cells for which fed answers true are left out of the scan of held texts. The new text is judged
// on its own as well, because AscDescResult needs both answers. Without a font found there is
// nothing to judge and the change stands.
bool MarkingEditor::CheckTextAscDescFeeding(const std::string& text,
                                            const std::function<bool(int32_t, int32_t)>& fed,
                                            const TextControl* field) {
    if (!FontProperties.FontFound)
        return true;
    const bool free = !HasAscDesc(text);
    bool heldFree = free;
    // Row 0 is the header and column 0 holds no text line, so both start at 1; the scan stops at
    // the first hit.
    for (int32_t r = 1; heldFree && r < grid.fgdPreview.Rows(); ++r)
        for (int32_t c = 1; heldFree && c <= LineCount(); ++c)
            heldFree = fed(r, c) || !HasAscDesc(grid.fgdPreview.Cell(r, c));
    if (series.rowCount != 0)
        heldFree = heldFree && series.TextsLackAscDesc(field);
    return AscDescResult(free, heldFree);
}

void MarkingEditor::TellAscDescRefusal() {
    Messages::ShowMessage(working.AscDescAdviceKey());
}

// Same check for a whole range of series values instead of a single text. It scans every grid
// cell, with none left out, and does not ask the series for its other texts.
bool MarkingEditor::CheckRangeAscDesc(const std::string& text, const std::string& from, const std::string& to,
                                      int64_t step) {
    if (!FontProperties.FontFound)
        return true;
    const bool free = NumberingSeries::RangeLacksAscDesc(text, from, to, step);
    bool heldFree = free;
    for (int32_t r = 1; heldFree && r < grid.fgdPreview.Rows(); ++r)
        for (int32_t c = 1; heldFree && c <= LineCount(); ++c)
            heldFree = !HasAscDesc(grid.fgdPreview.Cell(r, c));
    return AscDescResult(free, heldFree);
}

// The grid is both the new and the held text here, so one cell with ascenders or descenders
// refuses the whole grid if the height is above the limit.
bool MarkingEditor::CheckGridAscDesc() {
    if (!FontProperties.FontFound)
        return true;
    bool free = true;
    for (int32_t r = 1; free && r < grid.fgdPreview.Rows(); ++r)
        for (int32_t c = 1; free && c <= LineCount(); ++c)
            free = !HasAscDesc(grid.fgdPreview.Cell(r, c));
    return AscDescResult(free, free);
}

// Only one line can carry the series: ticking a box disables the others, unticking enables them
// again for the lines in use.
void MarkingEditor::SeriesLineClicked(int32_t index) {
    if (!eventsEnabled)
        return;
    const auto i = static_cast<size_t>(index);
    const bool ticked = chkSeries[i].checked;
    for (int32_t k = 0; k < LineCount(); ++k)
        chkSeries[static_cast<size_t>(k)].enabled = !ticked || k == index;
    if (ticked) {
        sstMarking.enabled[SeriesTab] = true;
        // The single box is about to be disabled, so it must not remain the last focused field.
        if (symbols.lastFocusedField == &txtSingle[i])
            symbols.lastFocusedField = nullptr;
        txtSingle[i] = TextControl{"", false, Background::ButtonFace};
        const int32_t previous = sstMarking.shown;
        sstMarking.shown = SeriesTab;
        TabClicked(previous);
        // Stored counting from 1, since 0 means no series: index 1 becomes 2. It is set before
        // RunSeries starts.
        series.seriesLine = index + 1;
        RunSeries();
        return;
    }
    sstMarking.enabled[SeriesTab] = false;
    series.ClearTexts();
    txtSingle[i].enabled = true;
    txtSingle[i].background = Background::Window;
    focusRequest = "txtSingle" + std::to_string(index);
    series.seriesLine = 0;
    RebuildSingleRows();
}

// Ends the series without a click, for instance when SetLineCount drops its line. The inner block
// limits the time with events off to the reset; the rows are rebuilt after it, once seriesLine is
// 0.
void MarkingEditor::GiveUpSeries() {
    if (sstMarking.shown == SeriesTab)
        sstMarking.shown = 0;
    {
        const FlagOnExit events(eventsEnabled, true);
        eventsEnabled = false;
        sstMarking.enabled[SeriesTab] = false;
        series.Reset();
    }
    series.seriesLine = 0;
    RebuildSingleRows();
}

void MarkingEditor::NumberingClicked(SeriesControls& numbering) {
    if (!eventsEnabled)
        return;
    series.NumberingChanged(numbering);
    RunSeries();
}

void MarkingEditor::ZeroesClicked(SeriesControls& numbering) {
    if (eventsEnabled && numbering.zeroes.enabled)
        RunSeries();
}

// True means the entry was dealt with, not that it was stored: an invalid value empties the field
// and still returns true. False means refused, and the old text stays.
bool MarkingEditor::SeriesBoundChanged(SeriesControls& numbering, TextControl& field,
                                       const std::string& text) {
    if (!eventsEnabled) {
        field.text = text;
        return true;
    }
    if (!NumberingSeries::IsValidSeriesValue(text, numbering.System(), true)) {
        field.text.clear();
        return true;
    }
    if (numbering.System() == Numbering::Alphabetic) {
        // The field being edited still holds its old text, so the new one is put in for it, and
        // the other bound comes from its control. Comparing addresses tells which of the two is
        // being changed.
        const std::string& from = &field == &numbering.from ? text : numbering.from.text;
        const std::string& to = &field == &numbering.to ? text : numbering.to.text;
        if (!CheckRangeAscDesc(text, from, to, NumberingSeries::StepOf(numbering))) {
            TellAscDescRefusal();
            return false;
        }
    }
    field.text = text;
    return true;
}

// Passes its own field along so that the series check knows which box the new text is meant for.
// While events are off, the text is stored unchecked.
bool MarkingEditor::AffixChanged(TextControl& field, const std::string& text) {
    if (!eventsEnabled) {
        field.text = text;
        return true;
    }
    if (!CheckTextAscDescFeeding(
            text, [](int32_t, int32_t) { return false; }, &field)) {
        TellAscDescRefusal();
        return false;
    }
    field.text = text;
    return true;
}

// A repetition count that fails its check stops here, with neither a run nor a change of focus. If
// NextField returns null, the existing focus request is kept.
void MarkingEditor::SeriesEnterPressed(TextControl& field) {
    if (&field == &series.series1.repetitions || &field == &series.series2.repetitions) {
        if (!series.ValidateRepetitions(field, txtRepetitions))
            return;
    }
    RunSeries();
    if (const char* next = series.NextField(field))
        focusRequest = next;
}

} // namespace MarkingEditorRules
