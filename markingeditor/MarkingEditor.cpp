#include "markingeditor/MarkingEditor.h"

#include <algorithm>

namespace MarkingEditorRules {

MarkingEditor::LongRun::LongRun(MarkingEditor& editor) : editor_(editor) {
    if (editor_.longRunsGoing++ == 0)
        editor_.stopRequested = false;
}

MarkingEditor::LongRun::~LongRun() {
    if (--editor_.longRunsGoing == 0)
        editor_.stopRequested = false;
}

void EditGrid::SetRows(int32_t rows) {
    cells_.resize(static_cast<size_t>(std::max(rows, 1)));
}

const std::string& EditGrid::Cell(int32_t row, int32_t column) const {
    return cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

void EditGrid::SetCell(int32_t row, int32_t column, std::string text) {
    cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = std::move(text);
}

void MarkingEditor::ClearGrid() {
    fgdPreview = EditGrid();
    matchingFlags.assign(2, true);
}

void MarkingEditor::SetGridRows(int32_t rows) {
    fgdPreview.SetRows(rows);
    matchingFlags.resize(static_cast<size_t>(fgdPreview.Rows()), true);
}

bool MarkingEditor::isMatching(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(matchingFlags.size()) &&
           matchingFlags[static_cast<size_t>(row)];
}

} // namespace MarkingEditorRules
