#pragma once
// MarkingGrid: the marking editor's editing grid as its rules hold it. Row 0 is the header, rows 1
// on the tags with the fit flag of each; one column per text line beside the row number. It keeps
// the columns' widths and headers, the current row and the selected columns, and moves rows: blank
// tags put between the texts and taken out again, a block of rows repeated, a tag row inserted or
// deleted at the current row.

#include "model/TagMarking.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace MarkingEditorRules {

// Grid columns: the row header and one per text line.
constexpr int32_t GridColumns = 1 + TagMarking::MaxLines;

// The most text rows a series with its repetitions, or fixed texts repeated, may make (before blank
// tags are added).
constexpr int64_t MaxGridRows = 100000;

// The grid's geometry, twips, from the window: its size, the height of row 0, the width of column 0
// and a vertical scroll bar's width.
struct GridGeometry {
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowHeight = 0;
    int32_t firstColumnWidth = 0;
    int32_t scrollBarWidth = 0;
};

// The editing grid's cells: row 0 is the header, rows 1 to Rows() - 1 the tags; cell (r, j) holds
// text line j (1 to 5) of row r, column 0 the row's number. The grid notes which rows it changed
// since its reader last asked, so that the fit checks look again only at those.
class EditGrid {
public:
    EditGrid() { SetRows(2); }
    // A grid copied in counts as changed in every row.
    EditGrid(const EditGrid& other);
    EditGrid& operator=(const EditGrid& other);
    int32_t Rows() const { return static_cast<int32_t>(cells_.size()); }
    // Keeps the rows that stay; new rows are empty.
    void SetRows(int32_t rows);
    const std::string& Cell(int32_t row, int32_t column) const;
    void SetCell(int32_t row, int32_t column, std::string text);

    // The rows from first to last (first > last: none) whose cells were set, or that were added,
    // since the last call; the next call reports only what changes after this one.
    struct RowRange {
        int32_t first = 1;
        int32_t last = 0;
    };
    RowRange TakeChangedRows();

private:
    void NoteChanged(int32_t first, int32_t last);
    std::vector<std::array<std::string, GridColumns>> cells_;
    RowRange changed_;
};

class MarkingGrid {
public:
    // One empty text row whose flag is True.
    void Clear();
    // The grid rows and the flags to rows rows.
    void SetRows(int32_t rows);
    // The flag of the grid row (False for a row the grid does not have).
    bool isMatching(int32_t row) const;

    // The columns for lineCount lines: widths only, or with rebuild their count, headers and the
    // current row 1 too. The current row is selected whole.
    void SetColumns(int32_t lineCount, bool rebuild);
    // The line headers, none for a symbol font.
    void SetColumnHeaders();
    // The current row selected from its first text column to its last.
    void SelectWholeRow();

    // Moving rows; lines is the number of text lines the rows hold. A blank tag put before each
    // text (isBefore) or after it, before and after being the blank tags each text has now (0 or
    // 1): the texts and their flags move apart, the new rows are empty and fit. The grid is hidden
    // while its rows move.
    void InsertBlankTags(bool isBefore, int32_t before, int32_t after, int32_t lines);
    // The blank tag before each text (isBefore) or after it taken out again, before and after
    // being the blank tags each text keeps: the texts and flags move back together.
    void RemoveBlankTags(bool isBefore, int32_t before, int32_t after, int32_t lines);
    // Rows 1 to block repeated, texts and flags, until the grid has rows rows (the header among
    // them); rows beyond them go.
    void RepeatBlock(int32_t block, int32_t rows, int32_t lines);
    // An empty row that fits inserted at the current row, or the current row deleted (the current
    // row then the last one at most). False, nothing done, when there is no current text row.
    bool InsertRow(int32_t lines);
    bool DeleteRow(int32_t lines);

    EditGrid fgdPreview;
    // Columns shown (the row header and one per text line), their widths (index 0 unused), the
    // header texts, the current row and the selected columns.
    int32_t gridColumns = 2;
    std::vector<int32_t> columnWidths = std::vector<int32_t>(2, 0);
    std::array<std::string, GridColumns> columnHeaders;
    int32_t currentRow = 1;
    int32_t currentColumn = 1;
    int32_t selectionEndColumn = 1;
    GridGeometry gridGeometry;
    // The fit flag of each grid row (index 0, the header, means nothing).
    std::vector<bool> matchingFlags = std::vector<bool>(2, true);
    bool gridVisible = true;
};

} // namespace MarkingEditorRules
