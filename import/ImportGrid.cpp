/*
 * Keeps a grid as rows that may be shorter than the grid is wide, and fills it from a reader
 * through a sink. Column c lies at index c - 1 of its row, and a cell the row does not hold reads
 * as empty. The sink starts with a spare last row, which End removes, so Begin must come first,
 * Reserve before the rows and End last.
 */
#include "import/ImportGrid.h"

#include <algorithm>

namespace Import {

namespace {

const std::string& Empty() {
    // Static, because callers get a reference that must stay valid after the call.
    static const std::string empty;
    return empty;
}

} // namespace

void ImportGrid::SetRows(int32_t rows) {
    // At least one row always stays, which InsertBeforeLast relies on when it steps back from the
    // end.
    rows_.resize(static_cast<size_t>(std::max(rows, 1)));
}

void ImportGrid::SetColumns(int32_t columns) {
    columns_ = std::max(columns, 1);
    // Only narrowing touches the rows: cells beyond the new width are lost, and widening again
    // does not bring them back.
    for (auto& row : rows_)
        if (row.size() > static_cast<size_t>(columns_ - 1))
            row.resize(static_cast<size_t>(columns_ - 1));
}

const std::string& ImportGrid::Cell(int32_t row, int32_t column) const {
    if (row < 0 || row >= Rows() || column < 1 || column >= columns_)
        return Empty();
    const auto& cells = rows_[static_cast<size_t>(row)];
    const auto index = static_cast<size_t>(column - 1);
    return index < cells.size() ? cells[index] : Empty();
}

void ImportGrid::SetCell(int32_t row, int32_t column, std::string text) {
    if (row < 0 || row >= Rows() || column < 1 || column >= columns_)
        return;
    auto& cells = rows_[static_cast<size_t>(row)];
    const auto index = static_cast<size_t>(column - 1);
    if (index >= cells.size()) {
        // An empty text beyond the row's end already reads as empty, so the row stays short.
        if (text.empty())
            return;
        cells.resize(index + 1);
    }
    cells[index] = std::move(text);
}

void ImportGrid::ClearTexts() {
    for (auto& row : rows_)
        row.clear();
}

void ImportGrid::InsertBeforeLast(std::vector<std::string> fields) {
    if (fields.size() > static_cast<size_t>(columns_ - 1))
        fields.resize(static_cast<size_t>(columns_ - 1));
    rows_.insert(rows_.end() - 1, std::move(fields));
}

void ImportGrid::RemoveLastRow() {
    if (rows_.size() > 1)
        rows_.pop_back();
}

const std::string& ImportGrid::Title(int32_t column) const {
    // Titles are indexed by the column itself, unlike cells, so entry 0 belongs to the fixed
    // column.
    const auto index = static_cast<size_t>(column);
    return column >= 0 && index < titles_.size() ? titles_[index] : Empty();
}

void GridRowSink::Begin() {
    grid_.SetRows(2);
    grid_.SetColumns(2);
    grid_.ClearTexts();
    nextReserved_ = 0;
}

void GridRowSink::Reserve(int32_t rows, int32_t columns) {
    if (columns + 1 > grid_.Columns())
        grid_.SetColumns(columns + 1);
    if (rows > 0) {
        // With 3 rows reserved the grid is 5 high: the title row 0, records in 1 to 3 and the
        // spare row 4.
        grid_.SetRows(rows + 2);
        nextReserved_ = 1;
    }
}

SinkAnswer GridRowSink::Add(std::vector<std::string> fields) {
    // One more for the fixed column: 3 fields need 4 columns. The grid is widened before the
    // fields are stored, because it drops cells beyond its width.
    const auto needed = static_cast<int32_t>(fields.size()) + 1;
    if (needed > grid_.Columns())
        grid_.SetColumns(needed);
    if (nextReserved_ > 0 && nextReserved_ < grid_.Rows() - 1) {
        for (size_t i = 0; i < fields.size(); ++i)
            grid_.SetCell(nextReserved_, static_cast<int32_t>(i) + 1, std::move(fields[i]));
        ++nextReserved_;
    } else {
        grid_.InsertBeforeLast(std::move(fields));
    }
    return SinkAnswer::Go;
}

void GridRowSink::End() {
    grid_.RemoveLastRow();
}

} // namespace Import
