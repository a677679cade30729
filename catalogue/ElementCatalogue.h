#pragma once
// The rules of the element catalogue dialog: the tree of manufacturers, groups and user folders of
// the current device type, built level by level as nodes are opened, the list of the selected
// node's folder items and elements, the fixture filter and the show-all rule, and the choice made
// with OK. The dialog (cataloguewidgets/frmElements) maps the state onto its controls and calls
// these procedures from its events; they show their own messages and report their own errors.
//
// Filter: the fixture condition applies while fixtureId is not 0 and show-all is not checked; the
// user root asks for the fixture whenever fixtureId is not 0.

#include "catalogue/CatalogueTree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Catalogue {

// Images of the catalogue tree and list.
enum CatalogueImage {
    ImageRoot = 1,
    ImageUserRoot = 2,
    ImageGroup = 3,
    ImageGroupSelected = 4,
    ImageElement = 5
};

class ElementCatalogue {
public:
    // The dialog's opening: the members reset, then the element selection (chkAddAll, the fixture
    // filter, the first level or msg018).
    void Open(bool isNewBasePlate);
    // The show-all check box was set to checked.
    void ShowAllChanged(bool checked);
    // A tree node was clicked.
    void NodeClicked(int node);
    // A tree node was expanded by its expand mark.
    void NodeExpanded(int node, bool expanded);
    // OK or a double-click on the list item: true when it is an element and was chosen (the dialog
    // closes); a folder item or no item changes nothing.
    bool Choose(int listIndex, bool addAllChecked);
    // A double-click on a list item: an element is chosen as by OK, a folder item opens its node.
    bool DoubleClicked(int listIndex, bool addAllChecked);

    const Tree& Nodes() const { return tree_; }
    int SelectedNode() const { return selected_; }
    const std::vector<ListItem>& List() const { return list_; }
    bool ShowAllChecked() const { return showAll_; }
    bool ShowAllEnabled() const { return showAllEnabled_; }
    bool AddAllEnabled() const { return addAllEnabled_; }

    // The choice after OK; an empty elementName means none.
    std::string elementName;
    int32_t fixtureId = 0; // the fixture filter while the dialog is open
    std::string manufacturerName;
    bool isUserdefined = false;
    bool useAllSegments = false;

private:
    bool FixtureApplies() const { return fixtureId != 0 && !showAll_; }
    void InitElementSelection(bool isNewBasePlate);
    bool ValidateManufacturers();
    bool HasUserElements() const;
    void AddManufacturer();
    void AddNodes(int node, std::string_view level);
    void ExpandNode(int node, bool autoDescend);
    void FillList(int node);

    Tree tree_;
    int selected_ = -1;
    std::vector<ListItem> list_;
    std::vector<std::pair<std::string, bool>> validManufacturers_; // ManufacturerList entry, valid
    bool showAll_ = false;
    bool showAllEnabled_ = true;
    bool addAllEnabled_ = true;
};

} // namespace Catalogue
