#pragma once
// The rules of the user element library: the folder tree of the user file's elements (folders are
// the values of the columns Usr1 to Usr5, the first NULL ending an element's path), loaded a level
// at a time, the list of the selected folder, the folder commands (new, rename, delete) and the
// element commands (move by drop, delete, open the designer), and which commands are enabled. The
// window (cataloguewidgets/frmUserElements) maps the state onto its controls.
//
// Keys are unique in the tree: the level's column and the folder name. A folder made with New folder
// lives only in the tree until an element is moved into it or below it.

#include "catalogue/CatalogueTree.h"
#include "data/CatalogueQuery.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Catalogue {

enum LibraryImage {
    LibraryRootImage = 1,
    LibraryFolderImage = 2,
    LibraryFolderSelectedImage = 3,
    LibraryElementImage = 4
};

// The enabled states of the folder and element commands (menu items and their toolbar buttons).
struct LibraryCommands {
    bool addFolder = false;
    bool renameFolder = false;
    bool deleteFolder = false;
    bool showDesigner = false;
    bool deleteElement = false;
};

// The designer kind (1, 2, 4 or 8) of a user element's device type; nullopt for any other.
std::optional<int32_t> DesignerKindOf(const std::string& deviceType);

// The designer of a user element, opened with DesignerKind set; start-up installs the designers'
// one. Nothing is opened until then.
void SetOpenDesigner(std::function<void(const std::string& elementName)> open);

class UserLibrary {
public:
    // Builds the root and lists it, or the empty library.
    void Load();
    // Lists the selected folder again (after a designer stored an element).
    void Refresh();

    bool IsEmpty() const { return empty_; }
    const Tree& Nodes() const { return tree_; }
    int SelectedNode() const { return selected_; }
    const std::vector<ListItem>& List() const { return list_; }
    // The item being named by New folder; -1 when none.
    int NewItem() const { return newItem_; }
    // The folder menu's and the toolbar's states: a node click, and every command that lists the
    // selected node again (a move, a delete, a rename, a new folder, a load), set the folder commands
    // by that node and the toolbar's element buttons off; an item click sets the element commands.
    const LibraryCommands& Menu() const { return menu_; }
    const LibraryCommands& Toolbar() const { return toolbar_; }

    void NodeClicked(int node);
    void ItemClicked(int item);

    // New folder: false (msg062 below a level-5 folder) when no name is to be typed; otherwise the
    // list ends with the new item, whose name the window edits.
    bool BeginNewFolder();
    // The name typed for the new item ("" when the edit was left with Escape or empty).
    void EndNewFolder(const std::string& name);
    // Rename folder: true when the selected folder's name is to be edited.
    bool BeginRename();
    // The edited name; true when the rename was accepted (the node shows the new name).
    bool EndRename(const std::string& name);
    void DeleteFolder();

    // Element commands on the list item; they act only when it is an element.
    void DeleteElement(int item);
    void ShowDesigner(int item);
    // The element item dropped on the node: moved into that folder.
    void Drop(int node, int item);
    // A double-click: a folder item opens its folder, an element its designer.
    void DoubleClicked(int item);

private:
    bool CheckDuplicateKeys(const std::string& newKey, const std::string& parentKey);
    void AddNodes(int node, Column column);
    void ExpandNode(int node);
    int FindKey(std::string_view key) const;
    bool IsElement(int item) const;
    void Select(int node);
    // The folder commands by the selected node, the toolbar's element buttons off: as a node click.
    void FollowNode();

    Tree tree_;
    int selected_ = -1;
    std::vector<ListItem> list_;
    int newItem_ = -1;
    bool empty_ = false;
    std::string oldFolderName_;
    LibraryCommands menu_;
    LibraryCommands toolbar_;
};

} // namespace Catalogue
