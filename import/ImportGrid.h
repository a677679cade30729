#pragma once
// The model of the import window's two grids, the raw grid fgdRawData and the target grid
// fgdSelectedData: rows and columns with one fixed row (row 0) and one fixed column (column 0); data
// lie from row 1 and column 1 on. Cells hold bytes in the font's code page; the titles of row 0 are
// UTF-8 texts. A row keeps only the cells it was given, so widening the grid costs nothing.
//
// GridRowSink fills a raw grid as the readers do: 2 rows and 2 columns at the start, each row
// inserted before the last (empty) row, the grid widened to the widest row, and the empty last row
// removed at the end. A reader that reserves rows (a database's records) has them filled in place,
// so a stopped read leaves the rest of them empty.

#include "import/RowSink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Import {

class ImportGrid {
public:
    // 2 rows and 2 columns, as both grids start.
    ImportGrid() : rows_(2) {}

    int32_t Rows() const { return static_cast<int32_t>(rows_.size()); }
    int32_t Columns() const { return columns_; }
    // Rows that stay keep their cells; new rows are empty. At least 1 row and 1 column.
    void SetRows(int32_t rows);
    void SetColumns(int32_t columns);

    // "" outside the grid or beyond what the row holds.
    const std::string& Cell(int32_t row, int32_t column) const;
    // A cell outside the grid is passed over.
    void SetCell(int32_t row, int32_t column, std::string text);
    // Empties every cell; rows and columns stay.
    void ClearTexts();

    // Inserts a row before the last one; fields are its cells from column 1 on.
    void InsertBeforeLast(std::vector<std::string> fields);
    void RemoveLastRow();

    // The title of a column in row 0.
    const std::string& Title(int32_t column) const;
    void SetTitles(std::vector<std::string> titles) { titles_ = std::move(titles); }

private:
    // Row r's cells from column 1 on.
    std::vector<std::vector<std::string>> rows_;
    int32_t columns_ = 2;
    std::vector<std::string> titles_;
};

class GridRowSink : public RowSink {
public:
    explicit GridRowSink(ImportGrid& grid) : grid_(grid) {}
    void Begin() override;
    // The grid widened to the columns; reserved rows make it rows + 2 rows high, and the rows read
    // fill them from row 1 on before any is inserted.
    void Reserve(int32_t rows, int32_t columns) override;
    SinkAnswer Add(std::vector<std::string> fields) override;
    void End() override;

protected:
    ImportGrid& grid_;

private:
    // The next reserved row to fill; 0 when none is left.
    int32_t nextReserved_ = 0;
};

} // namespace Import
