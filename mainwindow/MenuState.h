#pragma once
// The menu state: which items of the menu bar and buttons of the application toolbar are enabled,
// and which context-menu items and device-dependent option items are shown, computed from the edit
// state alone. The window reads the inputs with GatherMenuInputs, computes the state over the one it
// showed before (items a rule does not reach keep their state) and applies it to its actions.

#include "mainwindow/WindowNeighbours.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace MainWindow {

struct MenuInputs {
    bool designerOpen = false;
    int32_t lastProject = -1;
    // The current records; a rule that reads one that does not exist leaves its item as it was.
    bool hasProject = false;
    bool projectHasPictures = false;
    bool hasSegment = false;
    bool segmentFree = false;
    bool hasLabel = false;
    bool labelHasLayout = false;
    bool labelHasSeparators = false;
    std::string deviceType;
    bool radialMarkingMode = false;
    bool undoAvailable = false;
    bool outputRunning = false; // a plot, engrave or print run is going on
    bool redoAvailable = false;
    bool basePlateCopied = false;
    bool elementCopied = false;
    bool stripCopied = false;
    int32_t markingsCopied = 0;
    int32_t radialMarkingsCopied = 0;
    int32_t allMarkingUpper = 0; // the upper indices of the markings copied from one tag
    int32_t allRadialUpper = 0;
    bool pictureCopied = false;
    SelectionKinds selection;
    int32_t selectedTagCount = 0;
    int32_t selectedSegmentCount = 0;
    bool highlightAllPlates = false;
    size_t deviceTypeCount = 0;
    bool updateServerReachable = false;
    bool clipboardHasText = false;
};

struct ItemFlags {
    bool enabled = true;
    bool visible = true;
    bool operator==(const ItemFlags&) const = default;
};

// The flags of every item by name: menu-bar items and menus ("mnu..."; "mnuFiles" stands for the
// recent-file entries 1 to 5), context items ("popup..."), toolbar buttons and the paste button's
// drop-down entries ("btn..."). An item not held is in its design state.
class MenuState {
public:
    ItemFlags Flags(std::string_view item) const;
    bool Enabled(std::string_view item) const { return Flags(item).enabled; }
    bool Visible(std::string_view item) const { return Flags(item).visible; }
    void SetEnabled(std::string_view item, bool enabled);
    void SetVisible(std::string_view item, bool visible);
    const std::unordered_map<std::string, ItemFlags>& Items() const { return items_; }
    bool operator==(const MenuState&) const = default;

private:
    ItemFlags& At(std::string_view item);
    std::unordered_map<std::string, ItemFlags> items_;
};

// The design state: everything enabled and shown except the recent-file entries, mnuDesignerEn,
// mnuQuickStart, mnuManual and the two context menus.
MenuState DesignMenuState();

MenuState ComputeMenuState(const MenuInputs& inputs, const MenuState& previous);

// The inputs from the program's state: the project model, the internal clipboards, the view's
// selection and the system clipboard.
MenuInputs GatherMenuInputs();

// The items of the tree's context menu for the pressed node, each shown exactly when its level offers
// it and its main-menu command is enabled in the state, with the submenu holding it (the rename items
// by the level alone). Nothing
// is returned when no level is set.
enum class TreeLevel { Root, Project, BasePlate, Element };
std::vector<std::pair<std::string_view, bool>> TreeMenuItems(TreeLevel level, bool hasElement,
                                                             const MenuState& state);

} // namespace MainWindow
