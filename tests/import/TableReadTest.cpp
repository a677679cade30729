// Workbook and database tables into the raw grid: the list of sheets on the first read only, the
// text form of typed cells in the user's locale, the rows a database table reserves.

#include "import/TableRead.h"
#include "import/CellText.h"
#include "import/ImportGrid.h"

#include <gtest/gtest.h>

namespace {

using Office::Cell;
using Office::CellType;
using Office::PlacedCell;

// Cells are given as row, column and value, counted from 1. Sheet One uses B3 and C4, so its range
// starts away from A1; Two has no cells at all.
Office::MemoryTables Book() {
    Office::MemoryTables book;
    book.AddSheet("One", {{3,
                           2,
                           {CellType::Text, "Gr\xC3\xBC\xC3\x9F"
                                            "e"}},
                          {4, 3, {CellType::Number, {}, 7.25}}});
    book.AddSheet("Two", {});
    book.AddSheet("Three", {{1, 1, {CellType::Boolean, {}, 0}}});
    return book;
}

// Stops the read after the given number of rows.
class StoppingGrid : public Import::GridRowSink {
public:
    StoppingGrid(Import::ImportGrid& grid, int stopAfter) : GridRowSink(grid), left_(stopAfter) {}
    Import::SinkAnswer Add(std::vector<std::string> fields) override {
        // The row is stored before it is counted, so the row that triggers the stop is still in
        // the grid.
        GridRowSink::Add(std::move(fields));
        return --left_ == 0 ? Import::SinkAnswer::Stop : Import::SinkAnswer::Go;
    }

private:
    // Rows still to take. Stop is answered only when this reaches exactly 0, so a start value
    // below 1 does not stop the read.
    int left_;
};

TEST(TableReadTest, TheFirstReadListsTheSheetsAndLaterReadsTakeTheChosenOne) {
    Office::MemoryTables book = Book();
    // The empty list of names is what marks the first read: ReadTable then fills it and takes the
    // first sheet.
    Import::SheetChoice choice;
    Import::ImportGrid grid;
    Import::GridRowSink sink(grid);
    ASSERT_TRUE(Import::ReadTable(book, Import::TableKind::Workbook, choice, 1252, QLocale::c(), sink).Ok());
    EXPECT_EQ(choice.names, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(choice.chosen, 0);
    // The range B3 to C4 has two rows and two columns, and the grid adds one fixed row and one
    // fixed column, giving 3 by 3.
    ASSERT_EQ(grid.Rows(), 3) << "the fixed row and the range's two rows";
    EXPECT_EQ(grid.Columns(), 3) << "the range's columns + 1";
    EXPECT_EQ(grid.Cell(1, 1), "Gr\xFC\xDF"
                               "e")
        << "column B is grid column 1, in the font's code page";
    EXPECT_EQ(grid.Cell(2, 2), "7.25");

    // A list that is not empty marks a later read. It stays as it is, and the sheet is found by
    // its index alone: 2 is "Three", whose only cell is the boolean.
    choice.names = {"kept"};
    choice.chosen = 2;
    ASSERT_TRUE(Import::ReadTable(book, Import::TableKind::Workbook, choice, 1252, QLocale::c(), sink).Ok());
    EXPECT_EQ(choice.names, std::vector<std::string>{"kept"});
    // The same grid is used again, so this cell also shows that the text of the first sheet was
    // replaced.
    EXPECT_EQ(grid.Cell(1, 1), "FALSE");

    Import::RowCollector empty;
    choice.chosen = 1;
    EXPECT_TRUE(Import::ReadTable(book, Import::TableKind::Workbook, choice, 1252, QLocale::c(), empty).Ok());
    EXPECT_FALSE(empty.begun) << "an empty sheet reads without rows";

    Office::MemoryTables none;
    for (const auto kind : {Import::TableKind::Workbook, Import::TableKind::Database}) {
        Import::SheetChoice first;
        EXPECT_EQ(Import::ReadTable(none, kind, first, 1252, QLocale::c(), empty).error,
                  Import::ReadError::BadDocument)
            << "a file without a sheet or table is none of its kind";
    }
}

TEST(TableReadTest, ADatabaseTableReservesItsRecordsAndAStopLeavesTheRestEmpty) {
    Office::MemoryTables table;
    std::vector<PlacedCell> records;
    for (int32_t row = 1; row <= 4; ++row)
        records.push_back({row, 1, {CellType::Text, "r" + std::to_string(row)}});
    // The only cell in column 2 lies in record 3, past the point where the sink stops.
    records.push_back({3, 2, {CellType::Number, {}, 1}});
    table.AddSheet("Records", records);
    Import::SheetChoice choice;
    Import::ImportGrid grid;
    StoppingGrid sink(grid, 2);
    const Import::ReadResult result =
        Import::ReadTable(table, Import::TableKind::Database, choice, 1252, QLocale::c(), sink);
    EXPECT_TRUE(result.Ok());
    // A stop asked for by the sink is reported separately and is no error.
    EXPECT_TRUE(result.stopped);
    // The size is set from the whole table before the records arrive, so records 3 and 4 keep
    // their empty rows and the second column counts although none of its cells was read.
    ASSERT_EQ(grid.Rows(), 5) << "4 records and the fixed row";
    EXPECT_EQ(grid.Columns(), 3);
    EXPECT_EQ(grid.Cell(2, 1), "r2");
    EXPECT_EQ(grid.Cell(3, 1), "");
}

TEST(TableReadTest, CellsShowAsAGeneralCellInTheUsersLocale) {
    const QLocale german(QLocale::German, QLocale::Germany);
    // Numbers show at most 15 significant digits, which turns 0.1 + 0.2 into 0.3, and have no
    // grouping. Only their decimal separator follows the locale; booleans, dates, errors and texts
    // are the same in both.
    const struct {
        Cell cell;
        const char* english;
        const char* german;
    } cases[] = {
        {{CellType::Number, {}, 7.25}, "7.25", "7,25"},
        {{CellType::Number, {}, 1234567.5}, "1234567.5", "1234567,5"},
        {{CellType::Number, {}, 0.1 + 0.2}, "0.3", "0,3"},
        {{CellType::Number, {}, 123456789012345678.0}, "1.23456789012346E+17", "1,23456789012346E+17"},
        {{CellType::Number, {}, -42}, "-42", "-42"},
        {{CellType::Boolean, {}, 1}, "TRUE", "TRUE"},
        {{CellType::Date, "2023-03-15 12:00:00"}, "2023-03-15 12:00:00", "2023-03-15 12:00:00"},
        {{CellType::Error, "#N/A"}, "#N/A", "#N/A"},
        {{CellType::Text, " as stored "}, " as stored ", " as stored "},
        {{}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Import::CellText(c.cell, QLocale(QLocale::English, QLocale::UnitedStates)), c.english);
        EXPECT_EQ(Import::CellText(c.cell, german), c.german);
    }
}

} // namespace
