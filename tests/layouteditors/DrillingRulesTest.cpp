// The drillings editor's rules without a window: the fit checks, creating drillings and groups, the
// variants of a group, loading and storing a label's copies, selection, copy, alignment, the zoom
// limits, the undo history, coordinate entry, the mouse and the picture.

#include "tests/layouteditors/DrillingTestSupport.h"

#include "data/FrameTypes.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"

#include <QLocale>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using LayoutEditors::CoordinateEntry;
using LayoutEditors::DrillingChoice;

// Drives the drillings editor directly on the fixture's recording host and compares the layout,
// the selection, the undo index and what the host was told with exact numbers. Where a test works
// through the canvas it places the view first, because X and Y work out positions from the placed
// frame and the zoom. Layout values are in 1/100 mm while label records hold micrometres, a factor
// of ten between them. Drillings put straight into the layout bypass the editor's own checks, so a
// test can start from a state the mouse could not draw.
struct FitCase {
    int16_t frameType;
    float width, height;
    bool round;
    double left, top, right, bottom;
    int32_t expected;
};

// Compares the four edges only; the kind and the Selected flag need checks of their own where they
// matter.
bool SameEdges(const LayoutComponent& d, int32_t l, int32_t t, int32_t r, int32_t b) {
    return d.Left == l && d.Top == t && d.Right == r && d.Bottom == b;
}

} // namespace

// Calls the two check functions on bare numbers, with no drilling in the layout. The expected
// results are 0 for a fit, 1 for leaving the outline less its margin, and 2 for a side under 1 mm,
// which is 100 units.
TEST_F(DrillingTest, FitChecksAgainstTheInnerOutline) {
    // The semicircle's numbers follow from a width of 2000: its arc has radius 1000 around (1000,
    // 1000), or 970 inside the margin. A corner at (40, 900) is 960 across and 100 up from that
    // centre, about 965 away, and fits; at (40, 800) it is about 981 away and does not. In the
    // last case the middle row is (990 + 2960) / 2 = 1975, below the inner limit of 1970.
    const FitCase cases[] = {
        {0, 2000, 1000, false, 30, 30, 1970, 970, 0},    // on the margin itself
        {0, 2000, 1000, false, 29, 30, 1970, 970, 1},    // one unit over it
        {0, 2000, 1000, true, 100, 100, 199, 500, 2},    // 0.99 mm wide
        {-1, 2000, 1000, false, 100, 100, 1900, 900, 1}, // the corners leave the inner ellipse
        {-1, 2000, 1000, true, 100, 100, 1900, 900, 0},  // the middles of the sides do not
        // A semicircle 20 x 30 mm: below the arc's centre line only the inner rectangle counts,
        // across it only the top corners, and a middle row beyond the ellipse leaves no width.
        {1, 2000, 3000, false, 40, 1200, 1960, 2900, 0},
        {1, 2000, 3000, false, 40, 900, 1960, 2900, 0},
        {1, 2000, 3000, false, 40, 800, 1960, 2900, 1},
        {1, 2000, 3000, true, 900, 990, 1100, 2960, 1},
    };
    for (const FitCase& c : cases) {
        // Only the frame type, the size and the margin are set; the view is not placed, since the
        // checks take layout units and not canvas positions.
        editor.layout.FrameType = c.frameType;
        editor.layout.LabelWidth = c.width;
        editor.layout.LabelHeight = c.height;
        editor.view.margin = 30;
        const int32_t result =
            c.round ? CheckRoundInOutline(editor.layout, editor.view.margin, c.left, c.top, c.right, c.bottom)
                    : CheckRectangleInOutline(editor.layout, editor.view.margin, c.left, c.top, c.right,
                                              c.bottom);
        // The values are streamed because a failure inside the loop would otherwise not tell which
        // case it came from.
        EXPECT_EQ(result, c.expected)
            << c.frameType << " " << c.left << "," << c.top << "-" << c.right << "," << c.bottom;
    }
}

// Each case goes through canvas positions as a drawn rectangle does, and ends either as one
// selected drilling or as a message with nothing stored. An oval of equal sides, 200 by 200,
// counts as vertical; only a wider one, 200 by 100, is horizontal.
TEST_F(DrillingTest, DrawnRectanglesBecomeDrillingsOrAreRefusedWithTheirMessage) {
    struct Case {
        DrillingChoice choice;
        double left, top, right, bottom;
        // The value 99 only marks a refusal within this table and is never compared with a
        // drilling's frame type.
        int16_t type; // 99: refused
        const char* message;
    };
    // The two refusals differ in one number each: a left edge of 10 is inside the margin of 30,
    // shown as 0.30, and a width of 180 - 100 = 80 is under the least size of 100, shown as 1.0.
    const Case cases[] = {
        {DrillingChoice::Oval, 100, 100, 300, 200, FrameTypes::DrillSlotHorizontal, ""},
        {DrillingChoice::Oval, 100, 100, 300, 300, FrameTypes::DrillSlotVertical, ""},
        {DrillingChoice::Rectangular, 100, 100, 300, 200, FrameTypes::DrillRectangle, ""},
        {DrillingChoice::Circular, 100, 100, 300, 300, FrameTypes::DrillHole, ""},
        {DrillingChoice::Rectangular, 10, 100, 300, 200, 99, "outside, keep 0.30"},
        {DrillingChoice::Rectangular, 100, 100, 180, 200, 99, "too small, at least 1.0"},
    };
    // The sizes in the messages follow the system's number format; its German run is a test of its own.
    const std::string point = QLocale::system().decimalPoint().toStdString();
    // With this variable set, a system format without the comma fails the test at once. Otherwise
    // the run would pass with a point and prove nothing about the comma.
    if (std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") != nullptr) {
        ASSERT_EQ(point, ",") << "the German run needs its number format";
    }
    for (const Case& c : cases) {
        // Messages add up over the cases, so each case compares with the count taken before it:
        // one more for a refusal, none for a drilling.
        const size_t asked = BoxTexts().size();
        ViewAtZoomOne(2000, 1000);
        SetDrillings({});
        editor.choice = c.choice;
        editor.CreateFromRectangle(X(c.left), Y(c.top), X(c.right), Y(c.bottom));
        if (c.type == 99) {
            EXPECT_TRUE(editor.layout.Drillings.empty());
            ASSERT_EQ(BoxTexts().size(), asked + 1);
            std::string message = c.message;
            // The table is written with a point, and its first one is exchanged for the system's
            // decimal sign. This relies on every refused case having a point in its message, since
            // find would otherwise give no valid position.
            message.replace(message.find('.'), 1, point);
            EXPECT_EQ(BoxTexts().back(), message);
            continue;
        }
        // An ASSERT, because the next line takes element 0 and must not run on an empty list.
        ASSERT_EQ(editor.layout.Drillings.size(), 1u);
        const LayoutComponent& d = editor.layout.Drillings[0];
        EXPECT_EQ(d.FrameType, c.type);
        EXPECT_TRUE(SameEdges(d, 100, 100, static_cast<int32_t>(c.right), static_cast<int32_t>(c.bottom)));
        EXPECT_EQ(editor.selection.index, 0);
        EXPECT_EQ(BoxTexts().size(), asked);
    }
}

// The rectangle drawn is 250 wide and 200 high, so the circle takes 200 for both sides and keeps
// the corner where the drawing began: its right edge is 300, not 350.
TEST_F(DrillingTest, AGroupIsDrawnOnTheSquareOfTheShorterSideWithItsCutouts) {
    ViewAtZoomOne(2000, 1000);
    editor.choice = DrillingChoice::CircularWithIndents;
    editor.indentsEntry = 2; // top notch
    editor.CreateFromRectangle(X(100), Y(100), X(350), Y(300));
    const auto& items = editor.layout.Drillings;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].FrameType, FrameTypes::DrillNotched);
    EXPECT_TRUE(SameEdges(items[0], 100, 100, 300, 300));
    EXPECT_EQ(items[1].FrameType, 2);
    // The notch sits in the middle of the top edge: (200 - 30) / 2 = 85 from the circle's left
    // edge, so it runs from 185 to 215, and from the edge at 100 down to 120.
    EXPECT_TRUE(SameEdges(items[1], 185, 100, 215, 120)); // offset 85, 20 deep, 30 long
    EXPECT_EQ(editor.selection.type, "Notched");
}

// A variant that fits replaces the cut-outs and gives no value back. One that does not fit gives
// back the entry to return to, and the group keeps its former cut-outs.
TEST_F(DrillingTest, ChoosingAVariantRebuildsTheGroupOrPutsThePreviousOneBack) {
    ViewAtZoomOne(2000, 1000);
    // Builds a selected circle of 400 with four notches at the given top edge. The list must
    // already have five items, because only the circle is filled in here and the cut-outs are left
    // to BuildCutouts. A depth of 40 and an offset of 170 make each notch 400 - 2 * 170 = 60 long.
    const auto fourNotches = [&](int32_t top) {
        SetDrillings(std::vector<LayoutComponent>(5));
        editor.layout.Drillings[0] = Drilling(FrameTypes::DrillNotched, 400, top, 800, top + 400);
        editor.layout.Drillings[0].Selected = FlagTrue;
        editor.indentsEntry = 0;
        editor.BuildCutouts(40, 170);
        editor.recordUndo = true;
    };
    fourNotches(200);
    // The group shrinks from five items to two. The new notch keeps the depth and length of the
    // old ones: 40 deep from the left edge at 400, and from 200 + 170 = 370 down 60 to 430.
    EXPECT_EQ(editor.IndentsChosen(6), std::nullopt); // one left notch
    const auto& items = editor.layout.Drillings;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].FrameType, 6);
    EXPECT_TRUE(SameEdges(items[1], 400, 370, 440, 430));

    // Four indents need margin plus depth above the base: 50 < 30 + 40.
    fourNotches(50);
    // Taken after the group is set up, so that a difference later can only come from the choice
    // itself.
    const int32_t stepsBefore = UndoRedo::designerUndoIndex;
    // Entry 0 is the one fourNotches had set, so the caller can put its list back on it.
    EXPECT_EQ(editor.IndentsChosen(1), 0);
    EXPECT_EQ(editor.layout.Drillings.size(), 5u);
    // Kind 2 is the top notch, so the notches are back and no indent is left over from the
    // attempt.
    EXPECT_EQ(editor.layout.Drillings[1].FrameType, 2);
    // The refused choice still moves the undo index. Recording must also be on again afterwards,
    // or later edits would go without a step, and the operator gets no message.
    EXPECT_NE(UndoRedo::designerUndoIndex, stepsBefore);
    EXPECT_TRUE(editor.recordUndo);
    EXPECT_TRUE(BoxTexts().empty());
}

// A label record keeps one copy of a drilling for each tag, while the editor works on a single
// copy measured from the tag's corner. Loading turns 2 * 3 copies into two drillings, and storing
// turns them back into six.
TEST_F(DrillingTest, LoadingTakesTheFirstTagsCopiesAndStoringWritesOnePerTag) {
    LabelRecord& label = MakeLabel(20000, 10000, 0, 3);
    label.HasDrillings = FlagTrue;
    // The copies are ordered by drilling first and tag second, so the copy of drilling d on tag t
    // is at d * 3 + t. Both directions depend on this order.
    for (int d = 0; d < 2; ++d)
        for (const TagPosition& tag : label.TagPositions)
            label.Drillings.push_back({tag.Left + 125 + d * 3000, tag.Top + 135, tag.Left + 1000 + d * 3000,
                                       tag.Top + 1000, FrameTypes::DrillHole});
    editor.LoadDrillingsFromLabel();
    ASSERT_EQ(editor.layout.Drillings.size(), 2u);
    // Halves go to the even neighbour: 125 micrometres are 12.5 units and become 12, 135 are 13.5
    // and become 14. Always rounding up would give 13 for the left edge.
    EXPECT_TRUE(SameEdges(editor.layout.Drillings[0], 12, 14, 100, 100)); // 12.5 and 13.5 to even
    EXPECT_TRUE(SameEdges(editor.layout.Drillings[1], 312, 14, 400, 100));

    editor.StoreDrillingsInLabel();
    ASSERT_EQ(label.Drillings.size(), 6u);
    // What is stored comes from the rounded layout and not from the former record: 12 units go
    // back as 120 micrometres instead of 125, and 312 as 3120 instead of 3125.
    for (size_t d = 0; d < 2; ++d)
        for (size_t t = 0; t < 3; ++t)
            EXPECT_EQ(label.Drillings[d * 3 + t].Left, label.TagPositions[t].Left + (d == 0 ? 120 : 3120));

    // A label without tag positions has nothing to read.
    label.TagPositions.clear();
    // The record still holds its six drillings here, but without a tag corner to measure from the
    // editor must end up empty, with its flag cleared too.
    editor.LoadDrillingsFromLabel();
    EXPECT_TRUE(editor.layout.Drillings.empty());
    EXPECT_EQ(editor.layout.HasDrillings, FlagFalse);
}

// Where drillings overlap, the later one in the list wins. Picking without clearing first adds to
// the selection, and picking any part of a group selects the whole group.
TEST_F(DrillingTest, PickingTakesTheLastItemUnderThePointEdgesIncludedAndWholeGroups) {
    ViewAtZoomOne(2000, 1000);
    SetDrillings({Drilling(0, 100, 100, 500, 500), Drilling(-1, 300, 300, 700, 700),
                  Drilling(0, 900, 100, 1000, 200)});
    // The point lies in both the first rectangle, up to 500, and the ellipse, from 300, so the
    // order in the list decides.
    editor.SelectComponentAt(X(400), Y(400));
    EXPECT_EQ(editor.selection.index, 1);
    EXPECT_EQ(editor.selection.type, "Ellipse");
    editor.ClearSelection();
    editor.SelectComponentAt(X(100), Y(500)); // the corner
    EXPECT_EQ(editor.selection.index, 0);
    // Nothing was cleared since the first rectangle was picked, so there are now two selected
    // drillings. The type turns into a star and the index into -1; code that uses the index must
    // expect this.
    editor.SelectComponentAt(X(950), Y(150)); // kept selection: Ctrl
    EXPECT_EQ(editor.selection.type, "*");
    EXPECT_EQ(editor.selection.index, -1);
    EXPECT_EQ(editor.layout.Drillings[2].Selected, FlagTrue);

    SetDrillings(std::vector<LayoutComponent>(5));
    editor.layout.Drillings[0] = Drilling(FrameTypes::DrillIndented, 400, 200, 800, 600);
    editor.indentsEntry = 1;
    editor.BuildCutouts(40, 170);
    // The flags are taken off by hand so that those found set below can only come from the pick.
    for (LayoutComponent& d : editor.layout.Drillings)
        d.Selected = FlagFalse;
    editor.ClearSelection();
    // The indent reaches from 160 to 200, above the circle that starts at 200. The point at 180 is
    // therefore outside the circle and can only hit the indent.
    editor.SelectComponentAt(X(600), Y(180)); // on the top indent
    EXPECT_EQ(editor.selection.type, "Indented");
    for (const LayoutComponent& d : editor.layout.Drillings)
        EXPECT_EQ(d.Selected, FlagTrue);
    editor.DeleteComponent(); // the whole group goes
    EXPECT_TRUE(editor.layout.Drillings.empty());
    EXPECT_EQ(editor.layout.HasDrillings, FlagFalse);
    // With the group gone, the kinds of drilling can be chosen again.
    EXPECT_TRUE(host.options.kindsEnabled);
}

// The copy is shifted by 100 units both ways and becomes the selected one in place of its source.
TEST_F(DrillingTest, CopyGoesOneMillimetreAwayWhereThereIsRoomElseStaysOnItsSource) {
    ViewAtZoomOne(2000, 1000);
    SetDrillings({Drilling(0, 100, 100, 300, 300)});
    editor.SelectComponentAt(X(200), Y(200));
    editor.CopyComponent();
    ASSERT_EQ(editor.layout.Drillings.size(), 2u);
    EXPECT_TRUE(SameEdges(editor.layout.Drillings[1], 200, 200, 400, 400));
    EXPECT_EQ(editor.layout.Drillings[0].Selected, FlagFalse);
    EXPECT_EQ(editor.selection.index, 1);

    // This drilling fills the outline right up to the margin of 30, so a shift by 100 would leave
    // it. The copy is still made, but exactly on top of the source.
    SetDrillings({Drilling(0, 30, 30, 1970, 970)});
    editor.ClearSelection();
    editor.SelectComponentAt(X(200), Y(200));
    editor.CopyComponent();
    EXPECT_TRUE(SameEdges(editor.layout.Drillings[1], 30, 30, 1970, 970));
}

// The group drillings among the cases need more than a common edge or centre: each cut-out has to
// follow the circle on the side it belongs to. AlignHCenter changes only tops and bottoms here,
// AlignVCenter only lefts and rights.
TEST_F(DrillingTest, AlignmentMovesTheSelectedItemsWithoutChangingTheirSize) {
    // A notched circle with one cut-out of each kind, kind k at 10 k from the corner.
    std::vector<LayoutComponent> everyCutout = {Drilling(FrameTypes::DrillNotched, 500, 200, 700, 400)};
    // The expected results show the kinds in pairs, a notch then an indent: 2 and 3 at the top, 4
    // and 5 at the bottom, 6 and 7 on the left, 8 and 9 on the right. Starting them away from the
    // circle makes an edge that was left alone stand out.
    for (int16_t kind = 2; kind <= 9; ++kind)
        everyCutout.push_back(Drilling(kind, 10 * kind, 10 * kind, 10 * kind + 20, 10 * kind + 30));
    struct Case {
        // A pointer to the member function lets one loop run the four alignments.
        void (LayoutEditors::DrillingEditor::*align)();
        float width;
        std::vector<LayoutComponent> items;
        std::vector<std::array<int32_t, 4>> expected;
    };
    // The common edge is the outermost one: 500 is the smaller left edge and 1200 the greater
    // right edge. Centring 100 units in a width of 1001 gives 450.5, which is expected as 450.
    const std::vector<Case> cases = {
        {&LayoutEditors::DrillingEditor::AlignLeft,
         2000,
         {Drilling(0, 500, 100, 600, 200), Drilling(0, 800, 300, 900, 350)},
         {{500, 100, 600, 200}, {500, 300, 600, 350}}},
        {&LayoutEditors::DrillingEditor::AlignRight,
         2000,
         {Drilling(0, 800, 100, 900, 200), Drilling(0, 1000, 300, 1200, 350)},
         {{1100, 100, 1200, 200}, {1000, 300, 1200, 350}}},
        {&LayoutEditors::DrillingEditor::AlignVCenter,
         1001,
         {Drilling(0, 100, 100, 200, 200)},
         {{450, 100, 550, 200}}},
        // A notched circle's cut-outs stay on their side of it: a top notch within its top edge, a
        // right indent outside its right edge; a cut-out on another side is centred on the label.
        {&LayoutEditors::DrillingEditor::AlignHCenter,
         2000,
         {Drilling(FrameTypes::DrillNotched, 500, 200, 700, 400), Drilling(2, 550, 200, 650, 230),
          Drilling(9, 700, 250, 730, 350)},
         {{500, 400, 700, 600}, {550, 400, 650, 430}, {700, 450, 730, 550}}},
        {&LayoutEditors::DrillingEditor::AlignVCenter,
         2000,
         {Drilling(FrameTypes::DrillNotched, 500, 200, 700, 400), Drilling(2, 550, 200, 650, 230),
          Drilling(9, 700, 250, 730, 350)},
         {{900, 200, 1100, 400}, {950, 200, 1050, 230}, {1100, 250, 1130, 350}}},
        // Every kind of cut-out, 2 to 9, 20 wide and 30 high: a notch inside and an indent outside the
        // near side, then the far side, of the moved circle; one of the other pair of sides centred.
        {&LayoutEditors::DrillingEditor::AlignHCenter,
         2000,
         everyCutout,
         {{500, 400, 700, 600},
          {20, 400, 40, 430},
          {30, 370, 50, 400},
          {40, 570, 60, 600},
          {50, 600, 70, 630},
          {60, 485, 80, 515},
          {70, 485, 90, 515},
          {80, 485, 100, 515},
          {90, 485, 110, 515}}},
        {&LayoutEditors::DrillingEditor::AlignVCenter,
         2000,
         everyCutout,
         {{900, 200, 1100, 400},
          {990, 20, 1010, 50},
          {990, 30, 1010, 60},
          {990, 40, 1010, 70},
          {990, 50, 1010, 80},
          {900, 60, 920, 90},
          {880, 70, 900, 100},
          {1080, 80, 1100, 110},
          {1100, 90, 1120, 120}}},
    };
    for (const Case& c : cases) {
        // The view is placed again for each case because the width differs; the height is 1000
        // throughout, which puts a circle of 200 at a top of 400.
        ViewAtZoomOne(c.width, 1000);
        SetDrillings(c.items);
        for (LayoutComponent& d : editor.layout.Drillings)
            d.Selected = FlagTrue;
        // The drillings were selected by setting their flags and not by picking, so the type must
        // be set to match a selection of several.
        editor.selection.type = "*";
        (editor.*c.align)();
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const auto& e = c.expected[i];
            EXPECT_TRUE(SameEdges(editor.layout.Drillings[i], e[0], e[1], e[2], e[3])) << i;
        }
    }
}

// The label is 5000 by 2000 units, so the first zoom of 0.05 shows it as 250 by 100 pixels. The
// greatest zoom of 0.196 makes it 980 pixels wide.
TEST_F(DrillingTest, ZoomLimitsFollowTheScreenAndTheLabel) {
    MakeLabel(50000, 20000);
    editor.Load();
    EXPECT_NEAR(editor.view.maxZoom, 0.196, 1e-9);
    EXPECT_DOUBLE_EQ(editor.view.zoom, 0.05);
    EXPECT_FLOAT_EQ(editor.layout.FrameRight - editor.layout.FrameLeft, 250);
    EXPECT_FLOAT_EQ(editor.layout.FrameBottom - editor.layout.FrameTop, 100);
    int enlarges = 0;
    // The bound of 100 ends the loop if the limit never takes effect, so the test fails on the
    // count instead of hanging.
    while (editor.CanEnlarge() && enlarges < 100) {
        editor.Enlarge();
        ++enlarges;
    }
    // From 0.05 in steps of 0.01 the fourteenth step reaches 0.19; a fifteenth would pass 0.196.
    EXPECT_EQ(enlarges, 14);
    editor.Load();
    int reduces = 0;
    while (editor.CanReduce() && reduces < 100) {
        editor.Reduce();
        ++reduces;
    }
    EXPECT_EQ(reduces, 3);

    MakeLabel(400000, 20000);
    editor.Load();
    // This label is 40000 units wide, and 980 / 40000 = 0.0245 is below the usual first zoom. It
    // therefore opens at its greatest zoom and can only be reduced.
    EXPECT_NEAR(editor.view.zoom, 0.0245, 1e-9);
    EXPECT_FALSE(host.enlarge);
    editor.Reduce();
    // One step already reaches the lower limit, after which only enlarging is offered.
    EXPECT_FALSE(host.reduce);
    EXPECT_TRUE(host.enlarge);

    // A 250-pixel rectangle: the first grid line would lie 5 pixels inside the edge.
    ViewAtZoomOne(250, 100);
    EXPECT_EQ(editor.layout.GridStepsX, 5);
}

// Loading must leave no step behind, and a further edit beyond twenty pushes out the oldest step.
TEST_F(DrillingTest, TheUndoHistoryKeepsTwentyStepsAndNoneAfterLoading) {
    MakeLabel(50000, 20000);
    editor.Load();
    EXPECT_FALSE(host.enabled["cmdUndo"]);
    SetDrillings({Drilling(0, 100, 100, 200, 200)});
    editor.layout.Drillings[0].Selected = FlagTrue;
    editor.selection.type = "Rectangle";
    // One alignment more than the history holds, so that the count below shows the limit and not
    // merely the number of edits.
    for (int i = 0; i < 21; ++i)
        editor.AlignRight();
    int undos = 0;
    // Follows the button's state as an operator would, with a bound in case it never goes off.
    while (host.enabled["cmdUndo"] && undos < 100) {
        editor.Undo();
        ++undos;
    }
    EXPECT_EQ(undos, 20);
    EXPECT_TRUE(host.enabled["cmdRedo"]);
}

// The boxes are centre x, centre y, width and height. A new width for a circle sets the height
// too, and is taken only if the notches still fit into the smaller or larger circle.
TEST_F(DrillingTest, EnterInTheSizeBoxOfANotchedCircleChecksItsNotches) {
    ViewAtZoomOne(5000, 3000);
    SetDrillings(std::vector<LayoutComponent>(5));
    editor.layout.Drillings[0] = Drilling(FrameTypes::DrillNotched, 2000, 1000, 3000, 2000);
    editor.indentsEntry = 0;
    editor.BuildCutouts(100, 400); // 2 mm long, 1 mm deep
    editor.selection.type = "Notched";
    editor.selection.index = 0;
    editor.ShowSelectedCoordinates();
    // The centre between 2000 and 3000 is 2500 units, shown in millimetres.
    EXPECT_EQ(host.boxes[0], "25.00");

    auto texts = host.boxes;
    texts[2] = "1.5";
    // A circle of 1.5 mm cannot hold notches 2 mm long. The refusal gives back an empty entry,
    // names no next box and leaves the circle as it was.
    EXPECT_EQ(editor.EnterCoordinate(2, texts), CoordinateEntry{}) << "refused";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"cut-outs do not fit"});
    EXPECT_TRUE(SameEdges(editor.layout.Drillings[0], 2000, 1000, 3000, 2000));

    texts = host.boxes;
    texts[2] = "12";
    // Taken, with box 3 as the next one. The circle grows about its centre (2500, 1500) by 600 to
    // each side, which gives 1900 to 3100 and 900 to 2100.
    EXPECT_EQ(editor.EnterCoordinate(2, texts), (CoordinateEntry{true, 3}));
    EXPECT_EQ(texts[3], "12.00"); // the base stays round
    EXPECT_TRUE(SameEdges(editor.layout.Drillings[0], 1900, 900, 3100, 2100));
    EXPECT_TRUE(SameEdges(editor.layout.Drillings[1], 2400, 900, 2600, 1000)); // the top notch re-centred
}

// Leaving a box runs the entry too: the values the boxes show for the picked drilling, an odd size's
// centre halved to the shown hundredths, go on to the next box without a step and move nothing.
TEST_F(DrillingTest, TheShownValuesStoreNothing) {
    ViewAtZoomOne(5000, 3000);
    SetDrillings({Drilling(FrameTypes::DrillSlotHorizontal, 1001, 1001, 2002, 1502)});
    // Recording is on, so an unchanged undo index really means that no step was made.
    editor.recordUndo = true;
    editor.selection.type = "Slot";
    editor.selection.index = 0;
    const LabelLayout before = editor.layout;
    const int32_t steps = UndoRedo::designerUndoIndex;
    auto texts = editor.SelectedCoordinates();
    // The drilling is 501 high with its centre at 1251.5, a half the shown hundredths cannot hold.
    // Storing the shown centre would shift the drilling, so the entry has to notice that nothing
    // was typed.
    EXPECT_EQ(editor.EnterCoordinate(1, texts), (CoordinateEntry{true, 2}));
    EXPECT_EQ(editor.layout, before);
    EXPECT_EQ(UndoRedo::designerUndoIndex, steps) << "no step";
}

// The first move after the press only arms the drag, and its distance is made up by the next: 170
// - 150 = 20 takes the left edge from 100 to 120.
TEST_F(DrillingTest, DraggingStopsAtTheOutlineAndAPanelClickChangesNothing) {
    ViewAtZoomOne(400, 200);
    SetDrillings({Drilling(0, 100, 50, 200, 150)});
    editor.MouseDown(1, 0, X(150), Y(100));
    ASSERT_EQ(editor.selection.index, 0);
    editor.MouseMove(1, 0, X(160), Y(100)); // arms only
    EXPECT_EQ(editor.layout.Drillings[0].Left, 100);
    editor.MouseMove(1, 0, X(170), Y(100));
    EXPECT_EQ(editor.layout.Drillings[0].Left, 120);
    editor.MouseMove(1, 0, X(600), Y(100)); // beyond the outline: refused
    EXPECT_EQ(editor.layout.Drillings[0].Left, 120);
    // The refused move still counts as the last mouse position. Going from 600 to 590 is therefore
    // -10 and gives 110 at once, without first having to come back to where the drilling stopped.
    editor.MouseMove(1, 0, X(590), Y(100)); // back at once
    EXPECT_EQ(editor.layout.Drillings[0].Left, 110);
    editor.MouseUp();

    const LabelLayout before = editor.layout;
    // The 100 is a plain canvas position on the panel left of the label, not a layout value passed
    // through X.
    editor.MouseDown(1, 0, 100, Y(100));
    EXPECT_EQ(editor.layout, before);
    EXPECT_EQ(editor.selection.index, 0);
}

// Looks at single pixels well inside each area, so that the drawing of edges does not matter. The
// notch is 30 long and 10 deep, from (135, 50) to (165, 60), which puts (150, 55) inside it.
TEST_F(DrillingTest, ThePictureShowsThePanelTheLabelAndTheSelection) {
    ViewAtZoomOne(400, 200);
    SetDrillings(std::vector<LayoutComponent>(2));
    editor.layout.Drillings[0] = Drilling(FrameTypes::DrillNotched, 100, 50, 200, 150);
    editor.indentsEntry = 2;
    editor.BuildCutouts(10, 35);
    const auto pixel = [&](double u, double v) {
        return host.surface.GetPixel(static_cast<int32_t>(X(u)), static_cast<int32_t>(Y(v)));
    };
    // Counts red over the whole canvas, because the test only needs to know whether selection
    // marks are there and not where.
    const auto redPixels = [&] {
        int red = 0;
        for (int32_t y = 0; y < host.surface.Height(); ++y)
            for (int32_t x = 0; x < host.surface.Width(); ++x)
                red += host.surface.GetPixel(x, y) == Colors::Rgb(255, 0, 0) ? 1 : 0;
        return red;
    };
    editor.DrawLayout();
    EXPECT_EQ(host.surface.GetPixel(10, 10), ColorSettings.FormBackground);
    EXPECT_EQ(pixel(310, 190), Colors::Rgb(192, 192, 192)); // the label
    EXPECT_EQ(pixel(150, 120), Colors::Rgb(128, 128, 128)); // the circle, not selected
    EXPECT_EQ(redPixels(), 0);

    editor.SelectComponentAt(X(150), Y(120));
    editor.DrawLayout();
    EXPECT_EQ(pixel(150, 120), ColorSettings.Borders);
    // The notch is painted in the label's colour even when selected, so it still looks cut out of
    // the circle.
    EXPECT_EQ(pixel(150, 55), Colors::Rgb(192, 192, 192)); // the selected notch
    EXPECT_GT(redPixels(), 0);
}
