// The pen places: the depot, the pens in use, the graphic pen list and the assignment.

#include "output/plot/PenPlaces.h"

#include "output/plot/FixtureCheck.h"
#include "shell/ProgramGlobals.h"
#include "tests/output/plot/PassFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace PenPlaces;

// Takes one PenState through the pen functions in order: the depot from its mask, the pens that
// labels use, the graphic pen, then the places. Later steps read what earlier ones left in the
// state, so the tests start from Counted or set those fields by hand. Six pens compete for four
// places, and 0 marks an empty place. The last test checks fixture codes and needs none of this
// state.
class PenPlacesTest : public PassFixture {
protected:
    PenPlacesTest() {
        for (const char* key : {"msg089", "msg090", "msg111"})
            MessageTexts.Add(key, key);
    }
    // One label whose filled markings use the pens.
    void UsePens(std::initializer_list<int32_t> pens) {
        // No output flags are set for this label, and its pens are counted all the same. The
        // reference holds only until the next AddSegment, which may move the segments.
        SegmentRecord& segment = AddSegment();
        LabelRecord label;
        label.HasMarkings = FlagTrue;
        label.TagPositions.assign(pens.size(), TagPosition{});
        for (const int32_t pen : pens) {
            MarkingRecord marking;
            marking.Filled = FlagTrue;
            marking.Format.PlotterPen = pen;
            label.Markings.push_back(marking);
        }
        segment.Labels.push_back(label);
    }
    PenState Counted(int32_t mask, std::initializer_list<int32_t> pens) {
        UsePens(pens);
        PenState state;
        GetDepotPens(state, mask, 6);
        CountUsedPens(state, {}, 6);
        return state;
    }
};

TEST_F(PenPlacesTest, TheDepotFromItsMask) {
    // Bit 0 is pen 1: 44 is 4 + 8 + 32, so pens 3, 4 and 6. Of the six pens in 63 only the first
    // four fit. A mask of 0 gives pens 1 to 4, but one with only bit 8, past the six pens, gives
    // an empty depot.
    const struct {
        int32_t mask;
        Places pens;
    } cases[] = {{0, {1, 2, 3, 4}}, {44, {3, 4, 6, 0}}, {63, {1, 2, 3, 4}}, {1 << 8, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        PenState state;
        GetDepotPens(state, c.mask, 6);
        EXPECT_EQ(state.DepotPens, c.pens) << c.mask;
    }
}

TEST_F(PenPlacesTest, OwnPensMissingFromTheDepotTakeTheFreePlaces) {
    PenState state = Counted(0, {2, 5});
    EXPECT_EQ(state.UsedPenCount, 2);
    EXPECT_FALSE(state.UsedPensInDepot);
    const Status status = AssignPenPlaces(state, {}, false);
    // Pen 2 keeps its depot place, the second; pen 5 is not in the depot and takes the first
    // place, whose pen 1 is unused.
    EXPECT_EQ(state.PlacePens, (Places{5, 2, 0, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"box msg111 @0"}));
    EXPECT_EQ(status.Text, "msg090");
    EXPECT_TRUE(status.WithArrow);
}

TEST_F(PenPlacesTest, FourPensInUseOfferOnlyThemForTheGraphics) {
    PenState state = Counted(0, {1, 3, 5, 6});
    const GraphicPenList list = ListGraphicPens(state, true, 0, 6);
    EXPECT_EQ(list.Pens, (std::vector<int32_t>{1, 3, 5, 6}));
    EXPECT_EQ(list.Default, 6);
    EXPECT_TRUE(ListGraphicPens(state, false, 0, 6).Pens.empty()) << "no graphics";
}

TEST_F(PenPlacesTest, FivePensInUseAreRefused) {
    PenState state = Counted(0, {1, 2, 3, 4, 5});
    // The box comes from the count, before list or assignment is asked. Five pens cannot share
    // four places, so both then give nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"box msg089 @0"}));
    EXPECT_TRUE(ListGraphicPens(state, true, 0, 6).Pens.empty());
    EXPECT_EQ(AssignPenPlaces(state, {}, true).Text, "");
    EXPECT_EQ(state.PlacePens, (Places{}));
}

TEST_F(PenPlacesTest, PlotterPenModeWithTheGraphicPenInOrOutOfTheDepot) {
    const struct {
        int32_t graphicPen;
        Places places;
        int32_t textPlace, graphicPlace;
        bool graphicOnly;
    } cases[] = {
        {6, {5, 6, 0, 0}, 0, 1, true}, {2, {5, 2, 0, 0}, 0, 1, true}, {5, {5, 0, 0, 0}, 0, 0, false}};
    for (const auto& c : cases) {
        PenState state;
        GetDepotPens(state, 0, 6);
        // Written by hand in place of a count, as no label is built here; PenUsed holds pen n at
        // index n - 1.
        state.UsedPenCount = 1;
        state.PenUsed.assign(6, false);
        const Mode mode{false, true, 5, c.graphicPen};
        ChooseGraphicPen(state, mode);
        AssignPenPlaces(state, mode, true);
        // Pen 5 takes the first place. Pen 6 then gets the second, pen 2 already stands there, and
        // a graphic pen equal to the text pen shares place 0 and adds none.
        EXPECT_EQ(state.PlacePens, c.places) << c.graphicPen;
        EXPECT_EQ(state.TextPlace, c.textPlace) << c.graphicPen;
        EXPECT_EQ(state.GraphicPlace, c.graphicPlace) << c.graphicPen;
        EXPECT_EQ(state.GraphicPenOnly, c.graphicOnly) << c.graphicPen;
    }
}

TEST_F(PenPlacesTest, AnExtraGraphicPenIsReplacedWhenAnotherIsChosen) {
    PenState state = Counted(0, {1});
    ChooseGraphicPen(state, {false, false, 0, 6});
    EXPECT_TRUE(state.GraphicPenOnly);
    EXPECT_FALSE(state.UsedPensInDepot);
    ChooseGraphicPen(state, {false, false, 0, 1});
    EXPECT_FALSE(state.PenUsed[5]) << "pen 6 is taken out again";
    EXPECT_FALSE(state.GraphicPenOnly);
    EXPECT_TRUE(state.UsedPensInDepot);
    AssignPenPlaces(state, {}, true);
    EXPECT_EQ(state.GraphicPlace, 0);
    EXPECT_TRUE(AssignPenPlaces(state, {true, false, 0, 0}, true).Text.empty()) << "the current pen";
    // Plotting with the current pen needs no places, so those of the assignment before are
    // emptied.
    EXPECT_EQ(state.PlacePens, (Places{}));
}

TEST(FixtureCheckTest, MismatchesByTheRulesOfTheDevice) {
    const auto plate = [](std::initializer_list<int32_t> fixtures, const char* name = "Plate") {
        BasePlateRecord record;
        record.BasePlateName = name;
        for (const int32_t fixture : fixtures) {
            SegmentRecord segment;
            segment.ElementName = "E";
            segment.FixtureID = fixture;
            record.Segments.push_back(segment);
        }
        return record;
    };
    const std::vector<int32_t> a3 = {128, 130, 132, 134};
    using Found = std::vector<int32_t>;
    // Results are segment indexes: Found{} means no mismatch, Found{0} means one, at the first
    // segment.
    EXPECT_EQ(FixtureCheck::Mismatches(plate({48, 132}), a3, 3), Found{});
    EXPECT_EQ(FixtureCheck::Mismatches(plate({130, 132}), a3, 3), Found{0});
    EXPECT_EQ(FixtureCheck::Mismatches(plate({65536, 130}), a3, 6), Found{0});
    EXPECT_EQ(FixtureCheck::Mismatches(plate({65536, 130, 132}, "TALVO NV 400 4fach"), a3, 3), Found{});
    EXPECT_EQ(FixtureCheck::Mismatches(plate({65536}, "talvo nv 400 4fach"), a3, 3), Found{0})
        << "exact case";
    EXPECT_EQ(FixtureCheck::Mismatches(plate({128, 130, 132, 134}), a3, 3), Found{});
    // 51 differs from 50, so only segment 2 is reported; 129 plays no part.
    EXPECT_EQ(FixtureCheck::Mismatches(plate({50, 50, 51, 50}), {50, 129}, 6), (Found{2}))
        << "four segments against two codes: each against the first";
}

} // namespace
