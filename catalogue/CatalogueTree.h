#pragma once
// The folder tree of the catalogue dialog and the user library as plain data: nodes with the key of
// their level and value, their text, images, parent and children in order, and whether their
// children have been loaded. Keys need not be unique (same-named groups under different parents);
// a node is addressed by its index.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

struct TreeNode {
    std::string key; // level ("Root", "Other", "GrpM", "Grp1".., "Usr0".."Usr5") and value
    std::string text;
    int image = 0;
    int selectedImage = 0;
    int parent = -1;
    std::vector<int> children;
    bool loaded = false; // its children have been queried
    bool expanded = false;

    // The first four characters of the key.
    std::string_view Level() const { return std::string_view(key).substr(0, 4); }
};

// An item of the list beside the tree: a folder item (a child of the selected node) or an element.
struct ListItem {
    std::string text;
    int image = 0;
    int fixtureId = 0; // element items of the catalogue
};

class Tree {
public:
    void Clear() { nodes_.clear(); }
    bool Empty() const { return nodes_.empty(); }
    // Adds a node as the last child of parent (-1: a top-level node); returns its index.
    int Add(int parent, std::string key, std::string text, int image, int selectedImage);
    // Removes the node and everything below it; the indices of other nodes may change, so the
    // index of the node selected afterwards is returned (its next sibling, else its previous one,
    // else its parent).
    int Remove(int node);
    const TreeNode& operator[](int node) const { return nodes_.at(static_cast<std::size_t>(node)); }
    TreeNode& operator[](int node) { return nodes_.at(static_cast<std::size_t>(node)); }
    int Count() const { return static_cast<int>(nodes_.size()); }
    // The child of the node whose text equals text byte for byte; -1 when there is none.
    int ChildWithText(int node, std::string_view text) const;

private:
    std::vector<TreeNode> nodes_;
};

} // namespace Catalogue
