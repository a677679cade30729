/*
 * Turns the designer's buttons into calls on one installed LabelEditorCalls object, so this code
 * needs no editor window itself. The label commands find their label through the global plate,
 * segment and label positions and pass on a copy of its data. Without an installed object, or
 * without a usable label, no editor opens.
 */
#include "designers/element/LabelCommands.h"

#include "model/ProjectState.h"

namespace ElementDesigner {

namespace {

std::shared_ptr<LabelEditorCalls>& Installed() {
    // Built on first use, so it exists however early SetLabelEditorCalls runs.
    static std::shared_ptr<LabelEditorCalls> calls;
    return calls;
}

} // namespace

std::optional<EditorLabel> CurrentEditorLabel() {
    // Negative positions are turned away first, since the casts to size_t below would make them
    // huge; each level is then bounds-checked before the next is read from it.
    if (!HasCurrentProject() || CurrentBasePlate < 0 || CurrentSegment < 0 || CurrentLabel < 0)
        return std::nullopt;
    const auto& plates = CurrentProjectRecord().BasePlates;
    if (static_cast<size_t>(CurrentBasePlate) >= plates.size())
        return std::nullopt;
    const auto& segments = plates[static_cast<size_t>(CurrentBasePlate)].Segments;
    if (static_cast<size_t>(CurrentSegment) >= segments.size())
        return std::nullopt;
    const auto& labels = segments[static_cast<size_t>(CurrentSegment)].Labels;
    if (static_cast<size_t>(CurrentLabel) >= labels.size())
        return std::nullopt;
    const LabelRecord& label = labels[static_cast<size_t>(CurrentLabel)];
    if (label.TagPositions.empty())
        return std::nullopt;
    const TagPosition& tag = label.TagPositions[0];
    return EditorLabel{label.LabelName, label.FrameType, tag.Right - tag.Left, tag.Bottom - tag.Top,
                       label.Radius};
}

void SetLabelEditorCalls(std::shared_ptr<LabelEditorCalls> calls) {
    Installed() = std::move(calls);
}

void cmdLabelLayout() {
    const std::optional<EditorLabel> label = CurrentEditorLabel();
    if (label && Installed())
        Installed()->TagLayout(*label);
}

void cmdDrillingsAndFrames(int32_t outline) {
    const std::optional<EditorLabel> label = CurrentEditorLabel();
    if (label && Installed())
        Installed()->Drillings(*label, outline);
}

void cmdPartition(int32_t index) {
    // Set first, because CurrentEditorLabel reads this global; it stays changed even if no editor
    // opens.
    CurrentLabel = index;
    const std::optional<EditorLabel> label = CurrentEditorLabel();
    if (label && Installed())
        Installed()->StripLayout(label->labelName, label->width, label->height);
}

void cmdExport(const std::string& selectedElementName) {
    if (Installed())
        Installed()->ExportByDialog(selectedElementName, true);
}

void cmdImport(ImportForm& form) {
    if (!Installed())
        return;
    const std::string imported = Installed()->ImportByDialog();
    if (imported.empty())
        return;
    form.RefillUserElements();
    // There is no early exit, so of equal names the last is selected. Without a match the
    // selection stays as the refill left it, and LoadElement acts on that.
    for (int32_t entry = 0; entry < form.UserElementCount(); ++entry)
        if (form.UserElementName(entry) == imported)
            form.SelectUserElement(entry);
    form.LoadElement();
}

} // namespace ElementDesigner
