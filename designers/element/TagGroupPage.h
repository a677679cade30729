#pragma once
// The rules of the element designer's tag-group page: the boxes of a cleared or new group, the
// enabled controls for the list and what is pending, and whether the boxes changed the geometry of
// the group the design element holds. Plain code; the window shows the answers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ElementDesigner {

// Boxes 0 to 7 after a reset: the text each is given, nullopt where it keeps its own. fillDefaults
// gives a new group one tag at the origin (a single group as many rows as the design area has, one
// group per row below the entries' rows), resetAll also the size and the gaps.
std::array<std::optional<std::string>, 8> ResetTagBoxes(bool fillDefaults, bool resetAll, int32_t groupKind,
                                                        int32_t entries);

// What the enabled states depend on.
struct TagPageInput {
    int32_t entries = 0;        // lstUserLabels' entries
    bool lastIsCurrent = false; // the last entry is the current one
    bool pending = false;       // a new group, a change or a copy is not yet stored
    bool isCopy = false;
    int32_t groupKind = 0;
    bool automatic = false; // chkAutomatic
    std::string acrossText; // box 2
    std::string downText;   // box 3
};

// The enabled states; nullopt leaves a command as it is.
struct TagPageControls {
    std::optional<bool> cmdNewLabel, cmdCopyLabel, cmdDeleteLabel;
    bool cmdApplyTags = false, cmdMeasureTags = false, cmdDrillingsAndFrames = false, cmdLabelLayout = false;
    bool txtTagOutline = false, cmbOrientation = false;
    std::array<bool, 8> boxes{};
};
TagPageControls TagPageStates(const TagPageInput& input);

// Whether parametersChanged is set and the width or height box, or the corner radius, differs from
// the current label of the design element; a label without a tag has changed.
bool TagGeometryChanged(bool parametersChanged, const std::string& widthText, const std::string& heightText,
                        int32_t frameRadius);

} // namespace ElementDesigner
