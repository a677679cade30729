// The endless web and sheet layouts and their print previews, on the recording surface and, for the
// pictures, on real images.

#include "data/DataState.h"
#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "tests/view/ImagesSupport.h"
#include "tests/view/ViewImage.h"
#include "view/ImagesHolders.h"
#include "view/ViewState.h"
#include "view/Win32ApiLayouts.h"
#include "view/Win32ApiMarkings.h"
#include "view/Win32ApiPreviews.h"
#include "view/Win32ApiView.h"

#include <cstdlib>
#include <filesystem>

namespace {

using Call = Gdi::RecordingSurface::Call;

// The colour constants hold red in the lowest byte and blue in the third, the reverse of QRgb:
// 0x030201 becomes qRgb(1, 2, 3).
QRgb Rgb(uint32_t colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Zoom 0.01 pixel per micrometre: 10 micrometres less than a pixel, 1 mm 10 pixels.
class PrinterLayoutsTest : public ImagesTest {
protected:
    void SetUp() override {
        ImagesTest::SetUp();
        // Zoom levels are counted in multiples of DefaultZoom, so a view zoom of 0.01 is level 1
        // and 0.025 is level 2.
        DefaultZoom = 0.01F;
    }
    // An endless project: segment 0 with one label of `tags` 10 x 10 mm tags in a row.
    LabelRecord& UseEndless(int tags, int16_t lastTagInUse) {
        UseProject("Printer Endless");
        SegmentRecord& segment = AddSegment("E", 0, 0, 400000, 20000);
        segment.Labels.push_back(MakeLabel("L", tags, 0, 0, 10000, 10000));
        LabelRecord& label = segment.Labels.back();
        label.LabelType = "Endless";
        label.LastTagInUse = lastTagInUse;
        Prepare();
        // The reference points into the segment's label list, so use it only until another label
        // is added there.
        return label;
    }
    // Sets by hand the transform that RefreshView would work out, so that a test can call a layout
    // function directly. With both offsets 0 the endless web has no 5 mm margin, and tag 1 starts
    // at pixel 100, not 150. Tests that go through RefreshView set the base plate's Zoom instead,
    // because the view zoom is derived from it.
    void Prepare() {
        ViewZoom = 0.01F;
        ZoomLevel = 1;
        ViewOffsetX = 0;
        ViewOffsetY = 0;
    }
    std::vector<Call> Named(const char* name) const { return surface.CallsNamed(name); }
    // The previews take what is to be printed from these flags. Tests clear them all and then set
    // single entries in OutputFlagTable, indexed by segment and label, to single out one tag.
    void FlagAll(bool on) {
        FlagCurrentBasePlate(on,
                             {FlagList::Tags, FlagList::Markings, FlagList::Shapes, FlagList::Separators});
    }
};

TEST_F(PrinterLayoutsTest, EndlessTagWindowFollowsTheScroll) {
    LabelRecord& label = UseEndless(4, 0);
    label.HasShapes = FlagTrue;
    // The outer loop runs over the shape number, so the list holds the first shape of tags 0 to 3
    // and then the second shape of each. The two shapes of tag 1 are therefore entries 1 and 5,
    // not neighbours, and drawing one tag has to pick them from both runs.
    for (int number = 0; number < 2; ++number) {
        for (const TagPosition& tag : std::vector<TagPosition>(label.TagPositions)) {
            ShapeRecord shape;
            shape.Left = tag.Left + 1000 * (number + 1);
            shape.Top = tag.Top + 1000;
            shape.Right = tag.Right - 1000;
            shape.Bottom = tag.Bottom - 1000;
            label.Shapes.push_back(shape);
        }
    }
    // LastTagInUse 0: only tag EndlessScroll, with both of its shapes.
    EndlessScroll = 1;
    Win32Api::ShowEndless();
    const auto rectangles = Named("Rectangle");
    ASSERT_EQ(rectangles.size(), 2U); // backdrop and tag 1
    // Tag 1 covers 10000 to 20000, which is pixel 100 to 200. It is drawn at its own place since
    // the offset stays 0 here, whatever EndlessScroll says.
    EXPECT_EQ(rectangles[1].args, (std::vector<int32_t>{100, 0, 200, 100}));
    const auto outlines = Named("Polyline");
    ASSERT_EQ(outlines.size(), 2U);
    // The two shapes start 1000 and 2000 inside the tag: 11000 gives pixel 110 and 12000 gives
    // 120.
    EXPECT_EQ(outlines[0].args.at(0), 110);
    EXPECT_EQ(outlines[1].args.at(0), 120);

    // Beyond the last tag: the backdrop alone.
    surface.ClearLog();
    // The tags are 0 to 3, so a scroll of 4 is the first position with nothing left to draw.
    EndlessScroll = 4;
    Win32Api::ShowEndless();
    EXPECT_EQ(Named("Rectangle").size(), 1U);
    EXPECT_TRUE(Named("FillRect").empty());
    EXPECT_TRUE(Named("Polyline").empty());
    EXPECT_EQ(surface.LeftOver(), "");
}

TEST_F(PrinterLayoutsTest, EndlessFieldsBySelectionAndPicture) {
    LabelRecord& label = UseEndless(3, 2);
    Images::Holders().Add("Image0", Images::PlaceholderImage());
    CurrentProjectRecord().LastPicture = 0;
    CurrentProjectRecord().Pictures = {"/p/a.bmp"};
    for (MarkingRecord& marking : label.Markings) {
        marking.Matching = FlagFalse; // text fit plays no part
        // The last four values are left, top, width and height, so each picture covers its whole
        // field.
        marking.Picture = {0, 1, 2, FlagFalse, FlagFalse, marking.Left, marking.Top, 10000, 10000};
    }
    // The three fields cover the cases: a picture, a selected picture, and a selected field
    // without one.
    label.Markings[0].HasPicture = FlagTrue;
    label.Markings[1].HasPicture = FlagTrue;
    label.Markings[1].Selected = FlagTrue;
    label.Markings[2].Selected = FlagTrue;
    Win32Api::ShowEndless();
    const auto fills = Named("FillRect");
    ASSERT_EQ(fills.size(), 3U);
    // A field with a picture stays white even when selected; its selection shows as the 3 pixel
    // frame checked below. Only the selected field without a picture gets the label background.
    // None turns red although Matching is off, unlike on the sheet.
    EXPECT_EQ(fills[0].brush.color, FixedColors.White);
    EXPECT_EQ(fills[1].brush.color, FixedColors.White);
    EXPECT_EQ(fills[2].brush.color, ColorSettings.LabelBackground);
    EXPECT_EQ(Named("StretchPicture").size(), 2U);
    const auto frames = Named("Polyline");
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].pen.color, ColorSettings.Borders);
    EXPECT_EQ(frames[0].pen.width, 3);
    // The frame belongs to field 1, whose left edge is 10000, pixel 100.
    EXPECT_EQ(frames[0].args.at(0), 100);
    EXPECT_EQ(surface.LeftOver(), "");
}

// Shaping text is costly, so the loop over the markings has to end soon after the surface does.
// The web is 400 tags of 100 pixels, 40000 pixels long, of which only tags 0 to 159 start on the
// surface.
TEST_F(PrinterLayoutsTest, TextsFarOutsideTheSurfaceAreNotShaped) {
    // Tags of 10 mm: tag 300 starts at pixel 3000, beyond the 1600-pixel surface.
    LabelRecord& label = UseEndless(400, 399);
    for (size_t t = 0; t < label.Markings.size(); ++t)
        FillMarking(label, t, "T" + std::to_string(t));
    FontFaceList.Add("HP_2", "DejaVu Sans");
    Win32Api::ShowEndlessMarking();
    const auto texts = Named("TextOut");
    ASSERT_FALSE(texts.empty());
    // The bound is loose on purpose: it allows some texts past the edge but fails if all 400 are
    // written.
    EXPECT_LT(texts.size(), 200U);
    EXPECT_EQ(texts.front().text, "T0");
    // The last tag whose text starts on the surface is written, and so are a few beyond it.
    EXPECT_GE(texts.back().args.at(0), 1600);
    EXPECT_EQ(surface.LeftOver(), "");
}

TEST_F(PrinterLayoutsTest, StripDividersOnlyBetweenTouchingStrips) {
    UseProject("Printer Endless");
    SegmentRecord& segment = AddSegment("E", 0, 0, 400000, 60000);
    // The first strip ends at 10000, where the second starts, so they touch. The second ends at
    // 20000 and the third starts at 25000, which leaves a gap and no divider.
    for (int32_t top : {0, 10000, 25000}) {
        segment.Labels.push_back(MakeLabel("S", 2, 0, top, 10000, 10000));
        segment.Labels.back().LabelType = "Strip";
    }
    Prepare();
    Win32Api::ShowEndless();
    const auto dividers = Named("Polyline");
    ASSERT_EQ(dividers.size(), 1U);
    // One line along the shared edge, from (0, 100) to (100, 100).
    EXPECT_EQ(dividers[0].args, (std::vector<int32_t>{0, 100, 100, 100}));

    // The preview without all texts: no separators and no output-row lines.
    segment.Labels[0].HasSeparators = FlagTrue;
    segment.Labels[0].Separators.resize(2);
    FlagAll(true);
    OutputRowCounts = {1};
    surface.ClearLog();
    Win32Api::ShowEndlessOutput(false, false);
    EXPECT_TRUE(Named("Polyline").empty());
    // Entry 0 is the backdrop; entry 1 is the first tag's outline.
    EXPECT_EQ(Named("Rectangle").at(1).pen.color, FixedColors.DarkGrey);
    EXPECT_EQ(surface.LeftOver(), "");
}

TEST_F(PrinterLayoutsTest, SheetFramesFillsAndDrillings) {
    UseProject("Printer A4");
    SegmentRecord& first = AddSegment("E", 0, 0, 100000, 100000);
    first.Selected = FlagTrue;
    LabelRecord label = MakeLabel("L", 4, 10000, 10000, 10000, 10000);
    // Frame type -1 asks for a round outline, on tags as well as on drillings. Radius is set too,
    // to show that it does not turn the tags into rounded rectangles.
    label.FrameType = -1;
    label.Radius = 2000;
    // Together with field 0, which is left alone, the fields cover each mix of selected and
    // Matching, and the four fill colours below follow in field order.
    label.Markings[1].Selected = FlagTrue;
    label.Markings[2].Matching = FlagFalse;
    label.Markings[3].Matching = FlagFalse;
    label.Markings[3].Selected = FlagTrue;
    label.HasDrillings = FlagTrue;
    label.Drillings.resize(3);
    label.Drillings[0].FrameType = -1;
    label.Drillings[1].FrameType = 0;
    label.Drillings[2].FrameType = 3;
    // The list takes a copy, so label must be complete by now; later changes to it would not be
    // drawn.
    first.Labels.push_back(label);
    Prepare();

    // One segment: never framed.
    Win32Api::ShowSheet();
    EXPECT_EQ(Named("Polyline").size(), 0U);
    // Four tags plus drilling 0.
    EXPECT_EQ(Named("Ellipse").size(), 4U + 1U); // circular tags whatever the radius, one round hole
    EXPECT_EQ(Named("RoundRect").size(), 0U);
    const auto fills = Named("FillRect");
    ASSERT_EQ(fills.size(), 4U);
    EXPECT_EQ(fills[0].brush.color, FixedColors.White);
    EXPECT_EQ(fills[1].brush.color, ColorSettings.LabelBackground);
    EXPECT_EQ(fills[2].brush.color, FixedColors.Red);
    EXPECT_EQ(fills[3].brush.color, FixedColors.BrownishRed);
    EXPECT_EQ(Named("Rectangle").size(), 2U); // the visible area and the rectangular hole; kind 3 not drawn

    // Two segments: the selected one framed.
    AddSegment("", 0, 100000, 100000, 200000);
    surface.ClearLog();
    Win32Api::ShowSheet();
    const auto frames = Named("Polyline");
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].pen.color, ColorSettings.Borders);
    EXPECT_EQ(surface.LeftOver(), "");
}

TEST_F(PrinterLayoutsTest, SheetPreviewDrawsPrintedTagsAsOutputRectangles) {
    UseProject("Printer A4");
    SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 100000);
    segment.Labels.push_back(MakeLabel("L", 2, 10000, 10000, 10000, 10000));
    segment.Labels[0].FrameType = -1;
    Prepare();
    FlagAll(false);
    // Only tag 1 is to be printed; tag 0 keeps the plain look.
    OutputFlagTable[0][0].Tags[1] = FlagTrue;
    // Prepare left ZoomLevel at 1, so the 2 checked below is worked out by ShowSheetOutput itself:
    // 0.025 / 0.01 is 2.5, cut down to 2.
    ViewZoom = 0.025F;
    Win32Api::ShowSheetOutput();
    EXPECT_EQ(ZoomLevel, 2);
    const auto ellipses = Named("Ellipse");
    ASSERT_EQ(ellipses.size(), 1U);
    // The tag that is not printed keeps its round shape in grey, while the printed one becomes a
    // rectangle although its frame type is round.
    EXPECT_EQ(ellipses[0].pen.color, FixedColors.DarkGrey);
    const auto rectangles = Named("Rectangle");
    ASSERT_EQ(rectangles.size(), 2U);
    EXPECT_EQ(rectangles[1].pen.color, ColorSettings.Output);
    EXPECT_EQ(rectangles[1].pen.width, 2);
    EXPECT_TRUE(Named("FillRect").empty());
    EXPECT_EQ(surface.LeftOver(), "");
}

class PrinterLayoutsImageTest : public PrinterLayoutsTest, protected ViewImage {
protected:
    void SetUp() override {
        // The image is prepared before the base fixture runs and becomes the drawing target after
        // it, so pixels can be read back with At.
        PrepareImage();
        PrinterLayoutsTest::SetUp();
        DrawOnImage();
    }
};

TEST_F(PrinterLayoutsImageTest, APictureOfNegativeWidthShowsMirrored) {
    UseProject("Printer A4");
    SegmentRecord& segment = AddSegment("E", 0, 0, 30000, 15000);
    segment.Labels.push_back(MakeLabel("L", 1, 0, 0, 10000, 10000));
    MarkingRecord& marking = segment.Labels[0].Markings[0];
    marking.HasPicture = FlagTrue;
    // A left edge of 10000 with a width of -10000 covers 0 to 10000, the same area as the tag, but
    // painted from right to left.
    marking.Picture = {0, 1, 0, FlagFalse, FlagTrue, 10000, 0, -10000, 10000};
    // Two pixels give one plain colour per half; the samples at 20 and 80 keep clear of the
    // middle, where stretching may blend them.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    Images::Holders().Add("Image0", picture);
    CurrentProjectRecord().LastPicture = 0;
    CurrentProjectRecord().Pictures = {"/p/a.bmp"};
    Prepare();
    Win32Api::ShowSheet();
    Save("sheet-mirrored.png");
    // Painted from x = 100 leftwards: the picture's right (blue) half on the left.
    EXPECT_EQ(At(20, 50), qRgb(0, 0, 255));
    EXPECT_EQ(At(80, 50), qRgb(255, 0, 0));
    EXPECT_TRUE(ErrorTitles().empty());
}

TEST_F(PrinterLayoutsImageTest, TheEndlessBackdropStaysWhileTheWebScrolls) {
    UseEndless(30, 5);
    // RefreshView replaces the view zoom with the base plate's, so setting ViewZoom would have no
    // effect here.
    CurrentBasePlateRecord().Zoom = 0.01F;
    for (int32_t scroll : {0, 7}) {
        EndlessScroll = scroll;
        Win32Api::RefreshView();
        // Both points lie off the tags, which fill y 50 to 150 from x 50 on: one is left of and
        // below them, the other above. They must look the same at scroll 0 and 7.
        EXPECT_EQ(At(10, 185), Rgb(FixedColors.DarkGrey)) << scroll;
        EXPECT_EQ(At(395, 10), Rgb(FixedColors.DarkGrey)) << scroll;
    }
    Save("endless-scrolled.png");
    // The tags move with the scroll: the margin, then tag EndlessScroll.
    EXPECT_EQ(At(75, 75), Rgb(FixedColors.White));
}

TEST_F(PrinterLayoutsImageTest, AMissingHolderEndsTheSheetAndTheTextsFollow) {
    UseProject("Printer A4");
    SegmentRecord& segment = AddSegment("E", 0, 0, 30000, 15000);
    segment.Labels.push_back(MakeLabel("L", 2, 0, 0, 10000, 10000));
    segment.Labels[0].Markings[0].HasPicture = FlagTrue;
    // The project has only picture 0, so index 5 finds no holder.
    segment.Labels[0].Markings[0].Picture.PictureIndex = 5;
    CurrentProjectRecord().LastPicture = 0;
    CurrentProjectRecord().Pictures = {"/p/a.bmp"};
    // Gives the pass that writes texts something to do after the sheet has failed.
    FillMarking(segment.Labels[0], 1, "X");
    FontFaceList.Add("HP_2", "DejaVu Sans");
    CurrentBasePlateRecord().Zoom = 0.01F;
    Win32Api::RefreshView();
    // Exactly one title: the failure ends ShowSheet, RefreshView does not throw, and the text pass
    // adds no error of its own.
    EXPECT_EQ(ErrorTitles(), std::vector<std::string>{"Error in Win32ApiCalls.ShowSheet"});
    // The second field was never filled; the first was filled white before its picture failed.
    EXPECT_EQ(At(150, 50), Rgb(FixedColors.LightGrey));
    EXPECT_EQ(At(50, 50), Rgb(FixedColors.White));
}

TEST_F(PrinterLayoutsImageTest, ArchedTagsInThePreviewShowNoSeam) {
    UseProject("Engraver A4");
    SegmentRecord& segment = AddSegment("E", 0, 0, 38000, 19000);
    // At zoom 0.015 tag 0 starts at pixel 30 and is 90 wide, so its half disc has a radius of 45
    // and meets the rectangle at y 30 + 45 = 75.
    LabelRecord label = MakeLabel("A", 3, 2000, 2000, 6000, 10000);
    label.FrameType = 1;
    // Without markings no field is filled over the joint, so the pixels there are the tag's own.
    label.HasMarkings = FlagFalse;
    segment.Labels.push_back(label);
    Prepare();
    // Has to follow Prepare, which sets the zoom to 0.01.
    ViewZoom = 0.015F;
    FlagAll(false);
    OutputFlagTable[0][0].Tags[1] = FlagTrue;
    Win32Api::ShowBasePlateOutput(false, true, false, 0);
    Save("arched-preview.png");
    // Tag 0 from x 30 to 120: light grey across the joint of half disc and rectangle (y 75). Tag 1,
    // from x 120 to 210 and down to y 180, is outlined in the Output colour, 3 pixels wide.
    EXPECT_EQ(At(75, 75), Rgb(FixedColors.LightGrey));
    EXPECT_EQ(At(50, 75), Rgb(FixedColors.LightGrey));
    EXPECT_EQ(At(165, 180), Rgb(ColorSettings.Output));
    // x 120 is the edge shared by tags 0 and 1; the Output colour must win there.
    EXPECT_EQ(At(120, 150), Rgb(ColorSettings.Output));
    EXPECT_TRUE(ErrorTitles().empty());
}

} // namespace
