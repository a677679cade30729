// The label preview's picture: pixels of the image offscreen for the colours and the drillings, the
// recording surface for the outline's figures, the text positions and colours and the fonts.

#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "tests/markingeditor/LabelPreviewTestSupport.h"
#include "tests/support/WindowApplication.h"
#include "view/ScreenTextSize.h"

namespace {

using Colors::Rgb;

// Sets up a label area with markings, rings and drillings, has the preview draw it and checks the
// result in one of two ways. After DrawImage the picture is a real image whose pixels are read;
// otherwise the calls land in a recording whose arguments are compared. Positions are given in
// micrometres and come out as pixels, 100 micrometres each, offset by the area's left and top.
// Area has to run before drawing because it fixes that scale and offset. The recording keeps
// growing, so a test that draws repeatedly clears it between drawings.
constexpr Gdi::Color Fit = Rgb(100, 100, 255);
constexpr Gdi::Color Red = Rgb(255, 0, 0);
constexpr Gdi::Color White = Rgb(255, 255, 255);
// Expected both for the window around the area and for drillings, so a drilling looks like a hole
// through the label.
constexpr Gdi::Color Grey = Rgb(128, 128, 128);
// The label's own surface, seen wherever no marking covers it.
constexpr Gdi::Color LabelGrey = Rgb(192, 192, 192);
constexpr Gdi::Color Cyan = Rgb(216, 255, 255);

// The edited marking is the one with Selected set. Matching is left at its default, which the
// preview draws as fitting.
MarkingRecord Marking(int32_t left, int32_t top, int32_t right, int32_t bottom, bool edited = false) {
    MarkingRecord m;
    m.Left = left;
    m.Top = top;
    m.Right = right;
    m.Bottom = bottom;
    m.Selected = ToFlag(edited);
    return m;
}

class LabelPreviewDrawingTest : public LabelPreviewTest {
protected:
    void SetUp() override {
        LabelPreviewTest::SetUp();
        // The preview fills a fitting edited marking with this setting; the label's surface keeps
        // its own grey.
        ColorSettings.LabelBackground = Fit;
        AddLabel(0, "Tag", 1, 1);
    }
    // A 10 x 5 mm area at 10 pixels per millimetre: (25, 38) to (125, 88) in a 150 x 98 client area.
    void Area(int32_t width = 10000, int32_t height = 5000) {
        // Pixels per micrometre: 10000 micrometres become 100 pixels.
        rules.zoom = 0.01F;
        rules.areaWidth = width;
        rules.areaHeight = height;
        // Works out the area's left and top from the zoom and the sizes, so those are set first.
        // Tests that want positions counted from zero overwrite left and top afterwards.
        rules.SetWindowSize();
    }
    // Draws on an image and answers the colour at the point of the area, micrometres.
    void DrawImage() {
        // Switches the host to an image before the drawing; without it the calls go to the
        // recording and there are no pixels to read.
        host.UseImage();
        rules.ShowPreview();
    }
    Gdi::Color At(int32_t x, int32_t y) const {
        // Dividing by 100 matches the zoom set in Area and no other. The point (7500, 2500) is
        // pixel (75, 25) of the area, at (100, 63) in the window.
        return host.image->GetPixel(rules.areaLeft + x / 100, rules.areaTop + y / 100);
    }
    // White 0 to 4 mm, the edited marking 5 to 10 mm.
    void TwoMarkings() {
        rules.hasMarkings = true;
        rules.previewMarkings = {Marking(0, 0, 4000, 5000), Marking(5000, 0, 10000, 5000, true)};
    }
};

TEST_F(LabelPreviewDrawingTest, TheEditedMarkingTakesItsFitColourAndTheOthersAreWhite) {
    EnsureWindowApplication();
    Area();
    TwoMarkings();
    DrawImage();
    EXPECT_EQ(At(2000, 2500), White);
    EXPECT_EQ(At(7500, 2500), Fit);
    EXPECT_EQ(At(4500, 2500), LabelGrey) << "the label between them";
    EXPECT_EQ(host.image->GetPixel(5, 60), Grey) << "the window's background";

    // Only the edited marking shows its verdict, so the white one must stay white after the second
    // drawing.
    rules.previewMarkings[1].Matching = FlagFalse;
    rules.ShowPreview();
    EXPECT_EQ(At(7500, 2500), Red);
    EXPECT_EQ(At(2000, 2500), White);
}

// A round tag of 30 mm with a bar across its middle and a ring over the top (300 across 0 to 60
// degrees, 8 to 11.5 mm from the centre), as "TW round 30": the ring's inner grey stays under the
// bar, which is drawn whole, as the marking view draws it.
TEST_F(LabelPreviewDrawingTest, ARingsInnerPartStaysUnderTheBarAcrossTheCentre) {
    EnsureWindowApplication();
    Area(30000, 30000);
    rules.hasMarkings = true;
    rules.previewMarkings = {Marking(0, 13300, 30000, 16700, true)};
    rules.hasRadialMarkings = true;
    RadialMarkingRecord ring;
    ring.CenterX = ring.CenterY = 15000;
    ring.InnerLeft = ring.InnerTop = 15000 - 8000;
    ring.InnerRight = ring.InnerBottom = 15000 + 8000;
    ring.OuterLeft = ring.OuterTop = 15000 - 11500;
    ring.OuterRight = ring.OuterBottom = 15000 + 11500;
    // The rays at 60 and at 300 degrees, where they leave the outer square.
    ring.StartX = 15000 + 11500;
    // The angles run from the top, so 60 degrees is 30 above the horizontal: 11500 times tan 30 is
    // about 6640.
    ring.StartY = 15000 - 6640;
    ring.EndX = 15000 - 11500;
    ring.EndY = 15000 - 6640;
    rules.previewRadialMarkings = {ring};
    DrawImage();
    // The three middle points lie within the ring's inner 8 mm, where its grey would cover the bar
    // if painted later; 1000 and 29000 lie outside the ring.
    for (const int32_t x : {1000, 14000, 15000, 16000, 29000})
        EXPECT_EQ(At(x, 14000), Fit) << x << ": the bar above the centre";
    // 9 mm above the centre, between the inner 8 and the outer 11.5 mm. The next point is 5 mm
    // above it, inside the ring but clear of the bar.
    EXPECT_EQ(At(15000, 6000), White) << "the ring";
    EXPECT_EQ(At(15000, 10000), LabelGrey) << "inside the ring";
}

TEST_F(LabelPreviewDrawingTest, AnInverseMarkingIsCrossHatchedInItsFitColour) {
    EnsureWindowApplication();
    Area();
    TwoMarkings();
    rules.previewMarkings[1].Format.Inverse = FlagTrue;
    rules.previewMarkings[1].Matching = FlagFalse;
    DrawImage();
    int32_t cyan = 0;
    int32_t red = 0;
    // One sample per pixel, staying 5 pixels inside the marking's edges so that no border is
    // counted.
    for (int32_t y = 500; y < 4500; y += 100) {
        for (int32_t x = 5500; x < 9500; x += 100) {
            cyan += At(x, y) == Cyan ? 1 : 0;
            red += At(x, y) == Red ? 1 : 0;
        }
    }
    EXPECT_GT(cyan, 200);
    EXPECT_GT(red, 200);
    // All 1600 samples are one of the two colours, so no white or label grey shows between the
    // hatch lines.
    EXPECT_EQ(cyan + red, 40 * 40);
}

TEST_F(LabelPreviewDrawingTest, AnArchAsWideAsTwiceItsHeightIsAHalfEllipseANarrowerOneADiscOnARectangle) {
    rules.frameType = 1;
    Area(10000, 5000);
    rules.ShowPreview();
    const auto pies = host.recording.CallsNamed("Pie");
    ASSERT_EQ(pies.size(), 1U);
    // The area is 100 pixels wide and 50 high. The ellipse's box reaches down to 138, twice the
    // height, and both rays lie on the bottom edge at 88, which leaves the upper half.
    EXPECT_EQ(pies[0].args, (std::vector<int32_t>{25, 38, 125, 138, 125, 88, 25, 88}));
    EXPECT_TRUE(host.recording.CallsNamed("Rectangle").empty());

    host.recording.ClearLog();
    Area(8000, 5000); // (35, 38) to (115, 88)
    rules.ShowPreview();
    // 80 pixels wide is less than twice the height of 50, so the disc takes the width as its
    // diameter: its box ends at 38 + 80 = 118 and its centre is at 78. The rectangle fills the
    // rest from 78 to 88.
    EXPECT_EQ(host.recording.CallsNamed("Pie").at(0).args,
              (std::vector<int32_t>{35, 38, 115, 118, 115, 78, 35, 78}));
    EXPECT_EQ(host.recording.CallsNamed("Rectangle").at(0).args, (std::vector<int32_t>{35, 78, 115, 88}));

    host.recording.ClearLog();
    rules.frameType = 0;
    // 1500 micrometres are the 15 pixels of the rounding.
    rules.cornerDiameter = 1500;
    rules.ShowPreview();
    EXPECT_EQ(host.recording.CallsNamed("RoundRect").at(0).args,
              (std::vector<int32_t>{35, 38, 115, 88, 15, 15}));
}

TEST_F(LabelPreviewDrawingTest, DrillingsLieOverEverythingAndACutBackPartTakesTheColourBelowIt) {
    EnsureWindowApplication();
    Area();
    TwoMarkings();
    rules.hasDrillings = true;
    rules.previewDrillings = {{1000, 1000, 2000, 2000, 0}, {7000, 1000, 8000, 2000, -1}};
    DrawImage();
    EXPECT_EQ(At(1500, 1500), Grey);
    EXPECT_EQ(At(7500, 1500), Grey);
    EXPECT_EQ(At(7500, 3500), Fit);

    // A disc over both markings with a part whose centre lies on the white marking.
    rules.previewDrillings = {{3000, 1000, 7000, 4000, -2}, {2000, 2000, 3600, 3000, 0}};
    rules.ShowPreview();
    EXPECT_EQ(At(5000, 2500), Grey) << "the disc";
    // This point lies inside both the disc and the part, so white shows that the part is painted
    // after the disc.
    EXPECT_EQ(At(3300, 2500), White) << "the part cut back to the surface below its centre";

    // A centre off the surface reads no colour: the part is drawn like the disc.
    rules.previewDrillings[1].Left = -30000;
    rules.ShowPreview();
    EXPECT_EQ(At(2500, 2500), Grey);

    rules.previewDrillings.resize(1);
    rules.ShowPreview();
    EXPECT_EQ(At(5000, 2500), Grey) << "a group of one drilling is its disc";
}

TEST_F(LabelPreviewDrawingTest, AnExtendedGroupGrowsItsPartsByHalfTheDisc) {
    Area();
    rules.hasDrillings = true;
    rules.previewDrillings = {{3000, 1000, 5000, 3000, -3}, {3500, 2500, 4500, 3500, 5}};
    rules.ShowPreview();
    const auto rectangles = host.recording.CallsNamed("Rectangle");
    ASSERT_EQ(rectangles.size(), 2U) << "the area and the part";
    // Unextended, the part would start at 38 + 25 = 63. Half of the disc's 2 mm is 10 pixels,
    // which moves the top to 53; the other edges stay, with right and bottom one pixel past 70 and
    // 73.
    EXPECT_EQ(rectangles[1].args, (std::vector<int32_t>{60, 53, 71, 74})) << "upwards by 1 mm";
    EXPECT_EQ(host.recording.CallsNamed("Ellipse").size(), 1U);
}

TEST_F(LabelPreviewDrawingTest, StripTextsMoveByTheDifferenceToTheUsableWidthByAlignment) {
    CurrentLabelRecord().LabelType = "Strip";
    CurrentLabelRecord().Orientation = 1;
    Area();
    rules.areaLeft = rules.areaTop = 0;
    // The area is 10000 wide and 8000 are usable, a difference of 2000: left-aligned texts move by
    // none of it, right-aligned by all and centred by half.
    rules.markingWidth = 8000;
    MarkingRecord m = Marking(300, 300, 10300, 5300, true);
    m.Filled = FlagTrue;
    m.Lines[0] = "A";
    m.Format = TextFormat(1, 30);
    rules.hasMarkings = true;
    const struct { int32_t alignment, shift; } cases[] = {{0, 0}, {2, 2000}, {6, 1000}};
    for (const auto& c : cases) {
        m.Format.Alignment = c.alignment;
        // The list holds a copy, so the alignment is changed in m first and m assigned again on
        // each pass.
        rules.previewMarkings = {m};
        host.recording.ClearLog();
        rules.ShowPreview();
        const auto texts = host.recording.CallsNamed("TextOut");
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_EQ(texts[0].args[0], (300 + c.shift) / 100) << "alignment " << c.alignment;
        EXPECT_EQ(texts[0].args[1], 53);
        EXPECT_EQ(texts[0].textAlign,
                  static_cast<uint32_t>(c.alignment) | Gdi::kAlignBaseline | Gdi::kAlignInk);
    }
}

TEST_F(LabelPreviewDrawingTest, StraightTextsAreBlackExceptOnAPrinterAAndRadialTextsAlwaysBlack) {
    Area();
    MarkingRecord m = Marking(0, 0, 5000, 5000, true);
    m.Filled = FlagTrue;
    m.Lines[0] = "A";
    m.Format = TextFormat(1, 30);
    m.Format.LineCount = 1;
    rules.hasMarkings = true;
    rules.previewMarkings = {m};
    RadialMarkingRecord r;
    r.Filled = FlagTrue;
    r.Lines[0] = "B";
    r.Format.LineCount = 1;
    // One cell per line and character; a single character needs one.
    for (auto* list : {&r.Format.ValueList1, &r.Format.ValueList2, &r.Format.ValueList5})
        list->Resize(1, 1);
    rules.hasRadialMarkings = true;
    rules.previewRadialMarkings = {r};
    // The pen colour is set in the working format, not in the marking's own, and the expected
    // green comes from there.
    WorkingMarkingFormat.PlotterPen = static_cast<int32_t>(Rgb(0, 128, 0));
    for (const char* device : {"Plotter A3", "Printer A4", "Printer Endless"}) {
        DeviceState.CurrentDeviceType = device;
        host.recording.ClearLog();
        rules.ShowPreview();
        const auto texts = host.recording.CallsNamed("TextOut");
        ASSERT_EQ(texts.size(), 2U);
        // The straight text is drawn before the radial one. "Printer Endless" gives black, so
        // being a printer is not enough for the pen's colour.
        EXPECT_EQ(texts[0].textColor, device == std::string("Printer A4") ? Rgb(0, 128, 0) : 0U) << device;
        EXPECT_EQ(texts[1].textColor, 0U) << device;
    }
}

TEST_F(LabelPreviewDrawingTest, ArcTextsMakeOneFontPerCharacterAndLeaveNoneBehind) {
    Area();
    rules.areaLeft = rules.areaTop = 0;
    RadialMarkingRecord r;
    r.Selected = r.Filled = FlagTrue;
    r.CenterX = r.CenterY = 5000;
    r.Lines[0] = "AB";
    r.Lines[1] = "C";
    r.Format.LineCount = 2;
    r.Format.FontHeight = 25;
    r.Format.FontWidth = 80;
    r.Format.CellHeight = 30;
    r.Format.CharWidth = 20;
    RadialMarkingFormat& f = r.Format;
    for (auto* list : {&f.ValueList1, &f.ValueList2, &f.ValueList5})
        list->Resize(2, 2);
    // Row 0, column 1 is the second character of the first line, "B". The first two values are its
    // offsets from the centre, the third its rotation in tenths of a degree.
    f.ValueList1(0, 1) = 1000;
    f.ValueList2(0, 1) = 2000;
    f.ValueList5(0, 1) = 450;
    rules.hasRadialMarkings = true;
    rules.previewRadialMarkings = {r};
    rules.ShowPreview();
    const auto texts = host.recording.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(texts[1].text, "B");
    // x is 5000 + 1000 and y is 5000 - 2000, since the second offset counts upwards while pixels
    // count downwards.
    EXPECT_EQ(texts[1].args, (std::vector<int32_t>{60, 30}));
    EXPECT_EQ(texts[1].font.font.Escapement, 450);
    // Sized as the view sizes the font's texts, at the preview's zoom, a fraction of a pixel kept.
    const Gdi::LogFont& font = texts[1].font.font;
    const Win32Api::ScreenTextSize size = Win32Api::ScreenTextSizeOf(
        Win32Api::ReadScreenTextMetrics(host.recording, WorkingRadialMarkingFormat.FontName, font.FaceName),
        f.FontHeight, f.FontWidth, f.CellHeight, f.CharWidth);
    const double zoom = rules.zoom;
    // A negative height asks for the size of the characters themselves rather than of their cell.
    EXPECT_DOUBLE_EQ(font.Height, -zoom * size.em);
    EXPECT_DOUBLE_EQ(font.Width, zoom * size.width);
    EXPECT_LT(font.Height, 0);
    EXPECT_EQ(texts[1].textAlign, Gdi::kAlignBaseline | Gdi::kAlignCenter | Gdi::kAlignInk);
    // One font for each of A, B and C, as each character may have its own rotation.
    EXPECT_EQ(host.recording.Created(Gdi::ObjectKind::Font), 3);
    EXPECT_EQ(host.recording.LeftOver(), "");
}

} // namespace
