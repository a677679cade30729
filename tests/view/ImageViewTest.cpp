// The view drawn through the QPainter surface, checked by its pixels; with NORVANE_VIEW_PNG set to a
// folder the pictures are also saved there to be looked at.

#include "tests/view/ViewTestSupport.h"

#include "tests/view/ViewImage.h"

#include "model/LabelComponents.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewState.h"
#include "view/Win32ApiView.h"

#include <cstdlib>
#include <filesystem>
#include <tuple>

namespace {

QRgb Rgb(uint32_t colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

class ImageViewTest : public ViewTest, protected ViewImage {
protected:
    void SetUp() override {
        PrepareImage();
        ViewTest::SetUp();
        DrawOnImage();
        UseProject("Plotter TX 300");
    }
};

TEST_F(ImageViewTest, TheDraggedRectangleIsInvertedInsideABlackOutline) {
    AddSegment("", 0, 0, 180000, 90000);
    Win32Api::RefreshView();
    HighlightDragActive = true;
    HighlightRect = {10000, 10000, 50000, 30000};
    Win32Api::RefreshView();
    Save("drag.png");
    EXPECT_EQ(At(40, 40), qRgb(136, 136, 136));
    EXPECT_EQ(At(20, 30), qRgb(0, 0, 0));
    EXPECT_EQ(At(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(At(19, 30), qRgb(160, 160, 160));
    EXPECT_EQ(At(150, 150), qRgb(160, 160, 160));
}

TEST_F(ImageViewTest, MarkingFieldsShowTheirFiveFills) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 180000, 90000);
    LabelRecord label = MakeLabel("E\\1", 5, 5000, 5000, 30000, 30000);
    label.Markings[0].Format.Inverse = -1;
    label.Markings[1].Selected = FlagTrue;
    label.Markings[2].Matching = FlagFalse;
    label.Markings[3].Selected = FlagTrue;
    label.Markings[3].Matching = FlagFalse;
    for (MarkingRecord& marking : label.Markings) {
        marking.Left += 3000;
        marking.Right -= 3000;
        marking.Top += 3000;
        marking.Bottom -= 3000;
    }
    FillMarking(label, 4, "X1");
    label.HasRadialMarkings = FlagTrue;
    RadialMarkingRecord radial;
    radial.OuterLeft = 40000, radial.OuterTop = 40000, radial.OuterRight = 80000, radial.OuterBottom = 80000;
    radial.InnerLeft = 50000, radial.InnerTop = 50000, radial.InnerRight = 70000, radial.InnerBottom = 70000;
    radial.StartX = 80000, radial.StartY = 40000, radial.EndX = 40000, radial.EndY = 40000;
    radial.Format.Inverse = -1;
    label.RadialMarkings = {radial};
    segment.Labels = {label};
    Win32Api::RefreshView();
    Save("fills.png");
    const int y = 40;
    EXPECT_EQ(At(40, y), Rgb(FixedColors.LightCyan));
    EXPECT_EQ(At(100, y), Rgb(ColorSettings.LabelBackground));
    EXPECT_EQ(At(160, y), Rgb(FixedColors.Red));
    EXPECT_EQ(At(220, y), Rgb(FixedColors.BrownishRed));
    EXPECT_EQ(At(272, y), Rgb(FixedColors.White));
    EXPECT_EQ(At(12, 40), Rgb(FixedColors.LightGrey)) << "the tag fill around the field";
    EXPECT_EQ(At(10, 40), qRgb(0, 0, 0)) << "the tag outline";
    EXPECT_EQ(At(4, 4), Rgb(FixedColors.DarkGrey)) << "the segment's visible area";
    // The ring segment's upper part is white, never light cyan; its inner disc takes the tag colour.
    EXPECT_EQ(At(120, 90), Rgb(FixedColors.White));
    EXPECT_EQ(At(120, 110), Rgb(FixedColors.LightGrey));
    // The text is written over the white field in black.
    bool black = false;
    for (int x = 255; x < 290; ++x) {
        for (int yy = 50; yy < 64; ++yy) {
            black = black || At(x, yy) == qRgb(0, 0, 0);
        }
    }
    EXPECT_TRUE(black);
}

} // namespace

namespace {

// A round tag 30 mm across with two rings of text fields, over the top and under the bottom, the
// upper ring selected.
TEST_F(ImageViewTest, ASelectedRingIsFilledAlongItsWholeLength) {
    SegmentRecord& segment = AddSegment("TW round 30", 0, 0, 180000, 90000);
    LabelRecord label;
    label.LabelName = "TW round 30";
    label.LabelType = "Container";
    label.Radius = 15000;
    label.HCount = 1;
    label.VCount = 1;
    label.TagPositions = {{FlagFalse, FlagFalse, 2000, 2000, 32000, 32000}};
    label.HasRadialMarkings = FlagTrue;
    for (const auto& [no, begin, end] : {std::tuple{0, 300, 60}, std::tuple{1, 120, 240}}) {
        RadialMarkingRecord ring;
        ring.MarkingNo = static_cast<int16_t>(no);
        ring.CenterX = ring.CenterY = 17000;
        ring.DegreesBegin = begin;
        ring.DegreesEnd = end;
        project::PlaceRadialMarking(ring, 8000, 11500);
        ring.Selected = ToFlag(no == 0);
        label.RadialMarkings.push_back(ring);
    }
    segment.Labels = {label};
    CurrentBasePlateRecord().Zoom = 0.005F;
    Win32Api::RefreshView();
    Save("ring.png");
    // Angles from straight up, counter-clockwise: the upper ring from 300 over the top to 60 degrees.
    EXPECT_EQ(At(85, 36), Rgb(ColorSettings.LabelBackground)) << "the middle of the selected ring";
    EXPECT_EQ(At(48, 54), Rgb(ColorSettings.LabelBackground)) << "near its end";
    EXPECT_EQ(At(122, 54), Rgb(ColorSettings.LabelBackground)) << "near its start";
    EXPECT_EQ(At(85, 134), Rgb(FixedColors.White)) << "the middle of the other ring";
    EXPECT_EQ(At(134, 85), Rgb(FixedColors.LightGrey)) << "no ring on the sides";
    EXPECT_EQ(At(36, 85), Rgb(FixedColors.LightGrey));
}

} // namespace
