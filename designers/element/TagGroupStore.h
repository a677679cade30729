#pragma once
// The user file behind the element designer's tag-group page: the group list and a stored group
// read for the page, the names typed for a group, renaming and deleting a stored group, the engraving
// material and frame depth of an element, and storing the shown label group (the group made from the
// boxes as the operator typed them, its checks, and the one transaction of the user file that stores
// a new element with it, a new group, a further placement of a group, or a changed group). Plain code.

#include "data/DesignerState.h"
#include "designers/element/ElementDesignerState.h"
#include "designers/element/LabelGroupChecks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The element's placements in Left, then Top order. A failing read shows the error box under
// "Designer.GetUserLabels", gives the entries read so far and sets *failed.
std::vector<UserLabelEntry> ReadUserLabels(const std::string& elementName, bool* failed = nullptr);

// A group's stored Labels row.
struct StoredTagGroup {
    int32_t HCount = 0, VCount = 0;
    int32_t Width = 0, Height = 0;
    int32_t HDistance = 0, VDistance = 0;
    int32_t Orientation = 0;
    int32_t Radius = 0;
    int32_t FrameType = 0;
};

// The row of the label named labelName ("<group>\<element>"); nullopt when there is none. A failing
// read raises its error.
std::optional<StoredTagGroup> ReadStoredGroup(const std::string& labelName);

// A stored group as the page shows it.
struct ShownTagGroup {
    std::array<std::string, 8> boxes; // txtParameter(0) to (7); the position less the design area's offset
    int32_t outline = 0;
    int32_t orientationEntry = -1; // -1 for a code outside the order table
    int32_t frameRadius = 0;
    bool gapXEnabled = false; // box 6: more than one tag across
    bool gapYEnabled = false; // box 7: more than one tag down
};

// The stored label of the list entry ("<Text>\<element>") at the entry's placement; nullopt when no
// such label is stored, and after the error box under "Designer.LoadLabelParameter" when the read fails.
std::optional<ShownTagGroup> ReadTagGroup(const std::string& elementName, const UserLabelEntry& entry);

// Whether a name typed for a group of the element is refused: empty (silently), with a quote, a
// double quote or a backslash ("msg026"), over 100 characters or the name of another stored label of
// the element ("msg027" with "100"). own is the group's stored name, "" for a group not stored: its
// own name, unchanged or changed in case only, is not another's.
bool RefuseGroupName(const std::string& name, const std::string& elementName, const std::string& own);

// Renames a stored group of the design element (segment 0 of base plate 0 of the current project):
// the user file first, then the design element's labels of the entries named oldName. The indexes
// of those entries, or nullopt when the file refused (its box shown, nothing renamed).
std::optional<std::vector<std::size_t>> RenameTagGroup(const std::vector<UserLabelEntry>& entries,
                                                       const std::string& oldName,
                                                       const std::string& newName);

// Deletes the entry's placement (and its label with the last placement) and, when that was done,
// builds the design element again; isStrip tells whether it is a strip element. False when the file
// refused (its box shown).
bool DeleteTagGroup(const std::string& elementName, const UserLabelEntry& entry, bool& isStrip);

// The engraving material and frame depth of an element as the element page shows them.
struct EngravingEntry {
    std::string materialKey; // the material's text key; empty when the element has no row
    std::string depthText;   // millimetres with one decimal, "0.0" without a row
};

// The element's EngravingParameter row; nullopt after the error box under
// "Designer.LoadEngravingMaterial" when the read fails.
std::optional<EngravingEntry> ReadEngravingParameter(const std::string& elementName);

// Writes the material list index or, when the material did not change, the depth text of a stored
// element; an element without a row gets one with both. True when the depth is stored as given (a
// failed insertion and a failing step give false, the latter after the error box under
// "Designer.StoreEngravingParameter").
bool StoreEngravingParameter(const std::string& elementName, int32_t materialIndex,
                             const std::string& depthText, bool materialChanged);

// Released for engraving: the engraver's entries of the element written with the fixture code of
// fixtureText; withdrawn: deleted. A failure shows the error box under "Designer.chkAllowEngraving".
void StoreEngravingRelease(const std::string& elementName, const std::string& basePlateType,
                           const std::string& fixtureText, bool released);

} // namespace ElementDesigner
