#pragma once
// Copying raw cells into the target grid (the window's copy buttons and the raw grid's double
// click), and Done's hand-over of the target rows into the marking editor's grid.
//
// Copy: the target columns are all line columns while no target column is chosen (current column
// 0), otherwise the range from the current column to the selection's end column. The source range's
// cells are walked row by row (leftToRight) or column by column, empty ones skipped with skipEmpty,
// and written from the target columns' first into their last, then on in the next row. With
// overwrite, writing starts in row 1 after the target columns of the rows still holding text in the
// other line columns were emptied; otherwise it starts in the spare row. Afterwards exactly one empty
// row (the spare row) follows the last row written or kept. The target grid takes at most MaxRows
// tag rows; cells beyond are not copied.

#include "import/ImportGrid.h"
#include "markingeditor/MarkingGrid.h"

#include <cstdint>

namespace Import {

// Raw-grid rows and columns, both ends included.
struct CellRange {
    int32_t firstRow = 1;
    int32_t firstColumn = 1;
    int32_t lastRow = 1;
    int32_t lastColumn = 1;
};

// The target grid's current column and its selection's end column.
struct TargetChoice {
    int32_t currentColumn = 0;
    int32_t selectionEndColumn = 0;
};

struct CopyOptions {
    bool overwrite = false;   // chkOverwrite
    bool skipEmpty = false;   // chkEmpty
    bool leftToRight = false; // chkLeftToRight
};

void CopyCellRange(const ImportGrid& raw, const CellRange& range, ImportGrid& target,
                   const TargetChoice& choice, const CopyOptions& options);

// Done: with at least 3 target rows, the editor's grid gets (target rows - 1) rows and the target's
// rows 1 to rows - 2 and columns 1 to columns - 1 (the editor's other columns keep their texts), and
// the answer is true (rows handed over); otherwise the grid is untouched and the answer false.
bool HandOver(const ImportGrid& target, MarkingEditorRules::EditGrid& grid);

} // namespace Import
