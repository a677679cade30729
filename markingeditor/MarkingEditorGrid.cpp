/*
 * Builds the preview grid of tag texts and keeps it in step with the text fields, the series and
 * the fit checks. A rebuild writes the text rows, adds the blank tags around them, checks the fit,
 * repeats the block and then selects a row, which also refreshes the preview. The steps depend on
 * this order, as each works on the row layout left by the one before. They share series.rowCount,
 * where 0 means no series, and firstUnfitRow, the row to select. Text rows count from 1, so Rows()
 * is one more than their number.
 */
#include "markingeditor/MarkingEditor.h"

#include "data/CheckedMath.h"
#include "markingeditor/EditorNumbers.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "shell/Messages.h"

#include <algorithm>

namespace MarkingEditorRules {

// Built anew for each check, because the blank tag counts, the series rows and the series line
// change between calls.
FitScope MarkingEditor::Scope() {
    return {grid, warnings, working, runs, Before(), After(), series.rowCount, series.seriesLine};
}

void MarkingEditor::SelectGridRow(int32_t row, bool refresh) {
    grid.currentRow = row;
    // refresh is for callers that may have changed the number of rows: it renews the preview's
    // range, the tag count warning and the columns. Otherwise the row is only highlighted. The
    // preview texts follow in both cases.
    if (refresh) {
        if (preview)
            preview->SetMarkingRange(grid.fgdPreview.Rows() - 1);
        warnings.ShowTagCountWarning(grid.fgdPreview.Rows(), apply, editOption);
        grid.SetColumns(LineCount(), false);
    } else {
        grid.SelectWholeRow();
    }
    if (preview)
        preview->RefreshPreviewTexts(row);
}

void MarkingEditor::RunSeries() {
    const LongRuns::Run run(runs);
    // Shows the grid again on every way out, the early returns for a stopped run included.
    const FlagOnExit shown(grid.gridVisible, true);
    grid.gridVisible = false;
    grid.Clear();
    if (series.CountRows(txtRepetitions)) {
        fits.seriesAllFit = false;
        series.GenerateSeries(grid, runs);
        if (runs.stopRequested) {
            ShowStoppedRun();
            return;
        }
        // The series column is already written at this point; this fills the remaining columns of
        // the same rows.
        FillSingleLines();
    } else {
        FillFirstRow();
    }
    // This can untick both blank tag boxes when there is no text, so it comes before they are
    // read.
    UpdateBlankTagOptions();
    if (chkBefore1.checked)
        InsertBlankTags(true, 1, 0);
    if (chkAfter1.checked)
        InsertBlankTags(false, Before(), 1);
    if (series.rowCount == 0) {
        firstUnfitRow = Before() + 1;
        fits.CheckSingle(Scope(), firstUnfitRow);
    } else {
        // Blank rows come first in a group, so the first text row is Before() + 1: row 2 with one
        // blank tag before, row 1 without.
        firstUnfitRow = fits.CheckSeries(Scope(), Before() + 1);
    }
    if (runs.stopRequested) {
        ShowStoppedRun();
        return;
    }
    // Repeating comes after the check, so the fit is worked out on one block and the copies are
    // judged for their own areas inside ApplyRepetitions.
    ApplyRepetitions();
    grid.gridVisible = true;
    SelectGridRow(firstUnfitRow, true);
}

void MarkingEditor::ShowStoppedRun() {
    // The stop left one empty text row: the series wrote nothing, and the preview and the tag
    // count show that row too.
    series.rowCount = 0;
    series.CountNoSeriesRows();
    firstUnfitRow = 1;
    grid.gridVisible = true;
    SelectGridRow(firstUnfitRow, true);
}

void MarkingEditor::RebuildSingleRows() {
    const FlagOnExit shown(grid.gridVisible, true);
    grid.gridVisible = false;
    // Must be zero before the steps below: ApplyRepetitions would otherwise multiply the block by
    // the rows of the old series.
    series.rowCount = 0;
    grid.Clear();
    FillFirstRow();
    if (chkBefore1.checked)
        InsertBlankTags(true, 1, 0);
    if (chkAfter1.checked)
        InsertBlankTags(false, Before(), 1);
    firstUnfitRow = Before() + 1;
    fits.CheckSingle(Scope(), firstUnfitRow);
    ApplyRepetitions();
    UpdateBlankTagOptions();
    grid.gridVisible = true;
    SelectGridRow(firstUnfitRow, true);
}

void MarkingEditor::FillFirstRow() {
    for (int32_t c = 1; c <= LineCount(); ++c)
        grid.fgdPreview.SetCell(1, c, txtSingle[static_cast<size_t>(c - 1)].text);
}

void MarkingEditor::FillSingleLines() {
    for (int32_t c = 1; c <= LineCount(); ++c) {
        // Writing here would replace the series values with the text of the locked single field.
        if (c == series.seriesLine)
            continue;
        for (int32_t r = 1; r < grid.fgdPreview.Rows(); ++r)
            grid.fgdPreview.SetCell(r, c, txtSingle[static_cast<size_t>(c - 1)].text);
    }
}

void MarkingEditor::ApplySingleLine(int32_t line) {
    const int32_t b = Before();
    const int32_t a = After();
    // Visits only the text row of each group. With one blank before and after and two groups,
    // Rows() is 7, so r runs 2, 5 and the blank rows 1, 3, 4 and 6 stay untouched.
    for (int32_t r = b + 1; r <= grid.fgdPreview.Rows() - (a + 1); r += b + 1 + a)
        grid.fgdPreview.SetCell(r, line, txtSingle[static_cast<size_t>(line - 1)].text);
    if (series.rowCount != 0) {
        firstUnfitRow = fits.CheckSeries(Scope(), b + 1);
    } else {
        firstUnfitRow = b + 1;
        fits.CheckSingle(Scope(), firstUnfitRow);
    }
    SelectGridRow(firstUnfitRow, false);
}

void MarkingEditor::InsertBlankTags(bool isBefore, int32_t before, int32_t after) {
    grid.InsertBlankTags(isBefore, before, after, LineCount());
    // Row before + 1 is the first text row once the blanks are in place.
    SelectGridRow(before + 1, true);
}

void MarkingEditor::RemoveBlankTags(bool isBefore, int32_t before, int32_t after) {
    grid.RemoveBlankTags(isBefore, before, after, LineCount());
    SelectGridRow(before + 1, true);
}

void MarkingEditor::ApplyRepetitions() {
    const int32_t group = Before() + 1 + After();
    // With one blank before, none after, 4 series rows and 3 repetitions, a group is 2 rows, the
    // block 8, and the grid gets 3 * 8 + 1 = 25 rows. An unreadable count, zero or a negative
    // number is taken as 1.
    const int32_t block = series.rowCount != 0 ? CheckedMath::Mul(group, series.rowCount) : group;
    const int32_t n = std::max(ReadWholeNumber(txtRepetitions.text).value_or(1), 1);
    grid.RepeatBlock(block, CheckedMath::Add(CheckedMath::Mul(n, block), 1), LineCount());
    // A repeated row may stand for a marking of another room than the row it repeats.
    firstUnfitRow = fits.JudgeOwnAreas(Scope(), firstUnfitRow);
}

void MarkingEditor::UpdateBlankTagOptions() {
    bool usable = series.rowCount >= 1;
    for (int32_t i = 0; i < LineCount(); ++i)
        usable = usable || !txtSingle[static_cast<size_t>(i)].text.empty();
    chkBefore1.enabled = chkAfter1.enabled = usable;
    if (usable)
        return;
    // Without text there is nothing to put blanks around. The tick is cleared first because
    // BlankTagClicked removes rows only for an unticked box.
    for (CheckControl* box : {&chkBefore1, &chkAfter1}) {
        if (box->checked) {
            box->checked = false;
            BlankTagClicked(*box);
        }
    }
}

void MarkingEditor::BlankTagClicked(const CheckControl& box) {
    // The box is recognised by its address, so callers must pass the member itself and not a copy.
    const bool firstPair = &box == &chkBefore1 || &box == &chkAfter1;
    const bool isBefore = &box == &chkBefore1 || &box == &chkBefore2;
    // The counts describe the state after the click: with both boxes ticked, unticking the one
    // before gives before 0 and after 1.
    const int32_t before = (firstPair ? chkBefore1 : chkBefore2).checked ? 1 : 0;
    const int32_t after = (firstPair ? chkAfter1 : chkAfter2).checked ? 1 : 0;
    if (box.checked)
        InsertBlankTags(isBefore, before, after);
    else
        RemoveBlankTags(isBefore, before, after);
}

void MarkingEditor::StoreEditLine(int32_t index) {
    grid.fgdPreview.SetCell(grid.currentRow, index + 1, txtEdit[static_cast<size_t>(index)].text);
    fits.CheckGrid(Scope(), grid.currentRow);
    if (preview)
        preview->RefreshPreviewTexts(grid.currentRow);
}

void MarkingEditor::RefreshEditTexts() {
    if (sstMarking.shown != EditTab || grid.currentRow < 1 || grid.currentRow >= grid.fgdPreview.Rows())
        return;
    // Events are muted so that filling the fields is not taken as typing and written back into the
    // grid.
    eventsEnabled = false;
    for (int32_t i = 0; i < LineCount(); ++i)
        txtEdit[static_cast<size_t>(i)].text = grid.fgdPreview.Cell(grid.currentRow, i + 1);
    eventsEnabled = true;
}

void MarkingEditor::CheckAllTexts() {
    if (sstMarking.shown == EditTab) {
        firstUnfitRow = fits.CheckGrid(Scope(), 0);
    } else if (series.rowCount != 0) {
        // An earlier result that all rows fit may no longer hold after a change of format, so it
        // is dropped before the check.
        fits.seriesAllFit = false;
        firstUnfitRow = fits.CheckSeries(Scope(), Before() + 1);
    } else {
        firstUnfitRow = Before() + 1;
        fits.CheckSingle(Scope(), firstUnfitRow);
    }
    SelectGridRow(firstUnfitRow, false);
    RefreshEditTexts();
}

bool MarkingEditor::SingleTextChanged(int32_t index, const std::string& text) {
    if (!eventsEnabled)
        return true;
    const int32_t b = Before();
    const int32_t group = b + 1 + After();
    // Names the cells this text is about to replace, so their old content does not count in the
    // ascender check. With one blank before and none after, the group is 2 and rows 2, 4 and 6 are
    // fed.
    const auto fed = [&](int32_t row, int32_t column) {
        return column == index + 1 && row > b && (row - b - 1) % group == 0;
    };
    // The check comes before anything is stored, so a refused text leaves field and grid
    // unchanged.
    if (!CheckTextAscDescFeeding(text, fed, &txtSingle[static_cast<size_t>(index)])) {
        TellAscDescRefusal();
        return false;
    }
    // ApplySingleLine copies from the field, so the field must hold the new text first.
    txtSingle[static_cast<size_t>(index)].text = text;
    ApplySingleLine(index + 1);
    UpdateBlankTagOptions();
    return true;
}

bool MarkingEditor::EditTextChanged(int32_t index, const std::string& text) {
    if (!eventsEnabled)
        return true;
    // An edit feeds one cell only; all other rows keep their text and still count in the check.
    const auto fed = [&](int32_t row, int32_t column) {
        return row == grid.currentRow && column == index + 1;
    };
    if (!CheckTextAscDescFeeding(text, fed, &txtEdit[static_cast<size_t>(index)])) {
        TellAscDescRefusal();
        return false;
    }
    txtEdit[static_cast<size_t>(index)].text = text;
    StoreEditLine(index);
    return true;
}

bool MarkingEditor::TellEnteredText(const FieldEntry& entry,
                                    const std::function<project::CutPlace()>& place) {
    // A full field that lost nothing only gets a status line message, and true is returned. Once
    // characters were left out, the cuts are told instead and the result is false.
    if (entry.full && entry.leftOut == 0) {
        warnings.ShowStatusWarning(
            Messages::TextWith("msgEnteredLineFull", std::to_string(MaxMarkingTextLength)), true, 0);
        return true;
    }
    project::MarkingLineCuts cuts;
    cuts.Note(entry.cut, entry.leftOut, place);
    cuts.Tell({"msgEnteredTextCut", "msgEnteredCharsLeftOut", {}});
    return false;
}

bool MarkingEditor::RepetitionsChanged(const std::string& text) {
    TextControl field{text};
    if (!series.ValidateRepetitions(field, txtRepetitions))
        return false;
    txtRepetitions.text = field.text;
    // While events are muted the count is stored, but the grid keeps its rows.
    if (eventsEnabled) {
        ApplyRepetitions();
        SelectGridRow(Before() + 1, true);
    }
    return true;
}

void MarkingEditor::EditEnterPressed() {
    if (!grid.isMatching(grid.currentRow))
        return;
    firstUnfitRow = fits.CheckGrid(Scope(), -1);
    // Moves on only to an unfit row beyond the first; otherwise the selection stays where it is.
    if (firstUnfitRow > 1) {
        SelectGridRow(firstUnfitRow, false);
        RefreshEditTexts();
    }
}

bool MarkingEditor::GridMousePressed(bool leftButton) {
    if (grid.currentRow <= 0)
        return false;
    // True is returned only for another button pressed on a text row while editOption is off.
    if (!leftButton)
        return !editOption;
    RefreshEditTexts();
    if (preview)
        preview->RefreshPreviewTexts(grid.currentRow);
    if (sstMarking.shown == EditTab)
        focusRequest = "txtEdit" + std::to_string(grid.currentColumn - 1);
    return false;
}

void MarkingEditor::TabClicked(int32_t previousTab) {
    // With editOption on, the grid holds the selected entries, and a rebuild for the tab would
    // replace them.
    if (editOption)
        return;
    const FlagOnExit events(eventsEnabled, true);
    eventsEnabled = false;
    const int32_t tab = sstMarking.shown;
    if (tab == 0) {
        for (int32_t i = 0; i < LineCount(); ++i) {
            if (!chkSeries[static_cast<size_t>(i)].checked) {
                focusRequest = "txtSingle" + std::to_string(i);
                break;
            }
        }
        // More than two rows means at least two text rows that a rebuild would discard. On a
        // refusal the tab is set back directly, without another TabClicked, so the edited grid
        // survives.
        if (previousTab == EditTab && grid.fgdPreview.Rows() > 2 &&
            !Messages::ShowWarning("msg069", Messages::MbDefaultButton2)) {
            sstMarking.shown = EditTab;
            eventsEnabled = true;
            return;
        }
        grid.Clear();
        if (series.rowCount != 0)
            RunSeries();
        else
            RebuildSingleRows();
        applyIsDefault_ = true;
    } else if (tab == SeriesTab) {
        focusRequest = "series.txtPrefix";
        // A stop left over from an earlier run would end the next one right after it started.
        runs.stopRequested = false;
        applyIsDefault_ = false;
    } else {
        for (int32_t i = 0; i < LineCount(); ++i)
            txtEdit[static_cast<size_t>(i)].text.clear();
        focusRequest = "cmdImportFromFile";
        grid.Clear();
        SelectGridRow(1, true);
        warnings.ShowStatusWarning("", false, 1);
        applyIsDefault_ = true;
    }
    eventsEnabled = true;
}

namespace {

// The grid from the selected entries: one row each in the walk's order, with its fit flag; the
// rows are measured anew when the edited entries differ in what the fit depends on.
template <class Entry>
void LoadSelected(MarkingEditor& editor, int32_t (FitChecks::*check)(const FitScope&, int32_t)) {
    if (!editor.editOption) {
        editor.txtRepetitions.text = "1";
        if (editor.preview)
            editor.preview->RefreshPreviewTexts(1);
        return;
    }
    const MixedValueFlags& m = editor.working.mixedValueFlags;
    const bool remeasure = m.fontNameMixed || m.fontHeightMixed || m.fontWidthMixed || m.marginMixed;
    const int16_t lines = ActiveMarkingFormat().LineCount;
    editor.grid.matchingFlags.clear();
    editor.grid.SetRows(SelectedTagCount + 1);
    editor.grid.matchingFlags.assign(static_cast<size_t>(editor.grid.fgdPreview.Rows()), false);
    int32_t row = 1;
    const int32_t rows = editor.grid.fgdPreview.Rows();
    project::ScanSelection<Entry>([&](int32_t, const Entry& entry) {
        for (int32_t c = 1; c <= std::min<int32_t>(lines, TagMarking::MaxLines); ++c)
            editor.grid.fgdPreview.SetCell(row, c, entry.Lines[static_cast<size_t>(c - 1)]);
        editor.grid.matchingFlags[static_cast<size_t>(row)] = entry.Matching != FlagFalse;
        // The walk goes on until the last row is filled. With 3 selected tags there are 4 rows, so
        // the third entry raises row to 4, the check runs and false ends the walk.
        if (++row < rows)
            return true;
        editor.firstUnfitRow = (editor.fits.*check)(editor.Scope(), remeasure ? 0 : -1);
        editor.SelectGridRow(editor.firstUnfitRow, true);
        editor.RefreshEditTexts();
        return false;
    });
}

} // namespace

void MarkingEditor::SeriesLineClicked(int32_t index) {
    if (!eventsEnabled)
        return;
    const auto i = static_cast<size_t>(index);
    const bool ticked = chkSeries[i].checked;
    // Only one line can be the series: while it is ticked, the other boxes are disabled.
    for (int32_t k = 0; k < LineCount(); ++k)
        chkSeries[static_cast<size_t>(k)].enabled = !ticked || k == index;
    if (ticked) {
        sstMarking.enabled[SeriesTab] = true;
        // The field is about to be locked, so it must not stay the remembered target of the symbol
        // panel.
        if (symbols.lastFocusedField == &txtSingle[i])
            symbols.lastFocusedField = nullptr;
        txtSingle[i] = TextControl{"", false, Background::ButtonFace};
        const int32_t previous = sstMarking.shown;
        sstMarking.shown = SeriesTab;
        TabClicked(previous);
        // Set before RunSeries, because FillSingleLines uses it to leave the series column alone.
        series.seriesLine = index + 1;
        RunSeries();
        return;
    }
    sstMarking.enabled[SeriesTab] = false;
    series.ClearTexts();
    txtSingle[i].enabled = true;
    txtSingle[i].background = Background::Window;
    focusRequest = "txtSingle" + std::to_string(index);
    // Cleared before the rebuild, since the fit check receives it through Scope().
    series.seriesLine = 0;
    RebuildSingleRows();
}

void MarkingEditor::GiveUpSeries() {
    if (sstMarking.shown == SeriesTab)
        sstMarking.shown = 0;
    {
        // The guard ends with this block, so events are on again when the rows are rebuilt.
        const FlagOnExit events(eventsEnabled, true);
        eventsEnabled = false;
        sstMarking.enabled[SeriesTab] = false;
        series.Reset();
    }
    series.seriesLine = 0;
    RebuildSingleRows();
}

void MarkingEditor::LoadSelectedTexts() {
    LoadSelected<MarkingRecord>(*this, &FitChecks::CheckGridTexts);
}

void MarkingEditor::LoadSelectedTextsRadial() {
    LoadSelected<RadialMarkingRecord>(*this, &FitChecks::CheckGridTextsRadial);
}

// Common end of inserting and deleting a row; both skip it when the grid reports that nothing
// changed.
void MarkingEditor::ShowChangedTagRows() {
    grid.gridVisible = true;
    // The rows after the change stand for other markings, which may have rooms of their own.
    fits.JudgeOwnAreas(Scope(), grid.currentRow);
    // The rows may now outnumber the selected tags, or no longer do.
    warnings.ShowTagCountWarning(grid.fgdPreview.Rows(), apply, editOption);
    RefreshEditTexts();
    if (preview && grid.currentRow >= 1)
        preview->RefreshPreviewTexts(grid.currentRow);
    if (sstMarking.shown == EditTab)
        focusRequest = "txtEdit" + std::to_string(grid.currentColumn - 1);
}

void MarkingEditor::InsertTagRow() {
    if (grid.InsertRow(LineCount()))
        ShowChangedTagRows();
}

void MarkingEditor::DeleteTagRow() {
    if (grid.DeleteRow(LineCount()))
        ShowChangedTagRows();
}

} // namespace MarkingEditorRules
