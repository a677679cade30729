#pragma once
// Shows a Catalogue::Tree and the list beside it in QTreeWidgets. The items stay while the tree only
// grew below the nodes already shown (a node opened from the view's own selection change, by mouse
// or keys), so the view's current item and keyboard position survive; any other change builds the
// items anew. The list is rebuilt only when its entries changed. Signals of the views are blocked
// while they are filled; the node index is stored under Qt::UserRole.

#include "catalogue/CatalogueTree.h"

#include <QIcon>

#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace Catalogue {

using ImageOf = std::function<QIcon(int image)>;

class TreeMirror {
public:
    TreeMirror(QTreeWidget& view, ImageOf image, Qt::ItemFlags extraFlags = {});
    // Shows the tree with the selected node (-1: none) as the current item.
    void Show(const Tree& tree, int selected);

private:
    bool Extends(const Tree& tree) const;

    QTreeWidget& view_;
    ImageOf image_;
    Qt::ItemFlags extraFlags_;
    std::vector<TreeNode> shown_;
    std::vector<QTreeWidgetItem*> items_;
};

// The flags of a list item for its entry.
using ListFlagsOf = std::function<Qt::ItemFlags(const ListItem&)>;

class ListMirror {
public:
    ListMirror(QTreeWidget& view, ImageOf image, ListFlagsOf flags = {});
    void Show(const std::vector<ListItem>& entries);
    // The next Show rebuilds the items even when the entries are the same.
    void Invalidate() { valid_ = false; }

private:
    QTreeWidget& view_;
    ImageOf image_;
    ListFlagsOf flags_;
    std::vector<ListItem> shown_;
    bool valid_ = false;
};

} // namespace Catalogue
