/*
 * Keeps the tree in one flat vector in which parents and children refer to each other by index.
 * Add appends, so existing indices stay valid, while Remove compacts the vector and renumbers what
 * is left, so an index held across Remove may point to another node. ChildWithText looks at direct
 * children only.
 */
#include "catalogue/CatalogueTree.h"

#include "model/ContentQueries.h"

#include <algorithm>
#include <functional>

namespace Catalogue {

int Tree::Add(int parent, std::string key, std::string text, int image, int selectedImage) {
    TreeNode node;
    node.key = std::move(key);
    node.text = std::move(text);
    node.image = image;
    node.selectedImage = selectedImage;
    node.parent = parent;
    nodes_.push_back(std::move(node));
    const int index = Count() - 1;
    // Done after the push_back, which may reallocate nodes_: a reference to a node taken before
    // Add must not be used after it.
    if (parent >= 0)
        (*this)[parent].children.push_back(index);
    return index;
}

int Tree::Remove(int node) {
    const int parent = (*this)[node].parent;
    int next = parent;
    if (parent >= 0) {
        const auto& siblings = (*this)[parent].children;
        const auto at = std::find(siblings.begin(), siblings.end(), node);
        if (at + 1 != siblings.end())
            next = *(at + 1);
        else if (at != siblings.begin())
            next = *(at - 1);
    }
    // Mark the subtree, then rebuild the node vector without it.
    std::vector<bool> removed(nodes_.size(), false);
    const std::function<void(int)> mark = [&](int n) {
        removed[static_cast<std::size_t>(n)] = true;
        for (int child : (*this)[n].children)
            mark(child);
    };
    mark(node);
    std::vector<int> newIndex(nodes_.size(), -1);
    std::vector<TreeNode> kept;
    // Survivors keep their order. With root 0, its children 1 and 3, and 2 below 1, removing 1
    // leaves 0 and 3, and newIndex becomes 0, -1, -1, 1.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (!removed[i]) {
            newIndex[i] = static_cast<int>(kept.size());
            kept.push_back(std::move(nodes_[i]));
        }
    }
    for (auto& n : kept) {
        if (n.parent >= 0)
            n.parent = newIndex[static_cast<std::size_t>(n.parent)];
        std::vector<int> children;
        for (int child : n.children)
            if (newIndex[static_cast<std::size_t>(child)] >= 0)
                children.push_back(newIndex[static_cast<std::size_t>(child)]);
        n.children = std::move(children);
    }
    nodes_ = std::move(kept);
    // next lies outside the removed subtree, so it has a new index: in the example 3 becomes 1.
    // Removing a top-level node gives -1.
    return next >= 0 ? newIndex[static_cast<std::size_t>(next)] : -1;
}

int Tree::ChildWithText(int node, std::string_view text) const {
    for (int child : (*this)[node].children) {
        if (Common::EqualAnsi((*this)[child].text, text))
            return child;
    }
    return -1;
}

} // namespace Catalogue
