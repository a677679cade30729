// The raw grid as the readers fill it, copying raw cells into the target grid, and Done's
// hand-over into the marking editor's grid.

#include "import/CopyCellRange.h"

#include <gtest/gtest.h>

namespace {

using Import::CopyOptions;
using Import::ImportGrid;
using Rows = std::vector<std::vector<std::string>>;

// A raw grid of the rows, filled as a reader does.
ImportGrid Raw(const Rows& rows) {
    ImportGrid grid;
    Import::GridRowSink sink(grid);
    sink.Begin();
    for (const auto& row : rows)
        sink.Add(row);
    sink.End();
    return grid;
}

// An empty target grid of two line columns.
ImportGrid Target(int32_t lines = 2) {
    ImportGrid grid;
    grid.SetColumns(lines + 1);
    return grid;
}

// The target's data rows (row 1 to the spare row, included) as texts.
Rows Content(const ImportGrid& grid) {
    Rows rows;
    for (int32_t r = 1; r < grid.Rows(); ++r) {
        std::vector<std::string> row;
        for (int32_t c = 1; c < grid.Columns(); ++c)
            row.push_back(grid.Cell(r, c));
        rows.push_back(row);
    }
    return rows;
}

void CopyAll(const ImportGrid& raw, ImportGrid& target, const Import::TargetChoice& choice,
             CopyOptions options) {
    Import::CopyCellRange(raw, {1, 1, raw.Rows() - 1, raw.Columns() - 1}, target, choice, options);
}

TEST(CopyCellRangeTest, ReadersWidenTheRawGridAndLeaveNoSpareRow) {
    const ImportGrid raw = Raw({{"a"}, {"b", "c", "d"}, {}});
    EXPECT_EQ(raw.Rows(), 4);
    EXPECT_EQ(raw.Columns(), 4);
    EXPECT_EQ(raw.Cell(1, 3), "") << "earlier rows have empty cells in the new columns";
    EXPECT_EQ(raw.Cell(2, 3), "d");
    EXPECT_EQ(raw.Cell(0, 1), "") << "row 0 holds no titles";
}

TEST(CopyCellRangeTest, CellsFillTheTargetColumnsRowAfterRow) {
    const ImportGrid raw = Raw({{"1", "2", "3"}});
    ImportGrid target = Target();
    CopyAll(raw, target, {}, {});
    EXPECT_EQ(Content(target), (Rows{{"1", "2"}, {"3", ""}, {"", ""}})) << "row 3 is the spare row";

    // Columns chosen right to left give the same range as left to right.
    const ImportGrid column = Raw({{"x"}, {"y"}});
    ImportGrid leftToRight = Target(3);
    ImportGrid rightToLeft = Target(3);
    CopyAll(column, leftToRight, {2, 3}, {});
    CopyAll(column, rightToLeft, {3, 2}, {});
    EXPECT_EQ(Content(leftToRight), (Rows{{"", "x", "y"}, {"", "", ""}}));
    EXPECT_EQ(Content(rightToLeft), Content(leftToRight));
}

TEST(CopyCellRangeTest, WalkOrderAndEmptyCells) {
    const ImportGrid raw = Raw({{"a", ""}, {"c", "d"}});
    struct Case {
        CopyOptions options;
        Rows rows;
    };
    const Case cases[] = {
        {{false, false, true}, {{"a"}, {""}, {"c"}, {"d"}, {""}}},
        {{false, false, false}, {{"a"}, {"c"}, {""}, {"d"}, {""}}},
        {{false, true, true}, {{"a"}, {"c"}, {"d"}, {""}}},
    };
    for (const Case& c : cases) {
        ImportGrid target = Target(1);
        CopyAll(raw, target, {}, c.options);
        EXPECT_EQ(Content(target), c.rows);
    }
}

TEST(CopyCellRangeTest, AppendFillsTheSpareRowAndOverwriteReplaces) {
    const CopyOptions append{false, false, true};
    const CopyOptions overwrite{true, false, true};
    const ImportGrid first = Raw({{"a1", "a2"}, {"b1", "b2"}, {"c1", "c2"}});
    const ImportGrid second = Raw({{"x"}});
    ImportGrid target = Target();
    CopyAll(first, target, {}, append);
    CopyAll(second, target, {}, append);
    EXPECT_EQ(Content(target), (Rows{{"a1", "a2"}, {"b1", "b2"}, {"c1", "c2"}, {"x", ""}, {"", ""}}));

    // Overwrite of all line columns replaces every row.
    ImportGrid all = target;
    CopyAll(second, all, {}, overwrite);
    EXPECT_EQ(Content(all), (Rows{{"x", ""}, {"", ""}}));

    // Overwrite of some columns keeps the rows that hold text in the others and empties the chosen one.
    ImportGrid some = target;
    CopyAll(second, some, {2, 2}, overwrite);
    EXPECT_EQ(Content(some), (Rows{{"a1", "x"}, {"b1", ""}, {"c1", ""}, {"x", ""}, {"", ""}}));

    // Only empty cells with chkEmpty: append writes nothing, overwrite of all leaves title and spare row.
    const ImportGrid blanks = Raw({{"", ""}});
    ImportGrid appended = target;
    CopyAll(blanks, appended, {}, {false, true, true});
    EXPECT_EQ(Content(appended), Content(target));
    ImportGrid overwritten = target;
    CopyAll(blanks, overwritten, {}, {true, true, true});
    EXPECT_EQ(overwritten.Rows(), 2);
    ImportGrid overwriteSome = target;
    CopyAll(blanks, overwriteSome, {1, 1}, {true, true, true});
    EXPECT_EQ(Content(overwriteSome), (Rows{{"", "a2"}, {"", "b2"}, {"", "c2"}, {"", ""}}));
}

TEST(CopyCellRangeTest, TheTargetTakesAsManyTagsAsTheEditor) {
    Rows many(static_cast<size_t>(Import::MaxRows) + 5, {"t"});
    ImportGrid target = Target(1);
    CopyAll(Raw(many), target, {}, {});
    EXPECT_EQ(target.Rows(), Import::MaxRows + 2);
    EXPECT_EQ(target.Cell(Import::MaxRows, 1), "t");
    EXPECT_EQ(target.Cell(Import::MaxRows + 1, 1), "") << "the spare row";
}

TEST(CopyCellRangeTest, DoneHandsTheTargetRowsToTheEditorsGrid) {
    MarkingEditorRules::EditGrid grid;
    grid.SetCell(1, 1, "kept");
    ImportGrid target = Target();
    EXPECT_FALSE(Import::HandOver(target, grid)) << "nothing copied: CancelImport stays True";
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cell(1, 1), "kept");

    grid.SetRows(4);
    grid.SetCell(1, 4, "line 4");
    CopyAll(Raw({{"a", "b"}, {"c", "d"}}), target, {}, {false, false, true});
    EXPECT_TRUE(Import::HandOver(target, grid));
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cell(1, 1), "a");
    EXPECT_EQ(grid.Cell(2, 2), "d");
    EXPECT_EQ(grid.Cell(1, 4), "line 4") << "columns beyond the target's stay";
}

} // namespace
