// The marking-format rules the model shares: resets, the text origin, endless growth, the
// free-marking search, the usable area, the radial layout (through the scripted plotter library)
// and the character check.

#include "model/TagMarking.h"
#include "data/DataState.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingAreas.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "tests/model/ClipboardTestSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <climits>
#include <cmath>

namespace {

using TagMarking::AddEndlessTags;

// Fixture for tests that also use the scripted plotter library. Its script is shared by all tests,
// so it is reset on both sides of each one; a leftover answer or advance would change the next
// measurement.
class TagMarkingTest : public ClipboardTest {
protected:
    void SetUp() override {
        ClipboardTest::SetUp();
        ScriptedPlot::Reset();
    }
    void TearDown() override {
        ScriptedPlot::Reset();
        ClipboardTest::TearDown();
    }
    // An endless label in slot 0 of tags tags in columns of columnHeight, numbers text fields per tag
    // (MarkingNo from 0), each marking "t<tag>n<number>".
    LabelRecord& EndlessLabel(int32_t tags, int16_t columnHeight, int32_t numbers) {
        // The tags fill the columns from the top: with a column height of 4, tag 5 is in column 1,
        // row 1, at Left 1000 + HPitch and Top 8000.
        auto& label = AddLabel(0, "Endless", tags, numbers);
        label.VCount = columnHeight;
        label.LastTagInUse = static_cast<int16_t>(tags - 1);
        for (int32_t t = 0; t < tags; ++t) {
            auto& tag = label.TagPositions[static_cast<size_t>(t)];
            tag.Left = 1000 + t / columnHeight * label.HPitch;
            tag.Right = tag.Left + 10000;
            tag.Top = 2000 + t % columnHeight * 6000;
            tag.Bottom = tag.Top + 5000;
        }
        for (int32_t c = 0; c < numbers; ++c) {
            for (int32_t t = 0; t < tags; ++t) {
                // Markings are stored number by number, each number holding one marking per tag.
                // With 8 tags, number 2 of tag 5 is at 5 + 8 x 2 = 21. The index depends on the
                // tag count, so growth has to move the markings.
                auto& marking = label.Markings[static_cast<size_t>(t + tags * c)];
                const auto& tag = label.TagPositions[static_cast<size_t>(t)];
                marking.MarkingNo = static_cast<int16_t>(c);
                marking.Left = tag.Left;
                marking.Right = tag.Right;
                marking.Top = tag.Top;
                marking.Bottom = tag.Bottom;
                Fill(marking, "t" + std::to_string(t) + "n" + std::to_string(c));
            }
        }
        CurrentMarking = 0;
        return label;
    }
};

// --- Resets and text origin ------------------------------------------------------------------------

TEST_F(TagMarkingTest, ResetsClearEveryNumberAndSetCharSetOneTheRadialKeepingItsCirclePoints) {
    MarkingFormat format = TextFormat(3, 50, 7000);
    format.Inverse = -1;
    format.PlotterPen = 3;
    TagMarking::InitMarkingFormat(format);
    MarkingFormat expected;
    // Comparing with a default format that differs in CharSet alone also covers the fields this
    // test never sets.
    expected.CharSet = 1;
    EXPECT_EQ(format, expected);

    RadialMarkingFormat radial;
    // All five lists start with a value, so the ones that come out empty were cleared by the reset
    // and the two kept ones were left alone by it.
    for (auto* values : {&radial.ValueList1, &radial.ValueList2, &radial.ValueList3, &radial.ValueList4,
                         &radial.ValueList5}) {
        values->Resize(1, 2);
        (*values)(0, 1) = 7;
    }
    radial.LineCount = 2;
    radial.FontName = "ISO_3098";
    TagMarking::InitRadialMarkingFormat(radial);
    EXPECT_TRUE(radial.ValueList1.Empty());
    EXPECT_TRUE(radial.ValueList2.Empty());
    EXPECT_TRUE(radial.ValueList5.Empty());
    EXPECT_EQ(radial.ValueList3(0, 1), 7);
    EXPECT_EQ(radial.ValueList4(0, 1), 7);
    EXPECT_EQ(radial.LineCount, 0);
    EXPECT_EQ(radial.CharSet, 1);
    EXPECT_TRUE(radial.FontName.empty());
}

// One row of the text origin table: the inputs first, then the expected results. Lengths are in
// thousandths of a millimetre, the font height in tenths of a millimetre and the rotation in
// tenths of a degree.
struct OriginCase {
    int32_t rotation, alignment, width, height, margin, fontHeight, lineCount, linePitch, charWidth;
    int16_t charDistance;
    int32_t originX, originY, textX, textY;
};

// At rotation 0 the text is 50 x 100 = 5000 high, so OriginY is (10000 - 5000) / 2 = 2500.
// Alignment 0 puts OriginX at the margin, 2 at 20000 - 500 = 19500 and 6 in the middle. TextX adds
// nothing, G or G / 2 to that: 19500 + 600 = 20100. At 900 the same happens along Y, while at 1800
// and 2700 G is subtracted: 500 - 600 = -100.
TEST_F(TagMarkingTest, TextOriginOfEveryRotationAndAlignment) {
    // 20000 x 10000, height 5 mm, margin 500, G = 30 x 20 = 600 unless a row says otherwise.
    const OriginCase cases[] = {
        {0, 0, 20000, 10000, 500, 50, 1, 5000, 30, 20, 500, 2500, 500, 2500},
        {0, 2, 20000, 10000, 500, 50, 1, 5000, 30, 20, 19500, 2500, 20100, 2500},
        {0, 6, 20000, 10000, 500, 50, 1, 5000, 30, 20, 10000, 2500, 10300, 2500},
        {900, 0, 20000, 10000, 500, 50, 1, 5000, 30, 20, 12500, 500, 12500, 500},
        {900, 2, 20000, 10000, 500, 50, 1, 5000, 30, 20, 12500, 9500, 12500, 10100},
        {900, 6, 20000, 10000, 500, 50, 1, 5000, 30, 20, 12500, 5000, 12500, 5300},
        {1800, 0, 20000, 10000, 500, 50, 1, 5000, 30, 20, 19500, 7500, 19500, 7500},
        {1800, 2, 20000, 10000, 500, 50, 1, 5000, 30, 20, 500, 7500, -100, 7500},
        {1800, 6, 20000, 10000, 500, 50, 1, 5000, 30, 20, 10000, 7500, 9700, 7500},
        {2700, 0, 20000, 10000, 500, 50, 1, 5000, 30, 20, 7500, 9500, 7500, 9500},
        {2700, 2, 20000, 10000, 500, 50, 1, 5000, 30, 20, 7500, 500, 7500, -100},
        {2700, 6, 20000, 10000, 500, 50, 1, 5000, 30, 20, 7500, 5000, 7500, 4700},
        // Two lines of 3 mm 4 mm apart: B = -1000, the block centred from 1500 to 8500.
        {0, 0, 20000, 10000, 0, 30, 2, 4000, 0, 0, 0, 5500, 0, 5500},
        // Halves go to the even neighbour, the G / 2 shift added to the rounded origin.
        {0, 6, 10001, 10000, 0, 50, 1, 5000, 0, 0, 5000, 2500, 5000, 2500},
        {0, 6, 10003, 10000, 0, 50, 1, 5000, 0, 0, 5002, 2500, 5002, 2500},
        {0, 6, 10001, 10000, 0, 50, 1, 5000, 27, 15, 5000, 2500, 5202, 2500},
    };
    // In the two-line row the block is 3000 + 4000 = 7000 high and starts at 1500; OriginY is one
    // line pitch further, at 5500. In the rounding rows 10001 / 2 = 5000.5 gives 5000 and 10003 /
    // 2 = 5001.5 gives 5002. In the last row G is 27 x 15 = 405, whose half becomes 202, so TextX
    // is 5000 + 202 = 5202; adding before rounding would give 5203.
    for (const OriginCase& c : cases) {
        // The format and the font properties are global and keep their values from row to row, so
        // each row sets every input it depends on.
        MarkingFormat& f = WorkingMarkingFormat;
        f.Rotation = c.rotation;
        f.Alignment = c.alignment;
        f.Margin = c.margin;
        f.FontHeight = c.fontHeight;
        f.LineCount = static_cast<int16_t>(c.lineCount);
        f.LinePitch = c.linePitch;
        f.CharWidth = c.charWidth;
        FontProperties.CharDistance = c.charDistance;
        TagMarking::SetTextOrigin(c.width, c.height);
        const auto where = std::to_string(c.rotation + c.alignment) + " W " + std::to_string(c.width);
        EXPECT_EQ(f.OriginX, c.originX) << where;
        EXPECT_EQ(f.OriginY, c.originY) << where;
        EXPECT_EQ(f.TextX, c.textX) << where;
        EXPECT_EQ(f.TextY, c.textY) << where;
    }
}

TEST_F(TagMarkingTest, OtherCodesWriteNothingAndAnOverflowKeepsTheFieldsBeforeIt) {
    MarkingFormat& f = WorkingMarkingFormat;
    f = TextFormat(1, 50);
    for (const auto& [rotation, alignment] : {std::pair{450, 0}, std::pair{0, 1}, std::pair{3600, 0}}) {
        f.Rotation = rotation;
        f.Alignment = alignment;
        // -7 marks a field as untouched; none of the unsupported codes may overwrite it.
        f.TextX = f.TextY = f.OriginX = f.OriginY = -7;
        TagMarking::SetTextOrigin(20000, 10000);
        EXPECT_EQ(f.TextX, -7) << rotation << " " << alignment;
        EXPECT_EQ(f.OriginX, -7);
        EXPECT_EQ(f.OriginY, -7);
        EXPECT_EQ(f.TextY, -7);
    }
    f.Rotation = 0;
    f.Alignment = 0;
    f.Margin = 500;
    // OriginX needs just the margin and is stored first. The error comes when the text height of
    // 5000 is taken from a height close to INT_MIN, so OriginY still holds its mark.
    EXPECT_THROW(TagMarking::SetTextOrigin(20000, INT_MIN + 10), AppError);
    EXPECT_EQ(f.OriginX, 500);
    EXPECT_EQ(f.OriginY, -7);
    // The height is multiplied by 100 to get thousandths of a millimetre, which no longer fits in
    // 32 bits here.
    f.FontHeight = INT_MAX / 10;
    EXPECT_THROW(TagMarking::SetTextOrigin(20000, 10000), AppError);
}

// --- Endless growth ----------------------------------------------------------------------------------

TEST_F(TagMarkingTest, EndlessGrowthRaisesToWholeColumnsUnlessExact) {
    struct Case {
        int32_t required, available;
        bool exact;
        size_t tagsAfter;
    };
    // The label starts with 8 tags in columns of 4, and the growth is required - available. When
    // not exact, it goes to the next higher multiple of 4, even from a multiple: 7 gives 8, 4
    // gives 8 and 0 gives 4. When exact, 7 tags are added as they are, leaving the last column
    // partly filled.
    const Case cases[] = {
        {10, 3, false, 16},                    // 7 becomes 8
        {10, 3, true, 15},  {0, 0, false, 12}, // a whole number of columns, 0 too, gains one more
        {8, 4, false, 16},  {1, 9, false, 8},  // -8 raised to -4: no shrinking
        {3, 3, true, 8},
    };
    for (const Case& c : cases) {
        // Growth changes the label, so each case starts from a new project. The framework has
        // already called SetUp once, which is why TearDown comes first.
        TearDown();
        SetUp();
        auto& label = EndlessLabel(8, 4, 1);
        AddEndlessTags(c.required, c.available, c.exact);
        const auto& grown = CurrentBasePlateRecord().Segments[0].Labels[0];
        EXPECT_EQ(grown.TagPositions.size(), c.tagsAfter)
            << c.required << " " << c.available << " " << c.exact;
        EXPECT_EQ(grown.Markings.size(), c.tagsAfter);
        // The label grows in place: a reference taken before the call stays valid, while its tags
        // and markings are reallocated as needed.
        EXPECT_EQ(&grown, &label);
        EXPECT_EQ(CheckProjectInvariants(), "");
    }
}

TEST_F(TagMarkingTest, EndlessGrowthMovesEveryNumberToTheNewIndexRule) {
    auto& label = EndlessLabel(8, 4, 3);
    AddEndlessTags(4, 0, true);
    ASSERT_EQ(label.Markings.size(), 36U);
    // With 12 tags instead of 8, tag 5 of number 2 moves to 5 + 12 x 2 = 29, and tag 0 of number 1
    // moves from 8 to 12.
    EXPECT_EQ(label.Markings[29].Lines[0], "t5n2"); // was index 21
    EXPECT_EQ(label.Markings[12].Lines[0], "t0n1");
    // These are the new tags 8 to 11 of number 1, from 8 + 12 = 20 on. Four places earlier is the
    // same row in the column before, from which the position is taken, moved on by one HPitch.
    for (size_t i = 20; i <= 23; ++i) {
        const auto& added = label.Markings[i];
        const auto& before = label.Markings[i - 4];
        EXPECT_EQ(added.MarkingNo, 1) << i;
        EXPECT_EQ(added.Filled, FlagFalse);
        EXPECT_EQ(added.Matching, FlagTrue);
        EXPECT_EQ(added.Selected, FlagFalse); // exact
        EXPECT_EQ(added.Picture.PictureIndex, -1);
        EXPECT_EQ(added.Format, MarkingFormat());
        EXPECT_EQ(added.Lines[0], "");
        EXPECT_EQ(added.Left, before.Left + label.HPitch);
        EXPECT_EQ(added.Top, before.Top);
        EXPECT_EQ(added.Bottom, before.Bottom);
    }
    // Tag 8 opens the new column beside tag 4, and tag 11 closes it beside tag 7.
    EXPECT_EQ(label.TagPositions[8].Left, label.TagPositions[4].Left + label.HPitch);
    EXPECT_EQ(label.TagPositions[11].Top, label.TagPositions[7].Top);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

TEST_F(TagMarkingTest, EndlessGrowthCarriesTheSelectionAndCapsTheTagsInView) {
    auto& label = EndlessLabel(8, 4, 2);
    // Two columns of 4 are in view, so the last tag in use stays at 2 x 4 - 1 = 7 however many
    // tags are added behind them.
    label.HCount = 2;
    Select(0, 0, 14, 15); // tags 6 and 7 of number 1
    CurrentMarking = 15;
    const int32_t selectedBefore = SelectedTagCount;
    AddEndlessTags(9, 8, false); // grows by one column
    ASSERT_EQ(label.TagPositions.size(), 12U);
    EXPECT_EQ(label.LastTagInUse, 7); // HCount x VCount - 1
    // Current marking and selection keep pointing at the same tags of number 1: 7 + 12 = 19 and 6
    // + 12 = 18. The selection's end moves on to the last new tag, 11 + 12 = 23, since the new
    // markings join it.
    EXPECT_EQ(CurrentMarking, 19);
    EXPECT_EQ(SelectionFirst, 18);
    EXPECT_EQ(SelectionLast, 23);
    EXPECT_EQ(SelectedTagCount, selectedBefore + 4);
    for (size_t i = 20; i <= 23; ++i)
        EXPECT_EQ(label.Markings[i].Selected, FlagTrue) << i;

    // Nothing required: a column is still added, its markings not selected.
    AddEndlessTags(0, 0, false);
    EXPECT_EQ(label.TagPositions.size(), 16U);
    EXPECT_EQ(SelectedTagCount, selectedBefore + 8);
    // With 16 tags, index 31 is the newly added tag 15 of number 1.
    EXPECT_EQ(label.Markings[31].Selected, FlagFalse);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// --- Free marking and usable area ------------------------------------------------------------------

TEST_F(TagMarkingTest, FreeMarkingFollowsAFilledOneOnly) {
    auto& label = AddLabel(0, "Tag", 5, 1);
    for (auto& marking : label.Markings)
        Fill(marking, "x");
    int32_t segment = -1, labelIndex = -1, marking = -1;
    // A search without a result still writes its outputs: they name the last marking it looked at,
    // so the caller has to go by the returned value.
    EXPECT_FALSE(TagMarking::FindFreeMarking(0, 4, segment, labelIndex, marking));
    EXPECT_EQ(marking, 4);
    EXPECT_EQ(segment, 0);

    label.Markings[0].Filled = FlagFalse;
    label.Markings[2].Filled = FlagFalse;
    EXPECT_TRUE(TagMarking::FindFreeMarking(0, 4, segment, labelIndex, marking));
    // Marking 0 is free too, but no filled marking comes before it; marking 2 follows the filled
    // marking 1.
    EXPECT_EQ(marking, 2);
}

TEST_F(TagMarkingTest, UsableAreaTakesTheMarginAndTheSmallestSelectedMarkingAlongTheLabel) {
    auto& label = AddLabel(0, "Strip", 3, 1);
    label.Markings[1].Right = label.Markings[1].Left + 8000;
    label.Markings[1].Bottom = label.Markings[1].Top + 7000;
    label.Markings[2].Right = label.Markings[2].Left + 5000; // not selected
    label.Markings[2].Bottom = label.Markings[2].Top + 4000;
    Select(0, 0, 0, 1);
    int32_t width = 0, height = 0;
    TagMarking::GetUsableArea(width, height);
    // Marking 1 is the smallest selected one and limits the width to 8000. Its height of 7000 has
    // no effect, because the strip runs across and its height is common to the whole label.
    EXPECT_EQ(width, 8000);
    EXPECT_EQ(height, 9400);

    // Orientation 2 makes the strip run downwards, so the two directions swap: marking 1 now
    // limits the height, and the width is back to the label's 9400.
    label.Orientation = 2;
    TagMarking::GetUsableArea(width, height);
    EXPECT_EQ(width, 9400);
    EXPECT_EQ(height, 7000);

    auto& segment = CurrentBasePlateRecord().Segments[0];
    segment.UserDefined = FlagTrue;
    // Both selected markings now have the same size, which leaves the margin as the only thing
    // that can change the area.
    label.Markings[1] = label.Markings[0];
    TagMarking::GetUsableArea(width, height);
    EXPECT_EQ(width, 9400); // a user element at the segment's corner keeps 300
    // Once the label is off the segment's corner, the user element gets the wider margin, and both
    // directions shrink from 9400 to 8000.
    label.Top = -1;
    TagMarking::GetUsableArea(width, height);
    EXPECT_EQ(width, 8000);
    EXPECT_EQ(height, 8000);
}

// Each marking's own room, whatever else is selected: a strip's narrowed to the marking along the
// strip alone, another label's marking its rectangle; the selected ones' rooms in the scan order.
TEST_F(TagMarkingTest, EachMarkingHasItsOwnRoomWhateverElseIsSelected) {
    auto& strip = AddLabel(0, "Strip", 3, 1);
    strip.Markings[1].Right = strip.Markings[1].Left + 8000;
    strip.Markings[1].Bottom = strip.Markings[1].Top + 7000;
    Select(0, 0, 0, 2);
    using Area = TagMarking::MarkingArea;
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments[0];
    // Marking 0 keeps the full 9400 although the narrower marking 1 is selected with it; taking
    // the smallest of the selection, as the usable area does, would give 8000.
    EXPECT_EQ(TagMarking::OwnArea(segment, strip, strip.Markings[0]), (Area{9400, 9400}));
    EXPECT_EQ(TagMarking::OwnArea(segment, strip, strip.Markings[1]), (Area{8000, 9400}));
    EXPECT_EQ(TagMarking::SelectedAreas(), (std::vector<Area>{{9400, 9400}, {8000, 9400}, {9400, 9400}}));
    strip.Orientation = 2;
    EXPECT_EQ(TagMarking::OwnArea(segment, strip, strip.Markings[1]), (Area{9400, 7000}));
    // Outside a strip no margin is taken off and both directions count, so the area is the
    // marking's own 8000 x 7000.
    strip.LabelType = "Tag";
    EXPECT_EQ(TagMarking::OwnArea(segment, strip, strip.Markings[1]), (Area{8000, 7000}));
}

// --- Radial layout ---------------------------------------------------------------------------------

class RadialLayoutTest : public TagMarkingTest {
protected:
    // The ring of radii 15000 and 25000 around (0, 0), segment b to e, one line "AB" of height 3 mm
    // whose characters advance 2400 and 2200 and whose last character is 2000 long.
    RadialMarkingRecord Marking(int32_t b, int32_t e, int32_t alignment, int32_t direction) {
        RadialMarkingRecord marking;
        marking.InnerRight = 15000;
        marking.OuterRight = 25000;
        marking.DegreesBegin = b;
        marking.DegreesEnd = e;
        marking.Lines[0] = "AB";
        marking.Filled = FlagTrue;
        auto& format = marking.Format;
        format.LineCount = 1;
        format.LinePitch = 3000;
        format.FontHeight = 30;
        format.FontWidth = 100;
        format.Alignment = alignment;
        format.Direction = direction;
        ScriptedPlot::Advance('A', 2400);
        ScriptedPlot::Advance('B', 2200);
        ScriptedPlot::Answer(2000);
        CurrentPlotterFont = "ISO_3098";
        return marking;
    }
};

TEST_F(RadialLayoutTest, ClockwiseLeftAlignedFollowsTheWorkedExample) {
    // The segment of 14 degrees offers 140 tenths and just holds the text; the one of 13 degrees
    // offers 130 and does not. The characters are laid out in both cases, and the misfit shows in
    // Matching alone.
    for (const auto& [end, fits] : {std::pair{44, FlagTrue}, std::pair{43, FlagFalse}}) {
        RadialMarkingRecord marking = Marking(30, end, 0, 0);
        TagMarking::CalculateTextLength(marking);
        const auto& f = marking.Format;
        ASSERT_EQ(f.ValueList5.Characters(), 2);
        if (end == 44) {
            // Clockwise text starts at the segment's end, at 440 tenths. Half of A's advance, 1200
            // on radius 18500, is 37 tenths, giving 403. B lies the whole of A and half of its own
            // advance further, 2400 + 1100 or 108 tenths, giving 332.
            EXPECT_EQ(f.ValueList5(0, 0), 403);
            EXPECT_EQ(f.ValueList5(0, 1), 332);
            // Angles count from the positive Y axis towards negative X: at 40.3 degrees on radius
            // 18500, X is -18500 x sin = -11966 and Y is 18500 x cos = 14109.
            EXPECT_EQ(f.ValueList3(0, 0), -11966);
            EXPECT_EQ(f.ValueList4(0, 0), 14109);
            EXPECT_EQ(f.ValueList3(0, 1), -10130);
            EXPECT_EQ(f.ValueList4(0, 1), 15480);
            EXPECT_EQ(f.ValueList1, f.ValueList3);
            EXPECT_EQ(f.ValueList2, f.ValueList4);
        }
        EXPECT_EQ(marking.Matching, fits) << end; // the extent is 139 tenths
        EXPECT_EQ(ScriptedPlot::LastFont(), "ISO_3098");
    }
}

TEST_F(RadialLayoutTest, AnticlockwiseRunsFromTheBeginOnTheOuterSideOfTheLine) {
    RadialMarkingRecord marking = Marking(30, 44, 0, 1);
    TagMarking::CalculateTextLength(marking);
    const auto& f = marking.Format;
    // The steps are the same 37 and 108 tenths as clockwise, now added to the begin: 300 + 37 =
    // 337 and 300 + 108 = 408. The characters stand the other way up, which adds 1800.
    EXPECT_EQ(f.ValueList5(0, 0), 2137);
    EXPECT_EQ(f.ValueList5(0, 1), 2208);
    EXPECT_NEAR(std::hypot(f.ValueList3(0, 0), f.ValueList4(0, 0)), 21500, 1);
}

TEST_F(RadialLayoutTest, CentredOnASegmentOverZeroStartsFromItsMiddle) {
    RadialMarkingRecord marking = Marking(300, 60, 6, 0);
    TagMarking::CalculateTextLength(marking);
    // The segment runs from 300 over zero to 60, so its middle is at 3600 tenths. The advances of
    // 4600 on radius 18500 take 142 tenths: half of that forward and half of A back gives 3600 +
    // 71 - 37 = 3634.
    EXPECT_EQ(marking.Format.ValueList5(0, 0), 34); // 3634 taken into the circle
    EXPECT_EQ(marking.Matching, FlagTrue);
}

TEST_F(RadialLayoutTest, LinesThatCannotBeLaidOutClearMatchingWithoutACrash) {
    RadialMarkingRecord noRadius = Marking(30, 44, 0, 0);
    noRadius.InnerRight = 0;
    noRadius.OuterRight = 1000; // the 3 mm block does not fit: radius -1000
    TagMarking::CalculateTextLength(noRadius);
    EXPECT_EQ(noRadius.Matching, FlagFalse);

    ScriptedPlot::Reset();
    RadialMarkingRecord unmeasured = Marking(30, 90, 0, 0);
    // Marking() has just scripted valid advances and an answer, so they are cleared again before
    // the failing answer of -2 is set.
    ScriptedPlot::Reset();
    ScriptedPlot::Answer(-2);
    TagMarking::CalculateTextLength(unmeasured);
    EXPECT_EQ(unmeasured.Matching, FlagFalse);

    ScriptedPlot::Reset();
    RadialMarkingRecord noMiddle = Marking(30, 90, 0, 0);
    // Radii of -5 and 5 have their middle at 0, where the margin of 500 cannot be turned into an
    // angle.
    noMiddle.InnerRight = -5;
    noMiddle.OuterRight = 5;
    noMiddle.Format.Margin = 500;
    TagMarking::CalculateTextLength(noMiddle);
    EXPECT_EQ(noMiddle.Matching, FlagFalse);

    // An empty line is not laid out and never clears Matching.
    RadialMarkingRecord empty = Marking(30, 31, 0, 0);
    empty.Lines[0].clear();
    TagMarking::CalculateTextLength(empty);
    EXPECT_EQ(empty.Matching, FlagTrue);
    EXPECT_EQ(empty.Format.ValueList5.Characters(), 0);
}

TEST_F(TagMarkingTest, CharacterCheckLooksAtTheCharactersOnlyAboveTheLimit) {
    FontProperties.FontFound = true;
    FontProperties.FontIndex = 0;
    TagMarking::FontLimits limits;
    limits.HeightAscDesc = 20;
    limits.WidthAscDesc = 10;
    WorkingMarkingFormat.Rotation = 0;
    // At the limit itself no character is looked at, so even the descending "g" passes; one step
    // higher it fails.
    EXPECT_TRUE(TagMarking::ValidateCharacters("g", 20, limits));
    EXPECT_FALSE(TagMarking::ValidateCharacters("ag", 21, limits));
    EXPECT_TRUE(TagMarking::ValidateCharacters("a\x01", 21, limits)); // codes below 32 have no flag
    WorkingMarkingFormat.Rotation = 900;
    // Text turned by 90 degrees is held against the width limit, and 11 exceeds 10.
    EXPECT_FALSE(TagMarking::ValidateCharacters("g", 11, limits));
    RadialMarkingMode = FlagTrue;
    // Radial marking goes by the height limit whatever the rotation: the format still says 900,
    // and 20 would exceed the width limit of 10.
    EXPECT_TRUE(TagMarking::ValidateCharacters("g", 20, limits));
    FontProperties.FontFound = false;
    // Without a known font there are no character flags to consult, so any height is accepted.
    EXPECT_TRUE(TagMarking::ValidateCharacters("g", 99, limits));
}

} // namespace
