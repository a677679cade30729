// Opening the editor: the layout read from the current label, the margin, the selection and the
// editing buttons.

#include "tests/layouteditors/TagLayoutTestSupport.h"

#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills in only the four edges, in label coordinates; the other members keep the record's
// defaults. The tests add tagLeft and tagTop themselves, because the layout they expect back is
// relative to the tag's corner.
MarkingRecord MarkingAt(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    MarkingRecord m;
    m.Left = left;
    m.Top = top;
    m.Right = right;
    m.Bottom = bottom;
    return m;
}

// Label records are finer than the layout: an edge loses the tag's corner and is divided by 10, so
// tagLeft + 2000 becomes 200, in 1/100 mm. Records of the two tags alternate in each list, so half
// of each list is expected back.
TEST_F(TagLayoutTest, ALabelWithItsOwnLayoutLoadsEveryKindRelativeToItsFirstTag) {
    LabelRecord& label = MakeLabel(30000, 30000, -1);
    label.HasLayout = FlagTrue;
    label.HasMarkings = FlagTrue;
    // Two tags: the entries of the first one are those at even indices.
    label.TagPositions.push_back(
        {FlagFalse, FlagFalse, tagLeft + 40000, tagTop, tagLeft + 70000, tagTop + 30000});
    // Indices 0 and 2 lie on the first tag, 1 and 3 are the same rectangles 40000 further right on
    // the second. Reading an odd entry by mistake would give edges that are 4000 too large.
    label.Markings = {MarkingAt(tagLeft + 15, tagTop + 25, tagLeft + 2000, tagTop + 1000),
                      MarkingAt(tagLeft + 40015, tagTop + 25, tagLeft + 42000, tagTop + 1000),
                      MarkingAt(tagLeft + 3000, tagTop + 3000, tagLeft + 5000, tagTop + 5000),
                      MarkingAt(tagLeft + 43000, tagTop + 3000, tagLeft + 45000, tagTop + 5000)};
    label.HasRadialMarkings = FlagTrue;
    RadialMarkingRecord radial;
    radial.DegreesBegin = 270;
    radial.DegreesEnd = 300;
    radial.InnerLeft = 0;
    radial.InnerRight = 10030; // half a 1/100 mm over: 10030 / 20 = 501.5 rounds to 502
    radial.OuterLeft = 0;
    radial.OuterRight = 20000;
    // One identical entry per tag, so a layout with two radial markings would mean that the second
    // tag was read as well.
    label.RadialMarkings = {radial, radial};
    label.HasShapes = FlagTrue;
    // The same rectangle as the label's marking at index 2. That marking becomes number 1 of the
    // layout, and the match of the rectangles is what sets its FrameShape to this shape's index,
    // 0.
    ShapeRecord frame;
    frame.Left = tagLeft + 3000;
    frame.Top = tagTop + 3000;
    frame.Right = tagLeft + 5000;
    frame.Bottom = tagTop + 5000;
    label.Shapes = {frame, frame};
    label.HasSeparators = FlagTrue;
    // A separator may have no height: both its ends are at 100, which loads as 10. The second
    // tag's entry is left at its defaults, as its content must not reach the layout.
    label.Separators = {{tagLeft, tagTop + 100, tagLeft + 1000, tagTop + 100}, {}};
    label.HasDrillings = FlagTrue;
    DrillingRecord hole{tagLeft + 500, tagTop + 500, tagLeft + 900, tagTop + 900, -1};
    label.Drillings = {hole, hole};

    ASSERT_TRUE(editor.Load());
    const LabelLayout& l = editor.layout;
    ASSERT_EQ(l.Markings.size(), 2u);
    EXPECT_EQ(l.Markings[0], (LayoutComponent{FlagFalse, 0, -1, 2, 2, 200, 100}))
        << "1.5 and 2.5 both round to 2";
    EXPECT_EQ(l.Markings[1].FrameShape, 0) << "the shape frames the marking of its rectangle";
    ASSERT_EQ(l.RadialMarkings.size(), 1u);
    // The stored widths are diameters at ten times the layout's scale, hence the division by 20:
    // 20000 gives the radius 1000. The angles are turned by 90 degrees: 270 becomes 360, which is
    // kept and not turned into 0, and 300 becomes 390, which wraps to 30.
    EXPECT_EQ(l.RadialMarkings[0], (LayoutRadialMarking{FlagFalse, 360, 30, 502, 1000}));
    ASSERT_EQ(l.Shapes.size(), 1u);
    ASSERT_EQ(l.Separators.size(), 1u);
    EXPECT_EQ(l.Separators[0], (LayoutComponent{FlagFalse, 0, -1, 0, 10, 100, 10}));
    ASSERT_EQ(l.Drillings.size(), 1u);
    EXPECT_EQ(l.Drillings[0].FrameType, -1);
    EXPECT_EQ(l.HasDrillings, FlagTrue);
    EXPECT_EQ(editor.view.margin, 30);
    EXPECT_EQ(host.buttons, (LayoutEditors::EditButtons{false, false, true, false, false, false}));
    EXPECT_FALSE(host.enabled.at("cmdUndo")) << "the designer history is emptied";
}

TEST_F(TagLayoutTest, DefaultMarkingsStayOutAndAShapeFramesTheLowerNumberedOfTwoEqualMarkings) {
    LabelRecord& label = MakeLabel(20000, 10000);
    label.HasMarkings = FlagTrue;
    // The tag's rectangle drawn in by 300 on every side: 20000 - 300 = 19700 and 10000 - 300 =
    // 9700. A single marking of exactly this size counts as the default and is not loaded.
    label.Markings = {MarkingAt(tagLeft + 300, tagTop + 300, tagLeft + 19700, tagTop + 9700)};
    ASSERT_TRUE(editor.Load());
    EXPECT_EQ(editor.layout.HasMarkings, FlagFalse) << "the default marking of a new label";
    EXPECT_TRUE(editor.layout.Markings.empty());
    EXPECT_EQ(host.buttons, (LayoutEditors::EditButtons{false, false, false, false, false, true}))
        << "an empty layout can be saved as";

    // A layout of its own, or a container's markings, load outside a designer, where only the stored
    // rows count; more markings than tags are never the defaults.
    const MarkingRecord defaultMarking = label.Markings[0];
    struct Case {
        Flag hasLayout;
        const char* type;
        bool designer;
        size_t markings, loaded;
    };
    // With one default marking, the first two pairs differ only in the designer flag, which turns
    // 1 loaded marking into 0. With two markings the flag makes no difference.
    for (const Case& c : {Case{FlagTrue, "Tag", false, 1, 1}, Case{FlagTrue, "Tag", true, 1, 0},
                          Case{FlagFalse, "Container", false, 1, 1}, Case{FlagFalse, "Container", true, 1, 0},
                          Case{FlagFalse, "EndlessContainer", false, 1, 1},
                          Case{FlagFalse, "Tag", false, 2, 2}, Case{FlagFalse, "Tag", true, 2, 2}}) {
        SCOPED_TRACE(std::string(c.type) + (c.designer ? " in a designer" : "") + " with " +
                     std::to_string(c.markings));
        label.HasLayout = c.hasLayout;
        label.LabelType = c.type;
        label.Markings.assign(c.markings, defaultMarking);
        DesignerOpen = c.designer;
        editor.LoadLayout();
        // The same editor loads again on each pass, so the counts going 1, 0, 1, 0 also show that
        // a load replaces the earlier markings and does not append to them.
        EXPECT_EQ(editor.layout.Markings.size(), c.loaded);
    }
    // The last case left this global set. The shape check below is meant to run outside a
    // designer.
    DesignerOpen = false;

    label.HasShapes = FlagTrue;
    // Both markings of the last case are still on the label and have exactly this rectangle. One
    // shape frames one marking, so the second keeps -1, which means no frame.
    label.Shapes = {{tagLeft + 300, tagTop + 300, tagLeft + 19700, tagTop + 9700, 0}};
    editor.LoadLayout();
    ASSERT_EQ(editor.layout.Markings.size(), 2u);
    EXPECT_EQ(editor.layout.Markings[0].FrameShape, 0);
    EXPECT_EQ(editor.layout.Markings[1].FrameShape, -1);
}

TEST_F(TagLayoutTest, AUserLabelAtANegativePositionKeepsAOneMillimetreMargin) {
    struct Case {
        bool user;
        int32_t left, top;
        int32_t margin;
    };
    // Both conditions are needed: a user-defined segment, and a Left or Top below zero, where -1
    // is already enough. Otherwise the margin stays at 30, that is 0.30 mm.
    for (const Case c :
         {Case{true, -100, 0, 100}, Case{true, 0, -1, 100}, Case{true, 0, 0, 30}, Case{false, -100, 0, 30}}) {
        ResetProjectState();
        LabelRecord& label = MakeLabel(10000, 10000);
        label.Left = c.left;
        label.Top = c.top;
        Projects[0].BasePlates[0].Segments[0].UserDefined = c.user ? FlagTrue : FlagFalse;
        editor.SetMargin();
        EXPECT_EQ(editor.view.margin, c.margin) << c.user << " " << c.left << " " << c.top;
    }
}

// Sets the layout and the selection by hand instead of loading a label, so the result of
// UpdateButtons depends on these values alone.
TEST_F(TagLayoutTest, TheSelectionDecidesTheEditingButtons) {
    editor.layout.HasMarkings = FlagTrue;
    editor.layout.Markings.resize(2);
    struct Case {
        std::string type;
        int32_t index;
        LayoutEditors::EditButtons buttons;
    };
    // The selection type "*" stands for several components and carries the index -1. The first
    // button needs exactly one selected component, the fourth needs several, and the third is on
    // even with nothing selected.
    const Case cases[] = {
        {"", -1, {false, false, true, false, false, false}},
        {"Marking", 0, {true, true, true, false, true, false}},
        {"*", -1, {false, true, true, true, true, false}},
        {"RadialMarking", 0, {true, true, true, false, false, false}},
    };
    for (const Case& c : cases) {
        editor.selection.type = c.type;
        editor.selection.index = c.index;
        EXPECT_EQ(editor.UpdateButtons(), c.buttons) << c.type;
    }
    // The radial marking of the last case is still selected; the flag alone turns saveAs on.
    editor.layout.DesignerBasePlate = FlagTrue;
    EXPECT_TRUE(editor.UpdateButtons().saveAs);
}

// One missing dimension is enough. Load reports it by returning false and shows a single message
// box.
TEST_F(TagLayoutTest, ALabelWithoutSizeDoesNotOpen) {
    MakeLabel(0, 10000);
    EXPECT_FALSE(editor.Load());
    ASSERT_EQ(BoxTexts().size(), 1u);
}

} // namespace
