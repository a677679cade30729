/*
 * Moves a label group between the store and the sheet designer's boxes 0 to 7, and decides which
 * of the group tab's controls take input. Loading fills the boxes from the stored group; storing
 * packs the same boxes, the list items and the state flags into one set of values and hands it to
 * the element designer's store. The flags newLabel, labelCopied and labelChanged steer both the
 * store and the enabled controls. Lengths are whole micrometres in the store and millimetres in
 * the boxes.
 */
#include "designers/endless_sheet/LabelGroups.h"

#include "data/CheckedMath.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/ElementDesignerBoxes.h"
#include "designers/element/ElementDesignerTables.h"
#include "designers/element/TagGroupStore.h"
#include "designers/endless_sheet/DesignLabels.h"
#include "shell/ErrorBoundary.h"

#include <charconv>
#include <cmath>

namespace EndlessSheet {

namespace {

constexpr int32_t BoxCount = 8;

// A hidden position column as a whole number; an empty column is 0.
int32_t Whole(const std::string& text) {
    // The zero also stands for a text without leading digits or a number beyond 32 bits, since
    // from_chars leaves the value alone when it fails.
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The whole-number value of a count box; a text that is no number counts 0.
double CountOf(const DesignerForm& form, int32_t box) {
    // Rounding lets a count typed as 1.6 pass for 2 when the gap boxes are enabled.
    return std::nearbyint(DesignerNumbers::NumberOrZero(form.BoxText(box)));
}

} // namespace

void LoadLabelParameter(DesignerForm& form, const std::string& elementName, const GroupItem& item) {
    FormState& state = form.State();
    Messages::Guard("Designer.LoadLabelParameter", [&] {
        const std::optional<ElementDesigner::StoredTagGroup> stored =
            ElementDesigner::ReadStoredGroup(item.Text + "\\" + elementName);
        if (!stored)
            return;
        const int32_t across = stored->HCount, down = stored->VCount, width = stored->Width,
                      height = stored->Height;
        // While this is false the change handling passes over the texts set below, so loading a
        // group does not mark it as changed.
        state.parametersLoaded = false;
        form.SetBoxText(0, DesignerNumbers::MillimetreText(width, 2));
        form.SetBoxText(1, DesignerNumbers::MillimetreText(height, 2));
        form.SetBoxText(2, std::to_string(across));
        form.SetBoxText(3, std::to_string(down));
        form.SetBoxText(4, DesignerNumbers::MillimetreText(Whole(item.Left), 2));
        form.SetBoxText(5, DesignerNumbers::MillimetreText(Whole(item.Top), 2));
        // The store holds the step from one tag to the next, the box the gap between them: a width
        // of 20000 and a distance of 25000 show a gap of 5 mm. A single column has no neighbour,
        // so its gap is 0.
        form.SetBoxText(6, DesignerNumbers::MillimetreText(
                               across >= 2 ? CheckedMath::Sub(stored->HDistance, width) : 0, 3));
        form.SetBoxText(7, DesignerNumbers::MillimetreText(
                               down >= 2 ? CheckedMath::Sub(stored->VDistance, height) : 0, 3));
        state.storedOrientation = static_cast<int16_t>(stored->Orientation);
        form.SetOrientationIndex(ElementDesigner::OrientationEntry(stored->Orientation));
        state.parametersLoaded = true;
        form.SetBoxEnabled(6, across > 1);
        form.SetBoxEnabled(7, down > 1);
    });
    // Set again outside the guard, because an error halfway through would otherwise leave the flag
    // off and later edits unnoticed.
    state.parametersLoaded = true;
}

bool StoreLabelGroup(DesignerForm& form, const GroupPage& page) {
    const FormState& state = form.State();
    if (page.selected < 0 || page.selected >= static_cast<int32_t>(page.items.size()))
        return false;
    const GroupItem& selected = page.items[static_cast<std::size_t>(page.selected)];
    ElementDesigner::TagGroupValues values;
    values.elementName = page.elementName;
    values.groupName = selected.Text;
    for (int32_t box = 0; box < BoxCount; ++box)
        values.boxes[static_cast<std::size_t>(box)] = form.BoxText(box);
    values.orientationEntry = page.orientationEntry;
    // A chosen entry wins; with none, the code remembered at loading goes back to the store
    // unchanged.
    values.orientationKept = page.orientationEntry >= 0 ? 0 : state.storedOrientation;
    values.isNewElement = state.newElement;
    values.basePlateType = page.paper;
    values.newGroupPending = state.newLabel;
    values.isCopy = state.labelCopied;
    values.parametersChanged = state.labelChanged;
    values.oldLeft = selected.Left;
    values.oldTop = selected.Top;
    values.list.ElementName = page.elementName;
    values.list.Selected = page.selected;
    // Unsaved items have no position text, so they enter this list at 0, 0.
    for (const GroupItem& item : page.items)
        values.list.Entries.push_back({item.Text, Whole(item.Left), Whole(item.Top)});
    return ElementDesigner::StoreTagGroup(values);
}

bool LabelParametersChanged(DesignerForm& form) {
    return SizeBoxesChanged(form, 0, 1);
}

void EnableLabelGroupControls(DesignerForm& form, int32_t itemCount) {
    const FormState& state = form.State();
    // Without a group there is nothing to fill in, so only a new one can be started.
    if (itemCount == 0) {
        form.SetControlEnabled("cmdNewLabel", -1, true);
        for (const char* name :
             {"cmdCopyLabel", "cmdDeleteLabel", "cmdApplyTags", "cmdLabelLayout", "cmbOrientation"})
            form.SetControlEnabled(name, -1, false);
        for (int32_t box = 0; box < BoxCount; ++box)
            form.SetBoxEnabled(box, false);
        return;
    }
    const bool pending = state.newLabel || state.labelChanged || state.labelCopied;
    for (const char* name : {"cmdNewLabel", "cmdCopyLabel", "cmdLabelLayout"})
        form.SetControlEnabled(name, -1, !pending);
    // The last remaining group cannot be deleted.
    form.SetControlEnabled("cmdDeleteLabel", -1, itemCount >= 2);
    form.SetControlEnabled("cmdApplyTags", -1, true);
    // A pending copy takes a new position and nothing else: boxes 4 and 5 stay open while size,
    // counts, gaps and order are locked.
    form.SetControlEnabled("cmbOrientation", -1, !state.labelCopied);
    for (int32_t box = 0; box < 4; ++box)
        form.SetBoxEnabled(box, !state.labelCopied);
    form.SetBoxEnabled(4, true);
    form.SetBoxEnabled(5, true);
    form.SetBoxEnabled(6, CountOf(form, 2) >= 2 && !state.labelCopied);
    form.SetBoxEnabled(7, CountOf(form, 3) >= 2 && !state.labelCopied);
}

std::optional<std::vector<std::size_t>> RenameStoredGroup(const std::vector<GroupItem>& items,
                                                          const std::string& oldName,
                                                          const std::string& newName) {
    // Tested before the store is touched, so that without a design element the user file keeps the
    // old name too.
    if (DesignLabels() == nullptr)
        return std::nullopt;
    return ElementDesigner::RenameTagGroup(items, oldName, newName);
}

} // namespace EndlessSheet
