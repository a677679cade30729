/*
 * Builds a Qt window full of named and keyed controls, runs the translation calls on it and
 * compares the texts, tool tips and visibility that result. The texts come from a scratch
 * database, filled from an SQL fixture and opened through the global connection conLanguage. The
 * chosen language lives in globals too, so a test picks the language first, then loads the texts
 * into the collections, and only then translates the window. The fixture's destructor puts the
 * connection, the language names and Qt's own translation back for the next test.
 */
#include "shellwidgets/LanguageWindow.h"

#include "data/CollectionsTexts.h"
#include "data/DataState.h"
#include "shell/LanguageQt.h"
#include "shell/ProgramGlobals.h"
#include "shellwidgets/LanguageChange.h"
#include "shellwidgets/LanguageMenu.h"
#include "tests/platform/db/ScratchDb.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/TestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

namespace {

// The text starts out equal to the object name, so an item that no translation reached can be told
// by its name still showing.
QAction* AddItem(QMenu& menu, const char* name) {
    QAction* item = menu.addAction(QString::fromLatin1(name));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// No tool tip is set here. QAction then answers toolTip() with its text, so an untranslated button
// reports its key.
QAction* AddButton(QToolBar& toolbar, const char* key) {
    QAction* button = toolbar.addAction(QString::fromLatin1(key));
    button->setObjectName(QString::fromLatin1(key));
    return button;
}

// The parent owns the new widget. It is laid out only if the parent already has a layout, so
// setLayout must come before the first Add into a container.
template <class Widget> Widget* Add(QWidget& parent, const char* name) {
    auto* widget = new Widget(&parent);
    widget->setObjectName(QString::fromLatin1(name));
    if (parent.layout() != nullptr) {
        parent.layout()->addWidget(widget);
    }
    return widget;
}

// The key is separate from the object name, so several controls can share one text: lblInFrame and
// lblInTab both carry the key lblWidth.
template <class Widget> Widget* AddKeyed(QWidget& parent, const char* name, const char* key) {
    Widget* widget = Add<Widget>(parent, name);
    Language::SetDesignCaption(*widget, key);
    return widget;
}

// A window with every kind of thing the translation touches, named and keyed as a design would.
class TestWindow : public QMainWindow {
public:
    // The name decides which calls apply to the window: the tests use frmQuillenstrand as the main
    // window and other names for the rest. The title is the same key, frmTest, whatever the name.
    explicit TestWindow(const char* name) {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle("frmTest");
        auto* area = new QWidget(this);
        area->setObjectName("picArea");
        area->setLayout(new QVBoxLayout);
        setCentralWidget(area);

        width = AddKeyed<QLabel>(*area, "lblWidth", "lblWidth");
        height = AddKeyed<QLabel>(*area, "lblHeight", "lblHeight");
        // Has no key, so translation must leave both its text and its visibility alone.
        plain = Add<QLabel>(*area, "lblPlain");
        plain->setText("Plain text");
        frame = AddKeyed<QGroupBox>(*area, "fraFormat", "fraFormat");
        frame->setLayout(new QVBoxLayout);
        // Sits one level down, to show that captions reach controls inside a frame.
        insideFrame = AddKeyed<QLabel>(*frame, "lblInFrame", "lblWidth");
        emptyFrame = AddKeyed<QGroupBox>(*area, "fraMissing", "fraMissing");
        check = AddKeyed<QCheckBox>(*area, "chkBold", "chkBold");
        // Has neither key nor caption, and must still not be hidden.
        button = Add<QPushButton>(*area, "cmdEmpty");
        tabs = Add<QTabWidget>(*area, "tabOptions");
        for (const char* key : {"tabGeneral", "tabExtras"}) {
            auto* page = new QWidget;
            // The key of a tab's caption is kept on the page, because the tab itself is no widget
            // that could carry it.
            Language::SetDesignCaption(*page, key);
            page->setLayout(new QVBoxLayout);
            // Hands the page, created without a parent, over to the tab widget.
            tabs->addTab(page, QString::fromLatin1(key));
        }
        insideTab = AddKeyed<QLabel>(*tabs->widget(1), "lblInTab", "lblWidth");
        fontName = Add<QComboBox>(*area, "cmbFontName");
        noOfTagsBox = Add<QComboBox>(*area, "cmbNoOfTags");
        noOfTags = Add<QLineEdit>(*area, "txtNoOfTags");

        QMenu* file = menuBar()->addMenu("mnuFile");
        file->setObjectName("mnuFile");
        copy = AddItem(*file, "mnuCopyPicture");
        file->addSeparator();
        mirror = AddItem(*file, "mnuMirrorChars");
        QMenu* languages = menuBar()->addMenu("mnuLanguage");
        languages->setObjectName("mnuLanguage");
        // The one designed entry of the language menu. ShowLanguages puts the languages in its
        // place, and Entries finds them all under this same name.
        AddItem(*languages, "mnuLanguages");
        QMenu* help = menuBar()->addMenu("mnuHelp");
        quickStart = AddItem(*help, "mnuQuickStart");
        helpSeparator = help->addSeparator();
        helpSeparator->setObjectName("mnuHelpSeparator");
        manual = AddItem(*help, "mnuManual");
        // Belongs to the window but not to its menu bar, so its items show whether popup menus are
        // translated as well.
        popup = new QMenu(this);
        popup->setObjectName("popupView");
        popupCopy = AddItem(*popup, "popupCopyPicture");
        popupMirror = AddItem(*popup, "popupMirrorChars");

        application = addToolBar("application");
        application->setObjectName("tlbApplicationToolbar");
        open = AddButton(*application, "btnOpen");
        application->addSeparator();
        paste = AddButton(*application, "btnPaste");
        // setMenu does not take ownership, so the window is made the parent. The texts "1" and "2"
        // stay unless the format bar texts are loaded for the main window.
        auto* drop = new QMenu(this);
        drop->addAction("1");
        drop->addAction("2");
        paste->setMenu(drop);
        form = addToolBar("form");
        form->setObjectName("tlbFormToolbar");
        save = AddButton(*form, "btnSave");
    }

    // Every text the language change renews, in one list to compare.
    std::vector<QString> ChangingTexts() const {
        // The order matters: the German list in the language change test follows it. Ten texts
        // come first, then the two entries of the paste menu, twelve in all.
        std::vector<QString> texts = {copy->text(),        mirror->text(),
                                      popupCopy->text(),   popupMirror->text(),
                                      open->toolTip(),     save->toolTip(),
                                      fontName->toolTip(), noOfTagsBox->toolTip(),
                                      noOfTags->text(),    menuBar()->actions()[0]->text()};
        for (QAction* entry : paste->menu()->actions()) {
            texts.push_back(entry->text());
        }
        return texts;
    }

    // The Qt parent tree owns all of these, so the pointers are valid as long as the window is and
    // must not be deleted here.
    QLabel *width, *height, *plain, *insideFrame, *insideTab;
    QGroupBox *frame, *emptyFrame;
    QCheckBox* check;
    QPushButton* button;
    QTabWidget* tabs;
    QComboBox *fontName, *noOfTagsBox;
    QLineEdit* noOfTags;
    QAction *copy, *mirror, *popupCopy, *popupMirror, *quickStart, *helpSeparator, *manual;
    QMenu* popup;
    QToolBar *application, *form;
    QAction *open, *paste, *save;
};

// Reads the whole script at once. A file that cannot be opened gives an empty string, not an error
// at this point.
std::string FixtureSql() {
    std::ifstream file(NORVANE_FIXTURES "/texts/language.sql");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Gives each test its own language database and leaves the language globals empty afterwards.
class LanguageWindowTest : public ShellFixture {
protected:
    // The application must exist before a test creates its first widget. The script has to fill
    // the database before it is opened, because the connection is read-only.
    LanguageWindowTest() {
        EnsureApplication();
        TestDb::RunSql(File(), FixtureSql());
        OpenLanguageFile();
    }
    // The body runs before the member folder is destroyed, so the connection is closed while its
    // file still exists.
    ~LanguageWindowTest() override {
        conLanguage.Close();
        LanguageName.clear();
        LanguageTable.clear();
        Language::UseQtTranslation(0);
    }

    std::filesystem::path File() const { return folder.Path() / "Language.mdb"; }
    void OpenLanguageFile() { conLanguage.Open(File(), Db::OpenMode::ReadOnly); }

    // Needs conLanguage open and the language already chosen, either by setting LanguageTable or
    // through SelectLanguage.
    static void LoadTexts() {
        Collections::LoadCaptions();
        Collections::LoadMessageTexts();
        Collections::LoadOthers();
        Collections::LoadToolTipTexts();
    }

    // The main window's load, after start-up chose the language and loaded its texts.
    static void LoadMainWindow(QMainWindow& window) {
        Language::SetMenuCaptions(window);
        Language::LoadMainMenuCaptions(window);
        Language::SetToolTips(window);
        Language::LoadFormatBarTexts(window);
        Language::GetDocumentPaths(window);
        // ReadLanguages reads from the open connection, so a caller may close it only after this
        // load.
        Language::ShowLanguages(window, Collections::ReadLanguages());
    }

    // The steps for PickLanguage, which starts with the connection closed: open it, read the
    // languages, load the four collections, close it again. The first step captures the fixture,
    // so the steps must not outlive the test.
    Language::LanguageChangeSteps ChangeSteps() {
        return {[this] { OpenLanguageFile(); }, Collections::ReadLanguages, Collections::LoadCaptions,
                Collections::LoadMessageTexts,  Collections::LoadOthers,    Collections::LoadToolTipTexts,
                [] { conLanguage.Close(); }};
    }

    // The language entries share one object name, so a single search returns them all, in the
    // order in which they were added.
    static std::vector<QAction*> Entries(QMainWindow& window) {
        std::vector<QAction*> entries;
        for (QAction* action : window.findChildren<QAction*>("mnuLanguages")) {
            entries.push_back(action);
        }
        return entries;
    }

    // Gives null if no entry has the caption. The tests dereference the result at once, so they
    // may ask only for languages the fixture contains.
    static QAction* Entry(QMainWindow& window, const char* caption) {
        for (QAction* entry : Entries(window)) {
            if (entry->text() == QLatin1String(caption)) {
                return entry;
            }
        }
        return nullptr;
    }

    TestDb::ScratchFolder folder;
};

// A keyed control without a text is treated by kind: labels and check boxes are hidden, while a
// frame only loses its title, as hiding it would also hide the controls inside. Controls without a
// key are left as they are.
TEST_F(LanguageWindowTest, SetCaptionsTranslatesHidesAndEmptiesByKind) {
    LanguageTable = "English";
    LoadTexts();
    TestWindow window("frmTest");
    Language::SetCaptions(window);

    EXPECT_EQ(window.windowTitle(), "Test window");
    EXPECT_EQ(window.width->text(), "Width");
    // The window is never shown, so isVisible() would be false for all its controls. isHidden()
    // tells whether this one was hidden explicitly.
    EXPECT_TRUE(window.height->isHidden());
    EXPECT_EQ(window.plain->text(), "Plain text");
    EXPECT_FALSE(window.plain->isHidden());
    EXPECT_EQ(window.frame->title(), "Format");
    EXPECT_EQ(window.insideFrame->text(), "Width");
    EXPECT_EQ(window.emptyFrame->title(), "");
    EXPECT_FALSE(window.emptyFrame->isHidden());
    EXPECT_TRUE(window.check->isHidden());
    EXPECT_FALSE(window.button->isHidden());
    EXPECT_EQ(window.tabs->tabText(0), "General");
    EXPECT_EQ(window.tabs->tabText(1), "Extras");
    EXPECT_FALSE(window.tabs->isHidden());
    EXPECT_EQ(window.insideTab->text(), "Width");

    // The keys stay with the controls: a second run gives the same texts.
    Language::SetCaptions(window);
    EXPECT_EQ(window.width->text(), "Width");
    EXPECT_EQ(window.frame->title(), "Format");
}

// No texts are loaded here, so no key is found. The window title is the exception that keeps
// showing its key, since a window has to be called something.
TEST_F(LanguageWindowTest, WithoutCaptionsKeyedControlsAreHiddenAndTheTitleKeepsItsKey) {
    TestWindow window("frmTest");
    Language::SetDesignCaption(*window.tabs->widget(0), "tabMissing");
    Language::SetCaptions(window);
    EXPECT_EQ(window.windowTitle(), "frmTest");
    EXPECT_TRUE(window.width->isHidden());
    // Unlike a frame, the tab widget is hidden as a whole.
    EXPECT_TRUE(window.tabs->isHidden());
    EXPECT_EQ(window.frame->title(), "");
    EXPECT_FALSE(window.frame->isHidden());
    EXPECT_FALSE(window.plain->isHidden());
}

// Menu items are looked up by object name, in the menu bar and in popups alike; toolbar buttons
// get their tool tips by key.
TEST_F(LanguageWindowTest, MenusByNameToolTipsByKeyAndTheFormatBar) {
    LanguageTable = "English";
    LoadTexts();
    TestWindow window("frmQuillenstrand");
    Language::SetMenuCaptions(window);
    Language::SetToolTips(window);
    Language::LoadFormatBarTexts(window);
    Language::LoadMainMenuCaptions(window);

    EXPECT_EQ(window.menuBar()->actions()[0]->text(), "&File");
    EXPECT_EQ(window.copy->text(), "Copy picture");
    EXPECT_EQ(window.popupCopy->text(), "Copy picture");
    EXPECT_EQ(window.popupMirror->text(), "Mirror characters");
    // The fixture has no text for this name, so the item keeps the designed one instead of going
    // blank.
    EXPECT_EQ(window.quickStart->text(), "mnuQuickStart");
    EXPECT_TRUE(window.helpSeparator->isSeparator());
    EXPECT_EQ(window.open->toolTip(), "Open a project");
    EXPECT_EQ(window.save->toolTip(), "Save the project");
    EXPECT_EQ(window.fontName->toolTip(), "Font");
    EXPECT_EQ(window.noOfTagsBox->toolTip(), "Number of tags");
    EXPECT_EQ(window.noOfTags->text(), "Tags");
    EXPECT_EQ(window.paste->menu()->actions()[0]->text(), "Paste from clipboard");
    EXPECT_EQ(window.paste->menu()->actions()[1]->text(), "Paste with parameters");
}

// The application toolbar, the paste menu and the tag texts belong to the main window. Another
// window gets tool tips for its form toolbar only, and frmMarking additionally the one for the
// font box.
TEST_F(LanguageWindowTest, OtherWindowsTakeOnlyTheirFormToolbarAndNoMainWindowTexts) {
    LanguageTable = "English";
    LoadTexts();
    TestWindow window("frmLabelPreview");
    Language::SetToolTips(window);
    Language::LoadFormatBarTexts(window);
    Language::LoadMainMenuCaptions(window);
    EXPECT_EQ(window.save->toolTip(), "Save the project");
    // Still the action's own text, which Qt returns while no tool tip is set.
    EXPECT_EQ(window.open->toolTip(), "btnOpen");
    EXPECT_EQ(window.fontName->toolTip(), "");
    EXPECT_EQ(window.paste->menu()->actions()[0]->text(), "1");

    TestWindow marking("frmMarking");
    Language::LoadFormatBarTexts(marking);
    EXPECT_EQ(marking.fontName->toolTip(), "Font");
    EXPECT_EQ(marking.noOfTagsBox->toolTip(), "");
    EXPECT_EQ(marking.noOfTags->text(), "");
}

// A help item is visible only if a path is configured for it, and the separator as soon as one of
// the two is. A null path in a case means that the value is not set.
TEST_F(LanguageWindowTest, HelpItemsShowWhereADocumentIsConfigured) {
    const struct {
        const char* quickStart;
        const char* manual;
        bool separator;
    } cases[] = {
        {nullptr, nullptr, false}, {nullptr, "/doc/manual.pdf", true}, {"/doc/quick.pdf", nullptr, true}};
    for (const auto& c : cases) {
        Registry::Install(nullptr);
        auto settings = std::make_unique<Registry::MachineSettingsMemory>();
        if (c.quickStart != nullptr) {
            settings->Set("SOFTWARE\\norvane\\QuickStart", "English", c.quickStart);
        }
        if (c.manual != nullptr) {
            settings->Set("SOFTWARE\\norvane\\Manuals", "English", c.manual);
        }
        // The values must be set before this, because the move leaves the local pointer empty.
        Registry::Install(std::move(settings));
        TestWindow window("frmQuillenstrand");
        // The paths are stored under English only, so with German chosen the items can appear only
        // through a fallback to the English value.
        LanguageTable = "German";
        Language::GetDocumentPaths(window);
        // An action's isVisible() reports its own flag, so it works although the window is not
        // shown.
        EXPECT_EQ(window.quickStart->isVisible(), c.quickStart != nullptr);
        EXPECT_EQ(window.manual->isVisible(), c.manual != nullptr);
        EXPECT_EQ(window.helpSeparator->isVisible(), c.separator);
    }
}

TEST_F(LanguageWindowTest, TheLanguageMenuListsEveryLanguageAndChecksTheCurrentOne) {
    // 1031 is the Windows identifier of German as used in Germany, so Deutsch is the entry to be
    // checked.
    Language::SelectLanguage(Collections::ReadLanguages(), 1031);
    TestWindow window("frmQuillenstrand");
    Language::ShowLanguages(window, Collections::ReadLanguages());
    const std::vector<QAction*> entries = Entries(window);
    // Stops the test on a different count, since the loop below indexes the four names with the
    // entry's position.
    ASSERT_EQ(entries.size(), 4U);
    const char* names[] = {"Deutsch", "English", "Missing", "Twice"};
    for (std::size_t n = 0; n < entries.size(); ++n) {
        EXPECT_EQ(entries[n]->text(), names[n]);
        EXPECT_EQ(entries[n]->isChecked(), n == 0);
    }
    // The entry shows the language's name but carries the name of its table, which is a different
    // word: Deutsch and German.
    EXPECT_EQ(entries[0]->data().toString(), "German");

    // No "mnuLanguages" text: the entries keep the language names.
    LoadTexts();
    Language::SetMenuCaptions(window);
    EXPECT_EQ(entries[1]->text(), "English");
}

// An empty list stands for a table that could not be read. The menu then keeps its designed entry
// and does not end up empty.
TEST_F(LanguageWindowTest, AnUnreadableLanguageTableLeavesTheDesignedEntry) {
    TestWindow window("frmQuillenstrand");
    Language::ShowLanguages(window, {});
    ASSERT_EQ(Entries(window).size(), 1U);
    EXPECT_EQ(Entries(window)[0]->text(), "mnuLanguages");
}

// Goes from English to German and back, so texts left over from either language would show in the
// comparison of the whole list.
TEST_F(LanguageWindowTest, ChangingEnglishToGermanAndBackRecaptionsTheMainWindow) {
    Language::SelectLanguage(Collections::ReadLanguages(), 1033);
    LoadTexts();
    TestWindow window("frmQuillenstrand");
    LoadMainWindow(window);
    // The change opens and closes the connection itself through its steps, so it has to start
    // closed.
    conLanguage.Close();
    const std::vector<QString> english = window.ChangingTexts();
    EXPECT_EQ(english[0], "Copy picture");

    ASSERT_TRUE(Language::PickLanguage(window, *Entry(window, "Deutsch"), ChangeSteps()));
    EXPECT_FALSE(conLanguage.IsOpen());
    EXPECT_EQ(LanguageName, "Deutsch");
    EXPECT_EQ(LanguageTable, "German");
    // The primary language is the low ten bits of the Windows identifier: 1031 is 0x407, which
    // gives 7.
    EXPECT_EQ(PrimaryLanguageId, 7);
    EXPECT_EQ(user->Read("Settings", "StdLanguageTable"), "German");
    EXPECT_TRUE(Entry(window, "Deutsch")->isChecked());
    EXPECT_FALSE(Entry(window, "English")->isChecked());
    const std::vector<QString> german = window.ChangingTexts();
    const std::vector<QString> expected = {"Bild kopieren",
                                           "Zeichen spiegeln",
                                           "Bild kopieren",
                                           "Zeichen spiegeln",
                                           "Projekt öffnen",
                                           "Projekt speichern",
                                           "Schriftart",
                                           "Anzahl Schilder",
                                           "Schilder",
                                           "&Datei",
                                           "Aus der Zwischenablage einfügen",
                                           "Mit Parametern einfügen"};
    EXPECT_EQ(german, expected);
    std::string text;
    // The message texts are no part of the window, so they are checked separately to show that the
    // collections were reloaded too.
    EXPECT_TRUE(MessageTexts.Lookup("msg019", text));
    EXPECT_EQ(text, "Gespeichert.");

    ASSERT_TRUE(Language::PickLanguage(window, *Entry(window, "English"), ChangeSteps()));
    EXPECT_EQ(window.ChangingTexts(), english);
    EXPECT_EQ(user->Read("Settings", "StdLanguage"), "English");
    EXPECT_TRUE(Entry(window, "English")->isChecked());

    // The entry of the current language changes nothing, not even the connection.
    Captions.Clear();
    EXPECT_FALSE(Language::PickLanguage(window, *Entry(window, "English"), ChangeSteps()));
    EXPECT_FALSE(conLanguage.IsOpen());
    EXPECT_EQ(window.ChangingTexts(), english);
}

// Qt's own texts come from its translation of the primary language; English, a language Qt has no file
// for and an unknown identifier leave Qt's English.
TEST_F(LanguageWindowTest, QtsOwnTextsFollowThePrimaryLanguage) {
    // Asks for the text of Qt's standard Yes button. Without an installed translation, translate()
    // returns the source text "&Yes".
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(); };
    const std::pair<int32_t, const char*> codes[] = {{7, "de"},  {9, "en"}, {12, "fr"},
                                                     {39, "lt"}, {0, ""},   {40, ""}};
    // An identifier without a known language gives an empty code. Lithuanian has a code even
    // though Qt has no file for it.
    for (const auto& [id, code] : codes)
        EXPECT_EQ(Language::LanguageCodeOf(id), code) << id;
    EXPECT_TRUE(Language::UseQtTranslation(7));
    EXPECT_EQ(yes(), "&Ja");
    // A folder without the translation file makes the call fail, and the German installed before
    // must be gone as well, not stay in use.
    EXPECT_FALSE(
        Language::UseQtTranslation(7, std::filesystem::temp_directory_path() / "norvane-no-qt-texts"));
    EXPECT_EQ(yes(), "&Yes");
    // German is installed again so that the next call has something to remove.
    EXPECT_TRUE(Language::UseQtTranslation(7));
    EXPECT_FALSE(Language::UseQtTranslation(9));
    EXPECT_EQ(yes(), "&Yes");
    EXPECT_FALSE(Language::UseQtTranslation(0));
}

} // namespace
