// Every element of the shipped catalogue, placed on a new project of every device type that takes it
// through the program's wiring: the operator picks it in the catalogue dialog by its manufacturer
// and groups. The element is placed, and a dialog follows only where the catalogue asks for one: the
// workbook of the customer import for the two plates made for the imports, the information window
// for an element with a message.

#include "data/CollectionsLookups.h"
#include "data/CollectionsTexts.h"
#include "data/DataState.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/DeviceTypes.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "platform/registry/ProgramFolder.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "startup/MainWindowNeighbours.h"
#include "startup/ProgramServices.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/shell/TestApplication.h"
#include "tests/startup/ShippedDataFiles.h"
#include "tests/support/WhenModalOpens.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

// The elements the customers' workbook imports fill, by keyword.
const std::map<std::string, std::string> ImportElements{{"OM type plate 90x50", "KRV"},
                                                        {"OM cabinet plate 60x20", "HALDORIN"}};

struct Placement {
    std::string element;
    std::string deviceType;
    std::vector<std::string> path; // manufacturer and groups, as the catalogue tree shows them
    bool message = false;
};

class CataloguePlacementTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureApplication();
        files = OpenShippedDataFiles();
        const std::filesystem::path bin = NORVANE_BIN_DIR;
        conDevices.Open(bin / "Devices.mdb", Db::OpenMode::ReadOnly);
        Collections::LoadDeviceTypes();
        conDevices.Close();
        conManufacturer.Open(bin / "Manufacturer.mdb", Db::OpenMode::ReadOnly);
        Collections::LoadManufacturers();
        conManufacturer.Close();
        ModelNeighbours::Install(std::make_shared<ProgramServices>());
        StartupWiring::InstallMainWindowNeighbours();
        // The workbook imports' settings file in the program folder, as an installation with the
        // customers' imports has it.
        std::ofstream(importIni) << "; the sections of the customers' imports\r\n";
    }
    void TearDown() override {
        std::filesystem::remove(importIni);
        MainWindow::Install({});
        files.reset();
        LanguageTable.clear();
        ModelTest::TearDown();
    }

    static std::vector<Placement> Placements() {
        std::vector<Placement> placements;
        const Db::Rowset rows =
            conDatabase.Query("SELECT f.ElementName, f.DeviceType, e.GrpM, e.Grp1, e.Grp2, e.Grp3, e.Grp4, "
                              "e.Grp5, e.Message FROM FixtureIDs f JOIN Elements e ON e.ElementName = "
                              "f.ElementName WHERE e.Use <> 0 ORDER BY f.ElementName, f.DeviceType",
                              {});
        for (size_t r = 0; r < rows.RecordCount(); ++r) {
            Placement placement{Db::ToText(rows.At(r, 0)), Db::ToText(rows.At(r, 1)), {}, false};
            for (size_t group = 2; group <= 7; ++group)
                if (!rows.At(r, group).IsNull())
                    placement.path.push_back(Db::ToText(rows.At(r, group)));
            placement.message = rows.At(r, 8).Integer() != 0;
            placements.push_back(std::move(placement));
        }
        return placements;
    }

    std::unique_ptr<TemporaryDataFiles> files;
    const std::filesystem::path importIni = Registry::ExecutableFolder() / "Import.ini";
};

TEST_F(CataloguePlacementTest, EverySeedElementIsPlacedAndOnlyTheImportPlatesAskForAWorkbook) {
    const std::vector<Placement> placements = Placements();
    ASSERT_GT(placements.size(), 40u);
    std::map<std::string, int> imported;
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.deviceType + " / " + placement.element);
        ResetProjectState();
        const size_t asked = dialogs->fileDialog->Asked().size();
        int catalogues = 0;
        int notes = 0;
        std::unique_ptr<QTimer> catalogue(TestSupport::WhenModalOpens(
            "frmElements",
            [&](QDialog& dialog) {
                ++catalogues;
                TestSupport::ChooseInCatalogue(dialog, placement.path, placement.element);
            },
            true));
        std::unique_ptr<QTimer> note(TestSupport::WhenModalOpens(
            "frmElementInfo", [&](QDialog&) { ++notes; }, true));
        DeviceState.ChosenDeviceType = placement.deviceType;
        project::NewProject(false);

        EXPECT_EQ(catalogues, 1);
        ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(BoxTexts());
        EXPECT_EQ(CurrentProjectRecord().DeviceType, placement.deviceType);
        const auto& segments = CurrentBasePlateRecord().Segments;
        EXPECT_TRUE(std::any_of(segments.begin(), segments.end(), [&](const SegmentRecord& segment) {
            return segment.ElementName == placement.element;
        }));
        const auto keyword = ImportElements.find(placement.element);
        const std::vector<Dialogs::FileDialogRequest>& files = dialogs->fileDialog->Asked();
        ASSERT_EQ(files.size() - asked, keyword != ImportElements.end() ? 1u : 0u) << "the workbook";
        if (keyword != ImportElements.end()) {
            EXPECT_EQ(files.back().filter, Others.Text("cdgImportExcel"));
            ++imported[keyword->second];
        }
        EXPECT_EQ(notes, placement.message ? 1 : 0) << "the information window";
    }
    EXPECT_EQ(imported.size(), ImportElements.size()) << "each import can be tried from the catalogue";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// Without the settings file no workbook can be read: placing a workbook plate says which file is
// missing, once, and asks for no workbook; the plate stays placed.
TEST_F(CataloguePlacementTest, AWorkbookPlateWithoutTheImportSettingsNamesTheMissingFile) {
    std::filesystem::remove(importIni);
    for (const auto& [element, keyword] : ImportElements) {
        SCOPED_TRACE(element);
        ResetProjectState();
        const std::vector<Placement> placements = Placements();
        const auto placement = std::find_if(placements.begin(), placements.end(),
                                            [&](const Placement& p) { return p.element == element; });
        ASSERT_NE(placement, placements.end());
        const size_t asked = dialogs->fileDialog->Asked().size();
        const size_t boxes = BoxTexts().size();
        std::unique_ptr<QTimer> catalogue(TestSupport::WhenModalOpens(
            "frmElements",
            [&](QDialog& dialog) {
                TestSupport::ChooseInCatalogue(dialog, placement->path, placement->element);
            },
            true));
        DeviceState.ChosenDeviceType = placement->deviceType;
        project::NewProject(false);

        ASSERT_EQ(Projects.size(), 1u);
        const auto& segments = CurrentBasePlateRecord().Segments;
        EXPECT_TRUE(std::any_of(segments.begin(), segments.end(), [&](const SegmentRecord& segment) {
            return segment.ElementName == element;
        }));
        EXPECT_EQ(dialogs->fileDialog->Asked().size(), asked) << "no workbook is asked for";
        const std::vector<std::string> shown = BoxTexts();
        ASSERT_EQ(shown.size(), boxes + 1) << testing::PrintToString(shown);
        EXPECT_NE(shown.back().find(importIni.string()), std::string::npos) << shown.back();
        EXPECT_EQ(shown.back().find("Error"), std::string::npos) << shown.back();
    }
}

// A new project whose element the operator does not choose never was: the next new project takes its
// number, after the first one as after a second one while the first stays open.
TEST_F(CataloguePlacementTest, ACancelledNewProjectLeavesItsNumberToTheNext) {
    ResetProjectState();
    const auto place = [](bool choose) {
        std::unique_ptr<QTimer> catalogue(TestSupport::WhenModalOpens(
            "frmElements",
            [choose](QDialog& dialog) {
                if (choose)
                    TestSupport::ChooseInCatalogue(dialog, {"Kestrel Terminals", "Terminal markers", "Tags"},
                                                   "KT 10x5 tag");
                else
                    QTest::keyClick(&dialog, Qt::Key_Escape);
            },
            true));
        DeviceState.ChosenDeviceType = "Plotter A3";
        project::NewProject(false);
    };
    place(true);
    ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(BoxTexts());
    place(false);
    ASSERT_EQ(Projects.size(), 1u) << "the cancelled project is gone";
    place(true);
    ASSERT_EQ(Projects.size(), 2u) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(Projects[0].FileName, project::DefaultFileName(1));
    EXPECT_EQ(Projects[1].FileName, project::DefaultFileName(2));
}

} // namespace
