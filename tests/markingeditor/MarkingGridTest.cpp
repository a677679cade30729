// The editing grid on its own: the columns' widths and headers, the rows that blank tags and
// repetitions add and take away with their fit flags, a tag row inserted or deleted at the current
// row, and the rows it reports changed.

#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

using MarkingEditorRules::MarkingGrid;
using Texts = std::vector<std::string>;

class MarkingGridTest : public MarkingRulesTest {
protected:
    MarkingGrid grid;
};

TEST_F(MarkingGridTest, GridColumnsShareTheWidthLeftBesideTheHeaderAndScrollBar) {
    Others.Add("colHdrPreview1", "Line 1");
    Others.Add("colHdrPreview2", "Line 2");
    grid.gridGeometry = {3000, 1000, 250, 300, 255};
    grid.SetRows(3); // 3 x 250 fits 1000: no scroll bar
    grid.currentRow = 2;
    grid.SetColumns(2, true);
    EXPECT_EQ(grid.gridColumns, 3);
    EXPECT_EQ(grid.columnWidths, (std::vector<int32_t>{0, 1350, 1350}));
    EXPECT_EQ(grid.columnHeaders[1], "Line 1");
    EXPECT_EQ(grid.currentRow, 1);
    EXPECT_EQ(grid.selectionEndColumn, 2);

    grid.SetRows(4); // 4 x 250 = 1000: the scroll bar takes its width
    grid.currentRow = 3;
    grid.SetColumns(2, false);
    EXPECT_EQ(grid.columnWidths, (std::vector<int32_t>{0, 1222, 1222})); // 2445 / 2, to the even
    EXPECT_EQ(grid.currentRow, 3);
}

TEST_F(MarkingGridTest, BlankTagsAndRepeatedBlocksCarryBothLinesAndTheFlags) {
    FillRows(grid, 2, {"A", "B"});
    grid.fgdPreview.SetCell(1, 2, "a");
    grid.fgdPreview.SetCell(2, 2, "b");
    grid.matchingFlags[2] = false;
    grid.InsertBlankTags(true, 1, 0, 2);
    EXPECT_EQ(ColumnOf(grid, 1), (Texts{"", "A", "", "B"}));
    EXPECT_EQ(ColumnOf(grid, 2), (Texts{"", "a", "", "b"}));
    EXPECT_EQ(grid.matchingFlags, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(grid.gridVisible);
    // The blank tag after each text, beside the one before it.
    grid.InsertBlankTags(false, 1, 1, 2);
    EXPECT_EQ(ColumnOf(grid, 2), (Texts{"", "a", "", "", "b", ""}));
    // Three blocks of a blank tag, a text and a blank tag; the grid then shrinks to one block.
    grid.RepeatBlock(6, 19, 2);
    EXPECT_EQ(grid.fgdPreview.Rows(), 19);
    EXPECT_EQ(grid.fgdPreview.Cell(17, 1), "B");
    EXPECT_FALSE(grid.matchingFlags[17]);
    grid.RepeatBlock(6, 7, 2);
    grid.RemoveBlankTags(false, 1, 0, 2);
    grid.RemoveBlankTags(true, 0, 0, 2);
    EXPECT_EQ(ColumnOf(grid, 1), (Texts{"A", "B"}));
    EXPECT_EQ(ColumnOf(grid, 2), (Texts{"a", "b"}));
    EXPECT_EQ(grid.matchingFlags, (std::vector<bool>{true, true, false}));
    // A line beyond the rows' lines stays where it is.
    grid.fgdPreview.SetCell(1, 3, "x");
    grid.InsertBlankTags(true, 1, 0, 2);
    EXPECT_EQ(ColumnOf(grid, 3), (Texts{"x", "", "", ""}));
}

TEST_F(MarkingGridTest, TagRowsOpenAndCloseAtTheCurrentRow) {
    FillRows(grid, 2, {"a", "b"});
    grid.matchingFlags[2] = false;
    grid.currentRow = 2;
    grid.InsertRow(2);
    EXPECT_EQ(ColumnOf(grid), (Texts{"a", "", "b"}));
    EXPECT_EQ(grid.matchingFlags, (std::vector<bool>{true, true, true, false}));
    grid.currentRow = 1;
    grid.DeleteRow(2);
    EXPECT_EQ(ColumnOf(grid), (Texts{"", "b"}));
    grid.currentRow = 0;
    grid.InsertRow(2);
    grid.DeleteRow(2);
    EXPECT_EQ(grid.fgdPreview.Rows(), 3);
    FillRows(grid, 1, {"x"});
    grid.currentRow = 1;
    grid.DeleteRow(2);
    EXPECT_EQ(grid.fgdPreview.Rows(), 1);
    EXPECT_EQ(grid.matchingFlags.size(), 1U);
}

// Each step of a grid of five rows that already reported its rows, and the rows it reports changed
// after that step alone.
TEST_F(MarkingGridTest, TheGridReportsTheRowsItChanged) {
    using Range = std::pair<int32_t, int32_t>;
    struct Case {
        const char* step;
        std::function<void(MarkingGrid&)> change;
        Range changed;
    };
    const Case cases[] = {
        {"nothing", [](MarkingGrid&) {}, {1, 0}},
        {"one cell", [](MarkingGrid& g) { g.fgdPreview.SetCell(3, 2, "x"); }, {3, 3}},
        {"two cells",
         [](MarkingGrid& g) {
             g.fgdPreview.SetCell(4, 1, "x");
             g.fgdPreview.SetCell(2, 1, "y");
         },
         {2, 4}},
        {"rows added", [](MarkingGrid& g) { g.SetRows(8); }, {6, 7}},
        {"rows taken away", [](MarkingGrid& g) { g.SetRows(3); }, {1, 0}},
        {"a cell, then its row taken away",
         [](MarkingGrid& g) {
             g.fgdPreview.SetCell(5, 1, "x");
             g.SetRows(4);
         },
         {1, 0}},
        {"a tag row inserted",
         [](MarkingGrid& g) {
             g.currentRow = 4;
             g.InsertRow(1);
         },
         {4, 6}},
        {"a tag row deleted",
         [](MarkingGrid& g) {
             g.currentRow = 2;
             g.DeleteRow(1);
         },
         {2, 4}},
        {"a blank tag before each text", [](MarkingGrid& g) { g.InsertBlankTags(true, 1, 0, 1); }, {1, 10}},
        {"cleared", [](MarkingGrid& g) { g.Clear(); }, {0, 1}},
        {"copied", [](MarkingGrid& g) { g.fgdPreview = MarkingEditorRules::EditGrid(g.fgdPreview); }, {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        FillRows(grid, 5, {"a", "b", "c", "d", "e"});
        grid.fgdPreview.TakeChangedRows();
        c.change(grid);
        const auto [first, last] = grid.fgdPreview.TakeChangedRows();
        // Every empty report is the same.
        EXPECT_EQ(first > last ? Range(1, 0) : Range(first, last), c.changed);
        const auto [again, untilAgain] = grid.fgdPreview.TakeChangedRows();
        EXPECT_GT(again, untilAgain) << "reported twice";
    }
}

} // namespace
