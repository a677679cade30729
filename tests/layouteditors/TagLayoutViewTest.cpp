// The editor's view: the scale and zoom on a 1024-pixel screen, the canvas size, scrolling and what
// the coordinate boxes show for the selected component and for the one being drawn.

#include "tests/layouteditors/TagLayoutTestSupport.h"

#include <gtest/gtest.h>

namespace {

using LayoutEditors::ZoomButtons;

// The expected maximum in these rows is 724 pixels divided by the label's width, so 20000 gives
// 0.0362 and the heights never bind. The opening scale is 0.05 unless that maximum is smaller. The
// pair of buttons is enlarge, then reduce: at 0.0362 the zoom already sits on its maximum and can
// only go down, while at 0.00724 it can go neither way.
TEST_F(TagLayoutTest, TheScaleFitsTheLabelOnTheScreen) {
    struct Case {
        float width, height;
        double maxScale, scale;
        ZoomButtons opening;
    };
    const Case cases[] = {
        {6000, 2000, 724.0 / 6000, 0.05, {true, true}},
        {20000, 4000, 0.0362, 0.0362, {false, true}},
        {100000, 2000, 0.00724, 0.00724, {false, false}},
    };
    for (const Case& c : cases) {
        editor.layout.LabelWidth = c.width;
        editor.layout.LabelHeight = c.height;
        ASSERT_TRUE(editor.InitScale());
        EXPECT_DOUBLE_EQ(editor.view.maxZoom, c.maxScale) << c.width;
        EXPECT_DOUBLE_EQ(editor.view.zoom, c.scale) << c.width;
        EXPECT_EQ(editor.OpeningZoom(), c.opening) << c.width;
    }
}

// InitScale opens at 0.05 here, and Place turns that into the frame on the canvas: 6000 * 0.05 =
// 300 pixels wide and 2000 * 0.05 = 100 high.
TEST_F(TagLayoutTest, ZoomStepsByAHundredthUntilTheLimits) {
    editor.layout.LabelWidth = 6000;
    editor.layout.LabelHeight = 2000;
    editor.InitScale();
    editor.view.Place(editor.layout);
    EXPECT_FLOAT_EQ(editor.layout.FrameRight - editor.layout.FrameLeft, 300);
    EXPECT_FLOAT_EQ(editor.layout.FrameBottom - editor.layout.FrameTop, 100);
    // The window width is in twips, 15 to a pixel: (300 + 8 + 16) * 15 + 4200 = 9060.
    EXPECT_EQ(editor.WindowWidthTwips(), (300 + 2 * 4 + 16) * 15 + 4200);
    editor.Reduce();
    editor.Reduce();
    // Two steps down leave about 0.03, from which one more step is still allowed.
    EXPECT_TRUE(host.zoom.reduce);
    editor.Reduce();
    // An exact comparison on purpose: three subtractions of 0.01 from 0.05 end just under 0.02,
    // and the limit is tested against that value, not a rounded one.
    EXPECT_EQ(editor.view.zoom, 0.019999999999999997);
    EXPECT_EQ(host.zoom, (ZoomButtons{true, false})) << "0.0199... - 0.01 is below the minimum";
    // Enlarge goes back to 0.03 and recalculates the frame itself, without another call of Place:
    // 6000 * 0.03 = 180.
    editor.Enlarge();
    EXPECT_FLOAT_EQ(editor.layout.FrameRight - editor.layout.FrameLeft, 180) << "the geometry follows";
}

TEST_F(TagLayoutTest, TheScrollRangeIsTheDesignHeightThatDoesNotFit) {
    // The design height is in twips and the client height in pixels, so the sum is divided by 15
    // before the 570 is taken off. Without the second button row that would be 700 - 570 = 130.
    EXPECT_EQ(editor.ScrollMaximum(570), (10500 + LayoutEditors::SecondButtonRow) / 15 - 570);
    EXPECT_EQ(editor.ScrollMaximum(750), 0) << "a taller client area scrolls nothing";
    View(6000, 2000, 0, 0.05);
    const float top = editor.layout.FrameTop;
    // Scrolling down by 130 moves the label up by as many pixels, so canvas and controls stay
    // aligned.
    editor.ScrollTo(130);
    EXPECT_FLOAT_EQ(editor.layout.FrameTop, top - 130);
}

// Positions are stored in hundredths of a millimetre. A marking shows its corner and size (2150 -
// 150 = 2000, so 20.00), a shape its centre and size ((150 + 2150) / 2 = 1150, so 11.50), and a
// separator its two ends unchanged.
TEST_F(TagLayoutTest, TheBoxesShowTheSelectedComponentByItsKind) {
    editor.layout.HasMarkings = editor.layout.HasShapes = editor.layout.HasSeparators = FlagTrue;
    editor.layout.HasRadialMarkings = FlagTrue;
    editor.layout.Markings = {{FlagTrue, 0, -1, 150, 275, 2150, 775}};
    editor.layout.Shapes = {{FlagTrue, 0, -1, 150, 275, 2150, 775}, {FlagTrue, -1, -1, 150, 275, 2150, 775}};
    editor.layout.Separators = {{FlagTrue, 0, -1, 100, 200, 1100, 200}};
    // The boxes show 450 minus the stored angle, less 360 when that is above 360, and begin and
    // end change places. Stored 30 to 150 becomes 450 - 150 = 300 and 450 - 30 = 420, shown as 60.
    // Stored 90 to 0 becomes 90 and 360, so a full 360 is not turned into 0.
    editor.layout.RadialMarkings = {{FlagTrue, 30, 150, 500, 1000}, {FlagTrue, 90, 0, 500, 1000}};
    using Texts = std::array<std::string, 6>;
    struct Case {
        std::string type;
        int32_t index;
        Texts texts;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {"Marking",
         0,
         {"1.50", "2.75", "20.00", "5.00", "", ""},
         {"lblLeft", "lblTop", "lblWidth", "lblHeight"}},
        {"Rectangle",
         0,
         {"11.50", "5.25", "20.00", "5.00", "", ""},
         {"lblWidth", "lblHeight", "lblCenterX", "lblCenterY"}},
        {"Ellipse",
         1,
         {"11.50", "5.25", "20.00", "5.00", "", ""},
         {"lblCenterX", "lblCenterY", "lblDiameterX", "lblDiameterY"}},
        {"Separator", 0, {"1.00", "2.00", "11.00", "2.00", "", ""}, {"lblX1", "lblY1", "lblX2", "lblY2"}},
        {"RadialMarking",
         0,
         {"", "", "5.00", "10.00", "300", "60"},
         {"lblDegreesBegin", "lblDegreesEnd", "lblInnerRadius", "lblOuterRadius"}},
        {"RadialMarking",
         1,
         {"", "", "5.00", "10.00", "90", "360"},
         {"lblDegreesBegin", "lblDegreesEnd", "lblInnerRadius", "lblOuterRadius"}},
        {"Marking",
         -1,
         {"0.00", "0.00", "0.00", "0.00", "", ""},
         {"lblLeft", "lblTop", "lblWidth", "lblHeight"}},
        {"*", -1, {"", "", "", "", "", ""}, {}},
    };
    for (const Case& c : cases) {
        editor.selection.type = c.type;
        editor.selection.index = c.index;
        // An index of -1 with a known type still shows that type's row, filled with zeros, whereas
        // the type "*" shows no box and no caption.
        editor.ShowSelectedCoordinates();
        for (int box = 0; box < 6; ++box) {
            EXPECT_EQ(host.shown.texts[box].value_or(""), c.texts[box])
                << c.type << c.index << " box " << box;
            // A box has to be visible exactly when a text is expected in it. "0.00" counts as a
            // text, so the row of zeros stays visible.
            EXPECT_EQ(LayoutEditors::BoxVisible(host.shown.row, box), !c.texts[box].empty()) << c.type << box;
        }
        // Captions are collected in the order of CoordinateCaptions, not of the boxes. That is why
        // the rectangle lists its width first although its first box holds the centre.
        std::vector<std::string> visible;
        for (const char* caption : LayoutEditors::CoordinateCaptions)
            if (LayoutEditors::CaptionVisible(host.shown.row, caption))
                visible.push_back(caption);
        EXPECT_EQ(visible, c.captions) << c.type;
    }
}

// Pixels are divided by the zoom to get hundredths of a millimetre: the start at 10 and 20 pixels
// gives 200 and 400, and the 50 by 25 pixels drawn give 1000 and 500. The last two boxes must have
// no text at all, which differs from an empty one here.
TEST_F(TagLayoutTest, TheBoxesFollowTheRubberBand) {
    View(6000, 2000, 0, 0.05);
    editor.band.Start(editor.layout.FrameLeft + 10, editor.layout.FrameTop + 20);
    editor.DrawRubberBand(editor.layout.FrameLeft + 60, editor.layout.FrameTop + 45);
    const std::array<std::optional<std::string>, 6> expected = {"2.00", "4.00",       "10.00",
                                                                "5.00", std::nullopt, std::nullopt};
    EXPECT_EQ(host.shown.texts, expected);
}

} // namespace
