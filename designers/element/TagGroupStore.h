#pragma once
// Storing the shown label group of the element designer's tag-group page: the group made from the
// boxes as the operator typed them, its checks, and the one transaction of the user file that stores
// a new element with it, a new group, a further placement of a group, or a changed group. Plain code.

#include "data/DesignerState.h"
#include "designers/element/LabelGroupChecks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ElementDesigner {

// The page as the store reads it.
struct TagGroupValues {
    std::string elementName;
    std::string groupName;
    std::array<std::string, 8> boxes; // txtParameter(0) to (7)
    int32_t orientationEntry = -1;
    int16_t orientationKept = 0; // the Orientation stored while no entry is chosen
    int32_t outline = 0;
    int32_t frameRadius = 0;
    int32_t groupKind = 0;
    // The element row (a new element is stored with the group).
    bool isNewElement = false;
    std::string deviceType;
    std::string basePlateType;
    int32_t fixtureId = 0;
    bool allowEngraving = false;
    int32_t materialIndex = 0;     // engraver designer
    std::string depthText = "0.0"; // engraver designer
    // What is pending, and the stored placement of a changed group.
    bool newGroupPending = false;
    bool isCopy = false;
    bool parametersChanged = false;
    std::string oldLeft, oldTop;
    TagDesigning::GroupList list;
};

// The group of the boxes; nullopt when its extent does not fit 32 bits.
std::optional<LabelGroupParameter> GroupOfPage(const TagGroupValues& page);

// The checks (each with its message), then one transaction; true when it was committed. A group
// that overflows, a failing check, a failing database procedure (its own box) and any run-time
// failure after the transaction began give false and leave the file as it was.
bool StoreTagGroup(const TagGroupValues& page);

} // namespace ElementDesigner
