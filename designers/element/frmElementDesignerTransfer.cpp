// The element designer's transfer panel: moving the selected user element into the catalogue under
// the chosen manufacturer, and the window as the transfer's TransferForm.

#include "designers/element/frmElementDesigner.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

// Each click hands the window itself to ElementTransfer, which reaches the list, the combo box and
// the panel through the functions below.
void frmElementDesigner::WireTransfer() {
    connect(cmdTransfer_, &QPushButton::clicked, this, [this] { ElementTransfer::cmdTransfer(*this); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { ElementTransfer::cmdOK(*this); });
}

// Yields -1 when no row is current, so a negative index means that nothing is selected.
int32_t frmElementDesigner::SelectedUserElementIndex() const {
    return lstUserElements_->indexOfTopLevelItem(lstUserElements_->currentItem());
}

int32_t frmElementDesigner::UserElementCount() const {
    return lstUserElements_->topLevelItemCount();
}

// Removing the current row makes the tree emit selection signals, hence listQuiet_ around it.
// takeTopLevelItem gives up ownership, so the item is deleted here; for an index outside the list
// it returns null and the delete does nothing.
void frmElementDesigner::RemoveUserElement(int32_t index) {
    listQuiet_ = true;
    delete lstUserElements_->takeTopLevelItem(index);
    listQuiet_ = false;
}

void frmElementDesigner::SelectUserElement(int32_t index) {
    SelectQuietly(lstUserElements_->topLevelItem(index));
}

std::string frmElementDesigner::ManufacturerText() const {
    return cmbManufacturer_->currentText().toStdString();
}

// isHidden() reads a frame's own flag, whereas isVisible() would also be false while the window
// itself is not shown.
ElementTransfer::PanelState frmElementDesigner::TransferPanel() const {
    return {!fraTransferData_->isHidden(), cmdOK_->isEnabled(), !fraEngravingMaterial_->isHidden()};
}

void frmElementDesigner::SetTransferPanel(const ElementTransfer::PanelState& panel) {
    fraTransferData_->setVisible(panel.transferVisible);
    cmdOK_->setEnabled(panel.okEnabled);
    fraEngravingMaterial_->setVisible(panel.engravingMaterialVisible);
}
