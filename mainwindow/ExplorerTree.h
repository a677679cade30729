#pragma once
// The project tree's nodes by key over a QTreeWidget: adding relative to a node (as its last child,
// right after it, or first among its siblings), removing with the children, re-keying, and finding by
// key through a hash kept in step. A node's pictures are one QIcon (Normal and Selected) made from
// the picture indices 1 to 8, which the item also carries as data.

#include <QColor>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace Explorer {

// Child appends the node as the relative's last child, FirstChild puts it first among them; After puts it
// right behind the relative, First first among the relative's siblings.
enum class Relation { Child, FirstChild, After, First };

// The roles of the item data: the key, and the picture and selected-picture indices.
inline constexpr int kKeyRole = Qt::UserRole;
inline constexpr int kImageRole = Qt::UserRole + 1;
inline constexpr int kSelectedImageRole = Qt::UserRole + 2;
// The red of a node whose element does not fit.
inline const QColor kRed = QColor(255, 0, 0);

class KeyedTree {
public:
    explicit KeyedTree(QTreeWidget& tree) : tree_(tree) {}

    void Clear();
    // Adds a node; an empty relative adds it at the top level (First puts it first there). A relative
    // that no node carries throws AppError.
    void Add(std::string_view relative, Relation relation, const std::string& key, const QString& text,
             int image, int selectedImage);
    void Remove(std::string_view key);
    void Rekey(std::string_view from, const std::string& to);
    // The node of the key; throws AppError when no node carries it.
    QTreeWidgetItem& Node(std::string_view key) const;
    QTreeWidgetItem* Find(std::string_view key) const;
    static std::string KeyOf(const QTreeWidgetItem& item);

    void SetImages(std::string_view key, int image, int selectedImage);
    // Red, or the tree's own window text.
    void SetRed(std::string_view key, bool red);
    static bool IsRed(const QTreeWidgetItem& item);
    void SetSelected(std::string_view key, bool selected);
    // The keys of the nodes shown open, and opening the nodes of such keys that the tree holds.
    std::vector<std::string> ExpandedKeys() const;
    void Expand(const std::vector<std::string>& keys);

private:
    void Forget(QTreeWidgetItem& item);
    QTreeWidget& tree_;
    std::unordered_map<std::string, QTreeWidgetItem*> items_;
};

} // namespace Explorer
