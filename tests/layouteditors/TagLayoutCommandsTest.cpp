// The buttons on the selected components: the aligns, copy, delete, clearing the layout, and how
// far back the designer undo history reaches.

#include "tests/layouteditors/TagLayoutTestSupport.h"

#include "model/DesignerUndo.h"
#include "model/ProjectState.h"

#include <gtest/gtest.h>

namespace {

using namespace LayoutEditors;

// Runs the align, copy, delete and undo commands of the editor on small hand-made layouts and
// compares the resulting lists. Coordinates are hundredths of a millimetre, so 100 is 1 mm. A test
// fills the layout with Lay, records the selection with Select, calls an editor command, then
// reads the layout, the selection and the host's button states. The selection is held in two
// places that a test has to set to agree: the Selected flags of the components and the type and
// index in the editor. The undo history is shared state outside the fixture, so SetUp starts it
// afresh.
constexpr Flag On = FlagTrue, Off = FlagFalse;

class TagLayoutCommandsTest : public TagLayoutTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the calls below work on its editor and host.
        TagLayoutTest::SetUp();
        View(3000, 1000, 0, 0.05); // 30 x 10 mm, the usable area 0.30 mm inside
        // Comes last, so the steps a test counts begin with its own first command.
        UndoRedo::InitDesignerUndo(host);
    }
    // Replaces all four lists at once and derives their Has flags from them, so a list left out
    // ends up empty with its flag off and nothing remains from an earlier case. Drillings are not
    // touched.
    void Lay(std::vector<LayoutComponent> markings, std::vector<LayoutComponent> shapes = {},
             std::vector<LayoutComponent> separators = {}, std::vector<LayoutRadialMarking> radials = {}) {
        LabelLayout& l = editor.layout;
        l.Markings = std::move(markings);
        l.Shapes = std::move(shapes);
        l.Separators = std::move(separators);
        l.RadialMarkings = std::move(radials);
        l.HasMarkings = ToFlag(!l.Markings.empty());
        l.HasShapes = ToFlag(!l.Shapes.empty());
        l.HasSeparators = ToFlag(!l.Separators.empty());
        l.HasRadialMarkings = ToFlag(!l.RadialMarkings.empty());
    }
    // Sets the editor's record of the selection but not the Selected flags, which come with the
    // components given to Lay. The type "*" with index -1 stands for several components, and the
    // flags then tell which ones.
    void Select(const std::string& type, int32_t index) {
        editor.selection.type = type;
        editor.selection.index = index;
    }
};

// For the four edge commands a component moves as a whole by the distance from its own edge to the
// common one. In the first row 750 to 1000 moves by -250 to 500 to 750, while the unselected
// component at 100 neither moves nor sets the common edge.
TEST_F(TagLayoutCommandsTest, AlignsMoveEverySelectedComponentWithoutTurningOrTestingIt) {
    struct Case {
        const char* what;
        AlignCommand command;
        std::vector<LayoutComponent> markings, separators;
        std::vector<LayoutComponent> expectedMarkings, expectedSeparators;
    };
    // The top row compares the Top fields, not the upper ends: the separator starts at 800 and
    // rises to 200, so it moves by 100 - 800 = -700 and its other end lands on -500. In the
    // HCenter row the exact edges are (1000 - 301) / 2 = 349.5 and 650.5; both go to the even
    // neighbour, 350 and 650.
    const Case cases[] = {
        {"left on the smallest left edge, widths kept",
         AlignCommand::Left,
         {{On, 0, -1, 500, 100, 900, 300},
          {On, 0, -1, 750, 400, 1000, 500},
          {On, 0, -1, 1200, 600, 2000, 900},
          {Off, 0, -1, 100, 100, 200, 200}},
         {},
         {{On, 0, -1, 500, 100, 900, 300},
          {On, 0, -1, 500, 400, 750, 500},
          {On, 0, -1, 500, 600, 1300, 900},
          {Off, 0, -1, 100, 100, 200, 200}},
         {}},
        {"top: the separator keeps its slope and leaves the label",
         AlignCommand::Top,
         {{On, 0, -1, 1500, 100, 2000, 300}},
         {{On, 0, -1, 100, 800, 900, 200}},
         {{On, 0, -1, 1500, 100, 2000, 300}},
         {{On, 0, -1, 100, 100, 900, -500}}},
        {"right on the largest right edge",
         AlignCommand::Right,
         {{On, 0, -1, 100, 100, 400, 300}, {On, 0, -1, 500, 400, 1700, 500}},
         {},
         {{On, 0, -1, 1400, 100, 1700, 300}, {On, 0, -1, 500, 400, 1700, 500}},
         {}},
        {"bottom on the largest bottom edge",
         AlignCommand::Bottom,
         {{On, 0, -1, 100, 100, 400, 300}, {On, 0, -1, 500, 400, 700, 800}},
         {},
         {{On, 0, -1, 100, 600, 400, 800}, {On, 0, -1, 500, 400, 700, 800}},
         {}},
        {"HCenter rounds each edge: 3.01 mm high in 10.00 mm becomes 3.00",
         AlignCommand::HCenter,
         {{On, 0, -1, 100, 0, 400, 301}},
         {},
         {{On, 0, -1, 100, 350, 400, 650}},
         {}},
        {"VCenter on the label's vertical centre line",
         AlignCommand::VCenter,
         {{On, 0, -1, 100, 100, 1100, 300}},
         {},
         {{On, 0, -1, 1000, 100, 2000, 300}},
         {}},
    };
    for (const Case& c : cases) {
        Lay(c.markings, {}, c.separators);
        Select("*", -1);
        // A new history for each row, so the single Undo below can only go back to the start of
        // this row.
        UndoRedo::InitDesignerUndo(host);
        editor.Align(c.command);
        EXPECT_EQ(editor.layout.Markings, c.expectedMarkings) << c.what;
        EXPECT_EQ(editor.layout.Separators, c.expectedSeparators) << c.what;
        EXPECT_EQ(editor.selection.type, "*") << "the selection stays";
        editor.Undo();
        EXPECT_EQ(editor.layout.Markings.size(), c.markings.size()) << c.what;
        for (size_t i = 0; i < c.markings.size(); ++i) {
            EXPECT_EQ(editor.layout.Markings[i].Left, c.markings[i].Left)
                << "one Undo restores all: " << c.what;
            EXPECT_EQ(editor.layout.Markings[i].Top, c.markings[i].Top) << c.what;
        }
    }
}

// The text area names its frame by position, FrameShape 0. The frame is not selected itself, so it
// reaches 500 to 700 only by following its text area, which moves by 500 - 800 = -300.
TEST_F(TagLayoutCommandsTest, AnAlignedTextAreaTakesItsFrameAlong) {
    Lay({{On, 0, 0, 800, 100, 1000, 300}, {On, 0, -1, 500, 400, 700, 500}},
        {{Off, 0, -1, 800, 100, 1000, 300}});
    Select("*", -1);
    editor.Align(AlignCommand::Left);
    EXPECT_EQ(editor.layout.Shapes[0], (LayoutComponent{Off, 0, -1, 500, 100, 700, 300}));
}

// The usable area runs from 30 to 2970 across and from 30 to 970 down. A copy of something ending
// at 2950 cannot go right, since 3050 is past 2970, so it goes down; when the bottom is at 950 it
// cannot go down either, since 1050 is past 970, and it goes up.
TEST_F(TagLayoutCommandsTest, ACopyIsOffsetOneMillimetreWhereItFitsAndSelected) {
    struct Case {
        const char* what;
        std::string type;
        LayoutComponent original;
        LayoutComponent copy; // Selected and FrameShape aside
    };
    // A separator moves across its main direction: 100 across and 800 down counts as steep and
    // goes right, 800 across and 100 down counts as flat and goes down. The last row fills the
    // usable area exactly, so an offset in any direction would leave it.
    const Case cases[] = {
        {"down and right", "Marking", {On, 0, -1, 100, 100, 600, 400}, {On, 0, -1, 200, 200, 700, 500}},
        {"near the right edge: down",
         "Marking",
         {On, 0, -1, 2400, 100, 2950, 400},
         {On, 0, -1, 2400, 200, 2950, 500}},
        {"in the bottom right corner: up",
         "Rectangle",
         {On, 0, -1, 2400, 600, 2950, 950},
         {On, 0, -1, 2400, 500, 2950, 850}},
        {"an ellipse keeps its kind",
         "Ellipse",
         {On, -1, -1, 100, 100, 600, 400},
         {On, -1, -1, 200, 200, 700, 500}},
        {"a steep separator goes right",
         "Separator",
         {On, 0, -1, 500, 100, 600, 900},
         {On, 0, -1, 600, 100, 700, 900}},
        {"a flat separator goes down",
         "Separator",
         {On, 0, -1, 100, 500, 900, 600},
         {On, 0, -1, 100, 600, 900, 700}},
        {"fitting nowhere it stays on its original",
         "Marking",
         {On, 0, -1, 30, 30, 2970, 970},
         {On, 0, -1, 30, 30, 2970, 970}},
    };
    // The history is deliberately not restarted between rows, because the steps are counted over
    // all of them at the end.
    for (const Case& c : cases) {
        if (c.type == "Marking")
            Lay({c.original});
        else if (c.type == "Separator")
            Lay({}, {}, {c.original});
        else
            Lay({}, {c.original});
        Select(c.type, 0);
        editor.CopyComponent();
        // Rectangles and ellipses share the Shapes list and differ in the second field, 0 or -1,
        // so both types are read from there.
        const auto& list = c.type == "Marking"     ? editor.layout.Markings
                           : c.type == "Separator" ? editor.layout.Separators
                                                   : editor.layout.Shapes;
        // An ASSERT, since list[1] must not be read when the copy is missing.
        ASSERT_EQ(list.size(), 2u) << c.what;
        EXPECT_EQ(list[1], c.copy) << c.what;
        EXPECT_EQ(list[0].Selected, Off) << c.what;
        EXPECT_EQ(list[0].Left, c.original.Left) << c.what;
        EXPECT_EQ(editor.selection.index, 1) << c.what;
    }
    // The index is -1 while there is no step, so seven copies end at 6. The copy that could not be
    // moved counts as well.
    EXPECT_EQ(UndoRedo::designerUndoIndex, static_cast<int32_t>(std::size(cases) - 1)) << "a step each";
}

// The copy must not share shape 0 with its original, because aligning or deleting one of them
// would then take the other's frame along. A second shape is added, moved by the same 100, and
// named by the copy's FrameShape 1.
TEST_F(TagLayoutCommandsTest, AFramedCopyGetsAFrameOfItsOwn) {
    Lay({{On, 0, 0, 100, 100, 600, 400}}, {{Off, 0, -1, 100, 100, 600, 400}});
    Select("Marking", 0);
    editor.CopyComponent();
    ASSERT_EQ(editor.layout.Shapes.size(), 2u);
    EXPECT_EQ(editor.layout.Markings[1].FrameShape, 1);
    EXPECT_EQ(editor.layout.Shapes[1], (LayoutComponent{Off, 0, -1, 200, 200, 700, 500}))
        << "it followed the move";
    EXPECT_EQ(editor.layout.Shapes[0], (LayoutComponent{Off, 0, -1, 100, 100, 600, 400}));
}

// Both angles drop by 10 and wrap, so 5 becomes 355 and 10 becomes 360, not 0. The radii go in by
// 100 if the inner one stays large enough, else out by 100 if the outer one stays within 1470,
// else they are kept: 150 cannot shrink to 50, and 1400 cannot grow to 1500.
TEST_F(TagLayoutCommandsTest, ARadialCopyTurnsTenDegreesAndMovesAMillimetreInOrOut) {
    struct Case {
        const char* what;
        LayoutRadialMarking original;
        LayoutRadialMarking copy;
    };
    // The round area reaches 14.70 mm from the centre.
    const Case cases[] = {
        {"inwards, wrapping within 1 to 360", {On, 5, 95, 500, 1000}, {On, 355, 85, 400, 900}},
        {"10 turns to 360", {On, 10, 11, 500, 1000}, {On, 360, 1, 400, 900}},
        {"too near the centre: outwards", {On, 100, 150, 150, 1300}, {On, 90, 140, 250, 1400}},
        {"neither fits: the radii stay", {On, 100, 150, 150, 1400}, {On, 90, 140, 150, 1400}},
    };
    for (const Case& c : cases) {
        // The neighbours with inner radii 1200 and 100 enclose the original, so the copy has to be
        // sorted in between them and not just appended.
        Lay({}, {}, {}, {{Off, 30, 60, 1200, 1300}, c.original, {Off, 30, 60, 100, 120}});
        Select("RadialMarking", 1);
        editor.CopyComponent();
        const auto& radials = editor.layout.RadialMarkings;
        ASSERT_EQ(radials.size(), 4u) << c.what;
        // Ordered by inner radius, largest first.
        const auto place = static_cast<size_t>(editor.selection.index);
        EXPECT_EQ(radials[place], c.copy) << c.what;
        // An inward copy is sorted behind its original, an outward one before it, so the original
        // has the other of the places 1 and 2.
        EXPECT_EQ(radials[place == 1 ? 2 : 1].Selected, Off) << c.what;
        for (size_t i = 1; i < radials.size(); ++i)
            EXPECT_GE(radials[i - 1].InnerRadius, radials[i].InnerRadius) << c.what;
    }
}

// Frame numbers are positions in Shapes, so removing a shape shifts the ones behind it. Deleting
// text area 0 removes shape 1; shape 2 moves to 1 and its text area must now name 1, while the
// text area naming 0 is unchanged.
TEST_F(TagLayoutCommandsTest, DeleteTakesFramesAlongAndTextAreasKeepTheirOwnFrames) {
    // Text area 0 is framed by shape 1, text area 2 by shape 2, text area 1 by shape 0.
    Lay({{On, 0, 1, 100, 100, 300, 300}, {Off, 0, 0, 400, 100, 600, 300}, {Off, 0, 2, 700, 100, 900, 300}},
        {{Off, 0, -1, 400, 100, 600, 300},
         {Off, 0, -1, 100, 100, 300, 300},
         {Off, 0, -1, 700, 100, 900, 300}},
        {{On, 0, -1, 100, 500, 900, 500}});
    Select("*", -1);
    // Set beforehand, so the check after the delete proves that the boxes were hidden by it.
    host.shown.row.rectValues = true;
    editor.DeleteComponents();
    // A reference, so the checks further down also see the later deletes and the Undo.
    const LabelLayout& l = editor.layout;
    ASSERT_EQ(l.Markings.size(), 2u);
    ASSERT_EQ(l.Shapes.size(), 2u);
    // The frames are recognised by their left edges, 400 and 700, whatever number they have been
    // given.
    EXPECT_EQ(l.Shapes[l.Markings[0].FrameShape].Left, 400);
    EXPECT_EQ(l.Shapes[l.Markings[1].FrameShape].Left, 700) << "renumbered behind the removed frame";
    EXPECT_TRUE(l.Separators.empty());
    EXPECT_EQ(l.HasSeparators, Off) << "the last separator clears its flag";
    EXPECT_EQ(editor.selection.type, "");
    EXPECT_FALSE(host.shown.row.rectValues) << "the boxes are hidden";
    EXPECT_FALSE(host.buttons.deleteComponent);

    // A frame selected on its own: its text area stays, unframed.
    editor.layout.Shapes[0].Selected = On;
    // The text areas now name shapes 0 and 1. Removing shape 0 leaves the first without a frame
    // and renumbers the second to 0.
    Select("Rectangle", 0);
    editor.DeleteComponents();
    EXPECT_EQ(l.Markings.size(), 2u);
    EXPECT_EQ(l.Markings[0].FrameShape, -1);
    EXPECT_EQ(l.Markings[1].FrameShape, 0);

    editor.layout.Drillings = {{Off, 0, -1, 100, 100, 200, 200}};
    editor.DeleteLayout();
    EXPECT_TRUE(l.Markings.empty() && l.Shapes.empty() && l.RadialMarkings.empty());
    EXPECT_EQ(l.HasMarkings, Off);
    EXPECT_EQ(l.HasShapes, Off);
    EXPECT_EQ(l.Drillings.size(), 1u) << "drillings stay";
    EXPECT_TRUE(host.buttons.saveAs);
    editor.Undo();
    EXPECT_EQ(l.Markings.size(), 2u) << "one step";
}

// One step too many is made: Left is 10, 20 and so on up to 210 before the aligns. The first of
// these 21 states is dropped, so 20 Undos go from 210 down to 20 and do not reach 10.
TEST_F(TagLayoutCommandsTest, TheHistoryHoldsTwentySteps) {
    Lay({{Off, 0, -1, 100, 100, 300, 300}});
    for (int32_t step = 1; step <= 21; ++step) {
        editor.layout.Markings[0].Selected = On;
        Select("*", -1);
        editor.layout.Markings[0].Top = 100; // each align moves it back from step to 100
        // Left is written directly and not by a command, so it serves as a label for the state
        // that the align then records.
        editor.layout.Markings[0].Left = step * 10;
        editor.layout.Markings[0].Right = step * 10 + 200;
        editor.Align(AlignCommand::Top);
    }
    for (int undo = 1; undo <= 20; ++undo) {
        // Checked before each Undo, so the command has to stay enabled until the 20th has run.
        EXPECT_TRUE(host.enabled.at("cmdUndo")) << undo;
        editor.Undo();
    }
    EXPECT_FALSE(host.enabled.at("cmdUndo")) << "the 20th Undo disables Undo";
    EXPECT_EQ(editor.layout.Markings[0].Left, 20) << "the oldest step is gone: back to before the 2nd";
    EXPECT_TRUE(host.enabled.at("cmdRedo"));
}

} // namespace
