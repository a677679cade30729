/*
 * Lets the operator pick one row of a device list and keeps its 1-based position. The constructor
 * builds the window around an empty list, which the caller fills before showing it; showEvent then
 * makes sure a row is current, and PressOk stores the position and accepts. Leaving by another way
 * keeps the position at 0.
 */
#include "output/dialogs/frmSelectDevice.h"

#include "forms/ListAndButtons.h"
#include "forms/WindowKeys.h"
#include "forms/WindowLook.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

frmSelectDevice::frmSelectDevice(QWidget* parent) : QDialog(parent), lstDevices_(new QTreeWidget(this)) {
    setObjectName("frmSelectDevice");
    setWindowTitle("frmSelectDevice");
    setModal(true);
    listPtr_ = 0;
    lstDevices_->setObjectName("lstDevices");
    lstDevices_->setRootIsDecorated(false);
    lstDevices_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDevices_->setColumnCount(2);
    lstDevices_->setHeaderLabels({"colHdrDevices", QString()});
    // The second column stays empty: hidden, since a header section keeps a minimum width.
    lstDevices_->setColumnHidden(1, true);
    lstDevices_->header()->setStretchLastSection(false);
    lstDevices_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    const auto [cmdOK, cmdCancel] = Forms::LayOutListAndButtons(*this, *lstDevices_);
    // A fixed dialog: the window manager draws no resize border under it.
    setFixedSize(340, 240);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectDevice::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    WindowKeys::DeclareDefault(*this, cmdOK);
    Forms::LoadWindowLook(*this);
    // The heading starts as its text key and is replaced only when the lookup succeeds, so a
    // missing text does not keep the dialog from opening.
    Messages::IgnoreErrors([this] {
        std::string header;
        if (Others.Lookup("colHdrDevices", header))
            lstDevices_->headerItem()->setText(0, QString::fromStdString(header));
    });
}

// Preselects the first row so OK works at once. A row the caller made current is kept, and an
// empty list is left alone.
void frmSelectDevice::showEvent(QShowEvent* event) {
    if (lstDevices_->currentItem() == nullptr && lstDevices_->topLevelItemCount() > 0)
        lstDevices_->setCurrentItem(lstDevices_->topLevelItem(0));
    QDialog::showEvent(event);
}

// Without a selection OK does nothing and the dialog stays open. The tree counts rows from 0, so
// the third row is stored as 3.
void frmSelectDevice::PressOk() {
    const auto selected = lstDevices_->selectedItems();
    if (selected.isEmpty())
        return;
    listPtr_ = lstDevices_->indexOfTopLevelItem(selected.front()) + 1;
    accept();
}
