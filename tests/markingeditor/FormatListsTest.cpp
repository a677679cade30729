// The format value lists: heights that fit, line counts, line gaps, and the refreshes that keep the
// shown value in range.

#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

using Entries = std::vector<std::string>;
using MarkingEditorRules::Background;

class FormatListsTest : public MarkingRulesTest {
protected:
    void SetUp() override {
        MarkingRulesTest::SetUp();
        AscDescFactor = 1.6;
        WorkingMarkingFormat = TextFormat(2, 30);
        working.markingWidth = 40000;
        working.markingHeight = 10000;
    }

    MarkingEditorRules::WorkingFormat working;
};

TEST_F(FormatListsTest, LineGapsFitAllLinesInsideTheMarking) {
    WorkingMarkingFormat.LineCount = 1;
    EXPECT_EQ(working.LoadLineDistances(), 0);
    EXPECT_EQ(working.cmbLineDistance.entries, Entries{"0.0"});
    EXPECT_FALSE(working.cmbLineDistance.enabled);

    // Two lines of 3 mm in 10 mm: the first gap 18 raised to 20, the last (100 - 30 - 48) = 22.
    WorkingMarkingFormat.LineCount = 2;
    EXPECT_EQ(working.LoadLineDistances(), 0);
    EXPECT_EQ(working.cmbLineDistance.entries, Entries{"2.0"});
    EXPECT_EQ(working.cmbLineDistance.background, Background::ButtonFace);

    working.versalHeightsOption = true;
    working.mixedValueFlags.linePitchMixed = true;
    EXPECT_EQ(working.LoadLineDistances(), 2);
    ASSERT_EQ(working.cmbLineDistance.entries.size(), 9U);
    EXPECT_EQ(working.cmbLineDistance.entries.front(), "0.0");
    EXPECT_EQ(working.cmbLineDistance.entries.back(), "4.0");
    EXPECT_TRUE(working.cmbLineDistance.enabled);
    EXPECT_EQ(working.cmbLineDistance.background, Background::DefaultsBackground);

    working.numbers.decimalSeparator = ',';
    working.versalHeightsOption = false;
    working.LoadLineDistances();
    EXPECT_EQ(working.cmbLineDistance.entries, Entries{"2,0"});
}

TEST_F(FormatListsTest, HeightsEndAboveTheLimitAndLinesAtTheLineLimit) {
    FontHeightList = {"20", "25", "30", "35"};
    WorkingMarkingFormat.LineCount = 1;
    working.markingHeight = 3000; // 3000 / 100: a limit of 30
    working.LoadFontHeights();
    EXPECT_EQ(working.cmbFontHeight.entries, (Entries{"2.0", "2.5", "3.0"}));
    EXPECT_TRUE(working.cmbFontHeight.enabled);

    working.lineLimits = TagMarking::GetHeightRatios(working.markingWidth, 1000); // below the smallest height
    working.LoadLines();
    EXPECT_TRUE(working.cmbLine.entries.empty());
    EXPECT_TRUE(working.cmbLine.enabled);

    // Two lines of the smallest height fill 4 mm without a gap: a gap of 0.5 mm leaves one line.
    working.markingHeight = 4000;
    working.lineLimits = TagMarking::GetHeightRatios(working.markingWidth, working.markingHeight);
    ASSERT_EQ(working.lineLimits.AcrossHeight, 2);
    working.LoadLines();
    EXPECT_EQ(working.cmbLine.entries, Entries{"1"});

    working.markingHeight = 9500; // four lines of 2.0 mm with gaps of 0.5 mm
    working.lineLimits = {4, 1};
    working.LoadLines();
    working.cmbLine.Select("4");
    working.lineLimits = {2, 1};
    working.RefreshLines();
    EXPECT_EQ(working.cmbLine.Text(), "2");
    WorkingMarkingFormat.Rotation = 900; // vertical text takes the lines across the width
    working.RefreshLines();
    EXPECT_EQ(working.cmbLine.Text(), "1");
    EXPECT_FALSE(working.cmbLine.enabled);
}

TEST_F(FormatListsTest, RefreshesKeepTheShownValueInsideTheNewList) {
    working.cmbLineDistance.entries = {"0.5", "1.0"};
    working.cmbLineDistance.Select("1.0");
    working.markingHeight = 20000; // gaps from 2.0 to 12.2 in steps of 0.5
    working.RefreshLineDistances();
    EXPECT_EQ(working.cmbLineDistance.Text(), "2.0");
    working.cmbLineDistance.entries.push_back("99.0");
    working.cmbLineDistance.Select("99.0");
    working.RefreshLineDistances();
    EXPECT_EQ(working.cmbLineDistance.Text(), working.cmbLineDistance.entries.back());
    working.cmbLineDistance.Clear(); // no gap chosen yet: the third entry
    working.RefreshLineDistances();
    EXPECT_EQ(working.cmbLineDistance.Text(), "3.0");

    // The height: the smaller of the working one and the ascender limit (10000 / 320 = 31 -> 30).
    WorkingMarkingFormat.FontHeight = 80;
    working.markingHeight = 10000;
    FontHeightList = {"10", "20", "30", "32", "40", "50"};
    working.RefreshFontHeights();
    EXPECT_EQ(working.cmbFontHeight.Text(), "3.0");
    EXPECT_EQ(working.cmbFontHeight.entries.back(), "5.0"); // limit 0: 10000 / 200 = 50
}

} // namespace
