// The recent files of the File menu through the program's main window and wiring: a project opened
// by File > Open and closed again is listed, opens from its entry, is listed after a restart, and
// drops out once its file is gone; an entry whose file went while the program ran names the file.

#include "data/CollectionsTexts.h"
#include "data/DataState.h"
#include "mainwindow/WindowNeighbours.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/ProjectState.h"
#include "projectfiles/FileAccessProjects.h"
#include "shell/Program.h"
#include "shell/ProgramGlobals.h"
#include "startup/MainWindowNeighbours.h"
#include "startup/ProgramServices.h"
#include "startup/StartupWiring.h"
#include "tests/model/DataFileMaker.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/shell/TestApplication.h"
#include "tests/startup/ShippedDataFiles.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class RecentFilesWindowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureApplication();
        files = OpenShippedDataFiles();
        DeviceTypeListForTest({"Plotter A3", "Printer A4"});
        services = std::make_shared<ProgramServices>();
        ModelNeighbours::Install(services);
        StartupWiring::InstallMainWindowNeighbours();
        // The program's shutdown but for the data files, which the test keeps open across restarts.
        Program::ShutdownSteps shutdown = StartupWiring::Shutdown();
        for (Program::Step* close : {&shutdown.CloseConnectionDatabase, &shutdown.CloseConnectionUser,
                                     &shutdown.CloseConnectionDevices, &shutdown.CloseConnectionLanguage,
                                     &shutdown.CloseConnectionManufacturer})
            *close = [] {};
        Program::InstallShutdown(shutdown);
        folder = DataFileMaker::MakeTemporaryFolder();
        project = (folder / "Panel 7.mpr").string();
        AddProjectWithPlate("Plotter A3", 1).FileName = project;
        ASSERT_TRUE(FileAccess::SaveProjectToFile()) << testing::PrintToString(BoxTexts());
        ResetProjectState();
    }
    void TearDown() override {
        window.reset();
        Program::InstallShutdown({});
        MainWindow::Install({});
        files.reset();
        LanguageTable.clear();
        std::filesystem::remove_all(folder);
        ModelTest::TearDown();
    }

    // The program's start: a new main window reads the recent files of the settings.
    frmQuillenstrand& Start() {
        window = std::make_unique<frmQuillenstrand>();
        services->AttachMainWindow(window.get());
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        Program::SetZoomFromDrawingArea(window->Metrics());
        return *window;
    }
    // The program's end through the window's close, which saves the recent files.
    void Quit() {
        ASSERT_TRUE(window->close());
        window.reset();
    }
    void Trigger(const char* item) {
        QAction* action = window->MenuBarAction(item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        QApplication::processEvents();
    }
    // The entries the operator sees at the end of the File menu.
    std::vector<std::string> ListedFiles() const {
        std::vector<std::string> listed;
        const auto* menu = window->menuBar()->findChild<QMenu*>("mnuFile");
        for (const QAction* action : menu->actions())
            if (action->objectName() == "mnuFiles" && action->isVisible() && !action->isSeparator())
                listed.push_back(action->text().toStdString());
        return listed;
    }

    std::unique_ptr<TemporaryDataFiles> files;
    std::shared_ptr<ProgramServices> services;
    std::unique_ptr<frmQuillenstrand> window;
    std::filesystem::path folder;
    std::string project;
};

TEST_F(RecentFilesWindowTest, AnOpenedProjectIsListedOpensFromItsEntryAndSurvivesARestart) {
    Start();
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{});
    dialogs->fileDialog->Then(project);
    Trigger("mnuOpenProject");
    ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{project}) << "with the project open";
    Trigger("mnuCloseProject");
    ASSERT_TRUE(Projects.empty());
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{project}) << "after the close";
    EXPECT_TRUE(window->MenuBarAction("mnuFiles", 0)->isVisible()) << "the separator above the entry";

    QAction* entry = window->MenuBarAction("mnuFiles", 1);
    ASSERT_TRUE(entry != nullptr && entry->isEnabled());
    entry->trigger();
    ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(Projects[0].FileName, project);
    EXPECT_EQ(dialogs->fileDialog->Asked().size(), 1u) << "the entry asks for no file";
    Trigger("mnuCloseProject");

    Quit();
    Start();
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{project}) << "after a restart";

    Quit();
    std::filesystem::remove(project);
    Start();
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{}) << "the deleted file";
    EXPECT_FALSE(window->MenuBarAction("mnuFiles", 0)->isVisible());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// The file of an entry deleted while the program runs: its entry opens nothing and the box names it.
TEST_F(RecentFilesWindowTest, AnEntryWhoseFileIsGoneNamesIt) {
    Start();
    dialogs->fileDialog->Then(project);
    Trigger("mnuOpenProject");
    Trigger("mnuCloseProject");
    ASSERT_EQ(ListedFiles(), std::vector<std::string>{project});
    std::filesystem::remove(project);
    window->MenuBarAction("mnuFiles", 1)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Projects.empty());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The file could not be found: " + project});
}

} // namespace
