/*
 * Answers the window's questions about the tag-group page without changing anything. ResetTagBoxes
 * proposes texts for the eight parameter boxes, TagPageStates derives the enabled controls from
 * the list and what is pending, and TagGeometryChanged compares the boxes with the label in
 * memory. Besides their arguments they read the global CurrentDesignRect, and the last one also
 * reads CurrentLabel and the current project, so these must already describe the shown element.
 */
#include "designers/element/TagGroupPage.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignerNumbers.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"

namespace ElementDesigner {

namespace {

std::string Millimetres(double millimetres, int decimals) {
    return DesignerNumbers::MillimetreText(static_cast<int32_t>(millimetres * 1000.0), decimals);
}

} // namespace

// Without resetAll the entries for size (0, 1) and gap (6, 7) stay nullopt, so the window keeps
// those texts.
std::array<std::optional<std::string>, 8> ResetTagBoxes(bool fillDefaults, bool resetAll, int32_t groupKind,
                                                        int32_t entries) {
    std::array<std::optional<std::string>, 8> boxes;
    if (fillDefaults) {
        if (resetAll) {
            boxes[0] = Millimetres(0, 2);
            boxes[1] = Millimetres(0, 2);
        }
        boxes[2] = "1";
        boxes[3] = groupKind == 1 ? std::to_string(CurrentDesignRect.VCount) : "1";
        boxes[4] = Millimetres(0, 2);
        // entries counts the new group too, so the rows above it number entries - 1: with 3
        // entries and a VScale of 10000 the group starts at 20 mm.
        boxes[5] = groupKind == 2
                       ? DesignerNumbers::MillimetreText((entries - 1) * CurrentDesignRect.VScale, 2)
                       : Millimetres(0, 2);
        if (resetAll) {
            boxes[6] = Millimetres(0, 3);
            boxes[7] = groupKind == 1 ? DesignerNumbers::MillimetreText(CurrentDesignRect.VScale, 3)
                                      : Millimetres(0, 3);
        }
    } else {
        for (size_t index = 0; index < boxes.size(); ++index)
            if (resetAll || (index != 0 && index != 1 && index != 6 && index != 7))
                boxes[index] = "";
    }
    return boxes;
}

TagPageControls TagPageStates(const TagPageInput& input) {
    TagPageControls controls;
    if (input.entries == 0) {
        controls.cmdNewLabel = true;
        controls.cmdCopyLabel = false;
        controls.cmdDeleteLabel = false;
        return controls;
    }
    // For a group kind other than 0 and 2 the three list commands stay nullopt and keep the state
    // they have.
    if (!input.pending) {
        if (input.groupKind == 0) {
            controls.cmdNewLabel = true;
            controls.cmdCopyLabel = true;
            controls.cmdDeleteLabel = input.entries >= 2;
        } else if (input.groupKind == 2) {
            // Each group takes one row, so VCount limits the list. Deleting only the last entry
            // keeps the used rows without a hole, which the start position in ResetTagBoxes relies
            // on.
            const bool room = input.entries < CurrentDesignRect.VCount;
            controls.cmdNewLabel = room;
            controls.cmdCopyLabel = room;
            controls.cmdDeleteLabel = input.entries >= 2 && input.lastIsCurrent;
        }
        controls.cmdDrillingsAndFrames = true;
        controls.cmdLabelLayout = true;
    } else {
        controls.cmdNewLabel = false;
        controls.cmdCopyLabel = false;
        controls.cmdDeleteLabel = input.entries >= 2;
    }
    controls.cmdApplyTags = true;
    controls.cmdMeasureTags = true;
    auto& boxes = controls.boxes;
    // Without fixed rows a copy may change just its position (boxes 4 and 5), and a gap box opens
    // once its direction has at least two tags.
    if (CurrentDesignRect.VCount == 0 && !input.automatic) {
        controls.txtTagOutline = controls.cmbOrientation = !input.isCopy;
        for (size_t index = 0; index < 4; ++index)
            boxes[index] = !input.isCopy;
        boxes[4] = boxes[5] = true;
        boxes[6] = DesignerNumbers::NumberOrZero(input.acrossText) >= 2 && !input.isCopy;
        boxes[7] = DesignerNumbers::NumberOrZero(input.downText) >= 2 && !input.isCopy;
    } else {
        controls.txtTagOutline = controls.cmbOrientation = true;
        boxes[0] = boxes[1] = true;
        boxes[6] = boxes[7] = CurrentDesignRect.VCount == 0;
    }
    return controls;
}

bool TagGeometryChanged(bool parametersChanged, const std::string& widthText, const std::string& heightText,
                        int32_t frameRadius) {
    if (!parametersChanged)
        return false;
    const auto& labels = CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels;
    // With no label to compare against, the geometry counts as changed.
    if (CurrentLabel < 0 || static_cast<size_t>(CurrentLabel) >= labels.size() ||
        labels[static_cast<size_t>(CurrentLabel)].TagPositions.empty())
        return true;
    const LabelRecord& label = labels[static_cast<size_t>(CurrentLabel)];
    const TagPosition& tag = label.TagPositions.front();
    // Boxes hold millimetres and the label micrometres: "12.5" becomes 12500 and is compared with
    // Right - Left.
    const double width = DesignerNumbers::NumberOrZero(widthText) * 1000.0;
    const double height = DesignerNumbers::NumberOrZero(heightText) * 1000.0;
    return width != tag.Right - tag.Left || height != tag.Bottom - tag.Top || label.Radius != frameRadius;
}

} // namespace ElementDesigner
