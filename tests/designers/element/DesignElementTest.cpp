// The design base plate from the catalogue's designer plates and the design element from the user
// file: segments, label order, the strip indicator, the flags by label type and the error boxes.

#include "designers/element/DesignElement.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/TagDesigning.h"
#include "model/ProjectState.h"
#include "tests/designers/element/DesignerTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The helpers read the last project because the design project is added behind the open ones, and
// its first base plate because a design project has one.
class DesignElementTest : public DesignerTest {
protected:
    const SegmentRecord& Segment(size_t index) const {
        return Projects.back().BasePlates.at(0).Segments.at(index);
    }
    // Elements are built into segment 0 in these tests, so its labels are the ones to look at.
    const std::vector<LabelRecord>& Labels() const { return Segment(0).Labels; }
};

// The outer edges come first, then the visible ones, each as left, top, right, bottom; the literal
// lists in the tests follow this order.
std::vector<int32_t> Edges(const SegmentRecord& s) {
    return {s.Left, s.Top, s.Right, s.Bottom, s.VisibleLeft, s.VisibleTop, s.VisibleRight, s.VisibleBottom};
}

// The project is opened with a work area width of 442000, and that is where the segment's right
// edge must end. The visible area stops 1000 short of it, at 441000.
TEST_F(DesignElementTest, AFullSizePlateReachesTheWorkAreaWidth) {
    OpenDesignProject("FullSize", 442000);
    ASSERT_EQ(Projects.back().BasePlates.size(), 1u);
    const BasePlateRecord& plate = Projects.back().BasePlates[0];
    EXPECT_EQ(plate.BasePlateName, "Design full");
    EXPECT_EQ(plate.Zoom, DefaultZoom);
    ASSERT_EQ(plate.Segments.size(), 1u);
    EXPECT_EQ(Edges(plate.Segments[0]),
              (std::vector<int32_t>{0, 2000, 442000, 296000, 0, 3000, 441000, 293000}));
    EXPECT_EQ(CurrentBasePlate, 0);
}

// The second segment is compared in full to show it landed at index 1: it runs from 216000 to
// 426000, so it is 210000 wide, with a visible area 5000 inside each edge.
TEST_F(DesignElementTest, SegmentsTakeTheirNumberedPlaceAndBothElementDesignersBuildThePlotterPlate) {
    for (const int32_t kind : {DesignerPlotterElement, DesignerEngraverElement}) {
        DesignerKind = kind;
        OpenDesignProject("DIN A3 2fach");
        // A failure here ends the test, so the kind is printed to tell which designer built the
        // wrong plate.
        ASSERT_EQ(Segment(0).Left, 6000) << kind;
        EXPECT_EQ(Edges(Segment(1)),
                  (std::vector<int32_t>{216000, 10000, 426000, 286000, 221000, 15000, 421000, 281000}));
        EXPECT_EQ(Projects.back().BasePlates[0].BasePlateName, "Design two");
    }
}

// The lookup depends on the designer kind. Under the kind the fixture starts with, neither plate
// type has a matching row, so the plate list must compare equal to the copy; the sheet designer
// then finds "DIN A3 4fach" with the same call. A missing row is no error, hence no box.
TEST_F(DesignElementTest, APlateTypeWithoutADesignerRowKeepsTheOldPlate) {
    OpenDesignProject("DIN A3 2fach");
    const std::vector<BasePlateRecord> before = Projects.back().BasePlates;
    TagDesigning::AddDesignBasePlate("DIN A3 1fach", 0); // not marked for the designers
    TagDesigning::AddDesignBasePlate("DIN A3 4fach", 0); // only for engravers
    EXPECT_EQ(Projects.back().BasePlates, before);
    DesignerKind = DesignerSheet;
    TagDesigning::AddDesignBasePlate("DIN A3 4fach", 0);
    EXPECT_EQ(Projects.back().BasePlates[0].BasePlateName, "Engraver four")
        << "sheet designers ask no device";
    EXPECT_TRUE(BoxTexts().empty());
}

// The error comes while the segments are being filled, and nothing is rolled back: the first keeps
// its right edge of 100000 and the second still has its zero.
TEST_F(DesignElementTest, ASegmentNumberPastTheRowsIsAnErrorBoxAndKeepsTheSegmentsFilled) {
    OpenDesignProject("Broken");
    EXPECT_EQ(BoxTitles(), std::vector<std::string>{"Error in Designer.AddDesignBasePlate"});
    ASSERT_EQ(Projects.back().BasePlates[0].Segments.size(), 2u);
    EXPECT_EQ(Segment(0).Right, 100000);
    EXPECT_EQ(Segment(1).Right, 0);
}

// Both labels share a left of 5000, so the top decides: B at 3000 goes before A at 20000 although
// it was stored later. As B is a strip and comes first, the element counts as a strip.
TEST_F(DesignElementTest, LabelsGoByLeftThenTopAndTheFirstTellsAStrip) {
    OpenDesignProject("DIN A3 2fach");
    Store("E", {.Name = "A\\E", .Left = 5000, .Top = 20000});
    Store("E", {.Name = "B\\E", .Type = "Strip", .Left = 5000, .Top = 3000});
    bool isStrip = false;
    TagDesigning::AddDesignElement("E", isStrip);
    EXPECT_TRUE(isStrip);
    ASSERT_EQ(Labels().size(), 2u);
    EXPECT_EQ(Labels()[0].LabelName, "B\\E");
    EXPECT_EQ(Labels()[0].Top, 3000) << "relative to the segment";
    // Tag positions include the segment's own offset, unlike the label's left and top. With the
    // segment at 6000, 10000 and the label at 5000, 20000, the tag lies at 11000, 30000.
    ASSERT_EQ(Labels()[1].TagPositions.size(), 1u);
    EXPECT_EQ(Labels()[1].TagPositions[0].Left, 6000 + 5000);
    EXPECT_EQ(Labels()[1].TagPositions[0].Top, 10000 + 20000);
    EXPECT_EQ(Segment(0).ElementName, "E");
    EXPECT_EQ(Segment(0).ManufacturerName, "User library");
    EXPECT_TRUE(IsSet(Segment(0).UserDefined));
    EXPECT_EQ(CurrentSegment, 0);

    // An element without labels must leave the segment and the isStrip argument untouched, so the
    // true from the previous call has to survive.
    const std::vector<LabelRecord> before = Labels();
    TagDesigning::AddDesignElement("Nothing stored", isStrip);
    EXPECT_TRUE(isStrip) << "an element without labels changes nothing";
    EXPECT_EQ(Labels(), before);
}

TEST_F(DesignElementTest, TheFlagsFollowTheLabelTypeAndItsStoredComponents) {
    OpenDesignProject("DIN A3 2fach");
    struct Case {
        const char* type;
        bool markings;   // a stored marking row
        bool drillings;  // a stored drilling row
        bool separators; // a stored separator row
        Flag hasLayout;
        Flag hasDrillings;
        Flag hasSeparators;
        bool tags;
    };
    // A container gets a layout from a marking or a drilling and a strip from a separator, while a
    // drilling on a tag sets only the drilling flag. Type names are matched with their case: "tag"
    // is treated like an unsupported type and gets no tag positions or markings.
    const Case cases[] = {
        {"Tag", false, true, false, FlagFalse, FlagTrue, FlagFalse, true},
        {"Container", false, true, false, FlagTrue, FlagTrue, FlagFalse, true},
        {"Container", true, false, false, FlagTrue, FlagFalse, FlagFalse, true},
        {"Container", false, false, false, FlagFalse, FlagFalse, FlagFalse, true},
        {"Strip", false, false, false, FlagFalse, FlagFalse, FlagFalse, true},
        {"Strip", false, false, true, FlagTrue, FlagFalse, FlagTrue, true},
        {"tag", false, false, false, FlagFalse, FlagFalse, FlagFalse, false},
        {"Alternate", false, false, false, FlagFalse, FlagFalse, FlagFalse, false},
    };
    // Every case gets its own element and label name, E0 with G\E0 and so on, so components stored
    // for one case cannot be found by the next.
    int n = 0;
    for (const Case& c : cases) {
        const std::string element = "E" + std::to_string(n++);
        const std::string name = "G\\" + element;
        Store(element, {.Name = name, .Type = c.type, .Left = 1000, .Top = 1000, .HCount = 2});
        if (c.markings)
            conUser.Execute("INSERT INTO Markings (LabelName, MarkingNo, [Left], [Top], Width, Height)"
                            " VALUES (?, 1, 100, 100, 4000, 2000)",
                            {name});
        if (c.drillings)
            conUser.Execute(
                "INSERT INTO Drillings (LabelName, DrillingNo, [Left], [Top], Width, Height, FrameType)"
                " VALUES (?, 1, 500, 500, 1000, 1000, -1)",
                {name});
        if (c.separators)
            conUser.Execute(
                "INSERT INTO Separators (LabelName, SeparatorNo, [Left], [Top], [Right], [Bottom])"
                " VALUES (?, 1, 5000, 0, 5000, 5000)",
                {name});
        bool isStrip = false;
        TagDesigning::AddDesignElement(element, isStrip);
        // One label, though earlier cases built theirs into the same segment: building an element
        // replaces the labels that were there.
        ASSERT_EQ(Labels().size(), 1u) << c.type;
        const LabelRecord& label = Labels()[0];
        // The counter has already moved on, so a failure text shows one more than the element's
        // number: "Tag 1" belongs to E0.
        const std::string what = std::string(c.type) + " " + std::to_string(n);
        EXPECT_EQ(label.LabelType, c.type) << what;
        EXPECT_EQ(label.HasLayout, c.hasLayout) << what;
        EXPECT_EQ(label.HasDrillings, c.hasDrillings) << what;
        EXPECT_EQ(label.HasSeparators, c.hasSeparators) << what;
        EXPECT_EQ(label.TagPositions.size(), c.tags ? 2u : 0u) << what;
        EXPECT_EQ(IsSet(label.HasMarkings), c.tags) << what << ": stored or standard markings";
        EXPECT_EQ(label.Left, 1000) << what;
    }
    EXPECT_TRUE(BoxTexts().empty());
}

// An endless label ignores its stored column count of 1 and is repeated across the segment: ten
// whole pitches of 20000 fit into 210000. With 3 rows that makes 30 tags, and the last one in use
// has index 29.
TEST_F(DesignElementTest, AnEndlessLabelRunsAcrossTheSegmentAndAZeroPitchIsAnErrorBox) {
    OpenDesignProject("DIN A3 2fach"); // segment 0 is 210000 wide
    // Columns from the left: the runs go across at the horizontal pitch.
    Store("E", {.Name = "A\\E",
                .Type = "Endless",
                .Left = 0,
                .Top = 0,
                .HCount = 1,
                .VCount = 3,
                .HDistance = 20000,
                .VDistance = 6000,
                .Orientation = 2});
    // It starts as true so that the false below proves the call wrote it.
    bool isStrip = true;
    TagDesigning::AddDesignElement("E", isStrip);
    EXPECT_FALSE(isStrip);
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_EQ(Labels()[0].HCount, 10);
    EXPECT_EQ(Labels()[0].TagPositions.size(), 30u);
    EXPECT_EQ(Labels()[0].LastTagInUse, 29);
    EXPECT_TRUE(BoxTexts().empty());

    // The sound label lies at left 0 and the faulty one at 1000, so the sound one is built first.
    // The zero pitch then fails on the second, which stays in the list without tag positions.
    Store("F", {.Name = "A\\F", .Left = 0, .Top = 0});
    Store("F", {.Name = "B\\F",
                .Type = "EndlessContainer",
                .Left = 1000,
                .Top = 0,
                .HDistance = 0,
                .Orientation = 2});
    TagDesigning::AddDesignElement("F", isStrip);
    EXPECT_EQ(BoxTitles(), std::vector<std::string>{"Error in Designer.AddDesignElement"});
    ASSERT_EQ(Labels().size(), 2u);
    EXPECT_EQ(Labels()[0].TagPositions.size(), 1u) << "the label built before the error stays";
    EXPECT_TRUE(Labels()[1].TagPositions.empty());
}

} // namespace
