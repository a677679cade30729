/*
 * Checks what the surface paints by reading pixels back and comparing them with colours worked out
 * in the test. Each test gets a fresh 60 x 40 surface from the fixture, selects objects, draws,
 * then reads through GetPixel or Image. Where a test draws several figures, Clear takes the old
 * pixels away between most of them while the pen and brush stay selected. The pixels probed sit
 * mostly on either side of an edge, since right and bottom are exclusive for closed figures. The
 * palette belongs to the whole application, so the test that changes it must put it back.
 */
#include "platform/gdi/ImageSurface.h"

#include "tests/platform/gdi/GuiApplication.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// Colours hold red in the lowest byte, then green, then blue: 0x0000FF is red and 0xFF0000 is
// blue, the reverse of the usual RRGGBB notation.
constexpr Gdi::Color kBlack = 0x000000;
constexpr Gdi::Color kWhite = 0xFFFFFF;
constexpr Gdi::Color kRed = 0x0000FF;
constexpr Gdi::Color kGreen = 0x00FF00;
constexpr Gdi::Color kBlue = 0xFF0000;

constexpr Gdi::Color kBackground = Gdi::kWindowBackground;

// A pixel and the colour it should have, with why where the reason is not plain.
struct Pixel {
    int32_t x;
    int32_t y;
    Gdi::Color color;
    const char* why = "";
};

// gtest builds a new fixture for each test, so no pixels or selected objects pass from one test to
// the next. The surface member is constructed before SetUp runs; drawing starts only in the test
// body, when the application exists.
class ImageSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }

    // Selects a pen and a brush for the test's figure.
    void Use(int32_t penWidth, Gdi::Color pen, Gdi::Color brush) {
        surface.SelectObject(surface.CreatePen(Gdi::kSolidPen, penWidth, pen));
        surface.SelectObject(surface.CreateSolidBrush(brush));
    }
    Gdi::Color At(int32_t x, int32_t y) const { return surface.GetPixel(x, y); }
    void ExpectPixels(std::initializer_list<Pixel> pixels) const {
        for (const Pixel& pixel : pixels) {
            // EXPECT rather than ASSERT, so one wrong pixel does not hide the others. A failure is
            // reported at this line and not at the caller's, which is why the message carries the
            // coordinates and the reason.
            EXPECT_EQ(At(pixel.x, pixel.y), pixel.color)
                << "at (" << pixel.x << ", " << pixel.y << ") " << pixel.why;
        }
    }

    Gdi::ImageSurface surface{60, 40};
};

TEST_F(ImageSurfaceTest, ClosedFiguresCoverLeftToRightLessOne) {
    Use(1, kBlack, kRed);
    // Covers columns 10 to 19 and rows 5 to 14: (19, 14) is the last corner painted, column 20 and
    // row 15 are untouched.
    surface.Rectangle(10, 5, 20, 15);
    ExpectPixels(
        {{10, 5, kBlack}, {19, 14, kBlack}, {15, 10, kRed}, {20, 10, kBackground}, {15, 15, kBackground}});

    surface.Clear();
    // The box is 11 x 11 pixels, columns 10 to 20 and rows 5 to 15, so an exact middle pixel (15,
    // 10) exists and the outline touches the box at (10, 10), (20, 10) and (15, 15). No pen or
    // brush is selected again after the clear.
    surface.Ellipse(10, 5, 21, 16);
    ExpectPixels({{10, 10, kBlack},
                  {20, 10, kBlack},
                  {15, 15, kBlack},
                  {21, 10, kBackground},
                  {15, 10, kRed},
                  {10, 5, kBackground}});

    surface.Clear();
    surface.RoundRect(10, 5, 30, 25, 8, 8);
    ExpectPixels({{20, 5, kBlack},
                  {29, 15, kBlack},
                  {30, 15, kBackground},
                  {10, 5, kBackground, "the corner is rounded"},
                  {20, 15, kRed}});
}

// A rectangle with a one-pixel pen covers the columns Left to Right - 1 and the rows Top to Bottom - 1,
// its outer ring of pixels in the pen's colour and the rest in the brush's; also reversed, tiny, or
// reaching past the surface's edges, where its far corner is painted too; and as large as a
// segment's visible area in the view.
TEST_F(ImageSurfaceTest, OnePixelRectanglesAreTheirOuterRingAroundTheirFill) {
    Gdi::ImageSurface large(200, 150);
    struct Case {
        // A reference, so the rows share the two surfaces and each row has to clear its surface
        // before drawing.
        Gdi::ImageSurface& on;
        std::array<int32_t, 4> box;
    };
    const Case cases[] = {
        {surface, {10, 5, 20, 15}},  {surface, {20, 15, 10, 5}},   {surface, {3, 3, 5, 5}},
        {surface, {3, 3, 6, 4}},     {surface, {7, 7, 8, 30}},     {surface, {-5, -5, 8, 9}},
        {surface, {50, 30, 70, 50}}, {surface, {0, 0, 60, 40}},    {large, {2, 3, 197, 148}},
        {large, {197, 148, 2, 3}},   {large, {-10, -20, 150, 90}}, {large, {60, 40, 300, 400}},
        {large, {0, 0, 200, 150}},   {large, {5, 5, 6, 140}}};
    for (const auto& [on, box] : cases) {
        const auto [left, top, right, bottom] = box;
        SCOPED_TRACE(testing::Message() << on.Width() << " x " << on.Height() << ": " << left << " " << top
                                        << " " << right << " " << bottom);
        on.Clear();
        on.SelectObject(on.CreatePen(Gdi::kSolidPen, 1, kBlack));
        on.SelectObject(on.CreateSolidBrush(kRed));
        on.Rectangle(left, top, right, bottom);
        // The expected box is put in order first: {20, 15, 10, 5} becomes l = 10, r = 20, t = 5, b
        // = 15, the same pixels as {10, 5, 20, 15}.
        const int32_t l = std::min(left, right), r = std::max(left, right);
        const int32_t t = std::min(top, bottom), b = std::max(top, bottom);
        // Mismatches are counted and checked once, as the large surface alone has 30000 pixels and
        // one expectation for each could flood the output.
        int wrong = 0;
        for (int32_t y = 0; y < on.Height(); ++y)
            for (int32_t x = 0; x < on.Width(); ++x) {
                const bool inside = x >= l && x < r && y >= t && y < b;
                // The ring follows the box, not the visible part. For {50, 30, 70, 50} on the 60 x
                // 40 surface r - 1 is 69, so only column 50 and row 30 show the pen and the
                // surface's last column is brush colour. A box two pixels wide and high, like {3,
                // 3, 5, 5}, is all ring.
                const bool ring = inside && (x == l || x == r - 1 || y == t || y == b - 1);
                wrong += on.GetPixel(x, y) != (ring ? kBlack : inside ? kRed : kBackground) ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// What comes after a clear finds the background everywhere, as on a new surface: a first figure
// that covers its pixels (a rectangle, partly beyond the edges too) around it, one that lets the
// pixels under it through (a half transparent palette colour) under it, and the pixels read.
TEST_F(ImageSurfaceTest, WhatComesAfterAClearFindsTheBackground) {
    // Kept to be restored below, because the palette is shared by the tests that run later in this
    // process.
    const QPalette palette = QGuiApplication::palette();
    QPalette halfBlue = palette;
    // Alpha 128 lets about half of what lies beneath show, so green left behind by an incomplete
    // clear would change the blended colour. 0x8000000F in the cases paints in this Button role.
    halfBlue.setColor(QPalette::Button, QColor(0, 0, 255, 128));
    QGuiApplication::setPalette(halfBlue);
    const auto figure = [](Gdi::Color pen, Gdi::Color brush, std::array<int32_t, 4> box) {
        // Captures by copy: the returned function runs long after the parameters of figure are
        // gone.
        return [=](Gdi::ImageSurface& on) {
            on.SelectObject(on.CreatePen(Gdi::kSolidPen, 1, pen));
            on.SelectObject(on.CreateSolidBrush(brush));
            on.Rectangle(box[0], box[1], box[2], box[3]);
        };
    };
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const std::pair<const char*, std::function<void(Gdi::ImageSurface&)>> cases[] = {
        {"a rectangle", figure(kBlack, kRed, {10, 5, 20, 15})},
        {"one in its pen's colour", figure(kBlack, kBlack, {10, 5, 20, 15})},
        {"one beyond the edges", figure(kBlack, kRed, {-5, 30, 70, 50})},
        {"one beside the surface", figure(kBlack, kRed, {-5, -5, 0, 10})},
        {"one outlined half transparent", figure(Gdi::Color{0x8000000F}, kRed, {10, 5, 20, 15})},
        {"a large one filled half transparent", figure(kBlack, Gdi::Color{0x8000000F}, {-10, -10, 70, 50})},
        {"a hatched one",
         [](Gdi::ImageSurface& on) {
             on.SelectObject(on.CreateHatchBrush(kBlue));
             on.Rectangle(10, 5, 30, 25);
         }},
        {"a fill",
         [](Gdi::ImageSurface& on) {
             on.FillRect({10, 5, 20, 15}, on.CreateSolidBrush(kRed));
         }},
        {"a line",
         [](Gdi::ImageSurface& on) {
             const std::array<Gdi::Point, 2> line{{{0, 0}, {30, 20}}};
             on.Polyline(line);
         }},
        {"a text", [](Gdi::ImageSurface& on) { on.TextOut(2, 2, "ll"); }},
        {"an inversion", [](Gdi::ImageSurface& on) { on.PatBltInvert(10, 10, 5, 5); }},
        {"a picture", [&](Gdi::ImageSurface& on) { on.StretchPicture(5, 5, 8, 8, picture); }},
        {"a resize", [](Gdi::ImageSurface& on) { on.Resize(70, 45); }},
        {"nothing", [](Gdi::ImageSurface&) {}}};
    // Each case is drawn twice, on a surface that was all green and then cleared, and on one just
    // made. Whatever the drawing itself looks like, the two images must be equal, so no expected
    // pixels need to be listed.
    for (const auto& [what, draw] : cases) {
        Gdi::ImageSurface cleared(60, 40);
        cleared.FillRect({0, 0, 60, 40}, cleared.CreateSolidBrush(kGreen));
        cleared.Clear();
        draw(cleared);
        Gdi::ImageSurface made(60, 40);
        draw(made);
        // QImage compares size as well as contents, which lets the resize case check the grown
        // area along with the kept one.
        EXPECT_EQ(cleared.Image(), made.Image()) << what;
    }
    QGuiApplication::setPalette(palette);
    // Reads through GetPixel straight after the clear, with no drawing and no call to Image in
    // between, at the last pixel of the surface.
    surface.FillRect({0, 0, 60, 40}, surface.CreateSolidBrush(kGreen));
    surface.Clear();
    EXPECT_EQ(At(59, 39), kBackground) << "a pixel read";
}

TEST_F(ImageSurfaceTest, FillRectLeavesRightAndBottomEdgeAndUsesItsOwnBrush) {
    const Gdi::Handle green = surface.CreateSolidBrush(kGreen);
    Use(1, kBlack, kRed);
    // Red is selected but green is passed: (10, 5) must be green, which shows that neither the
    // selected brush nor an outline by the selected pen is used.
    surface.FillRect({10, 5, 20, 15}, green);
    ExpectPixels({{10, 5, kGreen}, {19, 14, kGreen}, {20, 14, kBackground}, {19, 15, kBackground}});
}

TEST_F(ImageSurfaceTest, SystemColourReferencesPaintInThePalettesColours) {
    const auto rgb = [](QPalette::ColorRole role) {
        const QColor c = QGuiApplication::palette().color(role);
        // Packs the channels in the surface's order and drops alpha: red 1, green 2, blue 3 give
        // 0x030201.
        return static_cast<Gdi::Color>(c.red() | (c.green() << 8) | (c.blue() << 16));
    };
    const std::pair<Gdi::Color, QPalette::ColorRole> table[] = {
        {0x8000000F, QPalette::Button}, {0x80000005, QPalette::Base}, {0x80000008, QPalette::Text}};
    // The expected colour is asked from the palette in force, so the test holds under whatever
    // theme the application runs with.
    for (const auto& [reference, role] : table) {
        surface.FillRect({10, 5, 20, 15}, surface.CreateSolidBrush(reference));
        EXPECT_EQ(At(12, 7), rgb(role)) << std::hex << reference;
    }
}

TEST_F(ImageSurfaceTest, HatchBrushCrossesTheFigureAndKeepsWhatLiesBetweenItsLines) {
    Use(1, kBlack, kRed);
    // A solid red ground, so that the gaps of the hatch can be told from pixels the hatch painted.
    surface.Rectangle(0, 0, 40, 40);
    surface.SelectObject(surface.CreateHatchBrush(kBlue));
    surface.Rectangle(0, 0, 40, 40);
    int32_t blue = 0;
    int32_t red = 0;
    // Rows and columns 1 to 38 leave out the black outline at 0 and 39, which is neither blue nor
    // red.
    for (int32_t y = 1; y < 39; ++y) {
        for (int32_t x = 1; x < 39; ++x) {
            blue += At(x, y) == kBlue ? 1 : 0;
            red += At(x, y) == kRed ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 100);
    EXPECT_GT(red, 100);
    // 38 * 38 is 1444 pixels. A hatch that filled its gaps with some third colour would make the
    // sum fall short, while the two bounds above only ask for a fair share of each and do not fix
    // the line spacing.
    EXPECT_EQ(blue + red, 38 * 38) << "the hatch paints its lines only";
}

TEST_F(ImageSurfaceTest, PolylineLeavesOutItsLastPixel) {
    Use(1, kBlack, kWhite);
    // The middle point (15, 5) ends the first segment and starts the second, so it is painted;
    // only (15, 15), the end of the whole line, stays background.
    const std::array<Gdi::Point, 3> points{{{5, 5}, {15, 5}, {15, 15}}};
    surface.Polyline(points);
    ExpectPixels(
        {{5, 5, kBlack}, {15, 5, kBlack, "a corner is drawn"}, {15, 14, kBlack}, {15, 15, kBackground}});
}

TEST_F(ImageSurfaceTest, WidePensAreCentredOnTheOutline) {
    Use(3, kBlack, kRed);
    // The outline runs through columns 10 and 29, and a pen of 3 adds one pixel to either side:
    // columns 9 to 11 on the left, 28 to 30 on the right. Fill therefore starts at column 12.
    surface.Rectangle(10, 10, 30, 30);
    ExpectPixels({{9, 20, kBlack},
                  {11, 20, kBlack},
                  {12, 20, kRed},
                  {8, 20, kBackground},
                  {30, 20, kBlack},
                  {31, 20, kBackground}});

    surface.Clear();
    // Width 0 is drawn like width 1: a single column at 10 with the fill right beside it.
    for (int32_t width : {0, 1}) {
        SCOPED_TRACE(width);
        Use(width, kBlue, kRed);
        surface.Rectangle(10, 10, 30, 30);
        ExpectPixels({{10, 20, kBlue}, {9, 20, kBackground}, {11, 20, kRed}});
    }
}

TEST_F(ImageSurfaceTest, PieRunsCounterClockwiseFromStartToEnd) {
    Use(1, kBlack, kRed);
    // Start on the right, end on the left: the upper half.
    surface.Pie(10, 0, 51, 41, 50, 20, 10, 20);
    // The box covers columns 10 to 50 and rows 0 to 40, so the centre is (30, 20) and the two
    // probes lie 12 rows above and below it.
    EXPECT_EQ(At(30, 8), kRed);
    EXPECT_EQ(At(30, 32), Gdi::kWindowBackground);

    surface.Clear();
    // Start on the left, end on the right: the lower half.
    surface.Pie(10, 0, 51, 41, 10, 20, 50, 20);
    EXPECT_EQ(At(30, 32), kRed);
    EXPECT_EQ(At(30, 8), Gdi::kWindowBackground);

    surface.Clear();
    // Start equal to end: the whole ellipse.
    surface.Pie(10, 0, 51, 41, 30, 0, 30, 0);
    EXPECT_EQ(At(30, 8), kRed);
    EXPECT_EQ(At(30, 32), kRed);

    surface.Clear();
    // The radials of an ellipse are taken through the points, not at their angles on a circle.
    surface.Pie(0, 10, 61, 31, 60, 10, 0, 10);
    // The centre is (30, 20) and both radials rise 10 rows over 30 columns. The slice between them
    // lies above the centre, with row 13 inside it and row 28 well outside.
    EXPECT_EQ(At(30, 13), kRed);
    EXPECT_EQ(At(30, 28), Gdi::kWindowBackground);
}

TEST_F(ImageSurfaceTest, ArcDrawsOnlyTheOutline) {
    Use(1, kBlack, kRed);
    // Equal start and end points give the full ellipse, over rows 0 to 38. The middle stays
    // background although a red brush is selected.
    surface.Arc(10, 0, 51, 39, 10, 0, 10, 0);
    ExpectPixels({{30, 0, kBlack}, {30, 38, kBlack}, {30, 20, kBackground}});
}

TEST_F(ImageSurfaceTest, PatBltInvertsWithTheBrushColour) {
    // Puts 40 in each of the three channels. GDI's PATINVERT combines brush and destination by
    // XOR, and 136 is 160 XOR 40, so the expected values depend on the background colour and have
    // to follow if that changes.
    Use(1, kBlack, Gdi::Color(40 + 256 * 40 + 65536 * 40));
    surface.PatBltInvert(10, 10, 5, 5);
    EXPECT_EQ(At(12, 12), Gdi::Color(136 + 256 * 136 + 65536 * 136));
    EXPECT_EQ(At(15, 12), Gdi::kWindowBackground);
    // A negative width runs left.
    surface.PatBltInvert(30, 10, -5, 5);
    // Column 26 is among the five columns to the left of 30.
    EXPECT_EQ(At(26, 12), Gdi::Color(136 + 256 * 136 + 65536 * 136));
}

TEST_F(ImageSurfaceTest, GetPixelOutsideTheImageHasNoColour) {
    // Valid positions run from (0, 0) to (59, 39); a position equal to the width or height is
    // already outside.
    ExpectPixels({{-1, 0, Gdi::kInvalidColor},
                  {60, 0, Gdi::kInvalidColor},
                  {0, 40, Gdi::kInvalidColor},
                  {59, 39, kBackground}});
}

TEST_F(ImageSurfaceTest, ObjectsFollowGdiLifetimes) {
    const Gdi::Handle pen = surface.CreatePen(Gdi::kSolidPen, 1, kRed);
    // SelectObject answers with the pen it replaces, here the one the surface started with.
    // Keeping that handle is what makes it possible to deselect the new pen and then delete it.
    const Gdi::Handle own = surface.SelectObject(pen);
    EXPECT_NE(own, Gdi::kNoObject);
    EXPECT_FALSE(surface.DeleteObject(pen)) << "a selected object stays";
    EXPECT_EQ(surface.SelectObject(own), pen);
    EXPECT_TRUE(surface.DeleteObject(pen));
    EXPECT_FALSE(surface.DeleteObject(own)) << "the surface's own pen is never deleted";
    EXPECT_EQ(surface.SelectObject(12345), Gdi::kNoObject);
}

TEST_F(ImageSurfaceTest, ForeColourIsTheOwnPenAndTheTextColour) {
    surface.SetForeColor(kWhite);
    // No pen was selected, so this outline is drawn with the surface's own pen, which SetForeColor
    // has recoloured.
    surface.Rectangle(5, 5, 10, 10);
    EXPECT_EQ(At(5, 5), kWhite);
    EXPECT_EQ(surface.SetTextColor(kRed), kWhite);
    surface.Clear();
    surface.Rectangle(5, 5, 10, 10);
    EXPECT_EQ(At(5, 5), kWhite) << "SetTextColor leaves the pen alone";
}

TEST_F(ImageSurfaceTest, TextHasNoBackground) {
    Gdi::LogFont font;
    // In a GDI LogFont a negative height asks for the character height instead of the cell height.
    font.Height = -30;
    font.FaceName = "DejaVu Sans";
    surface.SelectObject(surface.CreateFont(font));
    surface.SetTextColor(kBlack);
    surface.SetTextAlign(Gdi::kAlignBaseline);
    surface.TextOut(2, 32, "ll");
    int black = 0, other = 0;
    for (int x = 0; x < 60; ++x) {
        for (int y = 0; y < 40; ++y) {
            const Gdi::Color c = At(x, y);
            black += c == kBlack;
            // Counts what is neither text nor background colour: a blended edge pixel or a painted
            // text box would end up here.
            other += c != kBlack && c != Gdi::kWindowBackground;
        }
    }
    EXPECT_GT(black, 20);
    EXPECT_EQ(other, 0) << "no background and no antialiasing";
}

// A text laid out by one surface is written by another in the font that other one selected, and a
// text whose surface let its font go (the surface gone) asks to be prepared again.
TEST_F(ImageSurfaceTest, APreparedTextIsItsSurfacesOwn) {
    const auto select = [](Gdi::ImageSurface& on, int32_t height) {
        Gdi::LogFont font;
        font.Height = -height;
        font.FaceName = "DejaVu Sans";
        on.SelectObject(on.CreateFont(font));
        on.SetTextColor(kBlack);
        on.SetTextAlign(Gdi::kAlignBaseline);
    };
    // Only the number of black pixels is compared, which is enough to tell a text of height 10
    // from the same text at 30.
    const auto inked = [](const Gdi::ImageSurface& on) {
        int black = 0;
        for (int x = 0; x < on.Width(); ++x)
            for (int y = 0; y < on.Height(); ++y)
                black += on.GetPixel(x, y) == kBlack ? 1 : 0;
        return black;
    };
    // Declared outside the block so that the prepared text outlives the surface that laid it out.
    std::shared_ptr<const Gdi::PreparedText> text;
    {
        Gdi::ImageSurface preparing(60, 40);
        select(preparing, 30);
        text = preparing.PrepareText("Hl");
        // Makes the last check mean something: the layout has to exist first to be seen gone
        // afterwards.
        ASSERT_TRUE(text->LaidOut());
        select(surface, 10);
        surface.TextOut(2, 30, *text);
        const int other = inked(surface);
        surface.Clear();
        // The same string written directly at the same place is the reference for the prepared
        // one.
        surface.TextOut(2, 30, "Hl");
        EXPECT_EQ(other, inked(surface)) << "in the font of the surface that writes it";
        EXPECT_GT(other, 0);
    }
    EXPECT_FALSE(text->LaidOut());
}

TEST_F(ImageSurfaceTest, ResizeKeepsWhatBothSizesShare) {
    Use(1, kBlack, kRed);
    surface.Rectangle(0, 0, 10, 10);
    // Grows in both directions: (5, 5) lies in the shared part and is kept, (70, 45) lies beyond
    // the old 60 x 40 and must be background.
    surface.Resize(80, 50);
    EXPECT_EQ(surface.Image().size(), QSize(80, 50));
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(70, 45), Gdi::kWindowBackground);
}

} // namespace
