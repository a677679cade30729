/*
 * Builds the catalogue tree lazily from queries and turns the picked list item into the dialog's
 * result. Open resets the state and picks the fixture filter; ValidateManufacturers then decides
 * which manufacturers have elements, and AddManufacturer builds the first levels from that result,
 * so it has to run second. ExpandNode loads deeper levels through AddNodes and finally has
 * FillList rebuild the list for the node reached. The key of a node carries its level and its text
 * the value to query, so the path up to the root yields the query conditions. Choose reads the
 * same path for the manufacturer name.
 */
#include "catalogue/ElementCatalogue.h"

#include "data/CatalogueQuery.h"
#include "data/DataState.h"
#include "data/LookupLists.h"
#include "data/UserElementRows.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>
#include <array>

namespace Catalogue {

namespace {

// Whole keys, to be compared with key and not with Level(), which cuts to four characters and
// gives "Othe" for the second one.
constexpr std::string_view RootKey = "Root";
constexpr std::string_view OtherKey = "Other";
constexpr std::string_view UserRootKey = "Usr0";

bool IsUserNode(const TreeNode& node) {
    return node.key.starts_with("Usr");
}

// The level below a node's level; empty for the levels that load nothing.
std::string_view NextLevel(std::string_view level) {
    // The views point to string literals, so a result stays valid while AddNodes grows the node
    // vector, unlike a view of a node's key.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> next{{{"GrpM", "Grp1"},
                                                                                         {"Grp1", "Grp2"},
                                                                                         {"Grp2", "Grp3"},
                                                                                         {"Grp3", "Grp4"},
                                                                                         {"Grp4", "Grp5"},
                                                                                         {"Usr0", "Usr1"},
                                                                                         {"Usr1", "Usr2"},
                                                                                         {"Usr2", "Usr3"},
                                                                                         {"Usr3", "Usr4"},
                                                                                         {"Usr4", "Usr5"}}};
    for (const auto& [from, to] : next) {
        if (from == level)
            return to;
    }
    return {};
}

bool IsLeafLevel(std::string_view level) {
    return level == "Grp5" || level == "Usr5";
}

// The node's own condition and those of its ancestors below the root, "Other" skipped.
void AddPathConditions(const Tree& tree, int node, ElementQuery& query) {
    // Walks upwards, one condition per level. For a Grp1 node "A" below the manufacturer key
    // "GrpM+M" this asks for Grp1 = A and GrpM = M; with the key "GrpM-M" it also adds Used(),
    // matching the test by which ValidateManufacturers accepted that entry.
    for (int n = node; n >= 0; n = tree[n].parent) {
        const TreeNode& at = tree[n];
        const auto column = ColumnOfLevel(at.Level());
        if (!column)
            continue; // Root, Other, Usr0
        query.Equals(*column, at.text);
        if (*column == Column::GrpM && (at.key.size() < 5 || at.key[4] != '+'))
            query.Used();
    }
}

} // namespace

void ElementCatalogue::Open(bool isNewBasePlate) {
    elementName.clear();
    manufacturerName.clear();
    fixtureId = 0;
    isUserdefined = false;
    useAllSegments = false;
    tree_.Clear();
    list_.clear();
    selected_ = -1;
    showAll_ = false;
    showAllEnabled_ = true;
    addAllEnabled_ = true;
    InitElementSelection(isNewBasePlate);
}

void ElementCatalogue::InitElementSelection(bool isNewBasePlate) {
    Messages::Guard("Elements.InitElementSelection", [&] {
        if (!isNewBasePlate) {
            // One segment that already names an element is enough to turn the add-all option off;
            // a new base plate skips this test.
            for (const auto& segment : CurrentBasePlateRecord().Segments) {
                if (!segment.ElementName.empty())
                    addAllEnabled_ = false;
            }
        }
        if (project::basePlateFromFixture) {
            // The position comes from global state and may be negative or past the end, so it is
            // checked before it indexes PlotterFixtures. The throw leaves the guarded block before
            // anything is queried or added to the tree.
            const int32_t position = project::useFirstFixtureId ? 0 : CurrentSegment;
            if (position < 0 || static_cast<std::size_t>(position) >= PlotterFixtures.size())
                throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
            fixtureId = PlotterFixtures[static_cast<std::size_t>(position)];
        }
        if (fixtureId > 0) {
            const bool manufacturers = ValidateManufacturers();
            if (!manufacturers && !HasUserElements()) {
                Messages::ShowMessage("msg018");
                return;
            }
            AddManufacturer();
            // Node 0 is the root, as AddManufacturer clears the tree and adds the root first. The
            // automatic descent opens the first branch, so the dialog starts with a filled list.
            if (!tree_.Empty())
                ExpandNode(0, true);
            return;
        }
        // Without a fixture there is nothing to filter by, so show-all is switched on and its
        // check box locked.
        showAllEnabled_ = false;
        ShowAllChanged(true);
    });
}

bool ElementCatalogue::ValidateManufacturers() {
    validManufacturers_.clear();
    bool anyValid = false;
    const bool ok = Messages::Guard("Elements.ValidateManufacturers", [&] {
        const std::optional<int32_t> fixture = FixtureApplies() ? std::optional(fixtureId) : std::nullopt;
        const std::string& deviceType = DeviceState.CurrentDeviceType;
        // Fetched once and searched in memory for the entries without a '+'. Entries with a '+'
        // count even if their elements are not marked as used, so each of them needs a query of
        // its own.
        const std::vector<std::string> used =
            ElementQuery(Source::Catalogue, deviceType, fixture).Used().DistinctValues(Column::GrpM);
        for (const auto& [name, entry] : ManufacturerList.Entries()) {
            bool valid = false;
            if (entry.starts_with('+')) {
                // A lookup that fails counts as no element.
                Messages::IgnoreErrors([&] {
                    valid =
                        ElementQuery(Source::Catalogue, deviceType, fixture).Equals(Column::GrpM, name).Any();
                });
            } else {
                valid = std::any_of(used.begin(), used.end(),
                                    [&](const std::string& grpM) { return KeyedList::SameKey(grpM, name); });
            }
            validManufacturers_.emplace_back(entry, valid);
            anyValid = anyValid || valid;
        }
    });
    // A failure part way through gives false even if valid entries were found before it.
    return ok && anyValid;
}

bool ElementCatalogue::HasUserElements() const {
    bool found = false;
    Messages::IgnoreErrors(
        [&] { found = UserElementRows::HasFixture(DeviceState.CurrentDeviceType, fixtureId); });
    return found;
}

void ElementCatalogue::AddManufacturer() {
    Messages::Guard("Elements.AddManufacturer", [&] {
        tree_.Clear();
        list_.clear();
        selected_ = -1;
        const int root =
            tree_.Add(-1, std::string(RootKey), Others.Text("trvManufacturer01"), ImageRoot, ImageRoot);
        tree_[root].loaded = true;
        int other = -1;
        for (const auto& [entry, valid] : validManufacturers_) {
            if (!valid)
                continue;
            int parent = root;
            if (entry.starts_with('-')) {
                // The folder is created at the first valid '-' entry and shared by the later ones,
                // so it does not appear when there are none.
                if (other < 0) {
                    other = tree_.Add(root, std::string(OtherKey), Others.Text("trvManufacturer02"),
                                      ImageRoot, ImageRoot);
                    tree_[other].loaded = true;
                }
                parent = other;
            }
            // The key keeps the leading mark and the text drops it: "+M" gives the key "GrpM+M"
            // and the text "M". AddPathConditions reads the mark at key[4] and queries with the
            // text.
            tree_.Add(parent, "GrpM" + entry, entry.substr(1), ImageGroup, ImageGroupSelected);
        }
        if (HasUserElements())
            tree_.Add(root, std::string(UserRootKey), Others.Text("trvManufacturer03"), ImageUserRoot,
                      ImageUserRoot);
        tree_[root].expanded = true;
    });
}

void ElementCatalogue::AddNodes(int node, std::string_view level) {
    Messages::Guard("Elements.AddNodes", [&] {
        const auto column = ColumnOfLevel(level);
        if (!column)
            return;
        const Source source = IsUserNode(tree_[node]) ? Source::User : Source::Catalogue;
        ElementQuery query(source, DeviceState.CurrentDeviceType,
                           FixtureApplies() ? std::optional(fixtureId) : std::nullopt);
        AddPathConditions(tree_, node, query);
        // Rows without a value at this level belong to the node itself; FillList picks them up
        // with the opposite condition, IsNull.
        query.NotNull(*column);
        for (const auto& value : query.DistinctValues(*column))
            tree_.Add(node, std::string(level) + value, value, ImageGroup, ImageGroupSelected);
        tree_[node].loaded = true;
        tree_[node].expanded = true;
    });
}

void ElementCatalogue::ExpandNode(int node, bool autoDescend) {
    Messages::Guard("Elements.ExpandNode", [&] {
        if (!autoDescend)
            selected_ = node;
        // A click on a node that has children only refreshes the list. A click on one without
        // children runs the loop once, while the automatic descent goes on through the first child
        // of each level.
        if (tree_[node].children.empty() || autoDescend) {
            for (;;) {
                const std::string_view next = NextLevel(tree_[node].Level());
                if (!next.empty() && !tree_[node].loaded)
                    AddNodes(node, next);
                // Set for levels that load nothing too, so a node found to be empty is not queried
                // again at the next click.
                tree_[node].loaded = true;
                if (tree_[node].children.empty() || !autoDescend) {
                    selected_ = node;
                    break;
                }
                tree_[node].expanded = true;
                node = tree_[node].children.front();
                // The last level has no groups below it, so the descent ends here without another
                // query and FillList shows the elements.
                if (IsLeafLevel(tree_[node].Level())) {
                    selected_ = node;
                    break;
                }
            }
        }
        FillList(node);
    });
}

void ElementCatalogue::FillList(int node) {
    list_.clear();
    for (int child : tree_[node].children)
        list_.push_back({tree_[child].text, ImageGroup, 0});
    const TreeNode& at = tree_[node];
    // These two only group other nodes and add no query condition, so they list folder items and
    // no elements.
    if (at.key == RootKey || at.key == OtherKey)
        return;
    ElementQuery query(IsUserNode(at) ? Source::User : Source::Catalogue, DeviceState.CurrentDeviceType,
                       FixtureApplies() ? std::optional(fixtureId) : std::nullopt);
    AddPathConditions(tree_, node, query);
    // Leaves out elements that sit in a deeper group. For a Grp1 node the Grp2 column must be
    // null; an element with a Grp2 value appears once that child is opened.
    if (const auto below = ColumnOfLevel(NextLevel(at.Level())))
        query.IsNull(*below);
    for (const auto& row : query.Elements())
        list_.push_back({row.elementName, ImageElement, row.fixtureId});
}

void ElementCatalogue::ShowAllChanged(bool checked) {
    // Must come before the validation, which reads showAll_ through FixtureApplies. When nothing
    // is found, the tree and list stay as they were and just the message appears.
    showAll_ = checked;
    const bool manufacturers = ValidateManufacturers();
    const bool users = HasUserElements();
    if (manufacturers || users)
        AddManufacturer();
    else
        Messages::ShowMessage(checked ? "msg017" : "msg018");
}

void ElementCatalogue::NodeClicked(int node) {
    if (node >= 0 && node < tree_.Count())
        ExpandNode(node, false);
}

// Records the display state alone; loading children is left to ExpandNode.
void ElementCatalogue::NodeExpanded(int node, bool expanded) {
    if (node >= 0 && node < tree_.Count())
        tree_[node].expanded = expanded;
}

bool ElementCatalogue::Choose(int listIndex, bool addAllChecked) {
    // The image is what tells an element from a folder item in the list, so a folder item is
    // refused here.
    if (listIndex < 0 || static_cast<std::size_t>(listIndex) >= list_.size() || selected_ < 0 ||
        list_[static_cast<std::size_t>(listIndex)].image != ImageElement)
        return false;
    const ListItem& item = list_[static_cast<std::size_t>(listIndex)];
    elementName = item.text;
    fixtureId = item.fixtureId;
    isUserdefined = IsUserNode(tree_[selected_]);
    // Each step up overwrites the name, so the node nearest the root wins. For Root, Other,
    // manufacturer "M", group "A" the name is first "A", then "M"; Other is skipped and the root
    // ends the loop. For a user element the result is the text of the user root.
    for (int n = selected_; n >= 0 && tree_[n].key != RootKey; n = tree_[n].parent) {
        if (tree_[n].key != OtherKey)
            manufacturerName = tree_[n].text;
    }
    useAllSegments = addAllChecked;
    return true;
}

bool ElementCatalogue::DoubleClicked(int listIndex, bool addAllChecked) {
    if (listIndex < 0 || static_cast<std::size_t>(listIndex) >= list_.size() || selected_ < 0)
        return false;
    if (list_[static_cast<std::size_t>(listIndex)].image == ImageElement)
        return Choose(listIndex, addAllChecked);
    Messages::Guard("Elements.DoubleClick", [&] {
        tree_[selected_].expanded = true;
        // List items hold no node index, so the folder is found again by its text among the
        // children of the selected node, from which FillList made the list.
        const int child = tree_.ChildWithText(selected_, list_[static_cast<std::size_t>(listIndex)].text);
        if (child < 0)
            return;
        selected_ = child;
        ExpandNode(child, false);
    });
    return false;
}

} // namespace Catalogue
