// Base plates of seed-catalogue elements drawn through the QPainter surface. With NORVANE_VIEW_PNG
// set to a folder the pictures are saved there (seed-plate.png, round-ring.png) to be looked at.

#include "data/CollectionsLookups.h"
#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "tests/view/FakeViewHost.h"
#include "tests/view/SeedDataTest.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"
#include "view/VisuNavigation.h"
#include "view/Win32ApiView.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace {

class SeedPlateImageTest : public SeedDataTest {
protected:
    void SetUp() override {
        SeedDataTest::SetUp();
        if (IsSkipped())
            return;
        Colors::LoadColors();
        DefaultZoom = 0.002F;
    }

    // The view draws the current base plate on the picture, saved under the name when asked.
    static void Draw(Gdi::ImageSurface& image, const std::string& name) {
        FakeViewHost host(image);
        Visu::InstallHost(&host);
        Win32Api::RefreshView();
        Visu::InstallHost(nullptr);
        if (const char* folder = std::getenv("NORVANE_VIEW_PNG"))
            image.Image().save(QString::fromStdString((std::filesystem::path(folder) / name).string()));
    }
};

TEST_F(SeedPlateImageTest, ElementsOfTheSeedCatalogueAreDrawnWithTheirTexts) {
    Collections::LoadPlotterFonts();
    ProjectRecord& project = AddProjectWithPlate("Engraver E2", 4);
    BasePlateRecord& basePlate = project.BasePlates[0];
    basePlate.Zoom = DefaultZoom;
    const char* elements[] = {"KT 10x5 tag", "KT strip 6", "TW round 30", "OM engraved plate"};
    for (int32_t s = 0; s < 4; ++s) {
        SegmentRecord& segment = basePlate.Segments[static_cast<size_t>(s)];
        segment.VisibleLeft = segment.Left + 2000;
        segment.VisibleTop = segment.Top + 2000;
        segment.VisibleRight = segment.Right - 2000;
        segment.VisibleBottom = segment.Bottom - 2000;
        CurrentSegment = s;
        ASSERT_TRUE(project::AddElement(elements[s], 1, FlagFalse, "", FlagFalse, FlagFalse)) << elements[s];
    }
    int written = 0;
    for (SegmentRecord& segment : basePlate.Segments) {
        for (LabelRecord& label : segment.Labels) {
            for (size_t e = 0; e < label.Markings.size() && e < 6; ++e) {
                // What the marking editor would set for a one-line text, centred.
                MarkingRecord& marking = label.Markings[e];
                marking.Filled = FlagTrue;
                marking.Lines[0] = "X" + std::to_string(e + 1);
                marking.Format.FontName = PlotterTtfFaceList.Entries().front().first;
                marking.Format.LineCount = 1;
                marking.Format.CellHeight = 25;
                marking.Format.CharWidth = 14;
                marking.Format.Bold = 400;
                marking.Format.Alignment = 6;
                marking.Format.OriginX = (marking.Right - marking.Left) / 2;
                marking.Format.OriginY = (marking.Bottom - marking.Top - 2500) / 2;
                ++written;
            }
            for (size_t e = 0; e < label.RadialMarkings.size() && e < 1; ++e) {
                label.RadialMarkings[e].Selected = FlagTrue;
            }
        }
    }
    basePlate.Segments[1].Selected = FlagTrue;
    ASSERT_GT(written, 0);
    ASSERT_FALSE(PlotterTtfFaceList.Empty());

    Gdi::ImageSurface image(900, 650);
    Draw(image, "seed-plate.png");
    for (const auto& request : dialogs->messageBox->Asked()) {
        ADD_FAILURE() << request.title << ": " << request.text;
    }
    int tagFill = 0, white = 0, black = 0;
    const QImage& pixels = image.Image();
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb c = pixels.pixel(x, y);
            tagFill += c == qRgb(192, 192, 192);
            white += c == qRgb(255, 255, 255);
            black += c == qRgb(0, 0, 0);
        }
    }
    EXPECT_GT(tagFill, 100);
    EXPECT_GT(white, 100);
    EXPECT_GT(black, 100);
}

QRgb Rgb(uint32_t colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// "TW round 30" as the catalogue ships it, placed on a plotter's base plate; a click on the top of its
// tag selects the ring over the top, and the view draws the tag at a hundredth.
TEST_F(SeedPlateImageTest, TheSelectedRingOfTheRoundTagIsFilledAlongItsWholeArc) {
    DeviceState.CurrentDeviceType = "Plotter A3";
    project::AddProject(false);
    project::AddBasePlate("A3 2-slot", false);
    ASSERT_GE(CurrentBasePlate, 0);
    CurrentSegment = 0;
    ASSERT_TRUE(project::AddElement("TW round 30", 134, FlagFalse, "", FlagFalse, FlagFalse));
    const LabelRecord& label = CurrentSegmentRecord().Labels.at(0);
    ASSERT_EQ(label.RadialMarkings.size(), 2 * label.TagPositions.size());
    const TagPosition& tag = label.TagPositions.front();
    BasePlateRecord& plate = CurrentBasePlateRecord();
    plate.Zoom = 0.01F;
    plate.ViewX = 2000 - tag.Left;
    plate.ViewY = 2000 - tag.Top;

    // The model point at an angle from straight up, counter-clockwise, halfway across the ring.
    const RadialMarkingRecord& top = label.RadialMarkings.front();
    const double outer = top.OuterRight - top.CenterX, inner = top.InnerRight - top.CenterX;
    const auto onRing = [&](int degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return std::pair{static_cast<int32_t>(std::lround(top.CenterX - std::sin(a) * (inner + outer) / 2)),
                         static_cast<int32_t>(std::lround(top.CenterY - std::cos(a) * (inner + outer) / 2))};
    };
    const auto [clickX, clickY] = onRing(0);
    ASSERT_TRUE(Visu::FindTagAtPoint(static_cast<float>(clickX + plate.ViewX) * plate.Zoom,
                                     static_cast<float>(clickY + plate.ViewY) * plate.Zoom));
    ASSERT_NE(RadialMarkingMode, FlagFalse);
    ASSERT_EQ(CurrentMarking, 0) << "the ring over the top";
    Highlighting::Highlight(true);

    Gdi::ImageSurface image(360, 360);
    Draw(image, "round-ring.png");
    const auto colourAt = [&](int degrees) {
        const auto [x, y] = onRing(degrees);
        return image.Image().pixel(Win32Api::PixelX(x), Win32Api::PixelY(y));
    };
    // The ring over the top runs from 300 degrees across straight up to 60, the one under the bottom
    // from 120 to 240; the sides between them are the tag.
    for (int degrees = -55; degrees <= 55; degrees += 5) {
        EXPECT_EQ(colourAt(degrees), Rgb(ColorSettings.LabelBackground)) << degrees << " degrees, selected";
    }
    for (int degrees = 125; degrees <= 235; degrees += 5) {
        EXPECT_EQ(colourAt(degrees), Rgb(FixedColors.White)) << degrees << " degrees";
    }
    for (int degrees : {70, 90, 110, 250, 270, 290}) {
        EXPECT_EQ(colourAt(degrees), Rgb(FixedColors.LightGrey)) << degrees << " degrees, no ring";
    }
    // The straight text area across the centre is drawn whole over the rings' inner edges.
    const MarkingRecord& field = label.Markings.front();
    const auto fieldAt = [&](int32_t x, int32_t y) {
        return image.Image().pixel(Win32Api::PixelX(x), Win32Api::PixelY(y));
    };
    const int32_t middleY = (field.Top + field.Bottom) / 2;
    const QRgb fieldColour = fieldAt(field.Left + (field.Right - field.Left) / 10, middleY);
    EXPECT_NE(fieldColour, Rgb(FixedColors.LightGrey));
    for (const int32_t y :
         {field.Top + (field.Bottom - field.Top) / 5, field.Bottom - (field.Bottom - field.Top) / 5})
        for (int tenth = 1; tenth < 10; ++tenth)
            EXPECT_EQ(fieldAt(field.Left + (field.Right - field.Left) * tenth / 10, y), fieldColour)
                << tenth << " tenths across at " << y;
    EXPECT_TRUE(BoxTexts().empty());
}

} // namespace
