// The main window's plain rules: the frame layout, the menu lists, mirroring, the update evaluation
// and the command table.

#include "mainwindow/CommandTable.h"
#include "mainwindow/FrameLayout.h"
#include "mainwindow/MenuDesign.h"
#include "mainwindow/MenuLists.h"
#include "mainwindow/PasteRules.h"
#include "mainwindow/PrintRules.h"
#include "mainwindow/UpdateCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace MainWindow;

// Checks the functions behind the main window's frame, menus, pasting, printing and update check
// without building a window, so plain values go in and come out. The layout tests start from
// Inputs(), a client area of 1000 by 700, and the tests of the update evaluation from Installed();
// each then sets the fields it is about. The last group holds the menu and toolbar designs against
// the rows of Commands(), so a menu item added to a design without a command fails here.
FrameInputs Inputs() {
    FrameInputs inputs;
    inputs.clientWidth = 1000;
    inputs.clientHeight = 700;
    inputs.applicationToolbarHeight = 30;
    inputs.formToolbarHeight = 28;
    inputs.explorerWidth = 150;
    inputs.splitterWidth = 4;
    inputs.scrollBarExtent = 16;
    return inputs;
}

TEST(FrameLayoutTest, StacksToolbarsAndPlacesScrollBarsAroundTheDrawingArea) {
    FrameInputs inputs = Inputs();
    inputs.projectOpen = true;
    inputs.explorerChecked = true;
    const FrameLayout layout = LayOutFrame(inputs);
    // 58 is the sum of both toolbar heights, 30 + 28. The panes below are 700 - 58 = 642 high, and
    // the drawing area begins at 150 + 4 = 154, right of the splitter.
    EXPECT_EQ(layout.viewTop, 58);
    EXPECT_TRUE(layout.explorerShown);
    EXPECT_EQ(layout.tree, (Box{0, 58, 150, 642}));
    EXPECT_EQ(layout.splitter, (Box{150, 58, 4, 642}));
    EXPECT_EQ(layout.viewLeft, 154);
    // Box lists left, top, width, height. The scroll bars leave the corner square free: the
    // vertical one starts at 1000 - 16 = 984 and is 642 - 16 = 626 high, the horizontal one is 984
    // - 154 = 830 wide.
    EXPECT_EQ(layout.vertical, (Box{984, 58, 16, 626}));
    EXPECT_EQ(layout.horizontal, (Box{154, 684, 830, 16}));
    EXPECT_EQ(layout.rightBottom, (Box{984, 684, 16, 16}));
}

TEST(FrameLayoutTest, TheExplorerShowsOnlyWithAProjectAndItsItemChecked) {
    for (const auto& [projectOpen, checked] : {std::pair{false, true}, {true, false}, {false, false}}) {
        FrameInputs inputs = Inputs();
        inputs.projectOpen = projectOpen;
        inputs.explorerChecked = checked;
        const FrameLayout layout = LayOutFrame(inputs);
        EXPECT_FALSE(layout.explorerShown);
        EXPECT_EQ(layout.viewLeft, 0);
        EXPECT_EQ(layout.horizontal.left, 0);
        EXPECT_EQ(layout.horizontal.width, 984);
    }
}

TEST(FrameLayoutTest, PlacingTheExplorerMovesOnlyTheDrawingAreasLeftEdge) {
    FrameInputs inputs = Inputs();
    inputs.explorerChecked = true;
    FrameLayout layout = LayOutFrame(inputs);
    const FrameLayout hidden = layout;
    // The flag alone decides here: the layout before it hid the explorer for the same inputs, yet
    // now it is placed. Taking it away again must give back an equal layout.
    PlaceExplorer(inputs, true, layout);
    EXPECT_EQ(layout.viewLeft, 154);
    EXPECT_EQ(layout.horizontal.left, 154);
    EXPECT_EQ(layout.vertical, hidden.vertical);
    PlaceExplorer(inputs, false, layout);
    EXPECT_EQ(layout, hidden);
}

TEST(FrameLayoutTest, ATinyClientAreaGivesNoNegativeSizes) {
    FrameInputs inputs = Inputs();
    // Smaller than the 58 pixels of toolbars and the 154 of tree and splitter, so plain
    // subtraction would give 20 - 58 = -38 for the tree's height.
    inputs.clientWidth = 10;
    inputs.clientHeight = 20;
    inputs.projectOpen = inputs.explorerChecked = true;
    const FrameLayout layout = LayOutFrame(inputs);
    EXPECT_GE(layout.tree.height, 0);
    EXPECT_GE(layout.vertical.height, 0);
    EXPECT_GE(layout.horizontal.width, 0);
}

TEST(FrameLayoutTest, TheSplitterStopsAtTheLeftEdgeAndAtHalfTheClientWidth) {
    FrameInputs inputs = Inputs();
    inputs.projectOpen = inputs.explorerChecked = true;
    struct Case {
        int32_t dx;
        int32_t left;
    };
    // Offsets from the start at 150: 30 gives 180, -150 reaches 0 and -400 stays there, 350
    // reaches 1000 / 2 = 500 and anything larger stays at 500.
    const Case cases[] = {{30, 180}, {-149, 1}, {-150, 0}, {-400, 0}, {350, 500}, {351, 500}, {900, 500}};
    for (const Case& c : cases) {
        FrameLayout layout = LayOutFrame(inputs);
        DragSplitter(c.dx, inputs.clientWidth, layout);
        EXPECT_EQ(layout.splitter.left, c.left) << c.dx;
        EXPECT_EQ(layout.tree.width, c.left) << c.dx;
        EXPECT_EQ(layout.horizontal.left, c.left + 4) << c.dx;
        EXPECT_EQ(layout.horizontal.left + layout.horizontal.width, layout.vertical.left) << c.dx;
        EXPECT_EQ(layout.viewLeft, 154) << "the drawing stays while dragging";
        ReleaseSplitter(layout);
        EXPECT_EQ(layout.viewLeft, c.left + 4) << c.dx;
    }
}

TEST(FrameLayoutTest, ExplorerWidthSetting) {
    // The whole text has to be a number that fits 32 bits and is not negative; otherwise the width
    // is 100. So "12px" and "99999999999" fall back, while "0" is taken as it is.
    const std::pair<std::optional<std::string>, int32_t> cases[] = {
        {std::nullopt, 100}, {"", 100},     {"250", 250}, {"0", 0},
        {"-5", 100},         {"12px", 100}, {"abc", 100}, {"99999999999", 100},
    };
    for (const auto& [setting, width] : cases)
        EXPECT_EQ(ExplorerWidthOf(setting), width) << setting.value_or("(none)");
}

TEST(MenuListsTest, RecentFilesSkipEmptyAndMissingEntriesAndStayInOrder) {
    // Number 4 has no setting at all, and 3 names a file the second function reports as gone:
    // neither ends the search, so 5 is still found.
    const std::map<int, std::string> settings = {
        {1, ""}, {2, "/p/two.mpr"}, {3, "/p/gone.mpr"}, {5, "/p/five.mpr"}};
    const auto files = RecentFiles(
        [&](int number) {
            const auto found = settings.find(number);
            return found == settings.end() ? std::string() : found->second;
        },
        [](const std::string& path) { return path != "/p/gone.mpr"; });
    EXPECT_EQ(files, (std::vector<std::string>{"/p/two.mpr", "/p/five.mpr"}));
    EXPECT_TRUE(
        RecentFiles([](int) { return std::string(); }, [](const std::string&) { return true; }).empty());
}

TEST(MenuListsTest, MirrorCaptionsHoldOneCharacterEachBetweenQuotes) {
    EXPECT_EQ(MirrorCharCaptions("/-."), (std::vector<std::string>{"\"/\"", "\"-\"", "\".\""}));
    // The umlaut takes two bytes in UTF-8, so the caption has to be cut by characters, not bytes.
    EXPECT_EQ(MirrorCharCaptions("ä/"), (std::vector<std::string>{"\"ä\"", "\"/\""}));
    EXPECT_TRUE(MirrorCharCaptions("").empty());
    EXPECT_EQ(MirrorCharOf("\"/\""), "/");
    EXPECT_EQ(MirrorCharOf("\"ä\""), "ä");
    EXPECT_EQ(MirrorCharOf(""), "");
    EXPECT_EQ(MirrorCharOf("x"), "");
}

TEST(PasteRulesTest, MirrorLineExchangesTheHalvesAtTheFirstOccurrence) {
    // The cut is at the first separator: "A/B/C" becomes "B/C" + "/" + "A". A line without one
    // stays as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"AB/CD", "CD/AB"}, {"A/B/C", "B/C/A"}, {"/AB", "AB/"}, {"AB/", "/AB"},
        {"ABC", "ABC"},     {"", ""},           {"/", "/"},
    };
    for (const auto& [line, mirrored] : cases)
        EXPECT_EQ(MirrorLine(line, "/"), mirrored) << line;
    EXPECT_EQ(MirrorLine("AB/CD", ""), "AB/CD");
}

TEST(PasteRulesTest, MirrorCopiedLinesTouchesOnlyTheWrittenLinesOfTheCopiedMarkings) {
    MarkingsCopyRecord<MarkingFormat> copy;
    copy.Count = 2;
    copy.Formats.resize(2);
    copy.Formats[0].LineCount = 1;
    copy.Formats[1].LineCount = 2;
    copy.Lines = {MarkingLines{"A/B", "C/D"}, MarkingLines{"E/F", "G/H", "I/J"}};
    MirrorCopiedLines(copy, "/");
    EXPECT_EQ(copy.Lines[0], (MarkingLines{"B/A", "C/D"}));
    EXPECT_EQ(copy.Lines[1], (MarkingLines{"F/E", "H/G", "I/J"}));
    // The count must not lead past the two markings held. They are still handled: the second run
    // turns "F/E" back into "E/F".
    copy.Count = 5; // more than the copy holds
    MirrorCopiedLines(copy, "/");
    EXPECT_EQ(copy.Lines[1][0], "E/F");
}

TEST(PrintRulesTest, KindAndPrinterSheets) {
    EXPECT_EQ(DeviceKindFilter("Plotter A4"), kKindPlotting);
    EXPECT_EQ(DeviceKindFilter("Engraver E2"), kKindEngraving);
    EXPECT_EQ(DeviceKindFilter("Rizavura D3"), kKindEngraving);
    EXPECT_TRUE(IsPrinterSheetType("Printer Slate Wren"));
    EXPECT_FALSE(IsPrinterSheetType("Printer Endless"));
}

UpdateStateRecord Installed() {
    UpdateStateRecord state;
    state.ExeName = "Nv";
    state.Version = "5.2.0010";
    state.LastRelease = "01.01.2024";
    return state;
}

TEST(UpdateCheckTest, TheFirstNewerSetupNameWins) {
    struct Case {
        std::vector<std::string> names;
        bool found;
        std::string version;
        std::string release;
    };
    // A name is ExeName, "setup", eight characters of version, "_" and the date as ddmmyy:
    // "Nvsetup5.2.0011_150324.exe" is 5.2.0011 of 15.03.2024. Against 5.2.0010 of 01.01.2024 a
    // greater version is enough, and so is a later date with the same version. Versions compare as
    // text. Of two newer names the first is taken, even if the second is greater.
    const Case cases[] = {
        {{"Nvsetup5.2.0011_150324.exe"}, true, "5.2.0011", "15.03.2024"},
        {{"Nvsetup5.2.0010_010124.exe"}, false, "5.2.0010", "01.01.2024"},
        {{"Nvsetup5.2.0010_020124.exe"}, true, "5.2.0010", "02.01.2024"},  // later date
        {{"Nvsetup5.2.0011_011223.exe"}, true, "5.2.0011", "01.12.2023"},  // greater version, earlier date
        {{"Nvsetup5.2.0009_011223.exe"}, false, "5.2.0010", "01.01.2024"}, // older in both
        {{"Nvsetup5.10.000_010124.exe"},
         false,
         "5.2.0010",
         "01.01.2024"}, // "5.10" sorts before "5.2" as text
        {{"Nvsetup5.2.0012_150324.exe", "Nvsetup5.2.0013_150324.exe"}, true, "5.2.0012", "15.03.2024"},
        {{"Othersetup5.2.0099_010125.exe", "nvsetup5.2.0099_010125.exe"}, false, "5.2.0010", "01.01.2024"},
        {{"NvSetup5.2.0099_010125.exe"}, false, "5.2.0010", "01.01.2024"}, // "setup" is lower case
        {{"Nvsetup5.2.0099_310225.exe"}, false, "5.2.0010", "01.01.2024"}, // no 31 February
        {{"Nvsetup5.2.0099_3102"}, false, "5.2.0010", "01.01.2024"},       // name ends early
        {{"Nvsetup5.2.0099_290224.exe"}, true, "5.2.0099", "29.02.2024"},  // leap day
        {{}, false, "5.2.0010", "01.01.2024"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because a hit writes its version and date into the state;
        // without one both keep the installed values.
        UpdateStateRecord state = Installed();
        state.SetupFiles = c.names;
        EXPECT_EQ(EvaluateUpdateCheck(state), c.found) << (c.names.empty() ? "" : c.names[0]);
        EXPECT_EQ(state.updateAvailable, c.found);
        EXPECT_EQ(state.Version, c.version);
        EXPECT_EQ(state.LastRelease, c.release);
    }
}

TEST(UpdateCheckTest, TheInstalledReleaseMayBeIsoOrDotted) {
    for (const std::string release : {"2024-01-01", "1.1.2024"}) {
        UpdateStateRecord state = Installed();
        state.LastRelease = release;
        state.SetupFiles = {"Nvsetup5.2.0010_010124.exe"};
        EXPECT_FALSE(EvaluateUpdateCheck(state)) << release;
        state.SetupFiles = {"Nvsetup5.2.0010_020124.exe"};
        EXPECT_TRUE(EvaluateUpdateCheck(state)) << release;
    }
    UpdateStateRecord unreadable = Installed();
    // Without a readable installed date no update is reported, although 5.2.0011 is the greater
    // version.
    unreadable.LastRelease = "";
    unreadable.SetupFiles = {"Nvsetup5.2.0011_150324.exe"};
    EXPECT_FALSE(EvaluateUpdateCheck(unreadable));
}

TEST(UpdateCheckTest, ReleaseDates) {
    EXPECT_EQ(ParseReleaseDate("2024-03-15"), (CalendarDate{2024, 3, 15}));
    EXPECT_EQ(ParseReleaseDate("15.03.2024"), (CalendarDate{2024, 3, 15}));
    // Refused are a month 13, 29 February outside a leap year, too few or too many parts, letters,
    // slashes, signs and a day 0.
    for (const char* bad : {"", "2024-13-01", "2023-02-29", "15.03", "15.03.2024.1", "a.b.c", "2024/03/15",
                            "-1.03.2024", "1.-3.2024", "00.01.2024"})
        EXPECT_FALSE(ParseReleaseDate(bad).has_value()) << bad;
}

TEST(CommandTableTest, EveryItemReachesOneRowAndEveryRowHasAHandler) {
    std::set<std::string_view> names;
    for (const CommandRow& row : Commands()) {
        EXPECT_NE(row.handler, nullptr) << row.handlerName;
        EXPECT_FALSE(row.handlerName.empty());
        for (std::string_view name :
             {row.menuItem, row.contextItem, row.toolbarKey, row.dropDownKey, row.treeItem}) {
            if (!name.empty()) {
                // One set for all five columns, so a name may stand in the whole table only once;
                // insert reports false for a second one.
                EXPECT_TRUE(names.insert(name).second) << name;
            }
        }
        if (!row.contextItem.empty() && !row.menuItem.empty()) {
            // Cuts off "popup" and "mnu": popupCopy and mnuCopy must both leave "Copy".
            EXPECT_EQ(row.contextItem.substr(5), row.menuItem.substr(3)) << row.contextItem;
        }
    }
}

TEST(CommandTableTest, EveryDesignedItemHasACommand) {
    for (const auto design : {MenuBarDesign(), PopupMenuDesign(), TreeMenuDesign()})
        for (std::string_view text : design) {
            const Token token = ReadToken(text);
            if (token.kind == TokenKind::Item || token.kind == TokenKind::ArrayItem) {
                EXPECT_NE(FindCommand(token.name), nullptr) << token.name;
            }
        }
}

TEST(CommandTableTest, ToolbarKeys) {
    EXPECT_EQ(FindToolbarCommand("btnNew")->handlerName, "tlbApplicationToolbar_ButtonClick");
    EXPECT_EQ(FindToolbarCommand("btnPaste")->menuItem, "mnuPasteFromClipboard");
    EXPECT_EQ(FindToolbarCommand("btnTurnPicture")->menuItem, "mnuRotate");
    EXPECT_EQ(FindToolbarCommand("btnHelp"), nullptr);
    // The lookup is case-sensitive, and the entries of a drop-down have their own lookup, so
    // btnPaste is not found there.
    EXPECT_EQ(FindToolbarCommand("btnnew"), nullptr);
    EXPECT_EQ(FindDropDownCommand("btnInsertWithParameter")->menuItem, "mnuInsertWithParameter");
    EXPECT_EQ(FindDropDownCommand("btnPaste"), nullptr);
    int separators = 0;
    for (std::string_view key : ToolbarDesign())
        separators += key == "-";
    EXPECT_EQ(separators, 7);
}

} // namespace
