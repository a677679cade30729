// Placing catalogue and user elements from small data files.

#include "model/DeviceTypes.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "tests/model/ModelTestSupport.h"

#include <algorithm>

namespace {

// Fixture for placing elements: a catalogue file and a user file filled from SQL fixtures, and one
// plotter project whose plate has five slots. Tests place through Place and then read the result
// from the current base plate with Segment, Label and LabelOrder.
class PlacementTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Held in a member so that the files last beyond SetUp, while the test body reads from
        // them.
        files = std::make_unique<TemporaryDataFiles>(std::vector{ModelFixtures / "placement_catalogue.sql"},
                                                     std::vector{ModelFixtures / "placement_user.sql"});
        AddProjectWithPlate("Plotter A3", 5);
    }

    // Checks the invariants after a refused placement as well as a successful one, and leaves it
    // to the caller to judge the result. The fixture number 17 and "Maker" are the values a test
    // finds again in the segment.
    bool Place(const std::string& element, Flag user = FlagFalse, Flag allSegments = FlagFalse) {
        const bool placed = project::AddElement(element, 17, user, "Maker", allSegments, FlagTrue);
        EXPECT_EQ(CheckProjectInvariants(), "");
        return placed;
    }

    SegmentRecord& Segment(size_t s = 0) { return CurrentBasePlateRecord().Segments[s]; }

    // Returns the first label of that name as a reference into the live list, so fetch it after
    // the placement it is meant to check. Labels that share a name have to be reached by index.
    const LabelRecord& Label(const std::string& name, size_t s = 0) {
        const auto& labels = Segment(s).Labels;
        const auto found =
            std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.LabelName == name; });
        EXPECT_NE(found, labels.end()) << name;
        return *found;
    }

    // Names in stored order, with duplicates kept.
    std::vector<std::string> LabelOrder(size_t s = 0) {
        std::vector<std::string> names;
        for (const auto& label : Segment(s).Labels)
            names.push_back(label.LabelName);
        return names;
    }

    std::unique_ptr<TemporaryDataFiles> files;
};

// The orientation of the element decides the order in which its label rows are stored. An element
// without one is ordered like orientation 2, and 4 and 6 give the same order. Each pass overwrites
// the element placed before it.
TEST_F(PlacementTest, LabelRowsFollowTheElementsOrientation) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Order 1", {"Order A", "Order C", "Order B"}}, {"Order 2", {"Order A", "Order B", "Order C"}},
        {"Order 4", {"Order B", "Order A", "Order C"}}, {"Order 6", {"Order B", "Order A", "Order C"}},
        {"Order 8", {"Order C", "Order B", "Order A"}}, {"Order Null", {"Order A", "Order B", "Order C"}}};
    for (const auto& [element, order] : cases) {
        SCOPED_TRACE(element);
        ASSERT_TRUE(Place(element));
        EXPECT_EQ(LabelOrder(), order);
    }
}

TEST_F(PlacementTest, WritesTheSegmentAndLaysTheTagsOutInTheLabelsOrientation) {
    // With no slot current, the element goes into slot 0.
    CurrentSegment = -1;
    ASSERT_TRUE(Place("Grid Tag"));
    const auto& segment = Segment();
    EXPECT_EQ(segment.ElementName, "Grid Tag");
    EXPECT_EQ(segment.FixtureID, 17);
    EXPECT_EQ(segment.ManufacturerName, "Maker");
    EXPECT_EQ(segment.Matching, FlagTrue);
    EXPECT_EQ(segment.Engraving.EngravingMaterial, "");
    const auto& label = segment.Labels.at(0);
    EXPECT_EQ(label.Left, 9000);
    EXPECT_EQ(label.Top, 18000);
    EXPECT_EQ(label.Orientation, 8);
    EXPECT_EQ(label.HPitch, 6000);
    EXPECT_EQ(label.VPitch, 9000);
    ASSERT_EQ(label.TagPositions.size(), 6U);
    // Orientation 8 starts at the bottom right and runs upwards. Left is slot 1000 + label 9000 +
    // two pitches of 6000 = 22000. The first tag is one VPitch of 9000 below the second: 29000
    // against 20000.
    EXPECT_EQ(std::pair(label.TagPositions[0].Left, label.TagPositions[0].Top), std::pair(22000, 29000));
    EXPECT_EQ(std::pair(label.TagPositions[1].Left, label.TagPositions[1].Top), std::pair(22000, 20000));
    EXPECT_EQ(label.HasMarkings, FlagTrue);
    EXPECT_EQ(label.Markings.size(), 6U);
    EXPECT_EQ(label.HasDrillings, FlagTrue);
    ASSERT_EQ(label.Drillings.size(), 6U);
    // A drilling is stored in plate coordinates: tag position plus its offset, here 22000 + 500
    // and 29000 + 700.
    EXPECT_EQ(label.Drillings[0].Left, 22500);
    EXPECT_EQ(label.Drillings[0].Top, 29700);
    EXPECT_EQ(label.Drillings[0].FrameType, -1);
    EXPECT_TRUE(neighbours->Called("AddElementNode 0"));
    // Only one slot was filled, so only one node may be announced.
    EXPECT_FALSE(neighbours->Called("AddElementNode 1"));
}

// Engraving parameters are read when the current device is an engraver. In the second half only
// the current device changes while the project stays an engraver project, and the placement then
// leaves the values set by hand alone.
TEST_F(PlacementTest, AnEngraverProjectReadsTheEngravingParameters) {
    Projects[0].DeviceType = DeviceState.CurrentDeviceType = "Engraver E2";
    ASSERT_TRUE(Place("Grid Tag"));
    EXPECT_EQ(Segment().Engraving.EngravingMaterial, "material02");
    EXPECT_EQ(Segment().Engraving.FrameImmersionDepth, 15);
    DeviceState.CurrentDeviceType = "Printer A4";
    Segment().Engraving = {"material01", "", 0, 3};
    ASSERT_TRUE(Place("Grid Tag"));
    EXPECT_EQ(Segment().Engraving.EngravingMaterial, "material01");
}

// Filling starts at the current slot and runs to the last one, here 2 to 4; slots before it keep
// their content. The tags are laid out relative to each slot's own left edge, and the current slot
// is the same afterwards as before.
TEST_F(PlacementTest, AllSegmentsFromTheCurrentOneReceiveTheElement) {
    CurrentSegment = 2;
    Segment(0).ElementName = "Keep";
    ASSERT_TRUE(Place("Grid Tag", FlagFalse, FlagTrue));
    EXPECT_EQ(Segment(0).ElementName, "Keep");
    EXPECT_EQ(Segment(1).ElementName, "");
    for (size_t s = 2; s < 5; ++s) {
        EXPECT_EQ(Segment(s).ElementName, "Grid Tag");
        // Label offset 9000 plus two column pitches of 6000.
        EXPECT_EQ(Segment(s).Labels.at(0).TagPositions.at(0).Left, Segment(s).Left + 9000 + 12000);
    }
    EXPECT_EQ(CurrentSegment, 2);
}

// HCount holds the number of columns the label could have, but only the first column gets tags.
// LastTagInUse is an index, so 3 means four tags. The first tag sits lowest, at 32000, and the
// last one at the top of the slot, at 2000.
TEST_F(PlacementTest, EndlessLabelsStartWithOneColumnNumberedUpwards) {
    ASSERT_TRUE(Place("Endless 25"));
    const auto& endless = Segment().Labels.at(0);
    EXPECT_EQ(endless.HCount, 40);
    EXPECT_EQ(endless.LastTagInUse, 3);
    EXPECT_EQ(endless.HPitch, 25000);
    ASSERT_EQ(endless.TagPositions.size(), 4U);
    EXPECT_EQ(endless.TagPositions[0].Top, 2000 + 30000);
    EXPECT_EQ(endless.TagPositions[3].Top, 2000);
    EXPECT_EQ(endless.TagPositions[3].Left, 1000);

    ASSERT_TRUE(Place("Endless 30"));
    const auto& container = Segment().Labels.at(0);
    EXPECT_EQ(container.HCount, 33);
    EXPECT_EQ(container.HasMarkings, FlagTrue);
    EXPECT_EQ(container.Markings.size(), 4U);
}

// The two labels share one row of positions: both start at the same height, and the partner's
// first tag sits 6000 to the right of the other's.
TEST_F(PlacementTest, AnAlternatingPairSharesItsGrid) {
    ASSERT_TRUE(Place("Alternate Pair"));
    const auto& start = Label("Alt Start");
    const auto& partner = Label("Alt Partner");
    ASSERT_EQ(start.TagPositions.size(), 2U);
    ASSERT_EQ(partner.TagPositions.size(), 2U);
    EXPECT_EQ(std::pair(start.TagPositions[0].Left, start.TagPositions[0].Top), std::pair(1000, 2000));
    EXPECT_EQ(std::pair(partner.TagPositions[0].Left, partner.TagPositions[0].Top), std::pair(7000, 2000));
    EXPECT_EQ(start.Markings.size(), 2U);
}

TEST_F(PlacementTest, ContainersTakeTheirComponentsFromTheCatalogue) {
    ASSERT_TRUE(Place("Container Full"));
    const auto& full = Segment().Labels.at(0);
    // Two tags with two marking components give four markings, stored component by component: both
    // tags for number 1, then both for number 2. Entry 1 is thus the second tag, 10000 to the
    // right of entry 0.
    ASSERT_EQ(full.Markings.size(), 4U);
    EXPECT_EQ(full.Markings[0].MarkingNo, 1);
    EXPECT_EQ(full.Markings[1].MarkingNo, 1);
    EXPECT_EQ(full.Markings[2].MarkingNo, 2);
    EXPECT_EQ((std::array{full.Markings[0].Left, full.Markings[0].Top, full.Markings[0].Right,
                          full.Markings[0].Bottom}),
              (std::array{10500, 20700, 14500, 22700}));
    EXPECT_EQ(full.Markings[1].Left, 20500);
    ASSERT_EQ(full.RadialMarkings.size(), 2U);
    const auto& radial = full.RadialMarkings[0];
    EXPECT_EQ(std::pair(radial.CenterX, radial.CenterY), std::pair(14500, 24500));
    // The boxes follow from the centre and two radii: 14500 - 2000 = 12500 for the inner left edge
    // and 14500 + 4000 = 18500 for the outer right edge.
    EXPECT_EQ((std::array{radial.InnerLeft, radial.InnerTop, radial.OuterRight, radial.OuterBottom}),
              (std::array{12500, 22500, 18500, 28500}));
    // Start and end points lie level with the top and bottom of the outer circle, not on the
    // circle itself. The sideways distance is the radius times a tangent: 4000 x tan 30° = 2309
    // and 4000 x tan 20° = 1456, rounded.
    EXPECT_EQ(std::pair(radial.StartX, radial.StartY), std::pair(14500 - 2309, 24500 - 4000));
    EXPECT_EQ(std::pair(radial.EndX, radial.EndY), std::pair(14500 + 1456, 24500 + 4000));
    EXPECT_EQ(full.HasShapes, FlagFalse);

    ASSERT_TRUE(Place("Container Drill"));
    EXPECT_EQ(Segment().Labels.at(0).HasMarkings, FlagTrue);
    EXPECT_EQ(Segment().Labels.at(0).HasDrillings, FlagTrue);
    ASSERT_TRUE(Place("Container Shape"));
    EXPECT_EQ(Segment().Labels.at(0).HasShapes, FlagTrue);
    // A container whose component is a shape gets no markings, and the flag agrees with the empty
    // list.
    EXPECT_EQ(Segment().Labels.at(0).HasMarkings, FlagFalse);
    EXPECT_TRUE(Segment().Labels.at(0).Markings.empty());
}

// With separators the strip gets a marking for each part, the second one starting 11300 from the
// slot's left edge at 1000. Without separators one marking remains.
TEST_F(PlacementTest, StripsGetStripMarkingsOnlyWithSeparators) {
    ASSERT_TRUE(Place("Strip Split"));
    EXPECT_EQ(Segment().Labels.at(0).HasSeparators, FlagTrue);
    ASSERT_EQ(Segment().Labels.at(0).Markings.size(), 2U);
    EXPECT_EQ(Segment().Labels.at(0).Markings[1].Left, 1000 + 11300);
    ASSERT_TRUE(Place("Strip Plain"));
    EXPECT_EQ(Segment().Labels.at(0).HPitch, 50000);
    EXPECT_EQ(Segment().Labels.at(0).VPitch, 10000);
    EXPECT_EQ(Segment().Labels.at(0).HasSeparators, FlagFalse);
    EXPECT_EQ(Segment().Labels.at(0).Markings.size(), 1U);
}

// A label that cannot be laid out does not fail the element. It stays in the list with no tags and
// no markings, raises no message, and the other labels are laid out as usual.
TEST_F(PlacementTest, LabelsThatCannotBeLaidOutKeepTheirPlaceWithoutTags) {
    ASSERT_TRUE(Place("Odd Labels"));
    for (const char* name : {"Odd Banner", "Odd Turned"}) {
        SCOPED_TRACE(name);
        const auto& label = Label(name);
        EXPECT_TRUE(label.TagPositions.empty());
        EXPECT_TRUE(label.Markings.empty());
        EXPECT_EQ(label.HasMarkings, FlagFalse);
    }
    EXPECT_EQ(Label("Odd Plain").TagPositions.size(), 1U);
    EXPECT_TRUE(BoxTexts().empty());
}

// The refusal is silent and leaves the slot empty, so the return value is the caller's only sign.
TEST_F(PlacementTest, AnElementWithoutLabelRowsIsNotPlaced) {
    EXPECT_FALSE(Place("No Such Element"));
    EXPECT_EQ(Segment().ElementName, "");
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PlacementTest, ALabelOfTooManyTagsIsAnErrorNotAWrap) {
    // Called directly and not through Place, whose invariant check would also run on the slot this
    // failure leaves behind. The label is already there at that point, but without tags.
    EXPECT_FALSE(project::AddElement("Huge", 0, FlagFalse, "", FlagFalse, FlagFalse));
    const auto& asked = dialogs->messageBox->Asked();
    ASSERT_GE(asked.size(), 1U);
    EXPECT_NE(asked[0].title.find("Project.AddLabels"), std::string::npos);
    EXPECT_TRUE(Segment().Labels.at(0).TagPositions.empty());
}

// The user file may hold several labels of one name, here two boxes stacked 5000 apart. They are
// therefore read by index, because Label would find the first one twice.
TEST_F(PlacementTest, AUserElementComesFromTheUserFile) {
    Projects[0].DeviceType = DeviceState.CurrentDeviceType = "Rizavura D3";
    ASSERT_TRUE(Place("Mine", FlagTrue));
    EXPECT_EQ(Segment().UserDefined, FlagTrue);
    EXPECT_EQ(LabelOrder(), (std::vector<std::string>{"Box\\Mine", "Box\\Mine", "Pair\\Mine"}));
    EXPECT_EQ(Segment().Labels[0].Top, 0);
    EXPECT_EQ(Segment().Labels[1].Top, 5000);
    EXPECT_EQ(Segment().Labels[0].Markings.size(), 1U);
    EXPECT_EQ(Segment().Labels[0].Markings[0].Right, 1000 + 8500);
    EXPECT_EQ(Segment().Labels[2].TagPositions.size(), 1U);
    EXPECT_EQ(Segment().Engraving.EngravingMaterial, "material03");
}

} // namespace
