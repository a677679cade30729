/*
 * Decides what the user element list does, steered by the isNewElement flag in the form's shared
 * state: BeginNew sets it, Choose and Delete clear it when the unstored row goes. The same flag
 * splits NameTyped and Delete into a path for stored elements and one that just updates the form.
 */
#include "designers/element/ElementListRules.h"

#include "designers/element/ElementDesignerTables.h"
#include "shell/Messages.h"

namespace ElementDesigner {

int32_t ElementListRules::OpeningRow(const std::vector<ElementRow>& rows, const std::string& elementName) {
    int32_t selected = rows.empty() ? -1 : 0;
    // The search runs on after a hit, so with equal names the last row wins.
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].Name == elementName)
            selected = static_cast<int32_t>(row);
    return selected;
}

RowChoice ElementListRules::Choose(bool chosenIsNewRow) {
    FormState& state = form_.State();
    if (!state.isNewElement)
        return RowChoice::Load;
    if (chosenIsNewRow)
        return RowChoice::None;
    if (!Messages::ShowWarning("msg031", 0))
        return RowChoice::Refused;
    // Cleared before answering, so the load that follows already finds no new element pending.
    state.isNewElement = false;
    return RowChoice::DropNewThenLoad;
}

NameEntry ElementListRules::NameTyped(const std::string& name, bool isNewRow, const std::string& oldName,
                                      bool kindChosen, bool plateChosen) {
    const FormState& state = form_.State();
    // A stored row can be renamed while a new element is pending, so both flags must hold before
    // the name counts as the new element's.
    const bool stored = !(state.isNewElement && isNewRow);
    if (RefuseName(name, ElementNameTaken(name, stored ? oldName : std::string())))
        return {};
    if (stored)
        return {RenameStoredElement(name, oldName, state.isStripElement), false};
    if (kindChosen && plateChosen) {
        form_.ShowStatusMessage("");
        return {true, true};
    }
    form_.ShowStatusMessage("msg123");
    return {true, false};
}

bool ElementListRules::Delete(const std::string& name) {
    FormState& state = form_.State();
    if (!state.isNewElement)
        return DeleteStoredElement(name);
    form_.ShowStatusMessage("");
    state.isNewElement = false;
    return true;
}

} // namespace ElementDesigner
