/*
 * Carries the edited layout into the open project and, in a designer or on a save, into the user
 * file. Both storing routes finish their database writes before they touch the label in the
 * project, so a refused write can return false with that label unchanged. Outside a designer,
 * Apply writes to the project alone and relies on a restorer to go back when the write fails.
 */
#include "layouteditors/TagLayoutApply.h"

#include "catalogue/SaveAsUserElement.h"
#include "catalogue/SegmentRestorer.h"
#include "data/DatabaseLayouts.h"
#include "layouteditors/TagLayoutWriteBack.h"
#include "model/ContainerLabels.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include <algorithm>

namespace LayoutEditors {

namespace {

constexpr char UndoCaption[] = "mnuUndoEditLabel";

const LabelRecord* LabelNamed(const std::string& labelName) {
    const auto& labels = CurrentSegmentRecord().Labels;
    const auto found = std::find_if(labels.begin(), labels.end(),
                                    [&](const LabelRecord& label) { return label.LabelName == labelName; });
    return found == labels.end() ? nullptr : &*found;
}

// The stored type of a label that now carries a layout; empty when it keeps its type.
std::string ContainerType(const std::string& type) {
    if (type == "Tag")
        return "Container";
    if (type == "Endless")
        return "EndlessContainer";
    return {};
}

// The stored type as the label becomes one with a layout; true when nothing needed storing.
bool StoreContainerType(const std::string& labelName) {
    // A name the current segment does not hold gives an empty type too, which counts as success
    // without a database write.
    const LabelRecord* label = LabelNamed(labelName);
    const std::string type = label != nullptr ? ContainerType(label->LabelType) : std::string();
    return type.empty() || Database::UpdateUserLabelType(labelName, type);
}

// Apply in a designer: the user file and the design label in one transaction.
bool StoreDesignLabel(const LabelLayout& layout) {
    const std::string& name = layout.LabelName;
    // The stored components go first in both cases, so an emptied layout leaves none behind and a
    // filled one is not added to the old ones.
    if (!Database::DeleteLabelComponents(name))
        return false;
    const LabelRecord* label = LabelNamed(name);
    const bool drilled = label != nullptr && IsSet(label->HasDrillings);
    if (HasComponents(layout)) {
        if (!StoreContainerType(name) || !Database::InsertLabelComponents(layout))
            return false;
        ClearLabelComponents(name);
        TagDesigning::SetContainerLabel(name);
        WriteComponentsToLabel(layout);
        return true;
    }
    const std::string type = label != nullptr ? label->LabelType : std::string();
    // Without components the container type is undone: Container becomes Tag unless drillings
    // still need the container, while EndlessContainer becomes Endless either way. For other types
    // plain stays null and no type is written.
    const char* plain = nullptr;
    if (type == "Container" && !drilled)
        plain = "Tag";
    else if (type == "EndlessContainer")
        plain = "Endless";
    if (plain != nullptr && !Database::UpdateUserLabelType(name, plain))
        return false;
    ClearLabelComponents(name);
    if (!drilled)
        TagDesigning::ResetContainerLabel(name);
    WriteDefaultMarkingsToLabel(name);
    return true;
}

} // namespace

bool ConfirmWithoutTextAreas(const LabelLayout& layout) {
    return !HasOnlyShapes(layout) || Messages::ShowWarning("msg012", Messages::MbDefaultButton2);
}

bool ApplyLayout(LabelLayout& layout) {
    if (DesignerOpen)
        return Catalogue::StoreInDesigner(layout.LabelName, "frmTagLayout.cmdApply",
                                          [&] { return StoreDesignLabel(layout); });
    if (!ConfirmWithoutTextAreas(layout))
        return false;
    // The restorer is created before the undo step is saved and told once that step exists; both
    // must precede the write, which may fail halfway through the label.
    Catalogue::SegmentRestorer restorer(layout.LabelName, UndoCaption);
    UndoRedo::SaveUndoState(UndoCaption);
    restorer.UndoRecorded();
    if (!Messages::Guard("frmTagLayout.cmdApply", [&] { WriteLayoutToLabel(layout); })) {
        restorer.Restore();
        return false;
    }
    Catalogue::ShowProjectChange();
    return true;
}

SaveResult SaveLayout(LabelLayout& layout, const std::string& name, Catalogue::SaveAsTarget target) {
    return Catalogue::SaveAsUserElement(
        layout.LabelName, name, target, UndoCaption, "frmTagLayout.cmdSaveLayout", [&] {
            // The label name is read from the layout when this runs, not taken from the name
            // parameter, so it is whatever name the layout carries by then.
            if (!StoreContainerType(layout.LabelName) || !Database::InsertLabelComponents(layout))
                return false;
            WriteLayoutToLabel(layout);
            return true;
        });
}

} // namespace LayoutEditors
