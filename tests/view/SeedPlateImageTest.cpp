// A base plate of seed-catalogue elements drawn through the QPainter surface. With NORVANE_VIEW_PNG
// set to a folder the picture is saved there as seed-plate.png to be looked at.

#include "data/CollectionsLookups.h"
#include "data/LookupLists.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Colors.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/platform/gdi/GuiApplication.h"
#include "tests/view/FakeViewHost.h"
#include "view/Win32ApiView.h"

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path BinDir = NORVANE_BIN_DIR;

class SeedPlateImageTest : public ModelTest {};

TEST_F(SeedPlateImageTest, ElementsOfTheSeedCatalogueAreDrawnWithTheirTexts) {
    if (!std::filesystem::exists(BinDir / "Norvane.mdb") || !std::filesystem::exists(BinDir / "User.mdb")) {
        GTEST_SKIP() << "the data files are not built in " << BinDir;
    }
    EnsureGuiApplication();
    TemporaryDataFiles files({BinDir / "Norvane.mdb", BinDir / "User.mdb"});
    Colors::LoadColors();
    Collections::LoadPlotterFonts();
    DefaultZoom = 0.002F;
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
    FakeViewHost host(image);
    Visu::InstallHost(&host);
    Win32Api::RefreshView();
    Visu::InstallHost(nullptr);
    if (const char* folder = std::getenv("NORVANE_VIEW_PNG")) {
        image.Image().save(
            QString::fromStdString((std::filesystem::path(folder) / "seed-plate.png").string()));
    }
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

} // namespace
