// The import button's rules: where the file dialog starts, what "ImportPath" remembers, the endings
// that need a question, the texts handed back by a scripted import dialog, the height lowered for
// descenders, the fit check with the grid's row and the focus, and the current directory restored
// on every way out.

#include "data/DataState.h"
#include "markingeditor/MarkingEditorImport.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettingsMemory.h"
#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using MarkingEditorRules::EditGrid;

constexpr int32_t Yes = 6;
constexpr int32_t No = 7;

// A file dialog that answers from a script and, as the real one may, leaves the current directory
// somewhere else.
class WanderingFileDialog : public Dialogs::FileDialogService {
public:
    std::optional<std::string> Choose(const Dialogs::FileDialogRequest& request) override {
        asked.push_back(request);
        fs::current_path(elsewhere);
        return answer;
    }
    std::optional<std::string> answer;
    fs::path elsewhere;
    std::vector<Dialogs::FileDialogRequest> asked;
};

// The import's place: a folder to import from with the user's data folder in it, user settings in
// memory, the wandering file dialog and a scripted import dialog that writes rows.
class ImportPlaceTest : public MarkingRulesTest {
protected:
    void SetUp() override {
        MarkingRulesTest::SetUp();
        for (const char* key : {"msg009", "msg079"})
            MessageTexts.Add(key, key);
        Others.Add("cdgImportFile", "Import");
        Others.Add("cdgImportFiles01", "Texts (*.csv *.CSV);;");
        Others.Add("cdgImportFiles02", "All (*)");
        folder = fs::temp_directory_path() / ("norvane-import-" + std::to_string(::getpid()));
        fs::create_directories(folder / "elsewhere");
        fs::create_directories(folder / "data" / "Projects");
        savedDataFolder = UserDataFolder;
        UserDataFolder = (folder / "data").string();
        savedDirectory = fs::current_path();
        fs::current_path(folder);
        auto store = std::make_unique<Settings::UserSettingsMemory>();
        settings = store.get();
        Settings::Install(std::move(store));
        fileDialog->elsewhere = folder / "elsewhere";
        Dialogs::Install({dialogs->messageBox, fileDialog, dialogs->colorDialog, dialogs->printerDialog});
        MarkingEditorRules::InstallImportDialog([this](const std::string& file, EditGrid& grid) {
            imported.push_back(file);
            fs::current_path(folder / "elsewhere");
            if (rows.empty())
                return true;
            grid.SetRows(static_cast<int32_t>(rows.size()) + 1);
            for (size_t i = 0; i < rows.size(); ++i)
                grid.SetCell(static_cast<int32_t>(i) + 1, 1, rows[i]);
            return false;
        });
    }
    void TearDown() override {
        MarkingEditorRules::InstallImportDialog({});
        Settings::Install(nullptr);
        fs::current_path(savedDirectory);
        UserDataFolder = savedDataFolder;
        fs::remove_all(folder);
        MarkingRulesTest::TearDown();
    }
    std::string File(const std::string& name) const {
        const fs::path path = folder / name;
        std::ofstream(path) << "x\n";
        return path.string();
    }
    std::string ImportPath() const { return settings->Read("Settings", "ImportPath").value_or(""); }
    // Runs the click; the current directory is the same afterwards, whatever happened.
    void Click() {
        Import();
        EXPECT_EQ(fs::current_path(), folder);
    }
    virtual void Import() = 0;

    fs::path folder;
    fs::path savedDirectory;
    std::string savedDataFolder;
    Settings::UserSettingsMemory* settings = nullptr;
    std::shared_ptr<WanderingFileDialog> fileDialog = std::make_shared<WanderingFileDialog>();
    std::vector<std::string> rows;
    std::vector<std::string> imported;
};

// The import on its own, into a grid.
class ImportFromFileTest : public ImportPlaceTest {
protected:
    void Import() override {
        MarkingEditorRules::ImportFromFile(grid.fgdPreview, [] {});
    }

    MarkingEditorRules::MarkingGrid grid;
};

// The editor's import button: the imported texts checked, the height lowered for them, the focus.
class ImportTest : public ImportPlaceTest {
protected:
    void SetUp() override {
        ImportPlaceTest::SetUp();
        // One character measures 1000 micrometres at 1 mm; the room is 3000 wide.
        WorkingMarkingFormat = TextFormat(1, 10);
        editor.working.markingWidth = 3000;
        editor.working.markingHeight = 9000;
        editor.working.fontLimits = {100, 100, 100, 100};
        editor.sstMarking.shown = 2;
        editor.eventsEnabled = true;
    }
    void Import() override { editor.ImportFromFileClicked(); }

    MarkingEditorRules::MarkingEditor editor;
};

TEST_F(ImportFromFileTest, TheFileDialogStartsWhereTheRememberedFileWas) {
    // First use: the projects folder, no preset; the dialog cancelled changes nothing.
    Click();
    ASSERT_EQ(fileDialog->asked.size(), 1u);
    EXPECT_EQ(fileDialog->asked[0].folder, (folder / "data" / "Projects").string());
    EXPECT_EQ(fileDialog->asked[0].fileName, "");
    EXPECT_EQ(fileDialog->asked[0].title, "Import");
    EXPECT_EQ(fileDialog->asked[0].filter, "Texts (*.csv *.CSV);;All (*)");
    EXPECT_EQ(ImportPath(), "");
    EXPECT_TRUE(imported.empty());

    // A remembered file that has been deleted: its folder, no preset; the new choice is remembered.
    settings->Write("Settings", "ImportPath", (folder / "sub" / "gone.csv").string());
    fileDialog->answer = File("new.csv");
    Click();
    EXPECT_EQ(fileDialog->asked[1].folder, (folder / "sub").string());
    EXPECT_EQ(fileDialog->asked[1].fileName, "");
    EXPECT_EQ(ImportPath(), fileDialog->answer);
    EXPECT_EQ(imported, std::vector<std::string>{*fileDialog->answer});
    EXPECT_TRUE(BoxTexts().empty()) << "a lower-case .csv needs no question";

    // The file exists: its folder, the name box still empty; a choice differing in case only is not
    // stored.
    const std::string remembered = ImportPath();
    fileDialog->answer = (folder / "NEW.CSV").string();
    Click();
    EXPECT_EQ(fileDialog->asked[2].folder, folder.string());
    EXPECT_EQ(fileDialog->asked[2].fileName, "");
    EXPECT_EQ(ImportPath(), remembered);
}

TEST_F(ImportFromFileTest, AnUnknownEndingAsksAfterThePathIsRemembered) {
    struct Case {
        const char* path;
        bool taken;
    };
    const Case cases[] = {{"/t/list.csv", true}, {"/t/LIST.Xlsx", true}, {"/t/a.wscx", true},
                          {"/t/a.txt", true},    {"/t/a.xml", false},    {"/t/a.c", false},
                          {"/t/docx", true},     {"csv", false},         {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(MarkingEditorRules::IsImportEnding(c.path), c.taken) << c.path;

    rows = {"ab"};
    for (const char* name : {"list.xml", "a.c"}) {
        fileDialog->answer = File(name);
        dialogs->messageBox->Then(No);
        Click();
        EXPECT_EQ(ImportPath(), *fileDialog->answer);
    }
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"msg009", "msg009"}));
    EXPECT_TRUE(imported.empty());
    EXPECT_EQ(grid.fgdPreview.Rows(), 2);

    dialogs->messageBox->Then(Yes);
    Click();
    EXPECT_EQ(imported, std::vector<std::string>{*fileDialog->answer});
}

TEST_F(ImportTest, ImportedTextsAreCheckedAndTheFocusFollowsTheirFit) {
    fileDialog->answer = File("tags.csv");
    // Nothing to copy: the editor stays as it was.
    Click();
    EXPECT_FALSE(editor.chkBefore2.enabled);
    EXPECT_EQ(editor.focusRequest, "");

    rows = {"a", "ab", "abc"};
    Click();
    EXPECT_TRUE(editor.chkBefore2.enabled);
    EXPECT_TRUE(editor.chkAfter2.enabled);
    EXPECT_EQ(editor.grid.matchingFlags, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(editor.grid.currentRow, 1);
    EXPECT_EQ(editor.focusRequest, "cmdApply");
    EXPECT_EQ(editor.txtEdit[0].text, "a");

    editor.focusRequest.clear();
    rows = {"a", "ab", "abcd", "abcde"};
    Click();
    EXPECT_EQ(editor.grid.fgdPreview.Rows(), 5);
    EXPECT_EQ(editor.grid.matchingFlags, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(editor.grid.currentRow, 3);
    EXPECT_EQ(editor.txtEdit[0].text, "abcd");
    EXPECT_EQ(editor.focusRequest, "txtEdit0");
    EXPECT_EQ(editor.warnings.sbrWarnings[0].text, "msg084 *");
}

TEST_F(ImportTest, DescendersAboveTheRadialLimitLowerTheHeight) {
    auto& label = AddLabel(0, "Tag", 1, 1, true);
    auto& marking = label.RadialMarkings[0];
    marking.InnerRight = marking.CenterX + 15000;
    marking.OuterRight = marking.CenterX + 25000;
    marking.DegreesBegin = 300;
    marking.DegreesEnd = 60;
    RadialMarkingMode = FlagTrue;
    auto& f = WorkingRadialMarkingFormat;
    f.FontName = "ISO_3098";
    f.LineCount = 1;
    f.FontHeight = 30;
    f.FontWidth = 100;
    f.LinePitch = 3000;
    editor.working.ringWidth = 10000;
    editor.working.outerRadius = 25000;
    editor.working.fontLimits = {100, 25, 100, 25};
    editor.working.versalHeightsOption = true;
    editor.working.cmbFontHeight.entries = {"2.0", "2.5", "3.0"};
    editor.working.cmbFontHeight.shown = 2;
    AscDescFlags.Resize(1);
    AscDescFlags.Set(0, 'g', true);
    FontProperties.FontFound = true;
    FontProperties.FontIndex = 0;
    FontProperties.FontWidth = 80;

    // A font without metrics cannot be lowered: the error is reported and the directory restored.
    rows = {"AB", "gA"};
    fileDialog->answer = File("ring.txt");
    Click();
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("Division by zero"), std::string::npos);

    FontProperties.CapitalHeight = 0.7;
    FontProperties.FontHeightFactor = 1;
    f.FontHeight = 30;
    Click();
    EXPECT_EQ(f.FontHeight, 25);
    EXPECT_EQ(f.CellHeight, TagMarking::CellHeightOf(25));
    EXPECT_EQ(f.CharWidth, TagMarking::CharWidthOf(25, 100));
    EXPECT_EQ(editor.working.cmbFontHeight.Text(), "2.5");
    EXPECT_FALSE(editor.working.versalHeightsOption) << "the texts hold descenders now";
    const std::vector<std::string> boxes = BoxTexts();
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + 1, boxes.end()), std::vector<std::string>{"msg079"});
    EXPECT_TRUE(editor.grid.isMatching(1));
    EXPECT_TRUE(editor.grid.isMatching(2));
    EXPECT_EQ(editor.focusRequest, "cmdApply");

    // At the limit the height stays and nothing is said.
    Click();
    EXPECT_EQ(f.FontHeight, 25);
    EXPECT_EQ(BoxTexts().size(), 2u);
}

} // namespace

namespace {

// Two lines on a tag 4.5 mm high: the import lowers the height for descenders to the largest listed
// height that leaves them room, never above the height in use; where no listed height leaves them
// room the height stays (never raised to the largest plain height, never lowered to nothing), the box
// says so, and the bar says that descenders have no room in two lines.
TEST_F(ImportTest, TheHeightForDescendersIsNeverRaisedAndStaysWhereNoListedHeightLeavesRoom) {
    MessageTexts.Add("msgImportHeightNoRoom", "msgImportHeightNoRoom");
    FontProperties.CapitalHeight = 0.7;
    FontProperties.FontHeightFactor = 1;
    AddLabel(0, "Tag", 2, 1);
    struct Case {
        TagMarking::FontLimits limits;
        std::vector<std::string> entries;
        int32_t before;
        int32_t height;
        std::string shown;
        std::string box;
        std::string bar;
    };
    const std::vector<std::string> heights = {"1.5", "1.6", "1.8", "2.0", "2.2"};
    const std::string noRoom = "msgImportHeightNoRoom";
    const std::string oneLine = "msgAscDescOneLine *";
    const Case cases[] = {
        // Below the largest plain height, which leaves descenders no room: it stays.
        {{22, 0, 22, 0}, heights, 16, 16, "1.6", noRoom, oneLine},
        {{22, 0, 22, 0}, heights, 22, 22, "2.2", noRoom, oneLine},
        {{0, 0, 0, 0}, {}, 22, 22, "2.2", noRoom, oneLine},
        // The largest listed height in the room.
        {{22, 17, 22, 17}, heights, 22, 16, "1.6", "msg079", ""},
        {{22, 18, 22, 18}, heights, 22, 18, "1.8", "msg079", ""},
    };
    for (const Case& c : cases) {
        const std::string name = c.shown + " from " + std::to_string(c.before);
        WorkingMarkingFormat = TextFormat(2, c.before);
        WorkingMarkingFormat.FontName = "ISO_3098";
        editor.working.markingHeight = 4500;
        editor.working.markingWidth = 30000;
        editor.working.fontLimits = c.limits;
        editor.working.versalHeightsOption = true;
        editor.working.cmbFontHeight.entries = c.entries;
        editor.working.cmbFontHeight.shown = -1;
        AscDescFlags.Resize(1);
        AscDescFlags.Set(0, 'g', true);
        FontProperties.FontFound = true;
        FontProperties.FontIndex = 0;
        rows = {"gA", "Ag"};
        fileDialog->answer = File("two.txt");
        Click();
        const MarkingFormat& f = WorkingMarkingFormat;
        EXPECT_EQ(f.FontHeight, c.height) << name;
        EXPECT_GT(f.LinePitch, 0) << name;
        EXPECT_EQ(editor.working.cmbFontHeight.Text(), c.shown) << name;
        EXPECT_EQ(BoxTexts().back(), c.box) << name;
        // One line of them would fit the 4.5 mm: the line says so.
        EXPECT_EQ(editor.warnings.sbrWarnings[0].text, c.bar) << name;
    }
}

} // namespace
