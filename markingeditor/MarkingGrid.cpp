/*
 * Holds the editing grid's cells beside a fit flag per row, and shifts both together when tags are
 * inserted, deleted, spread apart or repeated. Each cell set widens one range of changed rows,
 * which a reader empties with TakeChangedRows. Code that changes the number of rows must resize
 * the flags too, as SetRows and DeleteRow do. Row moves run in the direction that reads a row
 * before it is overwritten.
 */
#include "markingeditor/MarkingGrid.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "markingeditor/EditorControls.h"
#include "shell/LanguageRules.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>
#include <utility>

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

EditGrid::EditGrid(const EditGrid& other) : cells_(other.cells_) {
    NoteChanged(0, Rows() - 1);
}

EditGrid& EditGrid::operator=(const EditGrid& other) {
    cells_ = other.cells_;
    NoteChanged(0, Rows() - 1);
    return *this;
}

void EditGrid::SetRows(int32_t rows) {
    const int32_t held = Rows();
    cells_.resize(static_cast<size_t>(std::max(rows, 1)));
    // Changed rows that no longer exist leave the range. With rows 5 to 7 noted and 4 rows left,
    // last becomes 3, below first, which means none.
    changed_.last = std::min(changed_.last, Rows() - 1);
    if (Rows() > held)
        NoteChanged(held, Rows() - 1);
}

const std::string& EditGrid::Cell(int32_t row, int32_t column) const {
    return cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

void EditGrid::SetCell(int32_t row, int32_t column, std::string text) {
    cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = std::move(text);
    NoteChanged(row, row);
}

EditGrid::RowRange EditGrid::TakeChangedRows() {
    return std::exchange(changed_, RowRange{});
}

// Only one span is kept, so rows between two changes count as changed: rows 2 and 9 give 2 to 9.
// An empty range is replaced, not widened, because its bounds name no real rows.
void EditGrid::NoteChanged(int32_t first, int32_t last) {
    if (changed_.first > changed_.last) {
        changed_ = {first, last};
        return;
    }
    changed_.first = std::min(changed_.first, first);
    changed_.last = std::max(changed_.last, last);
}

void MarkingGrid::Clear() {
    fgdPreview = EditGrid();
    matchingFlags.assign(2, true);
}

void MarkingGrid::SetRows(int32_t rows) {
    fgdPreview.SetRows(rows);
    // Sized by the grid's own count, because EditGrid keeps the header row even when rows is below
    // 1.
    matchingFlags.resize(static_cast<size_t>(fgdPreview.Rows()), true);
}

bool MarkingGrid::isMatching(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(matchingFlags.size()) &&
           matchingFlags[static_cast<size_t>(row)];
}

void MarkingGrid::SetColumns(int32_t lineCount, bool rebuild) {
    const int32_t n = std::clamp<int32_t>(lineCount, 1, TagMarking::MaxLines);
    const GridGeometry& g = gridGeometry;
    const bool allRowsShown = int64_t{g.height} > int64_t{g.rowHeight} * fgdPreview.Rows();
    const int32_t reserved =
        allRowsShown ? g.firstColumnWidth : CheckedMath::Add(g.firstColumnWidth, g.scrollBarWidth);
    const int32_t width = CheckedMath::Round(CheckedMath::Sub(g.width, reserved) / static_cast<double>(n));
    if (rebuild) {
        gridColumns = n + 1;
        columnWidths.assign(static_cast<size_t>(gridColumns), 0);
        SetColumnHeaders();
        currentRow = 1;
    }
    for (int32_t c = 1; c <= n && c < gridColumns; ++c)
        columnWidths[static_cast<size_t>(c)] = width;
    SelectWholeRow();
}

void MarkingGrid::SetColumnHeaders() {
    columnHeaders.fill("");
    if (FontProperties.SymbolFont)
        return;
    for (int32_t c = 1; c < gridColumns; ++c)
        columnHeaders[static_cast<size_t>(c)] =
            Language::TextOf("colHdrPreview" + std::to_string(c), Others).value_or("");
}

void MarkingGrid::SelectWholeRow() {
    currentColumn = 1;
    selectionEndColumn = gridColumns - 1;
}

void MarkingGrid::InsertBlankTags(bool isBefore, int32_t before, int32_t after, int32_t lines) {
    const FlagOnExit shown(gridVisible, true);
    gridVisible = false;
    const int32_t oldRows = fgdPreview.Rows();
    const int32_t rows = oldRows + (oldRows - 1) / std::max(before + after, 1);
    SetRows(rows);
    if (isBefore) {
        int32_t k = rows / (after + 2);
        // From the bottom up, since each text moves down and would otherwise overwrite texts still
        // to be moved. Three texts without blank tags now have 7 rows: row 3 goes to 6, 2 to 4 and
        // 1 to 2.
        for (int32_t r = rows - (after + 1); r >= 2; r -= after + 2, --k)
            MoveRow(fgdPreview, matchingFlags, r, r - k, lines);
    } else {
        // For the same three texts the first stays in place, so k starts one lower: row 3 goes to
        // 5 and 2 to 3.
        int32_t k = rows / (before + 2) - 1;
        for (int32_t r = rows - 2; r >= 2 * (before + 1); r -= before + 2, --k)
            MoveRow(fgdPreview, matchingFlags, r, r - k, lines);
    }
}

void MarkingGrid::RemoveBlankTags(bool isBefore, int32_t before, int32_t after, int32_t lines) {
    const FlagOnExit shown(gridVisible, true);
    gridVisible = false;
    const int32_t rows = fgdPreview.Rows();
    int32_t shift = 1;
    if (isBefore) {
        // Texts move up here, so the loop runs from the top. With before and after 0 and 7 rows,
        // last is 3: rows 2, 4 and 6 go to 1, 2 and 3, and SetRows cuts off the three rows behind
        // them.
        const int32_t last = rows - rows / (after + 2) - (after + 1);
        for (int32_t r = 1; r <= last; r += after + 1, ++shift)
            MoveRow(fgdPreview, matchingFlags, r, r + shift, lines);
    } else {
        const int32_t last = rows - rows / (before + 2) - 1;
        for (int32_t r = 2 * before + 2; r <= last; r += before + 1, ++shift)
            MoveRow(fgdPreview, matchingFlags, r, r + shift, lines);
    }
    SetRows(rows - (rows - 1) / (before + after + 2));
}

void MarkingGrid::RepeatBlock(int32_t block, int32_t rows, int32_t lines) {
    const int32_t held = fgdPreview.Rows();
    SetRows(rows);
    for (int32_t r = held; r < rows; ++r) {
        // Block rows count from 1, so a remainder of 0 means the last one: with a block of 3, row
        // 4 copies row 1 and row 6 copies row 3. The block must be at least 1 and its rows already
        // filled.
        const int32_t k = r % block == 0 ? block : r % block;
        matchingFlags[static_cast<size_t>(r)] = matchingFlags[static_cast<size_t>(k)];
        for (int32_t c = 1; c <= lines; ++c)
            fgdPreview.SetCell(r, c, fgdPreview.Cell(k, c));
    }
}

bool MarkingGrid::InsertRow(int32_t lines) {
    if (currentRow < 1)
        return false;
    const FlagOnExit shown(gridVisible, true);
    gridVisible = false;
    const int32_t rows = fgdPreview.Rows();
    SetRows(rows + 1);
    for (int32_t r = rows; r > currentRow; --r) {
        for (int32_t c = 1; c <= lines; ++c)
            fgdPreview.SetCell(r, c, fgdPreview.Cell(r - 1, c));
        matchingFlags[static_cast<size_t>(r)] = matchingFlags[static_cast<size_t>(r - 1)];
    }
    for (int32_t c = 1; c <= lines; ++c)
        fgdPreview.SetCell(currentRow, c, "");
    matchingFlags[static_cast<size_t>(currentRow)] = true;
    return true;
}

bool MarkingGrid::DeleteRow(int32_t lines) {
    if (currentRow < 1)
        return false;
    const FlagOnExit shown(gridVisible, true);
    gridVisible = false;
    const int32_t rows = fgdPreview.Rows();
    for (int32_t r = currentRow; r <= rows - 2; ++r) {
        for (int32_t c = 1; c <= lines; ++c)
            fgdPreview.SetCell(r, c, fgdPreview.Cell(r + 1, c));
        matchingFlags[static_cast<size_t>(r)] = matchingFlags[static_cast<size_t>(r + 1)];
    }
    fgdPreview.SetRows(rows - 1);
    matchingFlags.resize(static_cast<size_t>(fgdPreview.Rows()));
    // Deleting the only text row leaves current row 0, on which InsertRow and DeleteRow then do
    // nothing.
    currentRow = std::min(currentRow, fgdPreview.Rows() - 1);
    return true;
}

} // namespace MarkingEditorRules
