/*
 * Finds the labels of the element being designed inside the current project and compares a label's
 * first tag with the size boxes. SizeBoxesChanged asks DesignLabel, which in turn asks
 * DesignLabels, so a null from either ends the comparison.
 */
#include "designers/endless_sheet/DesignLabels.h"

#include "model/ProjectState.h"
#include "shell/NumberText.h"

namespace EndlessSheet {

std::vector<LabelRecord>* DesignLabels() {
    if (!HasCurrentProject())
        return nullptr;
    ProjectRecord& project = CurrentProjectRecord();
    if (project.BasePlates.empty() || project.BasePlates[0].Segments.empty())
        return nullptr;
    // Points into the project record itself: changes made through it reach the project, and it
    // dangles once the plates or segments are reallocated.
    return &project.BasePlates[0].Segments[0].Labels;
}

const LabelRecord* DesignLabel(int32_t index) {
    const std::vector<LabelRecord>* labels = DesignLabels();
    if (labels == nullptr || index < 0 || index >= static_cast<int32_t>(labels->size()) ||
        (*labels)[static_cast<std::size_t>(index)].TagPositions.empty())
        return nullptr;
    return &(*labels)[static_cast<std::size_t>(index)];
}

bool SizeBoxesChanged(DesignerForm& form, int32_t widthBox, int32_t heightBox) {
    const LabelRecord* label = DesignLabel(CurrentLabel);
    if (!form.State().labelChanged || label == nullptr)
        return false;
    const TagPosition& tag = label->TagPositions[0];
    // For a tag from Left 0 to Right 12500, "12.5" matches, while "12.5004" gives 12500.4 and
    // differs.
    const auto differs = [&](int32_t box, int32_t size) {
        const auto value = NumberText::Parse(form.BoxText(box));
        return !value || *value * 1000.0 != static_cast<double>(size);
    };
    return differs(widthBox, tag.Right - tag.Left) || differs(heightBox, tag.Bottom - tag.Top);
}

} // namespace EndlessSheet
