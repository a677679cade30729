// The menu state over sequences of inputs: the three cases, the rules that read back what earlier
// rules set, the items a rule leaves alone, the context menu, the toolbar and the tree menu.

#include "mainwindow/MenuState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace MainWindow;

// The common starting point: an open project with a segment and a label. Fields not set here keep
// the MenuInputs defaults, so a test adds just the inputs its rule depends on and then calls
// ComputeMenuState. The plotter default matters, because picture commands are expected to stay
// disabled on it; tests that need them pass a printer type.
MenuInputs ProjectOpen(const std::string& deviceType = "Plotter A3") {
    MenuInputs in;
    in.lastProject = 0;
    in.hasProject = true;
    in.hasSegment = true;
    in.hasLabel = true;
    in.deviceType = deviceType;
    in.deviceTypeCount = 2;
    return in;
}

// ProjectOpen plus one selected tag in one segment that can be edited and inserted into. The
// default is a printer here, not a plotter, so that the picture commands are not ruled out by the
// device type.
MenuInputs OneTag(const std::string& deviceType = "Printer A4") {
    MenuInputs in = ProjectOpen(deviceType);
    in.selectedTagCount = 1;
    in.selectedSegmentCount = 1;
    in.selection.insertable = true;
    in.selection.editable = true;
    in.selection.onTags = true;
    return in;
}

// Uses EXPECT rather than ASSERT, so the whole list is checked after a mismatch, and streams the
// item because the loop line alone would not tell which one failed.
void ExpectEnabled(const MenuState& state, std::initializer_list<std::string_view> items, bool enabled) {
    for (std::string_view item : items)
        EXPECT_EQ(state.Enabled(item), enabled) << item;
}

// Visibility is held apart from the enabled flag, so tests that care about both need both helpers.
void ExpectVisible(const MenuState& state, std::initializer_list<std::string_view> items, bool visible) {
    for (std::string_view item : items)
        EXPECT_EQ(state.Visible(item), visible) << item;
}

TEST(MenuStateTest, DesignerOpenLeavesOnlyQuitAndHelpAndKeepsWhatItDoesNotTouch) {
    MenuState before = ComputeMenuState(ProjectOpen(), DesignMenuState());
    // Set by hand so that a rule which enabled this item while the designer is open would show up
    // in the check below.
    before.SetEnabled("mnuDevices", false);
    MenuInputs in = ProjectOpen();
    in.designerOpen = true;
    const MenuState state = ComputeMenuState(in, before);
    ExpectEnabled(state, {"mnuFile", "mnuQuit", "mnuHelp", "mnuSupportPlates"}, true);
    ExpectEnabled(
        state, {"mnuNewProject", "mnuFiles", "mnuEdit", "mnuOptions", "mnuWindowLists", "mnuInfo", "mnuStop"},
        false);
    ExpectVisible(state, {"mnuCheckForUpdates"}, false);
    // btnHelp is disabled although mnuHelp stays enabled above: with the designer open the toolbar
    // button does not follow its menu item.
    ExpectEnabled(
        state,
        {"btnNew", "btnOpen", "btnPaste", "btnPasteFromClipboard", "btnInsertWithParameter", "btnHelp"},
        false);
    EXPECT_FALSE(state.Enabled("mnuDevices"));
    // Compared with the earlier state and not with a fixed value, since the rule under test is
    // that the designer case leaves these items alone, whatever the project had given them.
    EXPECT_EQ(state.Flags("mnuCopy"), before.Flags("mnuCopy"));
    EXPECT_EQ(state.Flags("popupCopy"), before.Flags("popupCopy"));
    // Closing the designer and recomputing gives the project's state again.
    EXPECT_EQ(ComputeMenuState(ProjectOpen(), state).Flags("btnNew"), before.Flags("btnNew"));
    // No project, but computed from the designer's state. btnNew and btnOpen were disabled there,
    // so finding them enabled shows that this case sets them itself and does not inherit them.
    MenuInputs none;
    none.deviceTypeCount = 1;
    const MenuState closed = ComputeMenuState(none, state);
    ExpectEnabled(closed, {"btnNew", "btnOpen"}, true);
    ExpectEnabled(closed, {"btnSave", "btnHelp", "btnZoom"}, false);
}

TEST(MenuStateTest, WithoutAProjectTheFileOutputExtrasOptionsAndHelpMenusStay) {
    MenuInputs in;
    in.deviceTypeCount = 1;
    in.updateServerReachable = true;
    const MenuState state = ComputeMenuState(in, DesignMenuState());
    ExpectEnabled(state,
                  {"mnuNewProject", "mnuOpenProject", "mnuFiles", "mnuQuit", "mnuOutput", "mnuExtras",
                   "mnuOptions", "mnuHelp", "mnuInfo"},
                  true);
    ExpectEnabled(state, {"mnuEdit", "mnuView", "mnuWindowLists", "mnuDevices", "mnuSaveProject"}, false);
    ExpectVisible(state,
                  {"mnuStandardFont", "mnuStandardSymbolFont", "mnuSeparator16", "mnuIgnoreRecognition",
                   "mnuPlotMessage", "mnuPenDepots", "mnuSeparator17"},
                  false);
    ExpectVisible(state, {"mnuCheckForUpdates"}, true);
    // Repeats one item of the list above to set it beside btnHelp: without a project the menu is
    // enabled and the button is not.
    EXPECT_TRUE(state.Enabled("mnuHelp"));
    EXPECT_FALSE(state.Enabled("btnHelp"));
}

TEST(MenuStateTest, ASelectionOverAllBasePlatesDisablesTheEditCommandsButNotUndo) {
    MenuInputs in = OneTag();
    // The same selection without the highlight. It serves both as the previous state and as the
    // reference for the items that must not change.
    const MenuState before = ComputeMenuState(in, DesignMenuState());
    in.highlightAllPlates = true;
    in.undoAvailable = true;
    const MenuState state = ComputeMenuState(in, before);
    ExpectEnabled(state,
                  {"mnuNewAll", "mnuCopy", "mnuInsertMirrored", "mnuAdjustPicture", "mnuDeleteTag",
                   "mnuBasePlate", "mnuElement", "mnuStripe", "mnuLabel"},
                  false);
    // Undo depends on its own input and not on the selection. redoAvailable is left unset, so
    // mnuRedo shows the opposite result.
    EXPECT_TRUE(state.Enabled("mnuUndo"));
    EXPECT_FALSE(state.Enabled("mnuRedo"));
    // mnuBasePlate itself is disabled above, yet this item keeps its earlier flags; the same holds
    // for its popup counterpart below.
    EXPECT_EQ(state.Flags("mnuNewBasePlate"), before.Flags("mnuNewBasePlate"));
    ExpectVisible(state, {"popupCopy", "popupSeparator02", "popupBasePlate", "popupElement"}, false);
    EXPECT_EQ(state.Flags("popupNewBasePlate"), before.Flags("popupNewBasePlate"));
}

TEST(MenuStateTest, PicturesOnlyOnPrinterProjectsOutsideStrips) {
    MenuInputs endless = OneTag("Printer Endless");
    endless.selection.hasPicture = true;
    const MenuState state = ComputeMenuState(endless, DesignMenuState());
    ExpectEnabled(state, {"mnuScaleFactor", "mnuPrintScreen"}, false);
    ExpectEnabled(state, {"mnuInsertPicture", "mnuCopyPicture", "mnuDeletePicture", "mnuAdjustPicture"},
                  true);
    // pictureCopied is not set, so pasting stays disabled while the other picture commands are
    // enabled.
    EXPECT_FALSE(state.Enabled("mnuPastePicture"));
    ExpectVisible(state, {"popupInsertPicture", "popupCopyPicture", "popupSeparator04"}, true);
    // Two ways to lose the picture commands. Both inputs have a picture and a copied one, so each
    // fails for a single reason: "Plotter A3" for its device type, "Printer A4" for the strip
    // selection set below.
    for (MenuInputs in : {OneTag("Plotter A3"), OneTag("Printer A4")}) {
        in.selection.hasPicture = true;
        in.pictureCopied = true;
        if (in.deviceType == "Printer A4")
            in.selection.onStrip = true;
        const MenuState none = ComputeMenuState(in, DesignMenuState());
        ExpectEnabled(none,
                      {"mnuInsertPicture", "mnuCopyPicture", "mnuPastePicture", "mnuCutPicture",
                       "mnuDeletePicture", "mnuAdjustPicture", "btnTurnPicture"},
                      false);
    }
}

// Starts from ProjectOpen and not OneTag, so the editable and insertable flags keep their
// defaults. The picture in the selection is then enough for deleting, but not for inserting,
// copying or showing the separator.
TEST(MenuStateTest, SeveralTagsWhereOnlyDeletingAPictureIsPossible) {
    MenuInputs in = ProjectOpen("Printer A4");
    in.selectedTagCount = 3;
    in.selection.hasPicture = true;
    const MenuState state = ComputeMenuState(in, DesignMenuState());
    ExpectVisible(state, {"popupDeletePicture"}, true);
    ExpectVisible(state, {"popupSeparator04", "popupInsertPicture", "popupCopyPicture"}, false);
}

TEST(MenuStateTest, ElementCommandsFollowTheSegmentAndTheClipboard) {
    MenuInputs in = ProjectOpen();
    in.selectedSegmentCount = 1;
    in.segmentFree = true;
    in.elementCopied = true;
    MenuState state = ComputeMenuState(in, DesignMenuState());
    ExpectEnabled(state, {"mnuNewElement", "mnuPasteElement"}, true);
    ExpectEnabled(state, {"mnuCopyElement", "mnuCutElement", "mnuDeleteElement"}, false);
    // From here each state is computed from the previous one, so an item enabled a step earlier
    // has to be disabled actively. Flipping segmentFree swaps the two groups: a free segment takes
    // a new or pasted element, an occupied one offers copy, cut and delete.
    in.segmentFree = false;
    state = ComputeMenuState(in, state);
    ExpectEnabled(state, {"mnuNewElement", "mnuPasteElement"}, false);
    ExpectEnabled(state, {"mnuCopyElement", "mnuCutElement", "mnuDeleteElement"}, true);
    // Without a selected segment there is no target for a new or pasted element, but the copied
    // one can still become a new base plate, so the submenu stays enabled.
    in.selectedSegmentCount = 0;
    state = ComputeMenuState(in, state);
    ExpectEnabled(state, {"mnuElement", "mnuPasteElementAsNewBasePlate"}, true);
    ExpectEnabled(state, {"mnuNewElement", "mnuPasteElement"}, false);
}

TEST(MenuStateTest, ARuleWhoseRecordIsMissingLeavesItsItem) {
    MenuInputs in = ProjectOpen();
    in.selectedSegmentCount = 1;
    in.segmentFree = true;
    const MenuState before = ComputeMenuState(in, DesignMenuState());
    // A precondition: if the item were not enabled here, finding it enabled at the end would prove
    // nothing about the rule being skipped.
    ASSERT_TRUE(before.Enabled("mnuNewElement"));
    in.hasSegment = false;
    in.hasLabel = false;
    // With a segment present this value would disable mnuNewElement, as the element test expects.
    // The item staying enabled therefore shows that the missing segment stops the rule.
    in.segmentFree = false;
    in.selectedTagCount = 1;
    in.selection.onStrip = true;
    const MenuState state = ComputeMenuState(in, before);
    EXPECT_TRUE(state.Enabled("mnuNewElement"));
    EXPECT_EQ(state.Flags("mnuHighlightAll"), before.Flags("mnuHighlightAll"));
    EXPECT_EQ(state.Flags("mnuStripe"), before.Flags("mnuStripe"));
}

TEST(MenuStateTest, StripCommands) {
    // A copied strip without a strip selection: the submenu opens, but mnuPasteStripe needs the
    // selection to be on a strip as well.
    MenuInputs copied = ProjectOpen();
    copied.stripCopied = true;
    MenuState state = ComputeMenuState(copied, DesignMenuState());
    EXPECT_TRUE(state.Enabled("mnuStripe"));
    ExpectEnabled(state, {"mnuPasteStripe", "mnuCopyStripe", "mnuCutStripe", "mnuDeleteStripe"}, false);

    // The reverse case: on a strip with nothing copied and no separators, not even the submenu is
    // enabled. The next steps add one input at a time, first the copy for pasting, then the
    // separators for copy, cut and delete.
    MenuInputs strip = ProjectOpen();
    strip.selection.onStrip = true;
    state = ComputeMenuState(strip, DesignMenuState());
    ExpectEnabled(state, {"mnuStripe", "mnuCopyStripe", "mnuCutStripe", "mnuDeleteStripe"}, false);
    strip.stripCopied = true;
    state = ComputeMenuState(strip, state);
    ExpectEnabled(state, {"mnuStripe", "mnuPasteStripe"}, true);
    ExpectEnabled(state, {"mnuCopyStripe", "mnuCutStripe", "mnuDeleteStripe"}, false);
    strip.labelHasSeparators = true;
    state = ComputeMenuState(strip, state);
    ExpectEnabled(state, {"mnuCopyStripe", "mnuCutStripe", "mnuDeleteStripe"}, true);
}

TEST(MenuStateTest, APictureInTheProjectDisablesThePastesAsANewProject) {
    MenuInputs in = ProjectOpen();
    in.basePlateCopied = in.elementCopied = in.stripCopied = true;
    // Blocks only the pastes that would start a new project; with the same three copies, pasting
    // as a base plate into the open project stays enabled.
    in.projectHasPictures = true;
    const MenuState state = ComputeMenuState(in, DesignMenuState());
    ExpectEnabled(
        state, {"mnuPasteBasePlateAsNewProject", "mnuPasteElementAsNewProject", "mnuPasteStripeAsNewProject"},
        false);
    ExpectEnabled(
        state, {"mnuPasteBasePlate", "mnuPasteElementAsNewBasePlate", "mnuPasteStripeAsNewBasePlate"}, true);
}

TEST(MenuStateTest, PasteAllNeedsTwoMarkingsOfAKind) {
    MenuInputs in = OneTag();
    // The uppers are highest indexes, so 0 stands for one marking. One of each kind makes two in
    // total but does not count, because the kinds are not added up.
    in.allMarkingUpper = 0;
    in.allRadialUpper = 0;
    MenuState state = ComputeMenuState(in, DesignMenuState());
    EXPECT_FALSE(state.Enabled("mnuPasteAll"));
    // Two radial markings are enough by themselves while allMarkingUpper is still 0.
    in.allRadialUpper = 1;
    EXPECT_TRUE(ComputeMenuState(in, state).Enabled("mnuPasteAll"));
}

TEST(MenuStateTest, OptionItemsByDeviceClass) {
    // The flags are the expected visibility of the option items that differ between device types;
    // the two items shown for all of them are checked directly in the loop.
    struct Case {
        const char* deviceType;
        bool symbolFont, recognition, plotMessage, penDepots, separator17;
    };
    const Case cases[] = {
        {"Plotter A3", true, true, true, true, true},
        {"Engraver E2", true, true, false, false, true},
        {"Rizavura D3", true, true, false, false, true},
        {"Printer A4", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        MenuState hidden = DesignMenuState();
        MenuInputs none;
        // Computing without a project first hides the option items, so a visible one afterwards
        // comes from the rule for the device type and not from the design state.
        hidden = ComputeMenuState(none, hidden);
        const MenuState state = ComputeMenuState(ProjectOpen(c.deviceType), hidden);
        EXPECT_TRUE(state.Visible("mnuStandardFont")) << c.deviceType;
        EXPECT_TRUE(state.Visible("mnuSeparator16")) << c.deviceType;
        EXPECT_EQ(state.Visible("mnuStandardSymbolFont"), c.symbolFont) << c.deviceType;
        EXPECT_EQ(state.Visible("mnuIgnoreRecognition"), c.recognition) << c.deviceType;
        EXPECT_EQ(state.Visible("mnuPlotMessage"), c.plotMessage) << c.deviceType;
        EXPECT_EQ(state.Visible("mnuPenDepots"), c.penDepots) << c.deviceType;
        EXPECT_EQ(state.Visible("mnuSeparator17"), c.separator17) << c.deviceType;
    }
    // A type outside the table, computed from the design state and not from the hidden one.
    const MenuState other = ComputeMenuState(ProjectOpen("Unknown type"), DesignMenuState());
    EXPECT_TRUE(other.Visible("mnuPlotMessage"));
}

TEST(MenuStateTest, NoSelectionShowsOnlyTheBasePlateSubmenuAndTheCopiedKinds) {
    MenuInputs in = ProjectOpen();
    MenuState state = ComputeMenuState(in, DesignMenuState());
    ExpectVisible(state,
                  {"popupBasePlate", "popupNewBasePlate", "popupCopyBasePlate", "popupCutBasePlate",
                   "popupDeleteBasePlate"},
                  true);
    ExpectVisible(state,
                  {"popupPasteBasePlate", "popupElement", "popupStripe", "popupLabel", "popupCopy",
                   "popupSeparator01", "popupSeparator02", "popupSeparator04", "popupSeparator05",
                   "popupSeparator06"},
                  false);
    // Copied kinds add their paste items. popupElement appears although no segment is selected,
    // because it now holds a usable paste, while popupStripe stays hidden as no strip was copied.
    in.basePlateCopied = true;
    in.elementCopied = true;
    state = ComputeMenuState(in, state);
    ExpectVisible(state,
                  {"popupPasteBasePlate", "popupPasteBasePlateAsNewProject", "popupElement",
                   "popupPasteElementAsNewBasePlate"},
                  true);
    ExpectVisible(state, {"popupStripe"}, false);
}

TEST(MenuStateTest, ToolbarFollowsTheMenu) {
    MenuInputs in = OneTag();
    in.markingsCopied = 1;
    MenuState state = ComputeMenuState(in, DesignMenuState());
    ExpectEnabled(state, {"btnPaste", "btnInsertWithParameter", "btnZoom", "btnHelp"}, true);
    EXPECT_FALSE(state.Enabled("btnPasteFromClipboard"));
    ExpectEnabled(state, {"mnuStop", "btnStop"}, false);
    in.outputRunning = true;
    // The result is not stored, so the steps below go on from the state without running output.
    ExpectEnabled(ComputeMenuState(in, state), {"mnuStop", "btnStop"}, true);
    in.outputRunning = false;
    // Swaps copied markings for clipboard text. Either source enables btnPaste, but inserting with
    // a parameter needs copied markings.
    in.markingsCopied = 0;
    in.clipboardHasText = true;
    state = ComputeMenuState(in, state);
    ExpectEnabled(state, {"btnPaste", "btnPasteFromClipboard"}, true);
    EXPECT_FALSE(state.Enabled("btnInsertWithParameter"));
    in.clipboardHasText = false;
    state = ComputeMenuState(in, state);
    EXPECT_FALSE(state.Enabled("btnPaste"));
    // Compares the button with its menu item and not with a fixed value, since the rule is that
    // the two agree.
    EXPECT_EQ(state.Enabled("btnTurnPicture"), state.Enabled("mnuAdjustPicture"));
}

TEST(MenuStateTest, TreeMenuItemsByLevel) {
    MenuInputs in = ProjectOpen();
    in.selectedSegmentCount = 1;
    in.segmentFree = true;
    in.elementCopied = true;
    in.basePlateCopied = true;
    MenuState state = ComputeMenuState(in, DesignMenuState());
    // Has to come after ComputeMenuState, which disables these items for a free segment.
    for (const char* item : {"mnuCopyElement", "mnuCutElement", "mnuDeleteElement"})
        state.SetEnabled(item, true); // a free segment hides them even when the main menu enables them
    // Captures the state by reference, so later calls see the changes made to it below. The items
    // keep the order of TreeMenuItems, so the comparisons check order as well as visibility.
    const auto shown = [&](TreeLevel level, bool hasElement) {
        std::vector<std::string_view> items;
        for (const auto& [item, visible] : TreeMenuItems(level, hasElement, state))
            if (visible)
                items.push_back(item);
        return items;
    };
    // A base plate and an element are copied but no strip, so the root offers two pastes beside
    // the new project.
    EXPECT_EQ(shown(TreeLevel::Root, false),
              (std::vector<std::string_view>{"trvMenuNewProject", "trvMenuPasteBasePlateAsNewProject",
                                             "trvMenuPasteElementAsNewProject"}));
    EXPECT_EQ(shown(TreeLevel::Element, false),
              (std::vector<std::string_view>{"trvMenuNewElement", "trvMenuPasteElement"}));
    EXPECT_EQ(
        shown(TreeLevel::Element, true),
        (std::vector<std::string_view>{"trvMenuCopyElement", "trvMenuCutElement", "trvMenuDeleteElement"}));
    // Disabling the new-plate command must drop its tree item too, which leaves the rename item
    // first on both the plate and the project level.
    state.SetEnabled("mnuNewBasePlate", false);
    state.SetEnabled("mnuBasePlate", false);
    const auto plate = shown(TreeLevel::BasePlate, false);
    EXPECT_EQ(plate.front(), "trvMenuRenameBasePlate");
    EXPECT_EQ(shown(TreeLevel::Project, false).front(), "trvMenuRenameProject");
    const auto project = shown(TreeLevel::Project, false);
    // Searches the whole list, as the check of the first item would miss the command further down.
    EXPECT_EQ(std::count(project.begin(), project.end(), "trvMenuNewBasePlate"), 0);

    // Nothing copied and no segment chosen: the element submenu is disabled, its paste items keep
    // their design state, and the root offers only a new project.
    state = ComputeMenuState(ProjectOpen(), DesignMenuState());
    // Makes sure the case is the intended one: the paste items are to be hidden because their
    // submenu is disabled, even if their own flags still say enabled.
    ASSERT_FALSE(state.Enabled("mnuElement"));
    EXPECT_EQ(shown(TreeLevel::Root, false), std::vector<std::string_view>{"trvMenuNewProject"});
}

} // namespace
