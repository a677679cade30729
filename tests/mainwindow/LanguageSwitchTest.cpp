// The language change from the main window's language menu, on a small language file: the texts and
// the mirror items follow the new language; a language whose table is missing, or a file that cannot
// be opened, leaves the old language, its texts and its settings with one error box.

#include "data/CollectionsTexts.h"
#include "data/DataState.h"
#include "mainwindow/Explorer.h"
#include "mainwindow/ExplorerKeys.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "shell/LanguageQt.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/LanguageMenu.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/platform/db/ScratchDb.h"
#include "tests/support/WindowApplication.h"
#include "view/Win32ApiView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Switches the language of a real main window through its language menu, with this script as the
// whole language database. SetUp writes the database, points the settings at it, loads the English
// texts and builds the window; a test then picks an entry with Choose and compares the menus, the
// texts, the projects and the recorded boxes. The three rows of Languages meet only two text
// tables, so 'Missing' is the case that must fail. The language name, its table and conLanguage
// are globals, so the order of steps in SetUp and TearDown matters.
constexpr const char* kLanguageSql = R"(
CREATE TABLE Languages (LanguageName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
                        TableName TEXT NOT NULL COLLATE NOCASE UNIQUE, ID INTEGER NOT NULL UNIQUE);
INSERT INTO Languages VALUES ('Deutsch', 'German', 1031), ('English', 'English', 1033), ('Missing', 'Missing', 1036);
CREATE TABLE English (Control TEXT COLLATE NOCASE, Caption TEXT, MessageText TEXT, Other TEXT, ToolTipText TEXT);
INSERT INTO English VALUES ('mnuFile', 'File', NULL, NULL, NULL), ('mnuMirrorChars', '/', NULL, NULL, NULL),
    ('defaultFileName', NULL, NULL, 'Project', NULL), ('errNumber', NULL, NULL, 'Error', NULL),
    ('errFunction', NULL, NULL, 'Error in', NULL), ('devPlotterA3', NULL, NULL, 'Plotter A3', NULL),
    ('trvProjectExplorer01', NULL, NULL, 'Projects', NULL), ('trvProjectExplorer02', NULL, NULL, '(free)', NULL),
    ('mnuBasePlates', 'Base plate', NULL, NULL, NULL), ('devEngraverA4', NULL, NULL, 'Engraver A4', NULL);
CREATE TABLE German (Control TEXT COLLATE NOCASE, Caption TEXT, MessageText TEXT, Other TEXT, ToolTipText TEXT);
INSERT INTO German VALUES ('mnuFile', 'Datei', NULL, NULL, NULL), ('mnuMirrorChars', '/-.', NULL, NULL, NULL),
    ('defaultFileName', NULL, NULL, 'Projekt', NULL), ('errNumber', NULL, NULL, 'Fehler', NULL),
    ('errFunction', NULL, NULL, 'Fehler in', NULL), ('devPlotterA3', NULL, NULL, 'Plotter A3', NULL),
    ('trvProjectExplorer01', NULL, NULL, 'Projekte', NULL), ('trvProjectExplorer02', NULL, NULL, '(frei)', NULL),
    ('mnuBasePlates', 'Grundplatte', NULL, NULL, NULL), ('devEngraverA4', NULL, NULL, 'Graviermaschine A4', NULL);
)";

class LanguageSwitchTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureWindowApplication();
        folder = std::filesystem::temp_directory_path() / "norvane_mainwindow_language";
        // An aborted run may have left the folder behind, and the script's CREATE TABLE would fail
        // on a database that already holds the tables.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        TestDb::RunSql(folder / "Language.mdb", kLanguageSql);
        auto settings = std::make_unique<Registry::MachineSettingsMemory>();
        settings->Set("SOFTWARE\\norvane", "conLanguage", (folder / "Language.mdb").string());
        // Taken before the move: Install gets the ownership, and the last test still changes a
        // setting through this pointer.
        machine = settings.get();
        Registry::Install(std::move(settings));
        LanguageName = "English";
        LanguageTable = "English";
        conLanguage.Open(folder / "Language.mdb", Db::OpenMode::ReadOnly);
        // Texts of an earlier test would otherwise mix with the English ones. Caption and Other
        // are the only text columns the script fills, so only these two are loaded.
        ClearTexts();
        Collections::LoadCaptions();
        Collections::LoadOthers();
        InstallWindows(std::make_shared<QuietWindows>());
        // The window takes its menu texts while it is built, so the English ones have to be loaded
        // by now.
        window = std::make_unique<frmQuillenstrand>();
        // Closed again, so that the tests can see whether a language change closes the connection
        // it opened, and so that the file can be deleted.
        conLanguage.Close();
    }
    void TearDown() override {
        window.reset();
        Registry::Install(nullptr);
        LanguageName.clear();
        LanguageTable.clear();
        // Qt's translation belongs to the application object, which outlives the test, so it must
        // not be left on German.
        Language::UseQtTranslation(0);
        std::filesystem::remove_all(folder);
        ModelTest::TearDown();
    }
    static void ClearTexts() {
        Captions.Clear();
        MessageTexts.Clear();
        Others.Clear();
        ToolTipTexts.Clear();
    }
    // Triggers the entry as a click does, so the change has run when this returns. The entry is
    // matched by its visible text; FAIL leaves only this method, and the caller goes on.
    void Choose(const std::string& language) {
        for (QAction* entry : window->Actions("mnuLanguages"))
            if (entry->text().toStdString() == language) {
                entry->trigger();
                return;
            }
        FAIL() << "no entry " << language;
    }
    std::string FileMenu() const {
        return window->menuBar()->findChild<QMenu*>("mnuFile")->title().toStdString();
    }
    // Counts the entries whose data is zero or more. An entry without data counts too, since an
    // empty QVariant converts to 0; a negative number leaves it out.
    int MirrorItems(const char* name) const {
        int count = 0;
        for (QAction* item : window->Actions(name))
            count += item->data().toInt() >= 0;
        return count;
    }

    std::filesystem::path folder;
    Registry::MachineSettingsMemory* machine = nullptr;
    std::unique_ptr<frmQuillenstrand> window;
};

TEST_F(LanguageSwitchTest, AnotherLanguageTranslatesTheMenusAndEmptiesTheUndoHistory) {
    // The menu follows the rows of Languages, so the entry without a table is offered as well.
    ASSERT_EQ(window->Actions("mnuLanguages").size(), 3U);
    EXPECT_EQ(FileMenu(), "File");
    AddProjectWithPlate("Plotter A3", 1);
    UndoRedo::SaveUndoState("mnuUndoAddElement");
    ASSERT_NE(UndoRedo::undoAvailable, FlagFalse);
    Choose("Deutsch");
    EXPECT_EQ(LanguageName, "Deutsch");
    EXPECT_EQ(FileMenu(), "Datei");
    EXPECT_EQ(UndoRedo::undoAvailable, FlagFalse);
    // German has the three mirror characters "/-." where English has one, so both menus must grow
    // from one item to three, and index 2 holds the dot.
    EXPECT_EQ(MirrorItems("mnuMirrorChars"), 3);
    EXPECT_EQ(MirrorItems("popupMirrorChars"), 3);
    EXPECT_EQ(window->MenuBarAction("mnuMirrorChars", 2)->text(), "\".\"");
    EXPECT_FALSE(conLanguage.IsOpen());
    EXPECT_TRUE(BoxTexts().empty());
}

// Without a project the tree's root takes the new language, and so do the texts Qt draws itself.
TEST_F(LanguageSwitchTest, TheTreeRootAndQtsOwnTextsFollowTheLanguage) {
    // A box takes its button texts when it is made, so each call builds a new one; it is never
    // shown.
    const auto yes = [] {
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text().toStdString();
    };
    const auto root = [this] {
        auto* tree = window->findChild<QTreeWidget*>("trvProjects");
        return tree != nullptr && tree->topLevelItemCount() > 0 ? tree->topLevelItem(0)->text(0).toStdString()
                                                                : std::string();
    };
    EXPECT_EQ(yes(), "&Yes");
    Choose("Deutsch");
    EXPECT_EQ(root(), "Projekte");
    EXPECT_EQ(yes(), "&Ja");
    Choose("English");
    EXPECT_EQ(root(), "Projects");
    EXPECT_EQ(yes(), "&Yes");
}

// Names the program gave in the old language, the numbered base plates and the device's display
// name in the engrave and plot titles, take the new one; names the operator gave stay.
TEST_F(LanguageSwitchTest, NumberedBasePlatesAndTheDeviceNameFollowTheLanguage) {
    ProjectRecord& project = AddProjectWithPlate("Engraver A4", 1);
    project.BasePlates.resize(4, project.BasePlates[0]);
    // Captions 0 and 1 follow the program's own pattern, the base plate word with a number or a
    // number pair, and are translated. "Front panel" and "Base plate 1b" count as the operator's:
    // the second starts like the pattern, but the letter after the number breaks it.
    project.BasePlates[0].Caption = "Base plate 1";
    project.BasePlates[1].Caption = "Base plate 1-2";
    project.BasePlates[2].Caption = "Front panel";
    project.BasePlates[3].Caption = "Base plate 1b";
    project.LastBasePlate = 3;
    Common::MakeDeviceCurrent("Engraver A4");
    ASSERT_EQ(DeviceState.CurrentDeviceName, "Engraver A4");
    Choose("Deutsch");
    EXPECT_EQ(project.BasePlates[0].Caption, "Grundplatte 1");
    EXPECT_EQ(project.BasePlates[1].Caption, "Grundplatte 1-2");
    EXPECT_EQ(project.BasePlates[2].Caption, "Front panel");
    EXPECT_EQ(project.BasePlates[3].Caption, "Base plate 1b");
    EXPECT_EQ(DeviceState.CurrentDeviceName, "Graviermaschine A4");
    auto* tree = window->findChild<QTreeWidget*>("trvProjects");
    ASSERT_NE(tree, nullptr);
    const QList<QTreeWidgetItem*> found =
        tree->findItems("Grundplatte 1", Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << "the tree shows the new caption";
    // The way back shows that the old name is looked for in the language being left, here the
    // German word.
    Choose("English");
    EXPECT_EQ(project.BasePlates[1].Caption, "Base plate 1-2");
    EXPECT_EQ(DeviceState.CurrentDeviceName, "Engraver A4");
}

// A never-saved project's default name takes the new language with its number, a saved one keeps
// its name; the tree is built again with the nodes open that the operator had opened.
TEST_F(LanguageSwitchTest, DefaultProjectNamesAndTheOpenNodesFollowTheLanguage) {
    ProjectRecord& saved = AddProjectWithPlate("Plotter A3", 1);
    // A name with a folder counts as saved, a bare file name like the one below as never saved.
    saved.FileName = (folder / "Project 3.mpr").string();
    ProjectRecord& fresh = AddProjectWithPlate("Plotter A3", 1);
    fresh.BasePlates.resize(2, fresh.BasePlates[0]);
    fresh.LastBasePlate = 1;
    fresh.FileName = "Project 7.mpr";
    CurrentProject = 1;
    CurrentBasePlate = 0;
    Choose("Deutsch");
    EXPECT_EQ(Projects[1].FileName, "Projekt 7.mpr");
    EXPECT_EQ(Projects[0].FileName, (folder / "Project 3.mpr").string()) << "a saved project keeps its name";
    auto* tree = window->findChild<QTreeWidget*>("trvProjects");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->findItems("Projekt 7", Qt::MatchStartsWith | Qt::MatchRecursive).size(), 1);
    EXPECT_NE(neighbours->caption.find("Projekt 7"), std::string::npos)
        << "the window caption: " << neighbours->caption;
    // The operator opens the second base plate of the new project and the first of the saved one.
    QTreeWidgetItem* second = window->ProjectTree().Tree().Find(Explorer::BasePlateKey(1, 1));
    // Keys are made from the project's and the plate's index, counted from 0, not from the
    // caption, so they stay the same across the change.
    QTreeWidgetItem* other = window->ProjectTree().Tree().Find(Explorer::BasePlateKey(0, 0));
    ASSERT_TRUE(second != nullptr && other != nullptr);
    second->setExpanded(true);
    other->setExpanded(true);
    Choose("English");
    EXPECT_EQ(Projects[1].FileName, "Project 7.mpr");
    for (const std::string& key : {Explorer::BasePlateKey(1, 1), Explorer::BasePlateKey(0, 0)}) {
        // Looked up again, since the rebuilt tree no longer has the nodes found before the change.
        QTreeWidgetItem* node = window->ProjectTree().Tree().Find(key);
        ASSERT_NE(node, nullptr) << key;
        EXPECT_TRUE(node->isExpanded()) << key << " stays open";
    }
    EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// The view's own redraw behind the model, as the program installs it.
class ViewRedrawingNeighbours : public RecordingNeighbours {
public:
    void RefreshView() override { Win32Api::RefreshView(); }
};

TEST_F(LanguageSwitchTest, AChangeWithNoProjectOpenShowsNoError) {
    ModelNeighbours::Install(std::make_shared<ViewRedrawingNeighbours>());
    ASSERT_EQ(CurrentProject, -1);
    Choose("Deutsch");
    EXPECT_EQ(FileMenu(), "Datei");
    // front() is evaluated only when the expectation fails, that is when there is at least one
    // text.
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
    ModelNeighbours::Install(neighbours);
}

TEST_F(LanguageSwitchTest, TheSameLanguageChangesNothing) {
    AddProjectWithPlate("Plotter A3", 1);
    UndoRedo::SaveUndoState("mnuUndoAddElement");
    ASSERT_NE(UndoRedo::undoAvailable, FlagFalse);
    Choose("English");
    // A real change empties the undo history, so a history that is still there shows that no
    // change was carried out.
    EXPECT_NE(UndoRedo::undoAvailable, FlagFalse);
    EXPECT_EQ(FileMenu(), "File");
}

TEST_F(LanguageSwitchTest, AMissingTableKeepsTheOldLanguageWithOneErrorBox) {
    Choose("Missing");
    EXPECT_EQ(LanguageName, "English");
    EXPECT_EQ(LanguageTable, "English");
    EXPECT_EQ(FileMenu(), "File");
    std::string name;
    // The old texts must still be in the table: a load that cleared them before finding the new
    // table missing would fail here.
    EXPECT_TRUE(Others.Lookup("defaultFileName", name));
    EXPECT_EQ(name, "Project");
    EXPECT_EQ(BoxTexts().size(), 1U);
    EXPECT_FALSE(conLanguage.IsOpen());
}

TEST_F(LanguageSwitchTest, ALanguageFileThatCannotBeOpenedKeepsTheOldLanguage) {
    std::filesystem::remove(folder / "Language.mdb");
    Choose("Deutsch");
    EXPECT_EQ(LanguageName, "English");
    EXPECT_EQ(FileMenu(), "File");
    EXPECT_EQ(BoxTexts().size(), 1U);
    // The second way to fail: no path at all instead of a path to a deleted file. The boxes add
    // up, so two are expected after the second attempt.
    machine->Set("SOFTWARE\\norvane", "conLanguage", "");
    Choose("Deutsch");
    EXPECT_EQ(LanguageName, "English");
    EXPECT_EQ(BoxTexts().size(), 2U);
}

} // namespace
