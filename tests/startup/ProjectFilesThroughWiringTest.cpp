// Saving projects through the program's wiring, with the program's English texts: the main window's
// Save as gives the project the name of its new file in the tree, the window title, the window list
// and the close question; a write-protected project file is refused by name, and Save as stays
// offered; Save as onto a device, a FIFO or a folder replaces nothing.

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
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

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

// Save as onto a name that is no regular file, after the file dialog's question whether to replace
// it: a link to a device node (one of the test's own, as /dev/null is made), a FIFO and a folder are
// each named in one box and left as they were; the project keeps its name and nothing is written
// beside them.
TEST_F(ProjectFilesThroughWiringTest, SaveAsOntoNoRegularFileReplacesNothing) {
    struct Case {
        const char* name;
        bool device;
        std::function<bool(const fs::path&)> make;
    } cases[] = {
        {"a link to a device", true,
         [&](const fs::path& chosen) {
             return ::mknod((folder / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 &&
                    ::symlink("null", chosen.c_str()) == 0;
         }},
        {"a FIFO", false, [](const fs::path& chosen) { return ::mkfifo(chosen.c_str(), 0600) == 0; }},
        {"a folder", false, [](const fs::path& chosen) { return fs::create_directory(chosen); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.device && ::geteuid() != 0)
            continue; // only root makes a device node
        const fs::path chosen = folder / "plant.mpr";
        ASSERT_TRUE(c.make(chosen));
        const fs::path node = fs::canonical(chosen);
        struct stat before {};
        ASSERT_EQ(::stat(node.c_str(), &before), 0);
        const std::size_t boxes = BoxTexts().size();
        dialogs->fileDialog->Then(chosen.string());
        Trigger("mnuSaveProjectAs");
        ASSERT_EQ(BoxTexts().size(), boxes + 1) << testing::PrintToString(BoxTexts());
        EXPECT_EQ(BoxTexts().back(),
                  "The project cannot be saved as \"" + chosen.string() +
                      "\": it is no regular file (a folder, a pipe or a device), and a "
                      "save never replaces one. Save it under another name with \"Save as\".");
        struct stat after {};
        ASSERT_EQ(::stat(node.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(CurrentProjectRecord().FileName, "Project 2.mpr");
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        const std::vector<std::string> made =
            c.device ? std::vector<std::string>{"null", "plant.mpr"} : std::vector<std::string>{"plant.mpr"};
        EXPECT_EQ(left, made);
        fs::remove_all(chosen);
        fs::remove(folder / "null");
    }
}

} // namespace
