/*
 * Copies the tree and list state into Qt views, one way only. TreeMirror keeps the nodes it last
 * showed in shown_ and their items in items_, both indexed like the tree, and adds or rebuilds
 * items by comparing against them. ListMirror compares whole lists and either does nothing or
 * refills the view.
 */
#include "cataloguewidgets/TreeMirror.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace Catalogue {

namespace {

constexpr int NodeRole = Qt::UserRole;

// Images, loaded and expanded are not compared: Show sets them again on kept items, so a change
// there needs no rebuild.
bool SameNode(const TreeNode& a, const TreeNode& b) {
    return a.key == b.key && a.text == b.text && a.parent == b.parent;
}

bool SameEntry(const ListItem& a, const ListItem& b) {
    return a.text == b.text && a.image == b.image && a.fixtureId == b.fixtureId;
}

} // namespace

TreeMirror::TreeMirror(QTreeWidget& view, ImageOf image, Qt::ItemFlags extraFlags)
    : view_(view), image_(std::move(image)), extraFlags_(extraFlags) {}

bool TreeMirror::Extends(const Tree& tree) const {
    if (static_cast<std::size_t>(tree.Count()) < shown_.size())
        return false;
    for (std::size_t n = 0; n < shown_.size(); ++n) {
        if (!SameNode(shown_[n], tree[static_cast<int>(n)]))
            return false;
    }
    return true;
}

void TreeMirror::Show(const Tree& tree, int selected) {
    // Without the block, filling the view and setting its current item would signal back as if the
    // operator had done it.
    const QSignalBlocker block(view_);
    if (!Extends(tree)) {
        // Clearing the view deletes its items, so the pointers in items_ must go with it.
        view_.clear();
        shown_.clear();
        items_.clear();
    }
    // A parent must come before its children in the tree, as its item is looked up by index here.
    for (int n = static_cast<int>(items_.size()); n < tree.Count(); ++n) {
        const TreeNode& node = tree[n];
        auto* item = node.parent < 0 ? new QTreeWidgetItem(&view_)
                                     : new QTreeWidgetItem(items_[static_cast<std::size_t>(node.parent)]);
        item->setData(0, NodeRole, n);
        item->setFlags(item->flags() | extraFlags_);
        items_.push_back(item);
        shown_.push_back(node);
    }
    for (int n = 0; n < tree.Count(); ++n) {
        const TreeNode& node = tree[n];
        QTreeWidgetItem* item = items_[static_cast<std::size_t>(n)];
        item->setText(0, QString::fromStdString(node.text)); // an edit the rules refused is undone
        item->setIcon(0, image_(n == selected ? node.selectedImage : node.image));
        item->setChildIndicatorPolicy(node.loaded ? QTreeWidgetItem::DontShowIndicatorWhenChildless
                                                  : QTreeWidgetItem::DontShowIndicator);
    }
    // Expanding waits until all items exist and have their texts and indicators.
    for (int n = 0; n < tree.Count(); ++n)
        items_[static_cast<std::size_t>(n)]->setExpanded(tree[n].expanded);
    if (selected >= 0 && selected < tree.Count()) {
        QTreeWidgetItem* item = items_[static_cast<std::size_t>(selected)];
        if (view_.currentItem() != item)
            view_.setCurrentItem(item);
        view_.scrollToItem(item);
    }
}

ListMirror::ListMirror(QTreeWidget& view, ImageOf image, ListFlagsOf flags)
    : view_(view), image_(std::move(image)), flags_(std::move(flags)) {}

void ListMirror::Show(const std::vector<ListItem>& entries) {
    // valid_ starts false, so the first Show fills the view even for an empty list.
    if (valid_ && entries.size() == shown_.size() &&
        std::equal(entries.begin(), entries.end(), shown_.begin(), SameEntry))
        return;
    const QSignalBlocker block(view_);
    view_.clear();
    for (const auto& entry : entries) {
        auto* item = new QTreeWidgetItem(&view_);
        item->setText(0, QString::fromStdString(entry.text));
        item->setIcon(0, image_(entry.image));
        if (flags_)
            item->setFlags(flags_(entry));
    }
    shown_ = entries;
    valid_ = true;
}

} // namespace Catalogue
