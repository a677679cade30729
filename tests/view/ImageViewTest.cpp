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

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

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

// Each tag's own fill shows wherever its fields leave it: four tags 20 mm wide (40 pixels, columns
// 10 + 40 t to 49 + 40 t, rows 10 to 49), each with two markings, entry k and k + 4 on tag k. Tag 0's
// first field fills its inside whole, tag 1's stops two pixels short of its right side, tag 2's
// second field fills it whole, and tag 3's field is of a system colour the palette makes half
// transparent, through which the tag's fill shows.
TEST_F(ImageViewTest, ATagsFillShowsWhereverItsFieldsLeaveIt) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 180000, 90000);
    LabelRecord label = MakeLabel("E\\1", 4, 5000, 5000, 20000, 20000);
    AddSecondMarkingNumber(label);
    for (const size_t small : {4, 5, 2, 7}) {
        MarkingRecord& marking = label.Markings[small];
        marking.Left += 5000, marking.Top += 5000, marking.Right -= 5000, marking.Bottom -= 5000;
    }
    label.Markings[1].Right -= 1000;
    label.Markings[3].Selected = FlagTrue;
    ColorSettings.LabelBackground = Colors::kButtonFace;
    const QPalette palette = QGuiApplication::palette();
    QPalette halfBlue = palette;
    halfBlue.setColor(QPalette::Button, QColor(0, 0, 255, 128));
    QGuiApplication::setPalette(halfBlue);
    segment.Labels = {label};
    Win32Api::RefreshView();
    QGuiApplication::setPalette(palette);
    Save("tag-fills.png");
    QImage overTagFill(1, 1, QImage::Format_RGB32);
    overTagFill.fill(QColor(Rgb(FixedColors.LightGrey)));
    QPainter(&overTagFill).fillRect(0, 0, 1, 1, QColor(0, 0, 255, 128));
    const QRgb white = Rgb(FixedColors.White), grey = Rgb(FixedColors.LightGrey), black = qRgb(0, 0, 0);
    const std::tuple<int, int, QRgb, const char*> pixels[] = {
        {10, 30, black, "tag 0's outline"},
        {49, 49, black, "its far corner"},
        {11, 11, white, "its field"},
        {48, 48, white, "its field"},
        {50, 30, black, "tag 1's outline"},
        {87, 30, white, "its field"},
        {88, 30, grey, "its fill beside its field"},
        {89, 30, black, "its outline"},
        {91, 11, white, "tag 2's second field"},
        {128, 48, white, "tag 2's second field"},
        {90, 30, black, "tag 2's outline"},
        {131, 11, overTagFill.pixel(0, 0), "tag 3's fill through its field"},
        {169, 30, black, "tag 3's outline"}};
    for (const auto& [x, y, colour, what] : pixels) {
        EXPECT_EQ(At(x, y), colour) << "at (" << x << ", " << y << "), " << what;
    }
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

// An engraver's user element of 2 x 2 plates, 50 x 25 mm, each with two round drillings 6 mm
// across, and the standard marking the placing gives each plate (0.3 mm inside it, less than a
// pixel at the opening zoom): at the opening zoom, twice it, the largest zoom and a zoom between,
// scrolled to several places, every pixel of each plate's outline that the picture holds is the
// outline's, and every hole the picture holds whole is as wide and as high as the others.
TEST_F(ImageViewTest, PlatesShowTheirWholeOutlinesAndLikeHolesAtEveryZoomAndScroll) {
    CurrentProjectRecord().DeviceType = "Engraver A4";
    SegmentRecord& segment = AddSegment("Drilled 2x2", 0, 0, 200000, 150000);
    segment.UserDefined = FlagTrue;
    LabelRecord label;
    label.LabelName = "Drilled 2x2\\Drilled 2x2";
    label.LabelType = "Container";
    label.HasMarkings = FlagTrue;
    label.HasDrillings = FlagTrue;
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
             {10000, 10000}, {65000, 10000}, {10000, 40000}, {65000, 40000}}) {
        TagPosition tag;
        tag.Left = x, tag.Top = y, tag.Right = x + 50000, tag.Bottom = y + 25000;
        label.TagPositions.push_back(tag);
    }
    for (const int32_t holeLeft : {5000, 39000})
        for (const TagPosition& tag : label.TagPositions)
            label.Drillings.push_back(
                {tag.Left + holeLeft, tag.Top + 9500, tag.Left + holeLeft + 6000, tag.Top + 15500, -1});
    segment.Labels = {label};
    ASSERT_TRUE(project::AddStandardMarkings(0, 0, FlagTrue));
    const LabelRecord& placed = CurrentBasePlateRecord().Segments[0].Labels[0];
    ASSERT_EQ(placed.Markings.size(), 4u);
    ASSERT_EQ(placed.Markings[0].Left, 10300) << "the standard margin";

    const QRgb outline = Rgb(FixedColors.Black);
    const QRgb hole = Rgb(FixedColors.DarkGrey);
    const int width = image.Width();
    const int height = image.Height();
    for (const float zoom :
         {DefaultZoom, 1.075F * DefaultZoom, 2 * DefaultZoom, 3.3F * DefaultZoom, MaxZoom}) {
        for (const auto& [scrollX, scrollY] : std::vector<std::pair<int32_t, int32_t>>{
                 {0, 0}, {-333, -777}, {-12345, -4321}, {-61234, -38765}}) {
            SCOPED_TRACE(testing::Message()
                         << zoom * 1000 << " pixels a millimetre, scrolled " << scrollX << ", " << scrollY);
            CurrentBasePlateRecord().Zoom = zoom;
            CurrentBasePlateRecord().ViewX = scrollX;
            CurrentBasePlateRecord().ViewY = scrollY;
            Win32Api::RefreshView();
            const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
            int missing = 0;
            for (const TagPosition& tag : placed.TagPositions) {
                const int l = Win32Api::PixelX(tag.Left), r = Win32Api::PixelX(tag.Right) - 1;
                const int t = Win32Api::PixelY(tag.Top), b = Win32Api::PixelY(tag.Bottom) - 1;
                for (int x = l; x <= r; ++x)
                    for (const int y : {t, b})
                        missing += inside(x, y) && At(x, y) != outline ? 1 : 0;
                for (int y = t; y <= b; ++y)
                    for (const int x : {l, r})
                        missing += inside(x, y) && At(x, y) != outline ? 1 : 0;
            }
            EXPECT_EQ(missing, 0) << "pixels of the plates' outlines not drawn";
            // Each hole whole in the picture, by the box of its dark pixels.
            std::set<std::pair<int, int>> sizes;
            for (const DrillingRecord& d : placed.Drillings) {
                const int l = Win32Api::PixelX(d.Left) - 2, r = Win32Api::PixelX(d.Right) + 2;
                const int t = Win32Api::PixelY(d.Top) - 2, b = Win32Api::PixelY(d.Bottom) + 2;
                if (!inside(l, t) || !inside(r, b))
                    continue;
                int left = r, right = l, top = b, bottom = t;
                for (int y = t; y <= b; ++y)
                    for (int x = l; x <= r; ++x)
                        if (At(x, y) == hole) {
                            left = std::min(left, x), right = std::max(right, x);
                            top = std::min(top, y), bottom = std::max(bottom, y);
                        }
                sizes.insert({right - left + 1, bottom - top + 1});
            }
            EXPECT_LE(sizes.size(), 1u) << "holes of one size drawn at " << testing::PrintToString(sizes);
            Save("plates-" + std::to_string(static_cast<int>(zoom * 1000 * 100)) + "-" +
                 std::to_string(-scrollX) + ".png");
        }
    }
}

} // namespace
