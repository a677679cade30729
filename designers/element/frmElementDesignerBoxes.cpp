// The element designer's parameter boxes (what each accepts, what a change marks) and the engraving
// panel of the element page (material, frame depth, engraving released, automatic layout).

#include "designers/element/frmElementDesigner.h"

#include "shell/forms/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

using namespace ElementDesigner;

// Turns off New and Copy for as long as the shown group has unstored changes. The two layout
// commands go off only on request, because BoxChanged decides about them separately.
void frmElementDesigner::MarkChanged(bool layoutCommandsToo) {
    state_.parametersChanged = true;
    cmdNewLabel_->setEnabled(false);
    cmdCopyLabel_->setEnabled(false);
    if (layoutCommandsToo) {
        cmdDrillingsAndFrames_->setEnabled(false);
        cmdLabelLayout_->setEnabled(false);
    }
}

// The strip controls are updated whenever the rules ask for it, whether or not the entry itself is
// accepted.
bool frmElementDesigner::BoxAccepted(int32_t index, const std::string& text) {
    const BoxEntry entry = boxes_.Accept(index, text);
    if (entry.updateStrips)
        strips_->UpdateStripControls();
    return entry.accepted;
}

void frmElementDesigner::BoxChanged(int32_t index) {
    const BoxChange change = boxes_.Changed(index);
    if (change.markChanged)
        MarkChanged(false);
    if (change.layoutCommandsOff) {
        cmdDrillingsAndFrames_->setEnabled(false);
        cmdLabelLayout_->setEnabled(false);
    }
    // Box 0 is a valid index, so a negative gapBox is what stands for no gap box to switch.
    if (change.gapBox >= 0)
        txtParameter_[static_cast<size_t>(change.gapBox)]->setEnabled(change.gapEnabled);
}

void frmElementDesigner::ResetStripSections() {
    boxes_.ResetSections();
    strips_->UpdateStripControls();
}

bool frmElementDesigner::ThicknessAccepted(const std::string& text) {
    const DepthEntry entry = engraving_.AcceptDepth(text);
    // The corrected text has to be in the box before the store below, because
    // StoreEngravingParameter reads the depth back from txtThickness_ and not from the entry.
    if (entry.shown)
        txtThickness_->setText(QString::fromStdString(*entry.shown));
    if (entry.accepted && entry.changed)
        StoreEngravingParameter(false);
    return entry.accepted;
}

void frmElementDesigner::StoreEngravingParameter(bool materialChanged) {
    engraving_.Store(SelectedText(NameColumn), lstUserElements_->topLevelItemCount() == 0,
                     cmbEngravingMaterial_->currentIndex(), txtThickness_->text().toStdString(),
                     materialChanged);
}

void frmElementDesigner::AllowEngravingClick(bool checked) {
    engraving_.Release(SelectedUserElement(), checked);
}

void frmElementDesigner::AutomaticClick(bool checked) {
    if (checked) {
        // Switching to automatic counts as a change only for a group that already exists: with
        // newGroupPending true the flag becomes false, otherwise true.
        state_.parametersChanged = !state_.newGroupPending;
        ResetTagParameters(true, false);
        ShowStatusMessage("msg124");
        txtParameter_[0]->setFocus();
    } else {
        ShowStatusMessage("");
    }
    UpdateTagControls();
}
