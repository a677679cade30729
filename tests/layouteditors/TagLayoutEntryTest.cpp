// Typing the selected component's coordinates: what Enter (or leaving the box) stores, the refusals,
// the bearings and where the focus goes.

#include "tests/layouteditors/TagLayoutTestSupport.h"

#include "model/DesignerUndo.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"

#include <gtest/gtest.h>

namespace {

using namespace LayoutEditors;

// Feeds typed box texts to EnterCoordinate and checks what it stores, how it rewrites the text,
// which box gets the focus and whether an undo step is made. SetUp builds a layout with markings,
// shapes, separators and radial markings. Enter picks the component, puts the texts into entered
// and lets the editor work on them in place, so a test can read the formatted text afterwards.
// Lengths are typed in millimetres and stored in hundredths, and what a box means depends on the
// kind of component.
class TagLayoutEntryTest : public TagLayoutTest {
protected:
    void SetUp() override {
        TagLayoutTest::SetUp();
        // Gives the angle refusal a known text, which the list of expected messages then looks
        // for.
        MessageTexts.Add("ms052", "bad angle");
        View(3000, 3000, 0, 0.05);
        UndoRedo::InitDesignerUndo(host);
        LabelLayout& l = editor.layout;
        l.HasMarkings = l.HasShapes = l.HasSeparators = l.HasRadialMarkings = FlagTrue;
        l.Markings = {{FlagTrue, 0, 0, 100, 100, 600, 400}};
        // Shape 0 is the marking's frame. Shape 1 has the same place but belongs to no marking, so
        // Enter uses it to edit a rectangle alone.
        l.Shapes = {{FlagFalse, 0, -1, 100, 100, 600, 400}, {FlagFalse, 0, -1, 100, 100, 600, 400}};
        l.Separators = {{FlagFalse, 0, -1, 100, 200, 1100, 200}};
        l.RadialMarkings = {{FlagFalse, 30, 150, 500, 1000}};
    }
    CoordinateEntry Enter(const std::string& type, int box, std::array<std::string, 6> texts) {
        editor.selection.type = type;
        editor.selection.index = type == "Rectangle" ? 1 : 0;
        entered = texts;
        return editor.EnterCoordinate(box, entered);
    }
    std::array<std::string, 6> entered;
};

// What a refused entry returns: the default result, with no box to go to.
const CoordinateEntry Refused{};
CoordinateEntry Next(int box) {
    return {true, box};
}

TEST_F(TagLayoutEntryTest, EnterStoresEveryBoxOfTheKindAsOneStep) {
    // A marking is typed as left, top, width and height, so 2.00 and 5.00 give 200 to 700.
    EXPECT_EQ(Enter("Marking", 0, {"2.004", "1.00", "5.00", "3.00", "", ""}), Next(1));
    EXPECT_EQ(entered[0], "2.00") << "formatted first";
    EXPECT_EQ(editor.layout.Markings[0], (LayoutComponent{FlagTrue, 0, 0, 200, 100, 700, 400}))
        << "the width kept";
    EXPECT_EQ(editor.layout.Shapes[0].Left, 200) << "its frame follows";
    EXPECT_EQ(UndoRedo::designerUndoIndex, 0);

    // A rectangle is typed as centre and size: 1000 less and plus 250.5 gives 749.5 and 1250.5,
    // stored as the even neighbours 750 and 1250.
    EXPECT_EQ(Enter("Rectangle", 3, {"10.00", "10.00", "5.01", "5.01", "", ""}), Next(0))
        << "after box 3 back to box 0";
    EXPECT_EQ(editor.layout.Shapes[1], (LayoutComponent{FlagFalse, 0, -1, 750, 750, 1250, 1250}));
    // A separator is typed as its two end points, so the four values are stored as they stand.
    EXPECT_EQ(Enter("Separator", 3, {"1.00", "2.00", "11.00", "3.00", "", ""}), Next(0));
    EXPECT_EQ(editor.layout.Separators[0].Bottom, 300);
}

// Leaving a box runs the entry too, so the values the boxes show for the selection, the centre of an
// odd width halved to the shown hundredths among them, go on without a step and move nothing.
TEST_F(TagLayoutEntryTest, TheShownValuesStoreNothing) {
    // Width 501 and height 301 put the centre at 350.5 and 250.5, which two decimals cannot show.
    // Computing the edges again from the shown centre could shift them.
    editor.layout.Shapes[1] = {FlagFalse, 0, -1, 100, 100, 601, 401};
    for (const char* type : {"Marking", "Rectangle", "Separator", "RadialMarking"}) {
        SCOPED_TRACE(type);
        editor.selection.type = type;
        editor.selection.index = editor.selection.type == "Rectangle" ? 1 : 0;
        const LabelLayout before = editor.layout;
        const CoordinateView shown = editor.SelectedCoordinates();
        for (int box = 0; box < CoordinateBoxCount; ++box)
            entered[static_cast<size_t>(box)] = shown.texts[static_cast<size_t>(box)].value_or("");
        // Radial markings use boxes 2 to 5 and the other kinds 0 to 3, so the chosen box has a
        // successor and the focus does not wrap.
        const int box = editor.selection.type == "RadialMarking" ? 3 : 1;
        EXPECT_EQ(editor.EnterCoordinate(box, entered), Next(box + 1));
        EXPECT_EQ(editor.layout, before);
    }
    EXPECT_EQ(UndoRedo::designerUndoIndex, -1) << "no step";
}

TEST_F(TagLayoutEntryTest, BearingsBecomeEditorAnglesInCrossedOrder) {
    // Bearings run clockwise from the top, editor angles counter-clockwise from the right, so a
    // bearing from 0 to 360 becomes 90 minus the bearing, wrapped into 1 to 360. The reversed
    // direction swaps the ends: 45 becomes the end angle 45, and 135 gives -45, so 315, as the
    // begin angle.
    EXPECT_EQ(Enter("RadialMarking", 5, {"", "", "5.00", "10.00", "45", "135"}), Next(2))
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
    // The text is formatted before the check, so it reads 0.50 although the width is refused.
    EXPECT_EQ(Enter("Marking", 2, {"1.00", "1.00", "0.5", "3.00", "", ""}), Refused);
    EXPECT_EQ(entered[2], "0.50");
    // A left edge at 29.00 plus the width 5.00 ends at 34.00, beyond the 30 mm label.
    EXPECT_EQ(Enter("Marking", 0, {"29.00", "1.00", "5.00", "3.00", "", ""}), Refused);
    EXPECT_EQ(Enter("RadialMarking", 4, {"", "", "5.00", "10.00", "1000", "135"}), Refused);
    // Both the ring of 0.50 mm and the span of 5 degrees are too small, yet one message covers
    // them.
    EXPECT_EQ(Enter("RadialMarking", 2, {"", "", "5.00", "5.50", "45", "50"}), Refused);
    const std::vector<std::string> expected = {"too small, at least 1.0", "outside, keep 0.30", "bad angle",
                                               "too small, at least 10\u00B0 / 1.0"};
    EXPECT_EQ(BoxTexts(), expected);
    // Texts that are no number are refused without a message, which is why the count at the end is
    // still four.
    EXPECT_EQ(Enter("Marking", 0, {"x", "1.00", "5.00", "3.00", "", ""}), Refused) << "not a number";
    EXPECT_EQ(entered[0], "x");
    EXPECT_EQ(Enter("Marking", 0, {"7", "1.00", "", "3.00", "", ""}), Refused)
        << "another box without a number";
    EXPECT_EQ(entered[0], "7.00");
    EXPECT_EQ(Enter("*", 0, {"7", "", "", "", "", ""}), (CoordinateEntry{true, std::nullopt}));
    EXPECT_EQ(entered[0], "7.00") << "with several selected the box is only formatted";
    EXPECT_EQ(editor.layout, before);
    EXPECT_EQ(UndoRedo::designerUndoIndex, -1);
    EXPECT_EQ(BoxTexts().size(), 4u);
}

} // namespace
