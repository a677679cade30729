#include "markingeditor/MarkingEditor.h"

#include "data/CheckedMath.h"
#include "markingeditor/EditorNumbers.h"
#include "model/FontsWorkingFormats.h"
#include "model/NeighbourState.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "shell/Messages.h"

#include <algorithm>

namespace MarkingEditorRules {

namespace {

// Moves the texts and flag of row `from` to row `to` and leaves `from` a blank tag.
void MoveRow(EditGrid& grid, std::vector<bool>& flags, int32_t to, int32_t from, int32_t lines) {
    for (int32_t c = 1; c <= lines; ++c) {
        grid.SetCell(to, c, grid.Cell(from, c));
        grid.SetCell(from, c, "");
    }
    flags[static_cast<size_t>(to)] = flags[static_cast<size_t>(from)];
    flags[static_cast<size_t>(from)] = true;
}

} // namespace

int16_t MarkingEditor::LineCount() const {
    const int16_t lines = RadialMarkingMode != FlagFalse ? WorkingRadialMarkingFormat.LineCount
                                                         : WorkingMarkingFormat.LineCount;
    return std::clamp<int16_t>(lines, 0, TagMarking::MaxLines);
}

int32_t MarkingEditor::CheckGrid(int32_t row) {
    return RadialMarkingMode != FlagFalse ? CheckGridTextsRadial(row) : CheckGridTexts(row);
}

int32_t MarkingEditor::CheckSeries(int32_t firstRow) {
    return RadialMarkingMode != FlagFalse ? CheckSeriesTextsRadial(firstRow) : CheckSeriesTexts(firstRow);
}

void MarkingEditor::CheckSingle(int32_t row) {
    if (RadialMarkingMode != FlagFalse)
        CheckSingleTextRadial(row);
    else
        CheckSingleText(row);
}

void MarkingEditor::SelectGridRow(int32_t row, bool refresh) {
    currentRow = row;
    if (refresh) {
        if (preview)
            preview->SetMarkingRange(fgdPreview.Rows() - 1);
        ShowTagCountWarning();
        SetGridColumns(LineCount(), false);
    } else {
        currentColumn = 1;
        selectionEndColumn = gridColumns - 1;
    }
    if (preview)
        preview->RefreshPreviewTexts(row);
}

void MarkingEditor::RunSeries() {
    const LongRun run(*this);
    const FlagOnExit shown(gridVisible, true);
    gridVisible = false;
    ClearGrid();
    if (ParseSeries()) {
        const int64_t rows = SeriesRows();
        if (rows * std::max(ReadWholeNumber(txtRepetitions.text).value_or(1), 1) > MaxGridRows) {
            Messages::ShowMessageWith("msgSeriesLimit", std::to_string(MaxGridRows));
            rowCount = 0;
            CountNoSeriesRows();
            FillFirstRow();
        } else {
            rowCount = static_cast<int32_t>(rows);
            seriesAllFit = false;
            GenerateSeries();
            if (stopRequested) {
                ShowStoppedRun();
                return;
            }
            FillSingleLines();
        }
    } else {
        rowCount = 0;
        FillFirstRow();
    }
    UpdateBlankTagOptions();
    if (chkBefore1.checked)
        InsertBlankTags(true, 1, 0);
    if (chkAfter1.checked)
        InsertBlankTags(false, Before(), 1);
    if (rowCount == 0) {
        firstUnfitRow = Before() + 1;
        CheckSingle(firstUnfitRow);
    } else {
        firstUnfitRow = CheckSeries(Before() + 1);
    }
    if (stopRequested) {
        ShowStoppedRun();
        return;
    }
    ApplyRepetitions();
    gridVisible = true;
    SelectGridRow(firstUnfitRow, true);
}

void MarkingEditor::ShowStoppedRun() {
    // The stop left one empty text row: the series wrote nothing, and the preview and the tag
    // count show that row too.
    rowCount = 0;
    CountNoSeriesRows();
    firstUnfitRow = 1;
    gridVisible = true;
    SelectGridRow(firstUnfitRow, true);
}

void MarkingEditor::CountNoSeriesRows() {
    series1.sum.text = "0";
    series2.sum.text = "0";
}

void MarkingEditor::RebuildSingleRows() {
    const FlagOnExit shown(gridVisible, true);
    gridVisible = false;
    rowCount = 0;
    ClearGrid();
    FillFirstRow();
    if (chkBefore1.checked)
        InsertBlankTags(true, 1, 0);
    if (chkAfter1.checked)
        InsertBlankTags(false, Before(), 1);
    firstUnfitRow = Before() + 1;
    CheckSingle(firstUnfitRow);
    ApplyRepetitions();
    UpdateBlankTagOptions();
    gridVisible = true;
    SelectGridRow(firstUnfitRow, true);
}

void MarkingEditor::FillFirstRow() {
    for (int32_t c = 1; c <= LineCount(); ++c)
        fgdPreview.SetCell(1, c, txtSingle[static_cast<size_t>(c - 1)].text);
}

void MarkingEditor::FillSingleLines() {
    for (int32_t c = 1; c <= LineCount(); ++c) {
        if (c == seriesLine)
            continue;
        for (int32_t r = 1; r < fgdPreview.Rows(); ++r)
            fgdPreview.SetCell(r, c, txtSingle[static_cast<size_t>(c - 1)].text);
    }
}

void MarkingEditor::ApplySingleLine(int32_t line) {
    const int32_t b = Before();
    const int32_t a = After();
    for (int32_t r = b + 1; r <= fgdPreview.Rows() - (a + 1); r += b + 1 + a)
        fgdPreview.SetCell(r, line, txtSingle[static_cast<size_t>(line - 1)].text);
    if (rowCount != 0) {
        firstUnfitRow = CheckSeries(b + 1);
    } else {
        firstUnfitRow = b + 1;
        CheckSingle(firstUnfitRow);
    }
    SelectGridRow(firstUnfitRow, false);
}

void MarkingEditor::InsertBlankTags(bool isBefore, int32_t before, int32_t after) {
    const FlagOnExit shown(gridVisible, true);
    gridVisible = false;
    const int32_t oldRows = fgdPreview.Rows();
    const int32_t rows = oldRows + (oldRows - 1) / std::max(before + after, 1);
    SetGridRows(rows);
    const int32_t lines = LineCount();
    if (isBefore) {
        int32_t k = rows / (after + 2);
        for (int32_t r = rows - (after + 1); r >= 2; r -= after + 2, --k)
            MoveRow(fgdPreview, matchingFlags, r, r - k, lines);
    } else {
        int32_t k = rows / (before + 2) - 1;
        for (int32_t r = rows - 2; r >= 2 * (before + 1); r -= before + 2, --k)
            MoveRow(fgdPreview, matchingFlags, r, r - k, lines);
    }
    gridVisible = true;
    SelectGridRow(before + 1, true);
}

void MarkingEditor::RemoveBlankTags(bool isBefore, int32_t before, int32_t after) {
    const FlagOnExit shown(gridVisible, true);
    gridVisible = false;
    const int32_t rows = fgdPreview.Rows();
    const int32_t lines = LineCount();
    int32_t shift = 1;
    if (isBefore) {
        const int32_t last = rows - rows / (after + 2) - (after + 1);
        for (int32_t r = 1; r <= last; r += after + 1, ++shift)
            MoveRow(fgdPreview, matchingFlags, r, r + shift, lines);
    } else {
        const int32_t last = rows - rows / (before + 2) - 1;
        for (int32_t r = 2 * before + 2; r <= last; r += before + 1, ++shift)
            MoveRow(fgdPreview, matchingFlags, r, r + shift, lines);
    }
    SetGridRows(rows - (rows - 1) / (before + after + 2));
    gridVisible = true;
    SelectGridRow(before + 1, true);
}

void MarkingEditor::ApplyRepetitions() {
    const int32_t group = Before() + 1 + After();
    const int32_t block = rowCount != 0 ? CheckedMath::Mul(group, rowCount) : group;
    const int32_t n = std::max(ReadWholeNumber(txtRepetitions.text).value_or(1), 1);
    const int32_t target = CheckedMath::Add(CheckedMath::Mul(n, block), 1);
    const int32_t rows = fgdPreview.Rows();
    SetGridRows(target);
    for (int32_t r = rows; r < target; ++r) {
        const int32_t k = r % block == 0 ? block : r % block;
        matchingFlags[static_cast<size_t>(r)] = matchingFlags[static_cast<size_t>(k)];
        for (int32_t c = 1; c <= LineCount(); ++c)
            fgdPreview.SetCell(r, c, fgdPreview.Cell(k, c));
    }
}

void MarkingEditor::UpdateBlankTagOptions() {
    bool usable = rowCount >= 1;
    for (int32_t i = 0; i < LineCount(); ++i)
        usable = usable || !txtSingle[static_cast<size_t>(i)].text.empty();
    chkBefore1.enabled = chkAfter1.enabled = usable;
    if (usable)
        return;
    for (CheckControl* box : {&chkBefore1, &chkAfter1}) {
        if (box->checked) {
            box->checked = false;
            BlankTagClicked(*box);
        }
    }
}

void MarkingEditor::BlankTagClicked(const CheckControl& box) {
    const bool firstPair = &box == &chkBefore1 || &box == &chkAfter1;
    const bool isBefore = &box == &chkBefore1 || &box == &chkBefore2;
    const int32_t before = (firstPair ? chkBefore1 : chkBefore2).checked ? 1 : 0;
    const int32_t after = (firstPair ? chkAfter1 : chkAfter2).checked ? 1 : 0;
    if (box.checked)
        InsertBlankTags(isBefore, before, after);
    else
        RemoveBlankTags(isBefore, before, after);
}

void MarkingEditor::StoreEditLine(int32_t index) {
    fgdPreview.SetCell(currentRow, index + 1, txtEdit[static_cast<size_t>(index)].text);
    CheckGrid(currentRow);
    if (preview)
        preview->RefreshPreviewTexts(currentRow);
}

void MarkingEditor::RefreshEditTexts() {
    if (sstMarking.shown != EditTab || currentRow < 1 || currentRow >= fgdPreview.Rows())
        return;
    eventsEnabled = false;
    for (int32_t i = 0; i < LineCount(); ++i)
        txtEdit[static_cast<size_t>(i)].text = fgdPreview.Cell(currentRow, i + 1);
    eventsEnabled = true;
}

void MarkingEditor::CheckAllTexts() {
    if (sstMarking.shown == EditTab) {
        firstUnfitRow = CheckGrid(0);
    } else if (rowCount != 0) {
        seriesAllFit = false;
        firstUnfitRow = CheckSeries(Before() + 1);
    } else {
        firstUnfitRow = Before() + 1;
        CheckSingle(firstUnfitRow);
    }
    SelectGridRow(firstUnfitRow, false);
    RefreshEditTexts();
}

bool MarkingEditor::SingleTextChanged(int32_t index, const std::string& text) {
    if (!eventsEnabled)
        return true;
    const int32_t b = Before();
    const int32_t group = b + 1 + After();
    const auto fed = [&](int32_t row, int32_t column) {
        return column == index + 1 && row > b && (row - b - 1) % group == 0;
    };
    if (!CheckTextAscDescFeeding(text, fed, &txtSingle[static_cast<size_t>(index)])) {
        Messages::ShowMessage("msg065");
        return false;
    }
    txtSingle[static_cast<size_t>(index)].text = text;
    ApplySingleLine(index + 1);
    UpdateBlankTagOptions();
    return true;
}

bool MarkingEditor::EditTextChanged(int32_t index, const std::string& text) {
    if (!eventsEnabled)
        return true;
    const auto fed = [&](int32_t row, int32_t column) { return row == currentRow && column == index + 1; };
    if (!CheckTextAscDescFeeding(text, fed, &txtEdit[static_cast<size_t>(index)])) {
        Messages::ShowMessage("msg065");
        return false;
    }
    txtEdit[static_cast<size_t>(index)].text = text;
    StoreEditLine(index);
    return true;
}

bool MarkingEditor::RepetitionsChanged(const std::string& text) {
    TextControl field{text};
    if (!ValidateRepetitions(field))
        return false;
    txtRepetitions.text = field.text;
    if (eventsEnabled) {
        ApplyRepetitions();
        SelectGridRow(Before() + 1, true);
    }
    return true;
}

void MarkingEditor::EditEnterPressed() {
    if (!isMatching(currentRow))
        return;
    firstUnfitRow = CheckGrid(-1);
    if (firstUnfitRow > 1) {
        SelectGridRow(firstUnfitRow, false);
        RefreshEditTexts();
    }
}

bool MarkingEditor::GridMousePressed(bool leftButton) {
    if (currentRow <= 0)
        return false;
    if (!leftButton)
        return !editOption;
    RefreshEditTexts();
    if (preview)
        preview->RefreshPreviewTexts(currentRow);
    if (sstMarking.shown == EditTab)
        focusRequest = "txtEdit" + std::to_string(currentColumn - 1);
    return false;
}

void MarkingEditor::FieldFocused(TextControl& field) {
    if (lastFocusedField)
        lastFocusedField->background = Background::Window;
    field.background = Background::TargetBackground;
    lastFocusedField = &field;
}

void MarkingEditor::TabClicked(int32_t previousTab) {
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
        if (previousTab == EditTab && fgdPreview.Rows() > 2 &&
            !Messages::ShowWarning("msg069", Messages::MbDefaultButton2)) {
            sstMarking.shown = EditTab;
            eventsEnabled = true;
            return;
        }
        ClearGrid();
        if (rowCount != 0)
            RunSeries();
        else
            RebuildSingleRows();
        applyIsDefault = true;
    } else if (tab == SeriesTab) {
        focusRequest = "txtPrefix";
        stopRequested = false;
        applyIsDefault = false;
    } else {
        for (int32_t i = 0; i < LineCount(); ++i)
            txtEdit[static_cast<size_t>(i)].text.clear();
        focusRequest = "cmdImportFromFile";
        ClearGrid();
        SelectGridRow(1, true);
        ShowStatusWarning("", false, 1);
        applyIsDefault = true;
    }
    eventsEnabled = true;
}

namespace {

// The grid from the selected entries: one row each in the walk's order, with its fit flag; the
// rows are measured anew when the edited entries differ in what the fit depends on.
template <class Entry> void LoadSelected(MarkingEditor& editor, int32_t (MarkingEditor::*check)(int32_t)) {
    if (!editor.editOption) {
        editor.txtRepetitions.text = "1";
        if (editor.preview)
            editor.preview->RefreshPreviewTexts(1);
        return;
    }
    const MixedValueFlags& m = editor.mixedValueFlags;
    const bool remeasure = m.fontNameMixed || m.fontHeightMixed || m.fontWidthMixed || m.marginMixed;
    const int16_t lines = RadialMarkingMode != FlagFalse ? WorkingRadialMarkingFormat.LineCount
                                                         : WorkingMarkingFormat.LineCount;
    editor.matchingFlags.clear();
    editor.SetGridRows(SelectedTagCount + 1);
    editor.matchingFlags.assign(static_cast<size_t>(editor.fgdPreview.Rows()), false);
    int32_t row = 1;
    const int32_t rows = editor.fgdPreview.Rows();
    project::ScanSelection<Entry>([&](int32_t, const Entry& entry) {
        for (int32_t c = 1; c <= std::min<int32_t>(lines, TagMarking::MaxLines); ++c)
            editor.fgdPreview.SetCell(row, c, entry.Lines[static_cast<size_t>(c - 1)]);
        editor.matchingFlags[static_cast<size_t>(row)] = entry.Matching != FlagFalse;
        if (++row < rows)
            return true;
        editor.firstUnfitRow = (editor.*check)(remeasure ? 0 : -1);
        editor.SelectGridRow(editor.firstUnfitRow, true);
        editor.RefreshEditTexts();
        return false;
    });
}

} // namespace

void MarkingEditor::LoadSelectedTexts() {
    LoadSelected<MarkingRecord>(*this, &MarkingEditor::CheckGridTexts);
}

void MarkingEditor::LoadSelectedTextsRadial() {
    LoadSelected<RadialMarkingRecord>(*this, &MarkingEditor::CheckGridTextsRadial);
}

} // namespace MarkingEditorRules
