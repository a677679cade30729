// The mouse on the canvas as the window hands it over: drawing each kind, selecting, dragging and
// the messages of components that do not fit.

#include "tests/layouteditors/TagLayoutTestSupport.h"

#include "model/DesignerUndo.h"
#include "model/ProjectState.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace {

using namespace LayoutEditors;

// The same numbers mean different things by position: the first argument of MouseDown is the
// button, the second the keys held.
constexpr int32_t Left = 1, Right = 2;
constexpr int32_t Shift = 1, Ctrl = 2;

// Plays the mouse straight into the editor without a window. Each test starts on an area of 6000 x
// 2000 layout units at 0.05 pixels per unit, so one pixel is 20 units or 0.2 mm, and with an empty
// undo history, where designerUndoIndex is -1 and the first recorded step makes it 0.
class TagLayoutMouseTest : public TagLayoutTest {
protected:
    void SetUp() override {
        TagLayoutTest::SetUp();
        View(6000, 2000, 0, 0.05); // 270..570 x 300..400 on the canvas
        UndoRedo::InitDesignerUndo(host);
    }
    // Passes through the midpoint because the first move after a press on a component only arms
    // the drag. The coordinates are canvas pixels, so callers convert layout values with X and Y
    // first.
    void Drag(float x1, float y1, float x2, float y2) {
        editor.MouseDown(Left, 0, x1, y1);
        editor.MouseMove(Left, 0, (x1 + x2) / 2, (y1 + y2) / 2);
        editor.MouseMove(Left, 0, x2, y2);
        editor.MouseUp();
    }
    // Turns a layout value into a canvas pixel, for example X(1000) = 270 + 1000 * 0.05 = 320. It
    // reads the current frame and zoom, so call it after the view has been changed, not before.
    float X(int32_t v) const { return static_cast<float>(editor.layout.FrameLeft + v * editor.view.zoom); }
    float Y(int32_t v) const { return static_cast<float>(editor.layout.FrameTop + v * editor.view.zoom); }
};

TEST_F(TagLayoutMouseTest, EachKindIsDrawnAddedAndSelectedWithOneUndoStep) {
    struct Case {
        ComponentChoice choice;
        std::string type;
        size_t markings, shapes, separators;
    };
    const Case cases[] = {
        {ComponentChoice::Marking, "Marking", 1, 0, 0},
        {ComponentChoice::FramedMarking, "Marking", 1, 1, 0},
        {ComponentChoice::Rectangle, "Rectangle", 0, 1, 0},
        {ComponentChoice::Ellipse, "Ellipse", 0, 1, 0},
        {ComponentChoice::Separator, "Separator", 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A component left from the previous case would lie under the press and would spoil the
        // counts, so the lists and their flags are emptied together.
        editor.layout.Markings.clear();
        editor.layout.Shapes.clear();
        editor.layout.Separators.clear();
        editor.layout.HasMarkings = editor.layout.HasShapes = editor.layout.HasSeparators = FlagFalse;
        // Puts the index back to -1 on each pass, so the expected 0 means exactly one step, also
        // for the framed marking, which adds a marking and a shape at once.
        UndoRedo::InitDesignerUndo(host);
        editor.choice = c.choice;
        Drag(X(1000), Y(500), X(3000), Y(1500));
        EXPECT_EQ(editor.layout.Markings.size(), c.markings) << c.type;
        EXPECT_EQ(editor.layout.Shapes.size(), c.shapes) << c.type;
        EXPECT_EQ(editor.layout.Separators.size(), c.separators) << c.type;
        EXPECT_EQ(editor.selection.type, c.type);
        EXPECT_EQ(editor.selection.index, 0);
        EXPECT_EQ(UndoRedo::designerUndoIndex, 0) << "one step " << c.type;
        EXPECT_EQ(host.cursor, MouseState::Idle);
    }
    // Left over from the last case of the loop. The numbers are the layout values given to X and
    // Y, so the way to pixels and back loses nothing here.
    EXPECT_EQ(editor.layout.Separators[0], (LayoutComponent{FlagTrue, 0, -1, 1000, 500, 3000, 1500}));
    editor.layout.Separators.clear();
    editor.layout.HasSeparators = FlagFalse;
    editor.choice = ComponentChoice::FramedMarking;
    // Drawn from the lower right to the upper left. The separator had to go first, since this
    // press lies on its end point.
    Drag(X(3000), Y(1500), X(1000), Y(500));
    ASSERT_EQ(editor.layout.Markings.size(), 1u);
    // The third member is the index of the framing shape, 0 here; an unframed component has -1.
    EXPECT_EQ(editor.layout.Markings[0], (LayoutComponent{FlagTrue, 0, 0, 1000, 500, 3000, 1500}))
        << "the box spans both points whichever way it was drawn";
    EXPECT_EQ(editor.layout.Shapes[0].Selected, FlagFalse) << "the frame is not selected";
}

TEST_F(TagLayoutMouseTest, PressesThatStartNothing) {
    // A click without a move.
    editor.MouseDown(Left, 0, X(1000), Y(500));
    EXPECT_EQ(host.cursor, MouseState::Drawing);
    // Taken after the press, so that only what the release draws is counted.
    const int draws = host.draws;
    editor.MouseUp();
    EXPECT_EQ(host.draws, draws) << "nothing redrawn";
    EXPECT_EQ(host.cursor, MouseState::Idle);
    EXPECT_TRUE(editor.layout.Markings.empty());
    // The margin strip.
    editor.MouseDown(Left, 0, X(10), Y(500));
    // 10 units from the left edge is inside the 30 unit margin, so the press does not begin a
    // drawing.
    EXPECT_EQ(editor.mouse, MouseState::Idle);
    // Left of the control column's line: nothing at all; a right press there opens the menu.
    const int before = host.draws;
    editor.MouseDown(Left, 0, 200, Y(500));
    EXPECT_EQ(host.draws, before);
    EXPECT_TRUE(editor.OpensPopup(Right));
}

TEST_F(TagLayoutMouseTest, CtrlAddsToTheSelectionShiftSelectsAloneAndNeitherDrags) {
    LabelLayout& l = editor.layout;
    l.HasMarkings = FlagTrue;
    l.Markings = {{FlagFalse, 0, -1, 1000, 500, 2000, 1500}, {FlagFalse, 0, -1, 3000, 500, 4000, 1500}};
    editor.MouseDown(Left, 0, X(1500), Y(1000));
    editor.MouseUp();
    editor.MouseDown(Left, Ctrl, X(3500), Y(1000));
    EXPECT_EQ(editor.selection.type, "*");
    // Two moves, as a real drag would need. The second would shift the marking by 40 / 0.05 = 800
    // units to 3800..4800, still inside the area, so only the ban on dragging several can keep it
    // in place.
    editor.MouseMove(Left, 0, X(3500) + 20, Y(1000));
    editor.MouseMove(Left, 0, X(3500) + 40, Y(1000));
    editor.MouseUp();
    EXPECT_EQ(l.Markings[1].Left, 3000) << "no drag of a selection of several";

    editor.MouseDown(Left, Shift, X(1500), Y(1000));
    EXPECT_EQ(editor.selection.type, "Marking");
    EXPECT_EQ(l.Markings[1].Selected, FlagFalse) << "Shift starts a new selection";
    editor.MouseMove(Left, 0, X(1500) + 20, Y(1000));
    // Would carry the marking to 1800..2800, which also fits, so the unchanged Left comes from the
    // Shift press and not from the edge check.
    editor.MouseMove(Left, 0, X(1500) + 40, Y(1000));
    editor.MouseUp();
    EXPECT_EQ(l.Markings[0].Left, 1000) << "no drag after Shift";
    EXPECT_TRUE(l.Markings.size() == 2 && l.Shapes.empty()) << "and no drawing";
}

TEST_F(TagLayoutMouseTest, TheFirstMoveArmsTheDragAndTheLockStopsIt) {
    LabelLayout& l = editor.layout;
    l.HasMarkings = FlagTrue;
    l.Markings = {{FlagFalse, 0, -1, 1000, 500, 2000, 1500}};
    editor.MouseDown(Left, 0, X(1500), Y(1000));
    editor.MouseMove(Left, 0, X(1500) + 10, Y(1000));
    EXPECT_EQ(l.Markings[0].Left, 1000) << "arming only";
    editor.MouseMove(Left, 0, X(1500) + 20, Y(1000));
    // The distance counts from the press: 20 pixels / 0.05 = 400 units. Measured from the arming
    // move it would be only 200.
    EXPECT_EQ(l.Markings[0].Left, 1400) << "the second move makes up the first one's distance";
    editor.MouseUp();
    EXPECT_EQ(UndoRedo::designerUndoIndex, -1) << "dragging records no step";

    editor.dragLocked = true;
    // 1900 is the middle of the marking after its move to 1400..2400, so the press hits it again.
    editor.MouseDown(Left, 0, X(1900), Y(1000));
    editor.MouseMove(Left, 0, X(1900) + 10, Y(1000));
    editor.MouseMove(Left, 0, X(1900) + 20, Y(1000));
    EXPECT_EQ(l.Markings[0].Left, 1400);
    EXPECT_EQ(editor.selection.type, "Marking") << "selecting still works";
}

TEST_F(TagLayoutMouseTest, RadialMarkingsRunCounterClockwiseFromTheMouseToThePress) {
    View(3000, 3000, -1, 0.05);
    editor.choice = ComponentChoice::RadialMarking;
    const float cx = editor.layout.CenterX, cy = editor.layout.CenterY;
    // Distances from the centre become radii: 50 pixels / 0.05 = 1000 units. Angles count
    // counter-clockwise from three o'clock, which makes twelve o'clock 90 degrees.
    editor.MouseDown(Left, 0, cx, cy - 50); // twelve o'clock, 10 mm out
    editor.MouseMove(Left, 0, cx + 30, cy - 40);
    editor.MouseMove(Left, 0, cx + 60, cy); // three o'clock, 12 mm out
    editor.MouseUp();
    ASSERT_EQ(editor.layout.RadialMarkings.size(), 1u);
    // The end of the mouse path gives the begin angle, 0, and the press gives the end angle, 90.
    // The press was nearer to the centre, so its distance is the inner radius.
    EXPECT_EQ(editor.layout.RadialMarkings[0], (LayoutRadialMarking{FlagTrue, 0, 90, 1000, 1200}))
        << "the quarter from three to twelve o'clock";

    editor.MouseDown(Left, 0, cx, cy - 50);
    editor.MouseMove(Left, 0, cx - 30, cy - 40);
    editor.MouseMove(Left, 0, cx - 60, cy); // nine o'clock
    editor.MouseUp();
    ASSERT_EQ(editor.layout.RadialMarkings.size(), 2u);
    EXPECT_EQ(editor.layout.RadialMarkings[1], (LayoutRadialMarking{FlagTrue, 180, 90, 1000, 1200}))
        << "three quarters through six and three o'clock, placed behind the equal inner radius";
    EXPECT_EQ(editor.selection.index, 1);

    // Just outside the outer radius of 1200 of the markings already there, so the press starts a
    // new one. The distance is about 66.01 pixels, which rounds to 1320 units.
    editor.MouseDown(Left, 0, cx + 1, cy - 66);
    editor.MouseMove(Left, 0, cx + 40, cy - 40);
    editor.MouseMove(Left, 0, cx + 72, cy);
    editor.MouseUp();
    ASSERT_EQ(editor.layout.RadialMarkings.size(), 3u);
    // The list runs from the largest inner radius to the smallest, so an insertion can shift the
    // indices of the markings behind it.
    EXPECT_EQ(editor.layout.RadialMarkings[0].InnerRadius, 1320) << "a larger inner radius goes in front";
}

TEST_F(TagLayoutMouseTest, ComponentsThatDoNotFitAreRefusedWithTheirSizes) {
    editor.choice = ComponentChoice::Marking;
    // Ends at 7000 on an area 6000 wide, so the margin is violated. The next drag is only 50 units
    // high, that is 0.5 mm, and fails on the minimum size instead.
    Drag(X(1000), Y(500), X(7000), Y(1500));
    Drag(X(1000), Y(500), X(3000), Y(550));
    editor.view.margin = 100;
    // Places the view again with the wider margin before X and Y are used. The same drag as the
    // first is then refused with 1.00 in the message instead of 0.30.
    editor.view.Place(editor.layout);
    Drag(X(1000), Y(500), X(7000), Y(1500));
    View(3000, 3000, -1, 0.05);
    editor.choice = ComponentChoice::RadialMarking;
    const float cx = editor.layout.CenterX, cy = editor.layout.CenterY;
    editor.MouseDown(Left, 0, cx, cy - 50);
    // About 60 pixels out against 50 at the press, so the ring is some 2 mm thick and passes. The
    // angle of about 3 degrees is what falls short of the required 10.
    editor.MouseMove(Left, 0, cx + 3, cy - 60);
    editor.MouseUp();
    // Runs under the system's number format; its German run is a test of its own.
    const bool german = QLocale::system().decimalPoint() == QStringLiteral(",");
    // With this variable set, a system that uses the decimal point fails the test; otherwise such
    // a run would pass without having checked the comma.
    if (std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") != nullptr) {
        ASSERT_TRUE(german) << "the German run needs its number format";
    }
    const std::string point = german ? "," : ".";
    // One text per refused gesture, in the order they were made above. The margins show two
    // decimals, the minimum sizes one.
    const std::vector<std::string> expected = {
        "outside, keep 0" + point + "30", "too small, at least 1" + point + "0",
        "outside, keep 1" + point + "00", "too small, at least 10\u00B0 / 1" + point + "0"};
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_TRUE(editor.layout.Markings.empty());
    EXPECT_EQ(UndoRedo::designerUndoIndex, -1);
}

TEST_F(TagLayoutMouseTest, ARightPressWhileDrawingOpensNothingAndItsReleaseEndsTheDrawing) {
    editor.MouseDown(Left, 0, X(1000), Y(500));
    editor.MouseMove(Left, 0, X(3000), Y(1500));
    EXPECT_FALSE(editor.OpensPopup(Right));
    editor.MouseDown(Right, 0, X(3000), Y(1500));
    // MouseUp takes no button, so the release of the right one finishes the drawing begun with the
    // left.
    editor.MouseUp();
    EXPECT_EQ(editor.layout.Markings.size(), 1u);
    EXPECT_TRUE(editor.OpensPopup(Right));
}

TEST_F(TagLayoutMouseTest, UndoAndRedoStepThroughTheDrawnComponentsAtTheCurrentScale) {
    Drag(X(1000), Y(500), X(2000), Y(1500));
    Drag(X(3000), Y(500), X(4000), Y(1500));
    editor.Undo();
    ASSERT_EQ(editor.layout.Markings.size(), 1u);
    EXPECT_EQ(editor.layout.Markings[0].Selected, FlagFalse) << "nothing selected after Undo";
    EXPECT_EQ(editor.selection.type, "");
    EXPECT_TRUE(host.enabled.at("cmdRedo"));
    editor.Redo();
    EXPECT_EQ(editor.layout.Markings.size(), 2u);
    editor.Undo();
    // Drawn after an undo, so it takes the place of the undone second marking in the history: two
    // undos from here lead back to the empty layout.
    Drag(X(3000), Y(500), X(5000), Y(1500));
    EXPECT_FALSE(host.enabled.at("cmdRedo")) << "a new action ends the redo";
    editor.Enlarge();
    editor.Undo();
    // Enlarge raised the zoom from 0.05 to 0.06. Undo brings back the components but not the old
    // scale, so the area is 360 pixels wide and not 300.
    EXPECT_FLOAT_EQ(editor.layout.FrameRight - editor.layout.FrameLeft, 6000 * 0.06F)
        << "drawn at the current scale";
    editor.Undo();
    EXPECT_TRUE(editor.layout.Markings.empty());
    EXPECT_FALSE(host.enabled.at("cmdUndo")) << "back at the opening";
}

TEST_F(TagLayoutMouseTest, MovingStepsByWholePixelsPerEdge) {
    struct Case {
        double scale;
        float pixels;
        int32_t step;
    };
    // The step is pixels / scale, rounded to whole units: 1 / 0.03 = 33.3 gives 33, while 3 / 0.03
    // gives exactly 100. Both edges move by the same amount, so the width of 1000 is kept.
    for (const Case c : {Case{0.05, 10, 200}, Case{0.05, 1, 20}, Case{0.03, 1, 33}, Case{0.03, 3, 100}}) {
        View(6000, 2000, 0, c.scale);
        LayoutComponent m{FlagTrue, 0, -1, 1000, 500, 2000, 1500};
        editor.selection.type = "Marking";
        // Sets the point from which the next move is measured, in place of a press.
        editor.drag.HoldAt(400, 350);
        EXPECT_TRUE(editor.MoveComponent(m, 400 + c.pixels, 350));
        EXPECT_EQ(m.Left, 1000 + c.step) << c.scale << " " << c.pixels;
        EXPECT_EQ(m.Right, 2000 + c.step);
    }
}

TEST_F(TagLayoutMouseTest, ARefusedStepIsDroppedAndTheFrameFollowsAnAcceptedOne) {
    LabelLayout& l = editor.layout;
    l.HasShapes = FlagTrue;
    l.Shapes = {{FlagFalse, 0, -1, 5000, 500, 5950, 1500}};
    // The third member, 0, ties this marking to the shape above, which has to move along with it.
    LayoutComponent m{FlagTrue, 0, 0, 5000, 500, 5950, 1500}; // 0.2 mm inside the area's right edge
    editor.selection.type = "Marking";
    editor.drag.HoldAt(500, 350);
    // 5 pixels are 100 units, which would put the right edge at 6050, beyond the limit of 6000 -
    // 30 = 5970.
    EXPECT_FALSE(editor.MoveComponent(m, 505, 350));
    EXPECT_EQ(m.Left, 5000);
    EXPECT_EQ(editor.drag.lastX, 505) << "the next step is measured from here";
    EXPECT_TRUE(editor.MoveComponent(m, 500, 350));
    // The refused position was remembered, so going back from 505 to 500 counts as -5 pixels: 5000
    // - 100 = 4900, although the mouse is again where it started.
    EXPECT_EQ(m.Left, 4900);
    EXPECT_EQ(l.Shapes[0].Left, 4900) << "the frame follows";
}

TEST_F(TagLayoutMouseTest, RadialMarkingsTurnWithTheMouseAndStopAtOneMillimetreInside) {
    View(3000, 3000, -1, 0.05);
    const float cx = editor.layout.CenterX, cy = editor.layout.CenterY;
    // Canvas point at an angle and a pixel radius around the centre. The sine is subtracted
    // because y grows downwards while the angles run counter-clockwise.
    const auto at = [&](double degrees, double radius) {
        const double a = degrees * 3.14159265358979 / 180;
        return std::pair{static_cast<float>(cx + radius * std::cos(a)),
                         static_cast<float>(cy - radius * std::sin(a))};
    };
    LayoutRadialMarking r{FlagTrue, 30, 150, 400, 800};
    auto [x0, y0] = at(90, 30);
    editor.drag.HoldAt(x0, y0);
    auto [x1, y1] = at(120, 30);
    editor.DragRadialMarking(r, x1, y1);
    // The mouse turned from 90 to 120 degrees, so both angles grow by 30. Its distance from the
    // centre stayed at 30 pixels, which leaves the radii as they were.
    EXPECT_EQ(r, (LayoutRadialMarking{FlagTrue, 60, 180, 400, 800}));

    LayoutRadialMarking w{FlagTrue, 350, 20, 400, 800};
    std::tie(editor.drag.lastX, editor.drag.lastY) = at(30, 30);
    auto [x2, y2] = at(50, 30);
    editor.DragRadialMarking(w, x2, y2);
    EXPECT_EQ(w.DegreesBegin, 10) << "350 + 20 wraps";

    LayoutRadialMarking in{FlagTrue, 30, 150, 200, 600};
    std::tie(editor.drag.lastX, editor.drag.lastY) = at(90, 30);
    auto [x3, y3] = at(90, 25);
    // From 30 to 25 pixels is 100 units inwards, so the inner radius goes from 200 to 100, which
    // is exactly the smallest value allowed.
    editor.DragRadialMarking(in, x3, y3);
    EXPECT_EQ(in.InnerRadius, 100);
    auto [x4, y4] = at(90, 20);
    editor.DragRadialMarking(in, x4, y4);
    EXPECT_EQ(in.InnerRadius, 100) << "never below 1 mm";
    auto [x5, y5] = at(90, 30);
    editor.DragRadialMarking(in, x5, y5);
    // Unlike a refused step of MoveComponent, the refused point at 20 pixels is not remembered: 25
    // to 30 pixels adds 100 units and gives 200, where counting from 20 would give 300.
    EXPECT_EQ(in.InnerRadius, 200) << "outwards again from the last accepted point";
}

} // namespace
