/*
 * Decides which menu items, context-menu items and toolbar buttons are enabled or visible, from a
 * MenuInputs snapshot and the state before it. ComputeMenuState copies the previous state and lets
 * Rules change it, so an item that a rule leaves alone keeps its old flags. Rules picks one of
 * three cases; with a project open it settles the main menu first, then derives the context menu
 * and the toolbar from those results, which makes the order of steps matter. TreeMenuItems reads
 * the finished state to choose the tree's commands.
 */
#include "mainwindow/MenuState.h"

#include "data/DeviceClasses.h"

#include <array>

namespace MainWindow {

namespace {

using Names = std::initializer_list<std::string_view>;

// The items the two context menus and the hidden entries start from.
constexpr std::array<std::string_view, 6> kHiddenAtDesign = {"mnuFiles",  "mnuDesignerEn", "mnuQuickStart",
                                                             "mnuManual", "mnuPopup",      "trvMenu"};

// The toolbar buttons in their order, each with the menu item whose state it copies in case 3 ("" for
// a rule of its own).
struct ButtonRule {
    std::string_view key;
    std::string_view follows;
};
// A key listed with "" that has no branch in Toolbar is simply enabled while a project is open.
// The other two cases run over this table too, so a button missing here would keep its old state.
constexpr ButtonRule kButtons[] = {
    {"btnNew", ""},
    {"btnOpen", ""},
    {"btnSave", ""},
    {"btnClose", ""},
    {"btnPrintProject", ""},
    {"btnStop", "mnuStop"},
    {"btnNewMarking", "mnuNewMarking"},
    {"btnEditMarking", "mnuEditMarking"},
    {"btnDelete", "mnuDelete"},
    {"btnCopy", "mnuCopy"},
    {"btnPaste", ""},
    {"btnPasteFromClipboard", "mnuPasteFromClipboard"},
    {"btnInsertWithParameter", "mnuInsertWithParameter"},
    {"btnCut", "mnuCut"},
    {"btnInsertPicture", "mnuInsertPicture"},
    {"btnDeletePicture", "mnuDeletePicture"},
    {"btnTurnPicture", "mnuAdjustPicture"},
    {"btnUndo", ""},
    {"btnRedo", ""},
    {"btnZoom", ""},
    {"btnHelp", ""},
};

// The context items of the marking, picture, tag and layout groups, each with its twin or, for a
// separator, the one or two items whose state it shows.
struct ContextRule {
    std::string_view item;
    std::string_view twin;
    std::string_view orTwin = {};
};
constexpr ContextRule kContextItems[] = {
    {"popupNewAll", "mnuNewAll"},
    {"popupHighlightAll", "mnuHighlightAll"},
    {"popupNewMarking", "mnuNewMarking"},
    {"popupEditMarking", "mnuEditMarking"},
    {"popupSeparator01", "mnuNewMarking", "mnuEditMarking"},
    {"popupCopy", "mnuCopy"},
    {"popupPasteFromClipboard", "mnuPasteFromClipboard"},
    {"popupInsertWithParameter", "mnuInsertWithParameter"},
    {"popupInsertMirrored", "mnuInsertMirrored"},
    {"popupCut", "mnuCut"},
    {"popupDelete", "mnuDelete"},
    {"popupSeparator02", "mnuCopy", "mnuPasteFromClipboard"},
    {"popupInsertPicture", "mnuInsertPicture"},
    {"popupCopyPicture", "mnuCopyPicture"},
    {"popupPastePicture", "mnuPastePicture"},
    {"popupCutPicture", "mnuCutPicture"},
    {"popupDeletePicture", "mnuDeletePicture"},
    {"popupAdjustPicture", "mnuAdjustPicture"},
    {"popupSeparator04", "mnuInsertPicture", "mnuCopyPicture"},
    {"popupInsertTag", "mnuInsertTag"},
    {"popupDeleteTag", "mnuDeleteTag"},
    {"popupSeparator05", "mnuInsertTag"},
    {"popupLabelLayout", "mnuLabelLayout"},
    {"popupStripeLayout", "mnuStripeLayout"},
    {"popupSeparator06", "mnuLabelLayout", "mnuStripeLayout"},
};

// The context submenus and their items, each following the menu item of the same name.
struct ContextSubmenu {
    // Without a prefix: ContextMenu puts "popup" in front for the context item and "mnu" for the
    // one it follows.
    std::string_view menu;
    // Names is an initializer_list and owns nothing. The braces of the static table keep their
    // arrays alive as long as the table; a ContextSubmenu filled from a list built elsewhere could
    // outlive its items.
    Names items;
};
const ContextSubmenu kContextSubmenus[] = {
    {"BasePlate",
     {"NewBasePlate", "CopyBasePlate", "PasteBasePlate", "PasteBasePlateAsNewProject", "CutBasePlate",
      "DeleteBasePlate"}},
    {"Element",
     {"NewElement", "CopyElement", "PasteElement", "PasteElementAsNewBasePlate", "PasteElementAsNewProject",
      "CutElement", "DeleteElement"}},
    {"Stripe",
     {"CopyStripe", "PasteStripe", "PasteStripeAsNewElement", "PasteStripeAsNewBasePlate",
      "PasteStripeAsNewProject", "CutStripe", "DeleteStripe"}},
    {"Label", {"CopyAll", "PasteAll", "CutAll", "DeleteAll"}},
};

class Rules {
public:
    Rules(const MenuInputs& in, MenuState& state) : in_(in), state_(state) {}

    // An open designer wins over everything else. The project test is lastProject, not hasProject,
    // so ProjectOpen can run without a valid current project; that is why several rules ask
    // hasProject, hasSegment or hasLabel first.
    void Run() {
        if (in_.designerOpen)
            DesignerOpen();
        else if (in_.lastProject < 0)
            NoProject();
        else
            ProjectOpen();
    }

private:
    // Writes the flag either way, so a false condition disables the items. To leave an item as it
    // was, a rule has to skip the call, as those under an if do.
    void Enable(Names items, bool enabled = true) {
        for (std::string_view item : items)
            state_.SetEnabled(item, enabled);
    }
    void Disable(Names items) { Enable(items, false); }
    void Show(Names items, bool visible = true) {
        for (std::string_view item : items)
            state_.SetVisible(item, visible);
    }
    // Reads the state being built, so an item must be settled before another rule asks for it.
    bool Is(std::string_view item) const { return state_.Enabled(item); }

    bool OneTag() const { return in_.selectedTagCount == 1; }
    bool OneSegment() const { return in_.selectedSegmentCount == 1; }
    bool Printer() const { return Common::IsDeviceClass(in_.deviceType, Common::DeviceClass::Printer); }
    const SelectionKinds& Selection() const { return in_.selection; }

    // Commands inside a disabled menu, such as mnuUndo in this case, are not touched and keep
    // their flags; the visibility of the context items is not recomputed either.
    void DesignerOpen() {
        Enable({"mnuFile", "mnuQuit", "mnuHelp", "mnuSupportPlates"});
        Disable({"mnuNewProject", "mnuOpenProject", "mnuCloseProject", "mnuSaveProject", "mnuSaveProjectAs",
                 "mnuCopyProjectFile", "mnuDeleteProjectFile", "mnuPrintProject", "mnuStop", "mnuFiles",
                 "mnuEdit", "mnuView", "mnuOutput", "mnuExtras", "mnuOptions", "mnuWindowLists", "mnuInfo"});
        Show({"mnuCheckForUpdates"}, false);
        for (const ButtonRule& button : kButtons)
            state_.SetEnabled(button.key, false);
    }

    void NoProject() {
        Enable({"mnuFile", "mnuNewProject", "mnuOpenProject", "mnuQuit", "mnuFiles", "mnuOutput",
                "mnuSpecialFeatures", "mnuPrinterSettings", "mnuExtras", "mnuHPGLFileAccess", "mnuOptions",
                "mnuHelp", "mnuSupportPlates", "mnuInfo"});
        Enable({"mnuDevices"}, in_.deviceTypeCount > 1);
        Disable({"mnuCloseProject", "mnuSaveProject", "mnuSaveProjectAs", "mnuCopyProjectFile",
                 "mnuDeleteProjectFile", "mnuPrintProject", "mnuStop", "mnuEdit", "mnuView", "mnuLayouts",
                 "mnuScaleFactor", "mnuPrintScreen", "mnuWindowLists"});
        Show({"mnuStandardFont", "mnuStandardSymbolFont", "mnuSeparator16", "mnuIgnoreRecognition",
              "mnuPlotMessage", "mnuPenDepots", "mnuSeparator17"},
             false);
        Show({"mnuCheckForUpdates"}, in_.updateServerReachable);
        for (const ButtonRule& button : kButtons)
            state_.SetEnabled(button.key, button.key == "btnNew" || button.key == "btnOpen");
    }

    void ProjectOpen() {
        Enable({"mnuFile", "mnuNewProject", "mnuOpenProject", "mnuCloseProject", "mnuSaveProject",
                "mnuSaveProjectAs", "mnuCopyProjectFile", "mnuDeleteProjectFile", "mnuPrintProject",
                "mnuQuit", "mnuFiles", "mnuEdit"});
        // Stop has something to stop only while an output runs.
        Enable({"mnuStop"}, in_.outputRunning);
        Enable({"mnuUndo"}, in_.undoAvailable);
        Enable({"mnuRedo"}, in_.redoAvailable);
        // The four submenus at the end of the list are disabled as a whole, and their items keep
        // their flags. ContextMenu therefore asks for the submenu before the items, and
        // TreeMenuItems checks both.
        if (in_.highlightAllPlates) {
            Disable({"mnuNewAll",
                     "mnuHighlightAll",
                     "mnuNewMarking",
                     "mnuEditMarking",
                     "mnuCopy",
                     "mnuPasteFromClipboard",
                     "mnuInsertWithParameter",
                     "mnuInsertMirrored",
                     "mnuCut",
                     "mnuDelete",
                     "mnuInsertPicture",
                     "mnuCopyPicture",
                     "mnuPastePicture",
                     "mnuCutPicture",
                     "mnuDeletePicture",
                     "mnuAdjustPicture",
                     "mnuInsertTag",
                     "mnuDeleteTag",
                     "mnuBasePlate",
                     "mnuElement",
                     "mnuStripe",
                     "mnuLabel"});
        } else {
            MarkingCommands();
            PictureCommands();
            Enable({"mnuInsertTag", "mnuDeleteTag"}, OneTag() && !Selection().onStrip);
            BasePlateCommands();
            ElementCommands();
            StripCommands();
            LabelCommands();
        }
        Enable({"mnuView", "mnuOutput", "mnuSpecialFeatures", "mnuPrinterSettings", "mnuExtras",
                "mnuHPGLFileAccess"});
        Enable({"mnuDevices"}, in_.deviceTypeCount > 1);
        Layouts();
        Enable({"mnuPrintScreen"}, !Printer());
        Enable({"mnuOptions"});
        Show({"mnuStandardFont"});
        OptionItems();
        Enable({"mnuWindowLists", "mnuHelp", "mnuSupportPlates"});
        Show({"mnuCheckForUpdates"}, in_.updateServerReachable);
        Enable({"mnuInfo"});
        // These two come last because they copy the enabled flags set above; run earlier, they
        // would show the previous state.
        ContextMenu();
        Toolbar();
    }

    void MarkingCommands() {
        const SelectionKinds& s = Selection();
        Enable({"mnuNewAll"}, OneTag());
        // Highlighting all needs exactly one tag and an editable selection. On a tag whose label
        // has a layout it is off, while on a strip the layout does not matter. Without a current
        // label the old flag stays.
        if (!OneTag())
            Disable({"mnuHighlightAll"});
        else if (in_.hasLabel)
            Enable({"mnuHighlightAll"}, s.editable && (s.onStrip || !in_.labelHasLayout));
        Enable({"mnuNewMarking"}, s.insertable);
        Enable({"mnuEditMarking", "mnuCopy", "mnuCut", "mnuDelete"}, s.editable);
        Enable({"mnuPasteFromClipboard"}, in_.clipboardHasText && s.insertable);
        // Straight and radial markings are counted apart, and the current mode picks the count.
        // With an insertable selection in radial mode, 3 straight and 0 radial copies leave both
        // insert commands off; with 2 radial ones, mnuInsertWithParameter comes on and
        // mnuInsertMirrored stays off.
        const int32_t copied = in_.radialMarkingMode ? in_.radialMarkingsCopied : in_.markingsCopied;
        Enable({"mnuInsertWithParameter"}, s.insertable && copied > 0);
        Enable({"mnuInsertMirrored"}, s.insertable && !in_.radialMarkingMode && in_.markingsCopied > 0);
    }

    void PictureCommands() {
        const SelectionKinds& s = Selection();
        if (!Printer() || s.onStrip) {
            Disable({"mnuInsertPicture", "mnuCopyPicture", "mnuPastePicture", "mnuCutPicture",
                     "mnuDeletePicture", "mnuAdjustPicture"});
            return;
        }
        const bool one = OneTag();
        Enable({"mnuInsertPicture"}, one || s.insertable);
        Enable({"mnuCopyPicture", "mnuCutPicture", "mnuAdjustPicture"}, one && s.hasPicture);
        Enable({"mnuPastePicture"}, (one || s.insertable) && in_.pictureCopied);
        // Deleting asks for no tag count, unlike copying and cutting, so it is also offered for
        // several tags when the selection has a picture.
        Enable({"mnuDeletePicture"}, s.hasPicture);
    }

    void BasePlateCommands() {
        Enable({"mnuBasePlate", "mnuNewBasePlate", "mnuCopyBasePlate"});
        if (in_.basePlateCopied) {
            Enable({"mnuPasteBasePlate"});
            if (in_.hasProject)
                Enable({"mnuPasteBasePlateAsNewProject"}, !in_.projectHasPictures);
        } else {
            Disable({"mnuPasteBasePlate", "mnuPasteBasePlateAsNewProject"});
        }
        Enable({"mnuCutBasePlate", "mnuDeleteBasePlate"});
    }

    void ElementCommands() {
        // With nothing to paste and no single segment, only the submenu is disabled; its items
        // keep flags that may no longer fit the selection, so readers must check mnuElement too.
        if (!in_.elementCopied && !OneSegment()) {
            Disable({"mnuElement"});
            return;
        }
        Enable({"mnuElement"});
        if (!OneSegment()) {
            Disable({"mnuNewElement", "mnuCopyElement"});
        } else if (in_.hasSegment) {
            Enable({"mnuNewElement"}, in_.segmentFree);
            Enable({"mnuCopyElement"}, !in_.segmentFree);
        }
        // Cut, Delete and Paste read the flags written just above. With an element copied and two
        // segments selected, New and Copy are off, so these three are off too, while pasting as a
        // new base plate stays possible.
        Enable({"mnuCutElement", "mnuDeleteElement"}, Is("mnuCopyElement"));
        Enable({"mnuPasteElement"}, in_.elementCopied && Is("mnuNewElement"));
        Enable({"mnuPasteElementAsNewBasePlate"}, in_.elementCopied);
        if (in_.hasProject)
            Enable({"mnuPasteElementAsNewProject"}, in_.elementCopied && !in_.projectHasPictures);
    }

    void StripCommands() {
        const bool onStrip = Selection().onStrip;
        if (!in_.stripCopied && !onStrip) {
            Disable({"mnuStripe"});
            return;
        }
        if (!onStrip) {
            Disable({"mnuCopyStripe", "mnuCutStripe", "mnuDeleteStripe"});
        } else if (in_.hasLabel) {
            // The three commands below take their answer from mnuStripe before it is enabled again
            // further down. With a strip copied and the selection on a label without separators,
            // they end up off while the submenu is on for pasting.
            Enable({"mnuStripe"}, in_.labelHasSeparators);
            Enable({"mnuCopyStripe", "mnuCutStripe", "mnuDeleteStripe"}, Is("mnuStripe"));
        }
        if (!in_.stripCopied) {
            Disable({"mnuPasteStripe", "mnuPasteStripeAsNewElement", "mnuPasteStripeAsNewBasePlate",
                     "mnuPasteStripeAsNewProject"});
            return;
        }
        Enable({"mnuStripe"});
        Enable({"mnuPasteStripe"}, onStrip);
        if (!OneSegment())
            Disable({"mnuPasteStripeAsNewElement"});
        else if (in_.hasSegment)
            Enable({"mnuPasteStripeAsNewElement"}, in_.segmentFree);
        Enable({"mnuPasteStripeAsNewBasePlate"});
        if (in_.hasProject)
            Enable({"mnuPasteStripeAsNewProject"}, !in_.projectHasPictures);
    }

    void LabelCommands() {
        if (OneTag() && !Selection().onStrip) {
            Enable({"mnuLabel"});
            // mnuPasteAll is the one item of this submenu that the rules set, and either kind of
            // copied marking is enough for it. CopyAll, CutAll and DeleteAll keep the flags they
            // came with.
            Enable({"mnuPasteAll"}, in_.allMarkingUpper > 0 || in_.allRadialUpper > 0);
        } else {
            Disable({"mnuLabel"});
        }
    }

    void Layouts() {
        const SelectionKinds& s = Selection();
        if (!OneTag()) {
            Disable({"mnuLayouts", "mnuLabelLayout", "mnuStripeLayout", "mnuScaleFactor"});
            return;
        }
        Enable({"mnuLayouts"}, s.onTags || s.onStrip);
        Enable({"mnuLabelLayout"}, s.onTags);
        Enable({"mnuStripeLayout"}, s.onStrip);
        // An exact comparison with one type name: any other type, printers included, may have the
        // scale factor.
        Enable({"mnuScaleFactor"}, in_.deviceType != "Printer Endless" && !s.onStrip);
    }

    void OptionItems() {
        using Common::DeviceClass;
        const std::string_view type = in_.deviceType;
        const bool plotter = Common::IsDeviceClass(type, DeviceClass::Plotter);
        // The classes are tried in order and the first match wins, so at most one of the three is
        // true. A type of none of them leaves the items as they were.
        const bool engraver = !plotter && Common::IsDeviceClass(type, DeviceClass::Engraver);
        const bool printer = !plotter && !engraver && Common::IsDeviceClass(type, DeviceClass::Printer);
        if (!plotter && !engraver && !printer)
            return;
        // For a plotter all six items show; for an engraver mnuPlotMessage and mnuPenDepots are
        // hidden; for a printer only mnuSeparator16 remains.
        Show({"mnuStandardSymbolFont", "mnuIgnoreRecognition", "mnuSeparator17"}, !printer);
        Show({"mnuSeparator16"});
        Show({"mnuPlotMessage", "mnuPenDepots"}, plotter);
    }

    void ContextMenu() {
        // What is enabled in the main menu is visible here, and what is disabled is hidden rather
        // than greyed. A separator with two twins shows when either is on: popupSeparator01
        // appears even if only mnuEditMarking is enabled.
        for (const ContextRule& rule : kContextItems)
            Show({rule.item}, Is(rule.twin) || (!rule.orTwin.empty() && Is(rule.orTwin)));
        for (const ContextSubmenu& submenu : kContextSubmenus) {
            const std::string menu(submenu.menu);
            state_.SetVisible("popup" + menu, Is("mnu" + menu));
            // Items of a hidden submenu are skipped; their old visibility is renewed when the
            // submenu shows again.
            if (!state_.Visible("popup" + menu))
                continue;
            for (std::string_view item : submenu.items)
                state_.SetVisible("popup" + std::string(item), Is("mnu" + std::string(item)));
        }
    }

    void Toolbar() {
        // A button without a menu item to follow is decided by its key: btnPaste stands for two
        // commands and is on when either is, undo and redo read the inputs, and the rest, such as
        // btnSave and btnZoom, are on.
        for (const ButtonRule& button : kButtons) {
            if (!button.follows.empty())
                state_.SetEnabled(button.key, Is(button.follows));
            else if (button.key == "btnPaste")
                state_.SetEnabled(button.key, Is("mnuPasteFromClipboard") || Is("mnuInsertWithParameter"));
            else if (button.key == "btnUndo")
                state_.SetEnabled(button.key, in_.undoAvailable);
            else if (button.key == "btnRedo")
                state_.SetEnabled(button.key, in_.redoAvailable);
            else
                state_.SetEnabled(button.key, true);
        }
    }

    const MenuInputs& in_;
    MenuState& state_;
};

} // namespace

ItemFlags MenuState::Flags(std::string_view item) const {
    const auto found = items_.find(std::string(item));
    return found != items_.end() ? found->second : ItemFlags{};
}

// try_emplace adds default flags for a new name and leaves an existing entry alone, so setting one
// flag keeps the other.
ItemFlags& MenuState::At(std::string_view item) {
    return items_.try_emplace(std::string(item)).first->second;
}

void MenuState::SetEnabled(std::string_view item, bool enabled) {
    At(item).enabled = enabled;
}

void MenuState::SetVisible(std::string_view item, bool visible) {
    At(item).visible = visible;
}

// The state to start from, before the first ComputeMenuState. No rule here shows these items
// again, so they stay hidden as long as each state is computed from the one before it.
MenuState DesignMenuState() {
    MenuState state;
    for (std::string_view item : kHiddenAtDesign)
        state.SetVisible(item, false);
    return state;
}

// Works on a copy, so previous stays as it was and can be compared with the result. Pass the last
// computed state: a fresh one would lose the flags that a rule leaves alone.
MenuState ComputeMenuState(const MenuInputs& inputs, const MenuState& previous) {
    MenuState state = previous;
    Rules(inputs, state).Run();
    return state;
}

} // namespace MainWindow

namespace MainWindow {

// Returns a pair for each row, in table order, where false marks an item that is not offered at
// this level or cannot run. The names point to string literals and stay valid after the call.
std::vector<std::pair<std::string_view, bool>> TreeMenuItems(TreeLevel level, bool hasElement,
                                                             const MenuState& state) {
    // The item, the main-menu item it follows and the submenu holding that item, and the level (with
    // hasElement for an element) offering it. A command is there to run only while its submenu is
    // enabled too: the items of a disabled submenu keep whatever state they had.
    struct Row {
        std::string_view item;
        std::string_view follows; // "" = shown by the level alone
        std::string_view within;  // "" = a command of the file menu
        TreeLevel level;
        bool element = false; // for the element level: offered with an element (else on a free segment)
    };
    static constexpr Row rows[] = {
        {"trvMenuRenameProject", "", "", TreeLevel::Project},
        {"trvMenuRenameBasePlate", "", "", TreeLevel::BasePlate},
        {"trvMenuNewProject", "mnuNewProject", "", TreeLevel::Root},
        {"trvMenuNewBasePlate", "mnuNewBasePlate", "mnuBasePlate", TreeLevel::Project},
        {"trvMenuNewElement", "mnuNewElement", "mnuElement", TreeLevel::Element, false},
        {"trvMenuCopyBasePlate", "mnuCopyBasePlate", "mnuBasePlate", TreeLevel::BasePlate},
        {"trvMenuCopyElement", "mnuCopyElement", "mnuElement", TreeLevel::Element, true},
        {"trvMenuPasteBasePlate", "mnuPasteBasePlate", "mnuBasePlate", TreeLevel::Project},
        {"trvMenuPasteBasePlateAsNewProject", "mnuPasteBasePlateAsNewProject", "mnuBasePlate",
         TreeLevel::Root},
        {"trvMenuPasteElement", "mnuPasteElement", "mnuElement", TreeLevel::Element, false},
        {"trvMenuPasteElementAsNewBasePlate", "mnuPasteElementAsNewBasePlate", "mnuElement",
         TreeLevel::Project},
        {"trvMenuPasteElementAsNewProject", "mnuPasteElementAsNewProject", "mnuElement", TreeLevel::Root},
        {"trvMenuCutBasePlate", "mnuCutBasePlate", "mnuBasePlate", TreeLevel::BasePlate},
        {"trvMenuCutElement", "mnuCutElement", "mnuElement", TreeLevel::Element, true},
        {"trvMenuDeleteBasePlate", "mnuDeleteBasePlate", "mnuBasePlate", TreeLevel::BasePlate},
        {"trvMenuDeleteElement", "mnuDeleteElement", "mnuElement", TreeLevel::Element, true},
    };
    std::vector<std::pair<std::string_view, bool>> items;
    for (const Row& row : rows) {
        // hasElement counts only at the element level. With an element there, the Copy, Cut and
        // Delete rows match; on a free segment, the New and Paste rows do.
        const bool offered = row.level == level && (level != TreeLevel::Element || row.element == hasElement);
        const bool runs = row.follows.empty() ||
                          (state.Enabled(row.follows) && (row.within.empty() || state.Enabled(row.within)));
        items.emplace_back(row.item, offered && runs);
    }
    return items;
}

} // namespace MainWindow
