// Saving projects through the program's wiring, with the program's English texts: the main window's
// Save as gives the project the name of its new file in the tree, the window title, the window list
// and the close question; a write-protected project file is refused by name, and Save as stays
// offered.

#include "data/DataState.h"
#include "mainwindow/WindowNeighbours.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "startup/MainWindowNeighbours.h"
#include "startup/ProgramServices.h"
#include "tests/data/BuiltEnglishTexts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/shell/TestApplication.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class ProjectFilesThroughWiringTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureApplication();
        const fs::path bin = NORVANE_BIN_DIR;
        files = std::make_unique<TemporaryDataFiles>(
            TemporaryDataFiles::Copies{bin / "Norvane.mdb", bin / "User.mdb"});
        LoadBuiltEnglishTexts();
        AppTitle = "Norvane";
        std::string pattern = (fs::temp_directory_path() / "norvane-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        auto services = std::make_shared<ProgramServices>();
        ModelNeighbours::Install(services);
        StartupWiring::InstallMainWindowNeighbours();
        window = std::make_unique<frmQuillenstrand>();
        services->AttachMainWindow(window.get());
        window->resize(1600, 900);
        window->show();
        QApplication::processEvents();
        DefaultZoom = 0.01F;
        // Two new projects of one base plate each, the second current, as the tree shows them.
        for (int p = 0; p < 2; ++p) {
            AddProjectWithPlate("Plotter A3", 1).BasePlates[0].Zoom = DefaultZoom;
            ModelNeighbours::Current().BuildTree(false, true);
        }
        ModelNeighbours::Current().RefreshProjectMenu();
        ModelNeighbours::Current().EnableMenuItems();
    }
    void TearDown() override {
        window.reset();
        MainWindow::Install({});
        files.reset();
        LanguageTable.clear();
        ModelTest::TearDown();
        fs::remove_all(folder);
    }

    void Trigger(const char* menuItem) {
        QAction* action = window->MenuBarAction(menuItem);
        ASSERT_NE(action, nullptr) << menuItem;
        ASSERT_TRUE(action->isEnabled()) << menuItem;
        action->trigger();
    }
    QString ProjectNodeText(int32_t project) const {
        const QTreeWidgetItem* root = window->findChild<QTreeWidget*>("trvProjects")->topLevelItem(0);
        return root->child(project)->text(0);
    }
    QStringList WindowList() const {
        QStringList names;
        for (const QAction* action : window->findChild<QMenu*>("mnuWindowLists")->actions())
            if (action->isVisible())
                names << action->text();
        return names;
    }

    std::unique_ptr<TemporaryDataFiles> files;
    std::unique_ptr<frmQuillenstrand> window;
    fs::path folder;
};

TEST_F(ProjectFilesThroughWiringTest, SaveAsNamesTheProjectAfterItsFileEverywhere) {
    ASSERT_EQ(CurrentProjectRecord().FileName, "Project 2.mpr");
    ASSERT_TRUE(ProjectNodeText(1).startsWith("Project 2 - ")) << ProjectNodeText(1).toStdString();
    dialogs->fileDialog->Then((folder / "art3").string());
    Trigger("mnuSaveProjectAs");
    ASSERT_TRUE(fs::exists(folder / "art3.mpr"));
    EXPECT_TRUE(ProjectNodeText(1).startsWith("art3 - ")) << ProjectNodeText(1).toStdString();
    EXPECT_TRUE(ProjectNodeText(0).startsWith("Project 1 - ")) << ProjectNodeText(0).toStdString();
    EXPECT_EQ(window->windowTitle().toStdString(), "Norvane: " + (folder / "art3.mpr").string());
    EXPECT_TRUE(WindowList().contains("art3")) << WindowList().join(", ").toStdString();

    CurrentProjectRecord().Modified = FlagTrue;
    dialogs->messageBox->Then(Messages::IdCancel);
    Trigger("mnuCloseProject");
    ASSERT_EQ(BoxTexts().size(), 1U);
    EXPECT_EQ(BoxTexts()[0], "The project \"art3\" has been changed.\nDo you want to save the changes?");
    EXPECT_EQ(Projects.size(), 2U);
}

TEST_F(ProjectFilesThroughWiringTest, AWriteProtectedFileIsRefusedByNameAndSaveAsStaysOffered) {
    dialogs->fileDialog->Then((folder / "plant.mpr").string());
    Trigger("mnuSaveProjectAs");
    ASSERT_TRUE(fs::exists(folder / "plant.mpr"));
    ::chmod((folder / "plant.mpr").c_str(), 0444);
    CurrentProjectRecord().Modified = FlagTrue;
    Trigger("mnuSaveProject");
    ASSERT_EQ(BoxTexts().size(), 1U) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(BoxTexts()[0],
              "The project cannot be saved as \"" + (folder / "plant.mpr").string() +
                  "\": the file is write-protected. Save it under another name with \"Save as\".");
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);

    dialogs->fileDialog->Then((folder / "plant 2.mpr").string());
    Trigger("mnuSaveProjectAs");
    EXPECT_TRUE(fs::exists(folder / "plant 2.mpr"));
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);
}

} // namespace
