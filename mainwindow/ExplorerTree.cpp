/*
 * Wraps a tree widget so that its nodes are reached by string keys instead of pointers, and draws
 * the node pictures in code. The key is held twice, as data in the item and as the entry in
 * items_, and adding, re-keying and removing must change both together. Node is the strict lookup
 * that throws on an unknown key, and Find the lenient one that returns null. An item deleted or
 * re-keyed past this class would leave a stale entry in items_.
 */
#include "mainwindow/ExplorerTree.h"

#include "platform/error/AppError.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <array>

namespace Explorer {

namespace {

QColor Yellow() {
    return QColor(230, 190, 60);
}

// The folder of pictures 2 to 5: closed or open, yellow or red.
QPixmap Folder(const QColor& colour, bool open) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    painter.drawRect(1, 3, 6, 2);
    if (open) {
        painter.drawRect(1, 5, 12, 8);
        painter.setBrush(colour.lighter(130));
        painter.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 13), QPoint(1, 13)}));
    } else {
        painter.drawRect(1, 5, 13, 8);
    }
    return pixmap;
}

// The sheet of pictures 6 to 8: blank, or with lines of the colour.
QPixmap Sheet(const QColor* lines) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(2, 1, 11, 14);
    if (lines != nullptr) {
        painter.setPen(*lines);
        // Draws three lines, at heights 4, 7 and 10; the next step, 13, is past the limit.
        for (int y = 4; y <= 12; y += 3)
            painter.drawLine(4, y, 11, y);
    }
    return pixmap;
}

QPixmap Root() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(60, 60, 120));
    painter.setBrush(QColor(170, 200, 240));
    painter.drawRect(6, 1, 8, 6);
    painter.drawRect(8, 3, 7, 6);
    painter.drawPixmap(0, 3, Folder(Yellow(), true).scaled(13, 13));
    return pixmap;
}

// Pictures 1 to 8 of the tree, by their index.
const QPixmap& Picture(int index) {
    // Drawn once, on the first call, and shared by all later icons. A QPixmap needs the running
    // GUI application, so the pictures are not built at program start.
    static const std::array<QPixmap, 8> pictures = [] {
        const QColor blue(40, 60, 200);
        const QColor red = kRed;
        return std::array<QPixmap, 8>{Root(),
                                      Folder(Yellow(), false),
                                      Folder(red, false),
                                      Folder(Yellow(), true),
                                      Folder(red, true),
                                      Sheet(nullptr),
                                      Sheet(&blue),
                                      Sheet(&red)};
    }();
    // Indices start at 1 and the array at 0, so picture 3 is slot 2. An index out of range takes
    // the nearest picture: 0 gives the first and 9 the eighth.
    return pictures[static_cast<size_t>(std::clamp(index, 1, 8) - 1)];
}

// Qt switches between the two pixmaps by itself when a node is selected, so no code has to change
// the icon on selection.
QIcon IconOf(int image, int selectedImage) {
    QIcon icon;
    icon.addPixmap(Picture(image), QIcon::Normal);
    icon.addPixmap(Picture(selectedImage), QIcon::Selected);
    return icon;
}

} // namespace

// Clearing the widget deletes its items, so the pointers in items_ have to go with them.
void KeyedTree::Clear() {
    tree_.clear();
    items_.clear();
}

QTreeWidgetItem* KeyedTree::Find(std::string_view key) const {
    const auto found = items_.find(std::string(key));
    return found != items_.end() ? found->second : nullptr;
}

QTreeWidgetItem& KeyedTree::Node(std::string_view key) const {
    QTreeWidgetItem* item = Find(key);
    if (item == nullptr)
        throw AppError(ErrInvalidProcedureCall, "Element not found: " + std::string(key));
    return *item;
}

std::string KeyedTree::KeyOf(const QTreeWidgetItem& item) {
    return item.data(0, kKeyRole).toString().toStdString();
}

// Without a relative the node goes to the top level, first or last; otherwise its place is
// relative to an existing node, which must be in the tree. The key must not be in use, as its
// entry would be replaced and the older node could no longer be found.
void KeyedTree::Add(std::string_view relative, Relation relation, const std::string& key, const QString& text,
                    int image, int selectedImage) {
    auto* item = new QTreeWidgetItem();
    item->setText(0, text);
    item->setData(0, kKeyRole, QString::fromStdString(key));
    if (relative.empty()) {
        if (relation == Relation::First)
            tree_.insertTopLevelItem(0, item);
        else
            tree_.addTopLevelItem(item);
    } else {
        QTreeWidgetItem& other = Node(relative);
        QTreeWidgetItem* parent = other.parent();
        switch (relation) {
        case Relation::Child:
            other.addChild(item);
            break;
        case Relation::FirstChild:
            other.insertChild(0, item);
            break;
        case Relation::After:
            // A top-level item has no parent item, so its siblings are reached through the widget
            // itself.
            if (parent != nullptr)
                parent->insertChild(parent->indexOfChild(&other) + 1, item);
            else
                tree_.insertTopLevelItem(tree_.indexOfTopLevelItem(&other) + 1, item);
            break;
        case Relation::First:
            if (parent != nullptr)
                parent->insertChild(0, item);
            else
                tree_.insertTopLevelItem(0, item);
            break;
        }
    }
    // Entered before the pictures are set, because SetImages looks the item up by its key.
    items_[key] = item;
    SetImages(key, image, selectedImage);
}

// Drops the entries of a node and its whole subtree, reading the keys from the items; it must
// therefore run while they still exist.
void KeyedTree::Forget(QTreeWidgetItem& item) {
    for (int i = 0; i < item.childCount(); ++i)
        Forget(*item.child(i));
    items_.erase(KeyOf(item));
}

void KeyedTree::Remove(std::string_view key) {
    QTreeWidgetItem& item = Node(key);
    Forget(item);
    // Deleting a QTreeWidgetItem takes it out of its tree and deletes its children too, which is
    // why Forget has covered the subtree first.
    delete &item;
}

// Changes this one node; its children keep their keys and need their own calls. The new key must
// be free, so a caller shifting a row of nodes starts at the end the row moves towards.
void KeyedTree::Rekey(std::string_view from, const std::string& to) {
    QTreeWidgetItem& item = Node(from);
    items_.erase(std::string(from));
    item.setData(0, kKeyRole, QString::fromStdString(to));
    items_[to] = &item;
}

void KeyedTree::SetImages(std::string_view key, int image, int selectedImage) {
    QTreeWidgetItem& item = Node(key);
    item.setData(0, kImageRole, image);
    item.setData(0, kSelectedImageRole, selectedImage);
    item.setIcon(0, IconOf(image, selectedImage));
}

// Black is not set for the normal look: an empty value removes the colour, and the node follows
// the palette's text colour again.
void KeyedTree::SetRed(std::string_view key, bool red) {
    QTreeWidgetItem& item = Node(key);
    if (red)
        item.setForeground(0, kRed);
    else
        item.setData(0, Qt::ForegroundRole, QVariant());
}

// The colour itself is the record of the state. A node never coloured, or reset by SetRed, has no
// valid value here and counts as not red.
bool KeyedTree::IsRed(const QTreeWidgetItem& item) {
    const QVariant colour = item.data(0, Qt::ForegroundRole);
    return colour.isValid() && colour.value<QBrush>().color() == kRed;
}

// Selecting also makes the node the widget's current item; deselecting leaves the current item as
// it is.
void KeyedTree::SetSelected(std::string_view key, bool selected) {
    QTreeWidgetItem& item = Node(key);
    item.setSelected(selected);
    if (selected)
        tree_.setCurrentItem(&item);
}

// Returns keys instead of items so that the list outlives a rebuild of the nodes; Expand takes it
// back.
std::vector<std::string> KeyedTree::ExpandedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, item] : items_)
        if (item->isExpanded())
            keys.push_back(key);
    return keys;
}

// Uses Find rather than Node, so keys whose nodes are gone by now are passed over without an
// error.
void KeyedTree::Expand(const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        if (QTreeWidgetItem* item = Find(key))
            item->setExpanded(true);
}

} // namespace Explorer
