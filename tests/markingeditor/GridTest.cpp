// The editing grid: fixed texts with blank tags and repetitions, the tab switch, editing row by row
// and the texts of the edited markings.

#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

// Drives the editor's handlers directly and compares the grid's texts and fit flags afterwards.
// Row 0 and flag 0 stand before the texts, so a flag's index is its row number and the vector is
// one longer than the column. The handlers share the grid, its current row and the shown tab, so
// the steps inside a test build on each other and their order matters. With three characters to a
// line, "abcd" is the text that does not fit.
class GridTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        // One character measures 1000 micrometres; three fit.
        WorkingMarkingFormat = TextFormat(2, 10);
        editor.working.markingWidth = 3000;
        editor.working.markingHeight = 9000;
        editor.working.fontLimits = {100, 100, 100, 100};
        editor.preview = &preview;
        editor.eventsEnabled = true;
    }
    void Tick(MarkingEditorRules::CheckControl& box, bool checked) {
        // The box's new state is set before the handler runs, since the handler is given only the
        // box.
        box.checked = checked;
        editor.BlankTagClicked(box);
    }
    RecordingPreview preview;
};

TEST_F(GridTest, BlankTagsMoveTheTextsApartAndBack) {
    Rows(3, {"A", "B", "C"});
    // The flag is set by hand although "C" would fit, so it marks this text while rows are
    // inserted around it.
    editor.grid.matchingFlags[3] = false;
    Tick(editor.chkBefore1, true);
    EXPECT_EQ(Column(), (Texts{"", "A", "", "B", "", "C"}));
    // With one blank row before each text, text n moves to row 2n: C goes from row 3 to 6 and
    // takes its flag along, while row 3 is now a blank that counts as fitting.
    EXPECT_FALSE(editor.grid.matchingFlags[6]);
    EXPECT_TRUE(editor.grid.matchingFlags[3]);
    EXPECT_EQ(preview.calls.back(), "texts 2");
    Tick(editor.chkAfter1, true);
    EXPECT_EQ(Column(), (Texts{"", "A", "", "", "B", "", "", "C", ""}));
    // Blocks of three rows put text n at row 3n - 1, so C is at row 8 of 9.
    EXPECT_FALSE(editor.grid.matchingFlags[8]);
    Tick(editor.chkAfter1, false);
    EXPECT_EQ(Column(), (Texts{"", "A", "", "B", "", "C"}));
    Tick(editor.chkBefore1, false);
    EXPECT_EQ(Column(), (Texts{"A", "B", "C"}));
    EXPECT_EQ(editor.grid.matchingFlags, (std::vector<bool>{true, true, true, false}));
    // After alone, from three texts again.
    Tick(editor.chkAfter1, true);
    EXPECT_EQ(Column(), (Texts{"A", "", "B", "", "C", ""}));
}

TEST_F(GridTest, FixedTextsRepeatTheirBlockAndFeedOnlyTextRows) {
    Tick(editor.chkBefore1, true);
    ASSERT_TRUE(editor.SingleTextChanged(0, "ab"));
    EXPECT_EQ(Column(), (Texts{"", "ab"}));
    ASSERT_TRUE(editor.RepetitionsChanged("3"));
    EXPECT_EQ(Column(), (Texts{"", "ab", "", "ab", "", "ab"}));
    // Fixed text 1 goes to column 2, and only to the rows that are not blank tags.
    ASSERT_TRUE(editor.SingleTextChanged(1, "x"));
    EXPECT_EQ(Column(2), (Texts{"", "x", "", "x", "", "x"}));
    EXPECT_EQ(Column(), (Texts{"", "ab", "", "ab", "", "ab"}));
    // Too long for the tag: every text row carries the verdict.
    ASSERT_TRUE(editor.SingleTextChanged(0, "abcd"));
    EXPECT_EQ(editor.grid.matchingFlags, (std::vector<bool>{true, true, false, true, false, true, false}));
    // The accepted number is written back without its leading zero. One repetition leaves row 0, a
    // blank tag and a text row, hence three rows.
    ASSERT_TRUE(editor.RepetitionsChanged("01"));
    EXPECT_EQ(editor.txtRepetitions.text, "1");
    EXPECT_EQ(editor.grid.fgdPreview.Rows(), 3);
    EXPECT_FALSE(editor.RepetitionsChanged("0"));
    EXPECT_FALSE(editor.RepetitionsChanged("x"));
    EXPECT_FALSE(editor.RepetitionsChanged("100001"));
    // Refused input leaves the last accepted number in the box.
    EXPECT_EQ(editor.txtRepetitions.text, "1");
    // Emptied fixed texts make the blank-tag boxes unusable, which removes their rows.
    ASSERT_TRUE(editor.SingleTextChanged(1, ""));
    ASSERT_TRUE(editor.SingleTextChanged(0, ""));
    EXPECT_FALSE(editor.chkBefore1.checked);
    EXPECT_FALSE(editor.chkBefore1.enabled);
    EXPECT_EQ(editor.grid.fgdPreview.Rows(), 2);
}

// Enter goes to the first unfit row only when that row lies beyond row 1. The last part shows that
// the row being left must fit as well.
TEST_F(GridTest, EnterMovesToTheFirstUnfitRowBeyondTheFirst) {
    editor.sstMarking.shown = 2;
    Rows(4, {"abcd", "a", "abcd", "a"});
    editor.fits.CheckGridTexts(editor.Scope(), 0);
    editor.grid.currentRow = 2;
    editor.EditEnterPressed();
    EXPECT_EQ(editor.grid.currentRow, 2); // only row 1 does not fit
    editor.grid.fgdPreview.SetCell(1, 1, "a");
    editor.grid.currentRow = 1;
    // The edited text is written to the grid's current row, so that row is chosen first.
    ASSERT_TRUE(editor.EditTextChanged(0, "ab"));
    EXPECT_EQ(editor.grid.fgdPreview.Cell(1, 1), "ab");
    // Row 1 now holds two characters and fits, which makes row 3 the first unfit row. Moving there
    // also loads its text into the edit box.
    editor.grid.currentRow = 2;
    editor.EditEnterPressed();
    EXPECT_EQ(editor.grid.currentRow, 3);
    EXPECT_EQ(editor.txtEdit[0].text, "abcd");
    // While the current row does not fit, Enter stays.
    editor.EditEnterPressed();
    EXPECT_EQ(editor.grid.currentRow, 3);
}

TEST_F(GridTest, LeavingTheEditTabAsksBeforeDroppingRows) {
    editor.sstMarking.shown = 2;
    Rows(2, {"a", "b"});
    dialogs->messageBox->Then(Messages::IdCancel);
    editor.sstMarking.shown = 0;
    // The argument is the tab being left; the tab being entered is already in shown. Cancel
    // therefore has to set shown back to 2.
    editor.TabClicked(2);
    EXPECT_EQ(editor.sstMarking.shown, 2);
    EXPECT_EQ(Column(), (Texts{"a", "b"}));
    EXPECT_EQ(BoxTexts(), Texts{"msg069 *"});

    dialogs->messageBox->Then(Messages::IdOk);
    // Set in the box without its change handler, so "z" can reach the grid only through the tab
    // change.
    editor.txtSingle[0].text = "z";
    editor.sstMarking.shown = 0;
    editor.TabClicked(2);
    EXPECT_EQ(Column(), Texts{"z"});
    EXPECT_EQ(editor.focusRequest, "txtSingle0");

    // One text row: no question; the edit tab starts empty.
    editor.sstMarking.shown = 2;
    editor.TabClicked(0);
    EXPECT_EQ(Column(), Texts{""});
    editor.sstMarking.shown = 0;
    editor.TabClicked(2);
    // The box texts add up over the whole test: one cancelled and one confirmed question, no
    // third.
    EXPECT_EQ(BoxTexts().size(), 2U);
}

TEST_F(GridTest, CheckAllTextsChecksByTab) {
    Rows(3, {"abcd", "a", "abcd"});
    editor.sstMarking.shown = 2;
    editor.CheckAllTexts();
    EXPECT_EQ(editor.firstUnfitRow, 1);
    EXPECT_EQ(editor.grid.matchingFlags, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(editor.txtEdit[0].text, "abcd");
    // Tab 0 without a series: the first text row decides for all.
    editor.sstMarking.shown = 0;
    // Row 3 still holds "abcd", yet its flag becomes true below, because only row 1 is measured.
    editor.grid.fgdPreview.SetCell(1, 1, "a");
    editor.CheckAllTexts();
    EXPECT_EQ(editor.grid.matchingFlags, (std::vector<bool>{true, true, true, true}));
    // With a series, from the first text row on.
    editor.series.rowCount = 3;
    editor.series.seriesLine = 1;
    // Starts as true so that the false below must come from the check.
    editor.fits.seriesAllFit = true;
    editor.grid.fgdPreview.SetCell(1, 1, "abcd");
    editor.grid.fgdPreview.SetCell(2, 1, "abcd");
    editor.CheckAllTexts();
    EXPECT_EQ(editor.firstUnfitRow, 1);
    EXPECT_FALSE(editor.fits.seriesAllFit);
}

TEST_F(GridTest, EditModeLoadsTheSelectedMarkingsTexts) {
    auto& label = AddLabel(0, "Tag", 3, 1);
    for (int32_t i = 0; i < 3; ++i)
        Fill(label.Markings[static_cast<size_t>(i)], std::string(1, static_cast<char>('a' + i)), 2);
    // "b" is short enough to fit, so the false flag in row 2 shows that loading takes over the
    // marking's stored verdict.
    label.Markings[1].Matching = FlagFalse;
    Select(0, 0, 0, 2);
    editor.editOption = true;
    editor.sstMarking.shown = 2;
    editor.LoadSelectedTexts();
    EXPECT_EQ(Column(), (Texts{"a", "b", "c"}));
    EXPECT_EQ(editor.grid.matchingFlags, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(editor.firstUnfitRow, 2);
    EXPECT_EQ(editor.grid.currentRow, 2);
    EXPECT_EQ(editor.txtEdit[0].text, "b");

    // Fewer selected markings than counted: the rest empty with flags False, no positioning.
    editor = MarkingEditorRules::MarkingEditor();
    editor.editOption = true;
    // Row 7 lies outside the five rows, so any positioning would change it.
    editor.grid.currentRow = 7;
    // Three markings are selected but five are counted; the count decides the number of rows.
    SelectedTagCount = 5;
    editor.LoadSelectedTexts();
    EXPECT_EQ(Column(), (Texts{"a", "b", "c", "", ""}));
    EXPECT_EQ(editor.grid.matchingFlags, (std::vector<bool>{false, true, false, true, false, false}));
    EXPECT_EQ(editor.grid.currentRow, 7);
}

} // namespace
