#include "markingeditor/MarkingEditor.h"

#include "data/DataState.h"
#include "markingeditor/EditorTexts.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"

namespace MarkingEditorRules {

namespace {

// A check of a text that goes into no grid cell.
bool NothingFed(int32_t, int32_t) {
    return false;
}

} // namespace

// Stores whether every held text lacks ascenders and descenders; True when the change may stand.
bool MarkingEditor::AscDescResult(bool scanFree, bool heldFree) {
    const int32_t height = ActiveMarkingFormat().FontHeight;
    const int32_t limit = working.AscDescLimit();
    if (!scanFree && height > limit)
        return false;
    if (heldFree != working.versalHeightsOption) {
        working.versalHeightsOption = heldFree;
        // The gap the refreshed list shows is the gap the texts are laid out with.
        working.RefreshLineDistances();
        working.LineDistanceChosen();
    }
    return true;
}

bool MarkingEditor::CheckTextAscDesc(const std::string& text) {
    return CheckTextAscDescFeeding(text, NothingFed, nullptr);
}

bool MarkingEditor::CheckTextAscDescFeeding(const std::string& text,
                                            const std::function<bool(int32_t, int32_t)>& fed,
                                            const TextControl* field) {
    if (!FontProperties.FontFound)
        return true;
    const bool free = !HasAscDesc(text);
    bool heldFree = free;
    for (int32_t r = 1; heldFree && r < grid.fgdPreview.Rows(); ++r)
        for (int32_t c = 1; heldFree && c <= LineCount(); ++c)
            heldFree = fed(r, c) || !HasAscDesc(grid.fgdPreview.Cell(r, c));
    if (series.rowCount != 0)
        heldFree = heldFree && series.TextsLackAscDesc(field);
    return AscDescResult(free, heldFree);
}

// Said in the status line, not in a box: the keys typed after the refused one go on into the box
// being typed in.
void MarkingEditor::TellAscDescRefusal() {
    warnings.ShowStatusWarning(MessageText(working.AscDescAdviceKey()), true, 0);
}

bool MarkingEditor::TakesAffix(const std::string& text, const TextControl& field) {
    return CheckTextAscDescFeeding(text, NothingFed, &field);
}

bool MarkingEditor::GridLacksAscDesc() const {
    bool free = true;
    for (int32_t r = 1; free && r < grid.fgdPreview.Rows(); ++r)
        for (int32_t c = 1; free && c <= LineCount(); ++c)
            free = !HasAscDesc(grid.fgdPreview.Cell(r, c));
    return free;
}

bool MarkingEditor::TakesRange(bool rangeFree) {
    return AscDescResult(rangeFree, rangeFree && GridLacksAscDesc());
}

bool MarkingEditor::CheckGridAscDesc() {
    if (!FontProperties.FontFound)
        return true;
    const bool free = GridLacksAscDesc();
    return AscDescResult(free, free);
}

} // namespace MarkingEditorRules
