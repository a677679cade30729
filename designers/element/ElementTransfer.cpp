/*
 * Opens the transfer panel and carries out the move, reaching the window through TransferForm. In
 * cmdOK the result of the database call steers what follows: the list changes just on a completed
 * move, and a failed copy returns before the panel is touched.
 */
#include "designers/element/ElementTransfer.h"

#include "data/DesignerState.h"

#include <algorithm>

namespace ElementTransfer {

void cmdTransfer(TransferForm& form) {
    PanelState panel = form.TransferPanel();
    if (panel.transferVisible)
        return;
    panel.engravingMaterialVisible = false;
    panel.transferVisible = true;
    panel.okEnabled = !form.ManufacturerText().empty();
    form.SetTransferPanel(panel);
}

Database::TransferResult cmdOK(TransferForm& form) {
    using Database::TransferResult;
    form.SetWaitCursor(true);
    const ElementDesigner::UserElementEntry element = form.SelectedUserElement();
    const TransferResult result =
        Database::TransferUserElement(element.Name, element.BasePlateType, form.ManufacturerText());
    form.SetWaitCursor(false);
    if (result == TransferResult::CopyFailed)
        return result;
    if (result == TransferResult::Transferred) {
        // Read before the removal, as the position decides the next selection: removing row 4 of
        // rows 0 to 4 leaves four entries and selects 3, removing row 1 selects 1 again.
        const int32_t removed = form.SelectedUserElementIndex();
        form.RemoveUserElement(removed);
        const int32_t count = form.UserElementCount();
        if (count == 0) {
            form.ResetBasePlate();
        } else {
            form.SelectUserElement(std::min(removed, count - 1));
            form.LoadElement();
        }
    }
    // Read from the form rather than built new, so okEnabled keeps its value.
    PanelState panel = form.TransferPanel();
    panel.engravingMaterialVisible = IsEngraverDesigner();
    panel.transferVisible = false;
    form.SetTransferPanel(panel);
    return result;
}

} // namespace ElementTransfer
