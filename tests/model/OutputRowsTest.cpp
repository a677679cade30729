// The output-row table of strip elements.

#include "model/OutputRows.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "tests/model/ModelTestSupport.h"

namespace {

// Field sizes are in micrometres, so a strip of four fields is 200000 long and 10000 wide.
constexpr int32_t FieldLength = 50000;
constexpr int32_t StripWidth = 10000;
constexpr int FieldCount = 4;

// Each test lays strips in segment 0, marks some fields as filled, builds the table and then
// checks the rows directly or through GetNextOutputRow. The table is a snapshot: after changing a
// field, a test has to build it again before reading a row.
class OutputRowsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddProjectWithPlate("Plotter A3", 2);
    }

    // Strips of four fields in segment 0: side by side (orientation 2), each field below the one
    // before, or one above the other (orientation 1), each field right of the one before. Strip j
    // starts gap micrometres after strip j - 1 ends.
    void AddStrips(int count, int16_t orientation, int32_t gap = 0) {
        auto& segment = CurrentBasePlateRecord().Segments[0];
        segment.ElementName = "Strips";
        segment.Selected = FlagTrue;
        const bool above = orientation == 1;
        for (int j = 0; j < count; ++j) {
            LabelRecord label;
            label.LabelName = "Strip";
            label.LabelType = "Strip";
            label.Orientation = orientation;
            label.HCount = above ? FieldCount : 1;
            label.VCount = above ? 1 : FieldCount;
            label.HasMarkings = FlagTrue;
            // With no gap, strip 1 starts at 10000 past the segment's edge, exactly where strip 0
            // ends. With a gap of 500 it starts at 10500.
            const int32_t across = segment.Left + j * (StripWidth + gap);
            for (int k = 0; k < FieldCount; ++k) {
                TagPosition tag;
                const int32_t along = segment.Top + k * FieldLength;
                tag.Left = above ? along : across;
                tag.Top = above ? across : along;
                tag.Right = tag.Left + (above ? FieldLength : StripWidth);
                tag.Bottom = tag.Top + (above ? StripWidth : FieldLength);
                label.TagPositions.push_back(tag);
                MarkingRecord marking;
                marking.Left = tag.Left;
                marking.Top = tag.Top;
                marking.Right = tag.Right;
                marking.Bottom = tag.Bottom;
                label.Markings.push_back(marking);
            }
            segment.Labels.push_back(label);
        }
        // Checking here keeps a badly built fixture from showing up later as a wrong output row.
        ASSERT_EQ(CheckProjectInvariants(), "");
    }

    // The reference points into nested vectors, so it must not be held across a call that adds
    // strips.
    MarkingRecord& Field(int strip, int field) {
        return CurrentBasePlateRecord()
            .Segments[0]
            .Labels[static_cast<size_t>(strip)]
            .Markings[static_cast<size_t>(field)];
    }
    // A field filled with the default is unselected, so it counts only when the second argument of
    // BuildOutputRows is true.
    void Fill(int strip, int field, bool selected = false) {
        Field(strip, field).Filled = FlagTrue;
        Field(strip, field).Selected = ToFlag(selected);
    }
    // The bounds-checked at() makes a table that is too short fail the test instead of reading
    // past its end.
    const OutputRow& Row(int strip) { return OutputRows.at(static_cast<size_t>(strip)).at(0); }
};

// Even without strips the table keeps one row of default entries, and reading it reports that
// there is nothing to produce.
TEST_F(OutputRowsTest, BasePlateWithoutStripsGivesZeroEntries) {
    Common::BuildOutputRows(true, true, true);
    EXPECT_EQ(OutputRowCounts, (std::vector<int32_t>{0, 0}));
    ASSERT_EQ(OutputRows.size(), 1U);
    EXPECT_EQ(OutputRows[0], std::vector<OutputRow>(2));
    int32_t position = 0;
    EXPECT_FALSE(Common::GetNextOutputRow(0, 0, position));
}

// The count of 2 is the number of strips that continue the first one. Strip 1 has no filled field,
// so its row stays at the defaults. Field 1 of strip 0 starts at 50000 and field 3 of strip 2 at
// 150000, so the joint read gives 50000 - 300 = 49700 from the segment's top.
TEST_F(OutputRowsTest, TouchingStripsContinueTheFirstAndAreReadTogether) {
    AddStrips(3, 2);
    Fill(0, 1);
    Fill(2, 3);
    Common::BuildOutputRows(false, true, false);
    EXPECT_EQ(OutputRowCounts, (std::vector<int32_t>{2, 0}));
    ASSERT_EQ(OutputRows.size(), 3U);
    EXPECT_EQ(Row(1), OutputRow());
    int32_t position = 0;
    EXPECT_TRUE(Common::GetNextOutputRow(0, 0, position));
    EXPECT_EQ(position, Field(0, 1).Top - 300) << "the smallest position of the three strips";
}

// Strip 1 begins 500 past the end of strip 0, and that is enough to keep the count at 0.
TEST_F(OutputRowsTest, StripsWithAGapDoNotContinueEachOther) {
    AddStrips(3, 2, 500);
    Common::BuildOutputRows(true, true, false);
    EXPECT_EQ(OutputRowCounts[0], 0);
}

// Field 2 begins at 100000 from the segment's top, so the position is 99700. Field 3 behind it is
// empty and does not extend the strip.
TEST_F(OutputRowsTest, StripIsProducedUpToItsLastFilledField) {
    AddStrips(1, 2);
    Fill(0, 2);
    Common::BuildOutputRows(true, true, false);
    EXPECT_EQ(Row(0).Used, FlagTrue);
    EXPECT_EQ(Row(0).WholeStrip, FlagFalse);
    EXPECT_EQ(Row(0).Position, Field(0, 2).Top - 300);
    EXPECT_EQ(Row(0).LastMarking, 2);
}

// The three filled fields each differ in one property: field 3 does not fit, field 2 is unselected
// and field 1 is selected. Taking only selected fields ends the strip at 1, and taking any marking
// moves the end to 2, but not to 3.
TEST_F(OutputRowsTest, OnlySelectedFittingFieldsCountUnlessAnyMarking) {
    AddStrips(1, 2);
    Fill(0, 3);
    Field(0, 3).Matching = FlagFalse;
    Fill(0, 2);
    Fill(0, 1, true);
    Common::BuildOutputRows(true, false, false);
    EXPECT_EQ(Row(0).LastMarking, 1);
    Common::BuildOutputRows(true, true, false);
    EXPECT_EQ(Row(0).LastMarking, 2) << "a field whose text does not fit is never produced";
}

// With the third argument true, a strip without text still gets a position, here that of field 3
// at 150000 - 300. GetNextOutputRow accepts such a row although Used is not set.
TEST_F(OutputRowsTest, WholeStripWithoutTextTakesItsLastField) {
    AddStrips(1, 2);
    Common::BuildOutputRows(true, true, true);
    EXPECT_EQ(Row(0).Used, FlagFalse);
    EXPECT_EQ(Row(0).WholeStrip, FlagTrue);
    EXPECT_EQ(Row(0).Position, Field(0, FieldCount - 1).Top - 300);
    int32_t position = 0;
    EXPECT_TRUE(Common::GetNextOutputRow(0, 0, position));
    EXPECT_EQ(position, Row(0).Position);
}

TEST_F(OutputRowsTest, UnselectedSegmentsAreSkippedUnlessAllSegments) {
    AddStrips(1, 2);
    Fill(0, 0);
    // AddStrips selects the segment, so the flag has to be cleared after it.
    CurrentBasePlateRecord().Segments[0].Selected = FlagFalse;
    Common::BuildOutputRows(false, true, false);
    EXPECT_EQ(Row(0), OutputRow());
    Common::BuildOutputRows(true, true, false);
    EXPECT_EQ(Row(0).Used, FlagTrue);
}

// Along X the position lies 300 beyond the right edge of the last filled field, and the furthest
// strip decides instead of the nearest. Field 2 of strip 1 ends 50000 further right than field 1
// of strip 0, so its position is the one returned.
TEST_F(OutputRowsTest, StripsOneAboveTheOtherRunAlongX) {
    AddStrips(2, 1);
    Fill(0, 1);
    Fill(1, 2);
    Common::BuildOutputRows(true, true, false);
    EXPECT_EQ(OutputRowCounts[0], 1);
    EXPECT_EQ(Row(0).Position, Field(0, 1).Right + 300);
    int32_t position = 0;
    EXPECT_TRUE(Common::GetNextOutputRow(0, 0, position));
    EXPECT_EQ(position, Field(1, 2).Right + 300) << "the largest position";
}

TEST_F(OutputRowsTest, SeparatorFollowsTheProducedPosition) {
    AddStrips(1, 2);
    auto& label = CurrentBasePlateRecord().Segments[0].Labels[0];
    label.HasSeparators = FlagTrue;
    for (int k = 0; k < FieldCount; ++k) {
        SeparatorRecord separator;
        separator.Top = label.TagPositions[static_cast<size_t>(k)].Bottom - 300;
        label.Separators.push_back(separator);
    }
    Fill(0, 1);
    Common::BuildOutputRows(true, true, false);
    EXPECT_EQ(Row(0).LastSeparator, 1) << "as many separators as fields: the field's own";

    label.Separators.resize(FieldCount * 2); // two per field: searched upward from the last field
    // Separator 0 already has this same Top, because field 0 ends where field 1 begins. The
    // expected 6 therefore also shows that the search does not start at index 0.
    label.Separators[6].Top = Field(0, 1).Top - 300;
    Common::BuildOutputRows(true, true, false);
    EXPECT_EQ(Row(0).LastSeparator, 6);
}

} // namespace
