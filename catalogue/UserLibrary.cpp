/*
 * Keeps the state behind the user element window: a folder tree, the list of the selected folder
 * and the enabled commands. Load builds the root; from then on a selected node goes through
 * ExpandNode, which reads the folders of a childless node and rebuilds list_ from the child nodes
 * and the stored elements. A node's key carries its level as a digit, and its database path is
 * found by walking up the parents. list_ positions are valid only until the next ExpandNode, so
 * item commands test the position first and relist last.
 */
#include "catalogue/UserLibrary.h"

#include "data/CatalogueQuery.h"
#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "data/DesignerState.h"
#include "data/LookupLists.h"
#include "data/UserLibraryRows.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <array>

namespace Catalogue {

namespace {

// A key the tree holds already (the error number of a collection's duplicate key).
constexpr int32_t ErrKeyNotUnique = 35602;
constexpr std::string_view LibraryRootKey = "Usr0";
constexpr std::array<Column, 5> FolderColumns{Column::Usr1, Column::Usr2, Column::Usr3, Column::Usr4,
                                              Column::Usr5};

// A local static is built on first use, so the hook can be set at any point of start-up. It stays
// empty until then, which ShowDesigner tests before calling.
std::function<void(const std::string&)>& OpenDesignerHook() {
    static std::function<void(const std::string&)> open;
    return open;
}

// The level digit of a node: 0 for the root, 1 to 5 for folders.
int LevelOf(const TreeNode& node) {
    // The digit is the fourth character: "Usr2Office" gives '2' - '0' = 2. A key of three
    // characters or fewer counts as level 0.
    return node.key.size() > 3 ? node.key[3] - '0' : 0;
}

// Level 1 is index 0. Level 0 or 6 makes at() throw, so callers check the level before asking for
// a column.
Column FolderColumnOf(int level) {
    return FolderColumns.at(static_cast<std::size_t>(level - 1));
}

std::string FolderColumn(int level) {
    return std::string(ColumnName(FolderColumnOf(level)));
}

// The folder of the node: the node and each ancestor below the root.
UserLibraryRows::FolderPath PathOf(const Tree& tree, int node) {
    // The path runs from the node up to level 1, deepest folder first. The root has level 0 and
    // ends the walk, so its own path is empty.
    UserLibraryRows::FolderPath path;
    for (int n = node; n >= 0 && LevelOf(tree[n]) > 0; n = tree[n].parent)
        path.push_back({FolderColumnOf(LevelOf(tree[n])), tree[n].text});
    return path;
}

} // namespace

std::optional<int32_t> DesignerKindOf(const std::string& deviceType) {
    static const std::array<std::pair<std::string_view, int32_t>, 11> kinds{{
        {"Plotter A3", DesignerPlotterElement},
        {"Plotter A4", DesignerPlotterElement},
        {"Plotter Basic", DesignerPlotterElement},
        {"Engraver A3", DesignerEngraverElement},
        {"Rizavura D3", DesignerEngraverElement},
        {"Engraver A4", DesignerEngraverElement},
        {"Engraver E4", DesignerEngraverElement},
        {"Engraver Basic", DesignerEngraverElement},
        {"Printer A4", DesignerSheet},
        {"Printer Endless", DesignerEndless},
    }};
    for (const auto& [type, kind] : kinds) {
        // Entries without a name are skipped, so an empty device type gets nullopt. The comparison
        // is exact, including case.
        if (!type.empty() && type == deviceType)
            return kind;
    }
    return std::nullopt;
}

void SetOpenDesigner(std::function<void(const std::string&)> open) {
    OpenDesignerHook() = std::move(open);
}

// Starts over from any earlier state, so it can be called again. With empty_ set, selected_ stays
// -1 and the node and item clicks return at once.
void UserLibrary::Load() {
    tree_.Clear();
    list_.clear();
    selected_ = -1;
    newItem_ = -1;
    empty_ = false;
    menu_ = toolbar_ = {};
    const int root = tree_.Add(-1, std::string(LibraryRootKey), Others.Text("trvManufacturer03"),
                               LibraryRootImage, LibraryRootImage);
    // A failed query leaves exists false, so a user file that cannot be read is shown as an empty
    // library.
    bool exists = false;
    Messages::IgnoreErrors([&] { exists = UserLibraryRows::HasElements(); });
    if (!exists) {
        empty_ = true;
        // Image 0 keeps this notice from counting as an element, so the element commands ignore
        // it.
        list_.push_back({Others.Text("lstNoElements"), 0, 0});
        return;
    }
    tree_[root].expanded = true;
    ExpandNode(root);
    NodeClicked(root);
}

void UserLibrary::Refresh() {
    // Only the elements are sure to be read again: ExpandNode queries folders just for a node
    // without children.
    if (selected_ >= 0)
        ExpandNode(selected_);
    FollowNode();
}

int UserLibrary::FindKey(std::string_view key) const {
    for (int n = 0; n < tree_.Count(); ++n) {
        if (KeyedList::SameKey(tree_[n].key, key))
            return n;
    }
    return -1;
}

// Adds one child for each folder value. A key that the tree holds already throws, which leaves
// loaded and expanded unset and the children added before it in place.
void UserLibrary::AddNodes(int node, Column column) {
    Messages::Guard("UserElements.AddNodes", [&] {
        const std::string col(ColumnName(column));
        const Db::Rowset rows = UserLibraryRows::Folders(column, PathOf(tree_, node));
        for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
            const std::string value = Db::ToText(rows.At(r, 0));
            if (FindKey(col + value) >= 0)
                throw AppError(ErrKeyNotUnique, "Key is not unique in collection");
            tree_.Add(node, col + value, value, LibraryFolderImage, LibraryFolderSelectedImage);
        }
        tree_[node].loaded = true;
        tree_[node].expanded = true;
    });
}

// Folders come first in the list, in the order of the node's children, and elements follow. A node
// that already has children keeps them, including folders that exist only in the tree.
void UserLibrary::ExpandNode(int node) {
    Messages::Guard("UserElements.ExpandNode", [&] {
        const int level = LevelOf(tree_[node]);
        if (tree_[node].children.empty()) {
            if (level < 5)
                AddNodes(node, FolderColumnOf(level + 1));
            selected_ = node;
        }
        list_.clear();
        newItem_ = -1;
        for (int child : tree_[node].children)
            list_.push_back({tree_[child].text, LibraryFolderImage, 0});
        // At level 5 there is no deeper column, so the query gets a null pointer and the Usr5 held
        // by next is not passed.
        const Column next = level < 5 ? FolderColumnOf(level + 1) : Column::Usr5;
        const Db::Rowset rows = UserLibraryRows::Elements(PathOf(tree_, node), level < 5 ? &next : nullptr);
        for (std::size_t r = 0; r < rows.RecordCount(); ++r)
            list_.push_back({Db::ToText(rows.At(r, 0)), LibraryElementImage, 0});
    });
}

// selected_ is set here because ExpandNode sets it only for a node that had no children.
void UserLibrary::Select(int node) {
    selected_ = node;
    ExpandNode(node);
    FollowNode();
}

// The element entries of menu_ are left as the last ItemClicked set them; only their toolbar
// buttons go off.
void UserLibrary::FollowNode() {
    if (empty_ || selected_ < 0 || selected_ >= tree_.Count())
        return;
    menu_.addFolder = true;
    menu_.renameFolder = menu_.deleteFolder = tree_[selected_].text != tree_[0].text;
    toolbar_.addFolder = menu_.addFolder;
    toolbar_.renameFolder = menu_.renameFolder;
    toolbar_.deleteFolder = menu_.deleteFolder;
    toolbar_.showDesigner = toolbar_.deleteElement = false;
}

void UserLibrary::NodeClicked(int node) {
    if (empty_ || node < 0 || node >= tree_.Count())
        return;
    selected_ = node;
    FollowNode();
    ExpandNode(node);
}

// The image number is what tells an element from a folder or a notice. A position of -1 or past
// the end gives false, so callers need no range check of their own.
bool UserLibrary::IsElement(int item) const {
    return item >= 0 && static_cast<std::size_t>(item) < list_.size() &&
           list_[static_cast<std::size_t>(item)].image == LibraryElementImage;
}

void UserLibrary::ItemClicked(int item) {
    if (empty_)
        return;
    // A folder item or a position outside the list switches the element commands off. The folder
    // entries of menu_ keep their state, while the toolbar's folder buttons go off.
    menu_.showDesigner = menu_.deleteElement = IsElement(item);
    toolbar_.addFolder = toolbar_.deleteFolder = toolbar_.renameFolder = false;
    toolbar_.showDesigner = menu_.showDesigner;
    toolbar_.deleteElement = menu_.deleteElement;
}

// True means the name may be used. Under the root it is accepted without a query; deeper, both
// keys are split after four characters, so "Usr2Office" becomes column Usr2 and name "Office", and
// the stored rows decide. An error leaves the answer false.
bool UserLibrary::CheckDuplicateKeys(const std::string& newKey, const std::string& parentKey) {
    if (parentKey == LibraryRootKey)
        return true;
    bool allowed = false;
    Messages::Guard("UserElements.CheckDuplicateKeys", [&] {
        const auto newColumn = ColumnOfLevel(std::string_view(newKey).substr(0, 4));
        const auto parentColumn = ColumnOfLevel(std::string_view(parentKey).substr(0, 4));
        if (!newColumn || !parentColumn)
            throw AppError(ErrInvalidProcedureCall, "Not a folder key: " + newKey);
        allowed =
            UserLibraryRows::OnlyUnder(*newColumn, newKey.substr(4), *parentColumn, parentKey.substr(4));
    });
    return allowed;
}

bool UserLibrary::BeginNewFolder() {
    if (selected_ < 0 || empty_)
        return false;
    // Usr5 is the last column, so a level-5 folder cannot hold another one.
    if (LevelOf(tree_[selected_]) == 5) {
        Messages::ShowMessage("msg062");
        return false;
    }
    list_.push_back({"", LibraryFolderImage, 0});
    newItem_ = static_cast<int>(list_.size()) - 1;
    return true;
}

void UserLibrary::EndNewFolder(const std::string& name) {
    if (newItem_ < 0)
        return;
    // The position is kept in a local and newItem_ cleared first, so a second call for the same
    // edit returns at once.
    const auto item = static_cast<std::size_t>(newItem_);
    newItem_ = -1;
    FollowNode();
    if (name.empty()) {
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(item));
        return;
    }
    list_[item].text = name;
    Messages::Guard("UserElements.AddFolder", [&] {
        // The new folder lies one level below the selected one: "Office" made in a level-1 folder
        // gets the key "Usr2Office".
        const std::string newKey = FolderColumn(LevelOf(tree_[selected_]) + 1) + name;
        if (!CheckDuplicateKeys(newKey, tree_[selected_].key)) {
            Messages::ShowMessageWith("msg063", name);
            list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(item));
            return;
        }
        // The check above asks the stored rows; this one also finds folders that so far exist only
        // in the tree.
        if (FindKey(newKey) >= 0)
            throw AppError(ErrKeyNotUnique, "Key is not unique in collection");
        tree_.Add(selected_, newKey, name, LibraryFolderImage, LibraryFolderSelectedImage);
        tree_[selected_].loaded = tree_[selected_].expanded = true;
        // The selected node now has a child, so no folders are queried; the relisting replaces the
        // typed item with the one from the tree.
        ExpandNode(selected_);
    });
}

// An empty oldFolderName_ means that no rename is under way, and EndRename relies on it. It is
// therefore cleared before the root is refused.
bool UserLibrary::BeginRename() {
    oldFolderName_.clear();
    if (selected_ < 0 || tree_[selected_].key.starts_with(LibraryRootKey))
        return false;
    oldFolderName_ = tree_[selected_].text;
    return true;
}

bool UserLibrary::EndRename(const std::string& name) {
    FollowNode();
    if (oldFolderName_.empty() || name.empty() || name == oldFolderName_ || selected_ < 0)
        return false;
    bool renamed = false;
    Messages::Guard("UserElements.RenameFolder", [&] {
        TreeNode& node = tree_[selected_];
        const std::string newKey = FolderColumn(LevelOf(node)) + name;
        // The holder may be the selected node itself, when SameKey takes the old and new names as
        // equal although the texts differ; such a rename goes on.
        const int holder = FindKey(newKey);
        // Two folders of one level never merge: not with a sibling, not with a folder of the tree alone.
        if ((holder >= 0 && holder != selected_) || !CheckDuplicateKeys(newKey, tree_[node.parent].key)) {
            Messages::ShowMessageWith("msg063", name);
            return;
        }
        // The rows are updated before the node, so an error here leaves the tree with the old
        // name. Child keys hold only their own level and name and need no change, and PathOf picks
        // up the new text for them.
        UserLibraryRows::RenameFolder(FolderColumnOf(LevelOf(node)), name, oldFolderName_,
                                      PathOf(tree_, node.parent));
        node.text = name;
        node.key = newKey;
        renamed = true;
    });
    return renamed;
}

// Node 0 is the root, which Load adds first. An empty list shows that the folder holds neither
// folders nor elements, so only the tree changes and no row is touched.
void UserLibrary::DeleteFolder() {
    if (selected_ <= 0)
        return;
    if (!list_.empty()) {
        Messages::ShowMessage("msg061");
        return;
    }
    Select(tree_.Remove(selected_));
}

void UserLibrary::DeleteElement(int item) {
    if (!IsElement(item) || !Messages::ShowWarning("msg030"))
        return;
    if (!Database::DeleteUserElement(list_[static_cast<std::size_t>(item)].text))
        return;
    ExpandNode(selected_);
    FollowNode();
}

void UserLibrary::ShowDesigner(int item) {
    if (!IsElement(item))
        return;
    const std::string name = list_[static_cast<std::size_t>(item)].text;
    std::string deviceType;
    // A failed query or an element without rows leaves deviceType empty, which has no designer
    // kind, so nothing opens.
    Messages::IgnoreErrors([&] {
        const Db::Rowset rows = UserLibraryRows::FirstDeviceType(name);
        if (!rows.Empty())
            deviceType = Db::ToText(rows.At(0, 0));
    });
    const auto kind = DesignerKindOf(deviceType);
    if (!kind)
        return;
    // The hook receives only the name, so the kind has to be set before it is called.
    DesignerKind = *kind;
    if (OpenDesignerHook())
        OpenDesignerHook()(name);
}

void UserLibrary::Drop(int node, int item) {
    if (node < 0 || node >= tree_.Count() || !IsElement(item))
        return;
    const std::string name = list_[static_cast<std::size_t>(item)].text;
    selected_ = node;
    Messages::Guard("UserElements.MoveElement", [&] {
        // One value for each level, all NULL at first. Dropping on "B" inside "A" gives A, B,
        // NULL, NULL, NULL; dropping on the root leaves five NULLs, which takes the element out of
        // its folders.
        Db::Params folders(5, Db::Null{});
        for (int n = node; n >= 0; n = tree_[n].parent) {
            const int level = LevelOf(tree_[n]);
            if (level > 0)
                folders[static_cast<std::size_t>(level - 1)] = tree_[n].text;
        }
        UserLibraryRows::MoveElement(name, std::move(folders));
    });
    ExpandNode(selected_);
    FollowNode();
}

void UserLibrary::DoubleClicked(int item) {
    if (item < 0 || static_cast<std::size_t>(item) >= list_.size() ||
        list_[static_cast<std::size_t>(item)].text.empty())
        return;
    if (IsElement(item)) {
        ShowDesigner(item);
        return;
    }
    Messages::Guard("UserElements.DoubleClick", [&] {
        if (selected_ < 0)
            return;
        tree_[selected_].expanded = true;
        // A list entry carries no node index, so the folder is found by its text among the
        // selected node's children.
        const int child = tree_.ChildWithText(selected_, list_[static_cast<std::size_t>(item)].text);
        if (child >= 0)
            Select(child);
    });
}

} // namespace Catalogue
