/*
 * Checks how label layouts are turned into rows of the user library and which inputs are refused.
 * Two tests call the angle conversions alone; the others start from element E with the label T\E,
 * write components through Database and read the tables back with plain SQL. Layout values are
 * multiplied by ten on the way in, while strip records are already in stored units. Message boxes
 * collected by the fixture tell a silent result from a reported failure.
 */
#include "data/DatabaseLayouts.h"

#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "tests/data/UserLibraryFixture.h"

namespace {

class LayoutsTest : public UserLibraryTest {
protected:
    void SetUp() override {
        UserLibraryTest::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a library
        // without its element and label.
        ASSERT_TRUE(Database::InsertUserElement("Plotter A3", "E", "FullSize", 0, false));
        LabelGroupParameter group;
        group.LabelName = "T\\E";
        group.LabelType = "Tag";
        ASSERT_TRUE(Database::InsertUserLabel("E", group, true));
    }

    // Takes edges, as the layout does; the tables for markings, shapes and drillings hold width
    // and height instead.
    static LayoutComponent Item(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int16_t frameType = 0) {
        LayoutComponent item;
        item.Left = left;
        item.Top = top;
        item.Right = right;
        item.Bottom = bottom;
        item.FrameType = frameType;
        return item;
    }

    // Returns the count as text, so adding four counts joins them: "0000" means four empty tables,
    // not a sum.
    static std::string Count(const char* table) {
        return Single(conUser, std::string("SELECT COUNT(*) FROM ") + table);
    }
};

TEST(StoredDegreesTest, LayoutAnglesShiftByNinetyDegrees) {
    // Storing takes off 90 degrees and wraps below zero: 89 - 90 = -1 becomes 359. Both 0 and 360
    // give 270.
    const std::pair<int32_t, int32_t> cases[] = {{0, 270},  {89, 359},  {90, 0},
                                                 {180, 90}, {270, 180}, {360, 270}};
    for (const auto& [layout, stored] : cases)
        EXPECT_EQ(Database::StoredDegrees(layout), stored) << layout;
}

// Loading turns a stored angle back; the stored 0 and 270 both lie on the seam of the two rules.
TEST(StoredDegreesTest, StoredAnglesLoadNinetyDegreesOnAndBackAgain) {
    // Loading adds 90 and wraps past 360, not at it: 270 + 90 stays 360, 271 + 90 = 361 becomes 1.
    // A layout angle of 0 is therefore stored as 270 and comes back as 360.
    const std::pair<int32_t, int32_t> cases[] = {{270, 360}, {0, 90},   {300, 30},
                                                 {271, 1},   {359, 89}, {180, 270}};
    for (const auto& [stored, layout] : cases) {
        EXPECT_EQ(Database::LayoutDegrees(stored), layout) << stored;
        EXPECT_EQ(Database::StoredDegrees(layout), stored) << stored;
    }
}

TEST_F(LayoutsTest, ComponentsAreStoredInMicrometres) {
    LabelLayout layout;
    layout.LabelName = "T\\E";
    layout.LabelWidth = 2000;
    // With no Has flag set there is nothing to write, which counts as success.
    EXPECT_TRUE(Database::InsertLabelComponents(layout));
    EXPECT_EQ(Count("Markings") + Count("RadialMarkings") + Count("Shapes") + Count("Separators"), "0000");

    // HasDrillings stays unset here, although drillings are filled in below.
    layout.HasMarkings = layout.HasRadialMarkings = layout.HasShapes = layout.HasSeparators = FlagTrue;
    layout.Markings = {Item(100, 50, 900, 450), Item(0, 0, 10, 20)};
    LayoutRadialMarking radial;
    radial.DegreesBegin = 180;
    radial.DegreesEnd = 360;
    radial.InnerRadius = 400;
    radial.OuterRadius = 900;
    layout.RadialMarkings = {radial};
    layout.Shapes = {Item(10, 20, 110, 220, -1)};
    layout.Separators = {Item(0, 300, 2000, 300)};
    layout.Drillings = {Item(5, 5, 35, 35, -1)};
    ASSERT_TRUE(Database::InsertLabelComponents(layout));
    // Numbers run from 0 in list order. The first marking has width (900 - 100) * 10 = 8000 and
    // height (450 - 50) * 10 = 4000.
    EXPECT_EQ(
        Rows(conUser, "SELECT MarkingNo, [Left], [Top], Width, Height FROM Markings ORDER BY MarkingNo"),
        (TextRows{{"0", "1000", "500", "8000", "4000"}, {"1", "0", "0", "100", "200"}}));
    // The pair of 10000 equals half the label width, 2000 * 10 / 2. The radii are scaled by ten,
    // and the angles 180 and 360 are stored as 90 and 270.
    EXPECT_EQ(Rows(conUser, "SELECT * FROM RadialMarkings"),
              (TextRows{{"T\\E", "0", "10000", "10000", "4000", "9000", "90", "270"}}));
    EXPECT_EQ(Rows(conUser, "SELECT ShapeNo, [Left], [Top], Width, Height, FrameType FROM Shapes"),
              (TextRows{{"0", "100", "200", "1000", "2000", "-1"}}));
    // Separators keep their four edges, so a level line has the same top and bottom.
    EXPECT_EQ(Rows(conUser, "SELECT [Left], [Top], [Right], [Bottom] FROM Separators"),
              (TextRows{{"0", "3000", "20000", "3000"}}));
    EXPECT_EQ(Count("Drillings"), "0");

    // Drillings have their own insert and delete, and the flag decides, not the list: without
    // HasDrillings the filled list is skipped and the call still succeeds.
    EXPECT_TRUE(Database::InsertDrillings(layout));
    EXPECT_EQ(Count("Drillings"), "0");
    layout.HasDrillings = FlagTrue;
    EXPECT_TRUE(Database::InsertDrillings(layout));
    EXPECT_EQ(Rows(conUser, "SELECT DrillingNo, [Left], [Top], Width, Height, FrameType FROM Drillings"),
              (TextRows{{"0", "50", "50", "300", "300", "-1"}}));

    // Deleting the components must leave the drilling row alone, and deleting the drillings must
    // leave the markings alone.
    EXPECT_TRUE(Database::DeleteLabelComponents("T\\E"));
    EXPECT_EQ(Count("Markings") + Count("RadialMarkings") + Count("Shapes") + Count("Separators"), "0000");
    EXPECT_EQ(Count("Drillings"), "1");
    ASSERT_TRUE(Database::InsertLabelComponents(layout));
    EXPECT_TRUE(Database::DeleteDrillings("T\\E"));
    EXPECT_EQ(Count("Drillings"), "0");
    EXPECT_EQ(Count("Markings"), "2");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LayoutsTest, StripSeparatorsCrossTheFirstTag) {
    LabelRecord label;
    label.LabelName = "T\\E";
    label.HasSeparators = FlagTrue;
    // The tag spans 5000 to 17000 across and 7000 to 15000 down, so it is 12000 wide and 8000
    // high.
    label.TagPositions = {TagPosition{FlagFalse, FlagFalse, 5000, 7000, 17000, 15000}};
    SeparatorRecord separator;
    separator.Left = 8000;
    separator.Top = 9000;
    label.Separators = {separator};
    label.Orientation = 1;
    ASSERT_TRUE(Database::InsertStripeComponents(label));
    label.Orientation = 6;
    ASSERT_TRUE(Database::InsertStripeComponents(label));
    // Positions are relative to the tag. Orientation 1 gives an upright line at 8000 - 5000 = 3000
    // over the height of 8000, orientation 6 a level one at 9000 - 7000 = 2000 over the width of
    // 12000. Each call numbers from 0 again, hence the order by rowid.
    EXPECT_EQ(
        Rows(conUser, "SELECT SeparatorNo, [Left], [Top], [Right], [Bottom] FROM Separators ORDER BY rowid"),
        (TextRows{{"0", "3000", "0", "3000", "8000"}, {"0", "0", "2000", "12000", "2000"}}));
    label.HasSeparators = FlagFalse;
    // Without separators the first tag is not needed, so an empty list of positions is accepted.
    label.TagPositions.clear();
    EXPECT_TRUE(Database::InsertStripeComponents(label));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LayoutsTest, LabelColumnsAndFailures) {
    EXPECT_TRUE(Database::UpdateUserLabelType("T\\E", "Container"));
    EXPECT_TRUE(Database::UpdateUserLabelFrameRadius("T\\E", 150));
    EXPECT_EQ(Rows(conUser, "SELECT LabelType, Radius FROM Labels"), (TextRows{{"Container", "1500"}}));
    EXPECT_TRUE(Boxes().empty());

    LabelLayout layout;
    layout.LabelName = "T\\E";
    // A set flag with an empty list is a failure, unlike an unset flag.
    layout.HasShapes = FlagTrue;
    EXPECT_FALSE(Database::InsertLabelComponents(layout));
    layout.HasShapes = FlagFalse;
    layout.HasMarkings = FlagTrue;
    // 300000000 * 10 is beyond the largest 32-bit value, 2147483647, so the conversion has to fail
    // instead of wrapping. The radius below fails in the same way.
    layout.Markings = {Item(0, 0, 300000000, 10)};
    EXPECT_FALSE(Database::InsertLabelComponents(layout));
    EXPECT_FALSE(Database::UpdateUserLabelFrameRadius("T\\E", 300000000));
    // One message for each of the three refused calls; the accepted updates above added none.
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.InsertLabelComponents"));
    EXPECT_EQ(Boxes()[2].title, ErrorTitle("Database.UpdateUserLabelFrameRadius"));
    EXPECT_EQ(Count("Markings"), "0");
}

} // namespace
