/*
 * Copies a block of raw cells into the target grid and hands the finished rows to the marking
 * editor. CopyCellRange fixes the target columns, sizes the grid as if no cell were skipped,
 * writes the cells one after another and finally trims the surplus rows. Row 0 takes no copied
 * text, and the last row is the empty spare row in which the next appending copy starts.
 */
#include "import/CopyCellRange.h"

#include <algorithm>

namespace Import {

namespace {

// The last row below the spare row that holds text in the column; 0 when there is none.
int32_t LastFilledRow(const ImportGrid& grid, int32_t column) {
    for (int32_t row = grid.Rows() - 1; row >= 1; --row)
        if (!grid.Cell(row, column).empty())
            return row;
    return 0;
}

} // namespace

void CopyCellRange(const ImportGrid& raw, const CellRange& range, ImportGrid& target,
                   const TargetChoice& choice, const CopyOptions& options) {
    const int32_t lineColumns = target.Columns() - 1;
    int32_t tFirst = 1;
    int32_t tLast = lineColumns;
    if (choice.currentColumn != 0) {
        // The selection may run leftwards, so the ends are ordered before clamping; the clamp
        // needs at least one line column.
        tFirst = std::clamp(std::min(choice.currentColumn, choice.selectionEndColumn), 1, lineColumns);
        tLast = std::clamp(std::max(choice.currentColumn, choice.selectionEndColumn), 1, lineColumns);
    }
    const int64_t width = tLast - tFirst + 1;
    const int64_t cells =
        int64_t{range.lastRow - range.firstRow + 1} * (range.lastColumn - range.firstColumn + 1);
    // Rounded up: 7 cells over 3 columns need 2 + 1 = 3 rows.
    const int64_t needed = std::max<int64_t>(cells, 0) / width + (cells % width != 0 ? 1 : 0);
    const int64_t rowLimit = int64_t{MaxRows} + 2;

    int32_t keepRows = 1;
    int32_t row = 1;
    if (options.overwrite) {
        // keepRows becomes the first row below the text of the other columns: with text down to
        // row 5 it is 6.
        for (int32_t column = 1; column <= lineColumns; ++column)
            if (column < tFirst || column > tLast)
                keepRows = std::max(keepRows, LastFilledRow(target, column) + 1);
        for (int32_t r = 1; r <= keepRows && r < target.Rows(); ++r)
            for (int32_t column = tFirst; column <= tLast; ++column)
                target.SetCell(r, column, {});
        target.SetRows(keepRows + 1);
        if (needed > target.Rows() - 2)
            target.SetRows(static_cast<int32_t>(std::min(needed + 2, rowLimit)));
    } else {
        // With 4 rows the spare row is row 3; 2 needed rows make the grid 6 rows, so row 5 can be
        // the new spare row.
        keepRows = target.Rows() - 1;
        row = keepRows;
        target.SetRows(static_cast<int32_t>(std::min(int64_t{target.Rows()} + needed, rowLimit)));
    }

    int32_t column = tFirst;
    const auto take = [&](int32_t r, int32_t c) {
        const std::string& text = raw.Cell(r, c);
        // A skipped cell does not advance the target position, so later texts close the gap.
        if (row > MaxRows || (options.skipEmpty && text.empty()))
            return;
        target.SetCell(row, column, text);
        if (++column > tLast) {
            column = tFirst;
            ++row;
        }
    };
    if (options.leftToRight) {
        for (int32_t r = range.firstRow; r <= range.lastRow; ++r)
            for (int32_t c = range.firstColumn; c <= range.lastColumn; ++c)
                take(r, c);
    } else {
        for (int32_t c = range.firstColumn; c <= range.lastColumn; ++c)
            for (int32_t r = range.firstRow; r <= range.lastRow; ++r)
                take(r, c);
    }

    // end is the new spare row. After 7 cells over 3 columns from row 1, row is 3 and column is
    // the second, so with nothing kept further down end is 4 and the grid keeps 5 rows.
    const int32_t end = row >= keepRows ? row + (column != tFirst ? 1 : 0) : keepRows;
    if (target.Rows() > end + 1)
        target.SetRows(end + 1);
}

bool HandOver(const ImportGrid& target, MarkingEditorRules::EditGrid& grid) {
    const int32_t rows = target.Rows();
    if (rows < 3)
        return false;
    // The spare row is not handed over: 5 target rows give the editor 4, row 0 and the texts in
    // rows 1 to 3.
    grid.SetRows(rows - 1);
    const int32_t columns = std::min(target.Columns(), MarkingEditorRules::GridColumns);
    for (int32_t r = 1; r <= rows - 2; ++r)
        for (int32_t c = 1; c < columns; ++c)
            grid.SetCell(r, c, target.Cell(r, c));
    return true;
}

} // namespace Import
