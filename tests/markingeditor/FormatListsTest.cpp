// The format value lists: heights that fit, line counts, line gaps, and the refreshes that keep the
// shown value in range.

#include "data/LookupLists.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

using Entries = std::vector<std::string>;
using MarkingEditorRules::Background;

class FormatListsTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        AscDescFactor = 1.6;
        WorkingMarkingFormat = TextFormat(2, 30);
        editor.markingWidth = 40000;
        editor.markingHeight = 10000;
    }
};

TEST_F(FormatListsTest, LineGapsFitAllLinesInsideTheMarking) {
    WorkingMarkingFormat.LineCount = 1;
    EXPECT_EQ(editor.LoadLineDistances(), 0);
    EXPECT_EQ(editor.cmbLineDistance.entries, Entries{"0.0"});
    EXPECT_FALSE(editor.cmbLineDistance.enabled);

    // Two lines of 3 mm in 10 mm: the first gap 18 raised to 20, the last (100 - 30 - 48) = 22.
    WorkingMarkingFormat.LineCount = 2;
    EXPECT_EQ(editor.LoadLineDistances(), 0);
    EXPECT_EQ(editor.cmbLineDistance.entries, Entries{"2.0"});
    EXPECT_EQ(editor.cmbLineDistance.background, Background::ButtonFace);

    editor.versalHeightsOption = true;
    editor.mixedValueFlags.linePitchMixed = true;
    EXPECT_EQ(editor.LoadLineDistances(), 2);
    ASSERT_EQ(editor.cmbLineDistance.entries.size(), 9U);
    EXPECT_EQ(editor.cmbLineDistance.entries.front(), "0.0");
    EXPECT_EQ(editor.cmbLineDistance.entries.back(), "4.0");
    EXPECT_TRUE(editor.cmbLineDistance.enabled);
    EXPECT_EQ(editor.cmbLineDistance.background, Background::DefaultsBackground);

    editor.numbers.decimalSeparator = ',';
    editor.versalHeightsOption = false;
    editor.LoadLineDistances();
    EXPECT_EQ(editor.cmbLineDistance.entries, Entries{"2,0"});
}

TEST_F(FormatListsTest, HeightsEndAboveTheLimitAndLinesAtTheLineLimit) {
    FontHeightList = {"20", "25", "30", "35"};
    WorkingMarkingFormat.LineCount = 1;
    editor.markingHeight = 3000; // 3000 / 100: a limit of 30
    editor.LoadFontHeights();
    EXPECT_EQ(editor.cmbFontHeight.entries, (Entries{"2.0", "2.5", "3.0"}));
    EXPECT_TRUE(editor.cmbFontHeight.enabled);

    editor.lineLimits = TagMarking::GetHeightRatios(editor.markingWidth, 1000); // below the smallest height
    editor.LoadLines();
    EXPECT_TRUE(editor.cmbLine.entries.empty());
    EXPECT_TRUE(editor.cmbLine.enabled);

    // Two lines of the smallest height fill 4 mm without a gap: a gap of 0.5 mm leaves one line.
    editor.markingHeight = 4000;
    editor.lineLimits = TagMarking::GetHeightRatios(editor.markingWidth, editor.markingHeight);
    ASSERT_EQ(editor.lineLimits.AcrossHeight, 2);
    editor.LoadLines();
    EXPECT_EQ(editor.cmbLine.entries, Entries{"1"});

    editor.markingHeight = 9500; // four lines of 2.0 mm with gaps of 0.5 mm
    editor.lineLimits = {4, 1};
    editor.LoadLines();
    editor.cmbLine.Select("4");
    editor.lineLimits = {2, 1};
    editor.RefreshLines();
    EXPECT_EQ(editor.cmbLine.Text(), "2");
    WorkingMarkingFormat.Rotation = 900; // vertical text takes the lines across the width
    editor.RefreshLines();
    EXPECT_EQ(editor.cmbLine.Text(), "1");
    EXPECT_FALSE(editor.cmbLine.enabled);
}

TEST_F(FormatListsTest, RefreshesKeepTheShownValueInsideTheNewList) {
    editor.cmbLineDistance.entries = {"0.5", "1.0"};
    editor.cmbLineDistance.Select("1.0");
    editor.markingHeight = 20000; // gaps from 2.0 to 12.2 in steps of 0.5
    editor.RefreshLineDistances();
    EXPECT_EQ(editor.cmbLineDistance.Text(), "2.0");
    editor.cmbLineDistance.entries.push_back("99.0");
    editor.cmbLineDistance.Select("99.0");
    editor.RefreshLineDistances();
    EXPECT_EQ(editor.cmbLineDistance.Text(), editor.cmbLineDistance.entries.back());
    editor.cmbLineDistance.Clear(); // no gap chosen yet: the third entry
    editor.RefreshLineDistances();
    EXPECT_EQ(editor.cmbLineDistance.Text(), "3.0");

    // The height: the smaller of the working one and the ascender limit (10000 / 320 = 31 -> 30).
    WorkingMarkingFormat.FontHeight = 80;
    editor.markingHeight = 10000;
    FontHeightList = {"10", "20", "30", "32", "40", "50"};
    editor.RefreshFontHeights();
    EXPECT_EQ(editor.cmbFontHeight.Text(), "3.0");
    EXPECT_EQ(editor.cmbFontHeight.entries.back(), "5.0"); // limit 0: 10000 / 200 = 50
}

} // namespace
