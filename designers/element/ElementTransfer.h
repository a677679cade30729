#pragma once
// Moving a finished user element into the catalogue from the element designer: cmdTransfer opens the
// transfer panel in the place of the engraving material, cmdOK moves the selected element under the
// chosen manufacturer and settles the panel and the user element list by how the move ended.

#include "data/DatabaseTransfer.h"
#include "designers/element/StripPageForm.h"

#include <cstdint>
#include <string>

namespace ElementTransfer {

struct PanelState {
    bool transferVisible = false;          // fraTransferData
    bool okEnabled = false;                // cmdOK
    bool engravingMaterialVisible = false; // fraEngravingMaterial
};

// What the transfer reaches of the window.
class TransferForm {
public:
    virtual ~TransferForm() = default;
    virtual ElementDesigner::UserElementEntry SelectedUserElement() const = 0;
    // lstUserElements: the selected entry (from 0, -1 for none) and the number of entries.
    virtual int32_t SelectedUserElementIndex() const = 0;
    virtual int32_t UserElementCount() const = 0;
    virtual void RemoveUserElement(int32_t index) = 0;
    virtual void SelectUserElement(int32_t index) = 0;
    virtual std::string ManufacturerText() const = 0; // cmbManufacturer
    virtual PanelState TransferPanel() const = 0;
    virtual void SetTransferPanel(const PanelState& panel) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // The window's procedures: no element selected, and the selected element loaded.
    virtual void ResetBasePlate() = 0;
    virtual void LoadElement() = 0;
};

// Shows the panel (once); OK is usable with a manufacturer chosen.
void cmdTransfer(TransferForm& form);
// The move. A name clash closes the panel with nothing written; a failed copy keeps it open; a
// failed delete from the user file closes it and keeps the entry; a move closes it, removes the
// entry and selects the one now in its place, else the new last, else none.
Database::TransferResult cmdOK(TransferForm& form);

} // namespace ElementTransfer
