// Typing the selected component's coordinates: what Enter stores, the refusals, the bearings and
// where the focus goes.

#include "tests/layouteditors/TagLayoutTestSupport.h"

#include "model/DesignerUndo.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"

#include <gtest/gtest.h>

namespace {

using namespace LayoutEditors;

class TagLayoutEntryTest : public TagLayoutTest {
protected:
    void SetUp() override {
        TagLayoutTest::SetUp();
        MessageTexts.Add("ms052", "bad angle");
        View(3000, 3000, 0, 0.05);
        UndoRedo::InitDesignerUndo(host);
        LabelLayout& l = editor.layout;
        l.HasMarkings = l.HasShapes = l.HasSeparators = l.HasRadialMarkings = FlagTrue;
        l.Markings = {{FlagTrue, 0, 0, 100, 100, 600, 400}};
        l.Shapes = {{FlagFalse, 0, -1, 100, 100, 600, 400}, {FlagFalse, 0, -1, 100, 100, 600, 400}};
        l.Separators = {{FlagFalse, 0, -1, 100, 200, 1100, 200}};
        l.RadialMarkings = {{FlagFalse, 30, 150, 500, 1000}};
    }
    std::optional<int> Enter(const std::string& type, int box, std::array<std::string, 6> texts) {
        editor.selection.type = type;
        editor.selection.index = type == "Rectangle" ? 1 : 0;
        entered = texts;
        return editor.EnterCoordinate(box, entered);
    }
    std::array<std::string, 6> entered;
};

TEST_F(TagLayoutEntryTest, EnterStoresEveryBoxOfTheKindAsOneStep) {
    EXPECT_EQ(Enter("Marking", 0, {"2.004", "1.00", "5.00", "3.00", "", ""}), 1);
    EXPECT_EQ(entered[0], "2.00") << "formatted first";
    EXPECT_EQ(editor.layout.Markings[0], (LayoutComponent{FlagTrue, 0, 0, 200, 100, 700, 400}))
        << "the width kept";
    EXPECT_EQ(editor.layout.Shapes[0].Left, 200) << "its frame follows";
    EXPECT_EQ(UndoRedo::designerUndoIndex, 0);

    EXPECT_EQ(Enter("Rectangle", 3, {"10.00", "10.00", "5.01", "5.01", "", ""}), 0)
        << "after box 3 back to box 0";
    EXPECT_EQ(editor.layout.Shapes[1], (LayoutComponent{FlagFalse, 0, -1, 750, 750, 1250, 1250}));
    EXPECT_EQ(Enter("Separator", 3, {"1.00", "2.00", "11.00", "3.00", "", ""}), 0);
    EXPECT_EQ(editor.layout.Separators[0].Bottom, 300);
}

TEST_F(TagLayoutEntryTest, BearingsBecomeEditorAnglesInCrossedOrder) {
    EXPECT_EQ(Enter("RadialMarking", 5, {"", "", "5.00", "10.00", "45", "135"}), 2)
        << "after box 5 back to box 2";
    EXPECT_EQ(editor.layout.RadialMarkings[0], (LayoutRadialMarking{FlagFalse, 315, 45, 500, 1000}));
    const std::pair<double, int32_t> bearings[] = {{0, 90},    {360, 90},  {90, 360},  {180, 270},
                                                   {270, 180}, {-10, 100}, {370, 100}, {44.5, 46}};
    for (const auto& [bearing, angle] : bearings)
        EXPECT_EQ(EditorAngleOfBearing(bearing), angle) << bearing;
    EXPECT_EQ(Bearing(100), 350) << "370 comes back as 350";
}

TEST_F(TagLayoutEntryTest, RefusalsExplainAndChangeNothing) {
    const LabelLayout before = editor.layout;
    EXPECT_EQ(Enter("Marking", 2, {"1.00", "1.00", "0.5", "3.00", "", ""}), std::nullopt);
    EXPECT_EQ(entered[2], "0.50");
    EXPECT_EQ(Enter("Marking", 0, {"29.00", "1.00", "5.00", "3.00", "", ""}), std::nullopt);
    EXPECT_EQ(Enter("RadialMarking", 4, {"", "", "5.00", "10.00", "1000", "135"}), std::nullopt);
    EXPECT_EQ(Enter("RadialMarking", 2, {"", "", "5.00", "5.50", "45", "50"}), std::nullopt);
    const std::vector<std::string> expected = {"too small, at least 1.0", "outside, keep 0.30", "bad angle",
                                               "too small, at least 10\u00B0 / 1.0"};
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_EQ(Enter("Marking", 0, {"x", "1.00", "5.00", "3.00", "", ""}), std::nullopt) << "not a number";
    EXPECT_EQ(entered[0], "x");
    EXPECT_EQ(Enter("Marking", 0, {"7", "1.00", "", "3.00", "", ""}), std::nullopt)
        << "another box without a number";
    EXPECT_EQ(entered[0], "7.00");
    EXPECT_EQ(Enter("*", 0, {"7", "", "", "", "", ""}), std::nullopt);
    EXPECT_EQ(entered[0], "7.00") << "with several selected the box is only formatted";
    EXPECT_EQ(editor.layout, before);
    EXPECT_EQ(UndoRedo::designerUndoIndex, -1);
    EXPECT_EQ(BoxTexts().size(), 4u);
}

} // namespace
