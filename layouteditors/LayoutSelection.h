#pragma once
// What a layout editor has picked, the same in both editors: the kind of the selected component by
// the editor's names ("*" for more than one), its index in its array (-1 for none or several), and
// the index of the component a drag has taken hold of (-1 before the first move).

#include <cstdint>
#include <string>

namespace LayoutEditors {

struct LayoutSelection {
    std::string type;
    int32_t index = -1;
    int32_t dragIndex = -1;

    void Clear() {
        type.clear();
        index = -1;
        dragIndex = -1;
    }
};

} // namespace LayoutEditors
