// The element designer's parameter boxes (what each accepts, what a change marks) and the engraving
// panel of the element page (material, frame depth, engraving released, automatic layout).

#include "designers/element/frmElementDesigner.h"

#include "data/DesignerState.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/ParameterBoxes.h"
#include "designers/element/StripPage.h"
#include "designers/element/TagGroupStore.h"
#include "forms/NumberBox.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

using namespace ElementDesigner;

namespace {

constexpr double MaximumDepth = 2.0;

} // namespace

bool frmElementDesigner::PendingChange() const {
    return state_.newGroupPending || state_.parametersChanged || state_.isCopy;
}

void frmElementDesigner::MarkChanged(bool layoutCommandsToo) {
    state_.parametersChanged = true;
    cmdNewLabel_->setEnabled(false);
    cmdCopyLabel_->setEnabled(false);
    if (layoutCommandsToo) {
        cmdDrillingsAndFrames_->setEnabled(false);
        cmdLabelLayout_->setEnabled(false);
    }
}

bool frmElementDesigner::BoxAccepted(int32_t index, const std::string& text) {
    const BoxCheck check = CheckBox(index, text);
    if (check.result == BoxCheck::NotANumber) {
        Messages::ShowMessage("msg036");
        return false;
    }
    if (check.result == BoxCheck::Refused)
        return false;
    const bool events = state_.eventsEnabled;
    state_.eventsEnabled = false;
    SetBoxText(index, check.text);
    bool accepted = true;
    if (index == 1 && state_.groupKind == 1) {
        const int32_t height = DesignerNumbers::Micrometres(check.text);
        SetBoxText(7, DesignerNumbers::MillimetreText(CurrentDesignRect.VScale - height, 3));
    } else if (index == 9) {
        // Leaving the length box without a new length keeps the operator's sections.
        if (DesignerNumbers::Micrometres(check.text) != state_.stripLength)
            ResetStripSections();
        else
            strips_->UpdateStripControls();
    } else if (index >= FirstSectionBox && txtParameter_[static_cast<size_t>(index)]->isEnabled()) {
        StripSections sections{state_.sectionCount, state_.stripLength, {}};
        for (int32_t box = FirstSectionBox; box <= 18; ++box)
            sections.texts[static_cast<size_t>(box - FirstSectionBox)] = BoxText(box);
        accepted = BalanceStripSections(sections, index);
        if (accepted) {
            state_.sectionCount = sections.sectionCount;
            for (int32_t box = FirstSectionBox; box <= 18; ++box)
                SetBoxText(box, sections.texts[static_cast<size_t>(box - FirstSectionBox)]);
            strips_->UpdateStripControls();
        }
    }
    state_.eventsEnabled = events;
    return accepted;
}

void frmElementDesigner::BoxChanged(int32_t index) {
    if (!state_.eventsEnabled)
        return;
    state_.eventsEnabled = false;
    const auto countChanged = [this](int32_t countBox, int32_t gapBox, std::string& remembered) {
        std::string gap = BoxText(gapBox);
        bool enabled = true;
        CountChanged(BoxText(countBox), gap, remembered, enabled);
        SetBoxText(gapBox, gap);
        txtParameter_[static_cast<size_t>(gapBox)]->setEnabled(enabled);
    };
    if (index <= 7) {
        if (!PendingChange()) {
            MarkChanged(false);
            rememberedDistances_[0].clear();
            rememberedDistances_[1].clear();
        }
        if (index <= 1) {
            cmdDrillingsAndFrames_->setEnabled(false);
            cmdLabelLayout_->setEnabled(false);
        } else if (index <= 3) {
            countChanged(index, index + 4, rememberedDistances_[index - 2]);
        }
    } else {
        if (!state_.newGroupPending && !state_.parametersChanged) {
            state_.parametersChanged = true;
            rememberedStripDistance_.clear();
            StripPage::UpdatePartitionButtons(*this);
        }
        if (index == 10)
            countChanged(10, 13, rememberedStripDistance_);
    }
    state_.eventsEnabled = true;
}

void frmElementDesigner::ResetStripSections() {
    StripSections sections;
    ElementDesigner::ResetStripSections(sections, BoxText(9));
    state_.sectionCount = sections.sectionCount;
    state_.stripLength = sections.stripLength;
    for (int32_t box = FirstSectionBox; box <= 18; ++box)
        SetBoxText(box, sections.texts[static_cast<size_t>(box - FirstSectionBox)]);
    strips_->UpdateStripControls();
}

bool frmElementDesigner::ThicknessAccepted(const std::string& text) {
    if (text.empty())
        return false;
    const std::optional<double> depth = NumberText::Parse(text);
    if (!depth) {
        txtThickness_->setText(QString::fromStdString(DesignerNumbers::MillimetreText(0, 1)));
        Messages::ShowMessage("msg036");
        return false;
    }
    if (*depth < 0 || *depth > MaximumDepth)
        return false;
    txtThickness_->setText(QString::fromStdString(NumberText::FormatHalfAway(*depth, 1)));
    if (txtThickness_->text().toStdString() != storedThickness_)
        StoreEngravingParameter(false);
    return true;
}

void frmElementDesigner::StoreEngravingParameter(bool materialChanged) {
    const std::string name = SelectedText(NameColumn);
    if (lstUserElements_->topLevelItemCount() == 0 || state_.isNewElement || !state_.eventsEnabled)
        return;
    const std::string depth = txtThickness_->text().toStdString();
    if (ElementDesigner::StoreEngravingParameter(name, cmbEngravingMaterial_->currentIndex(), depth,
                                                 materialChanged))
        storedThickness_ = depth;
}

void frmElementDesigner::AllowEngravingClick(bool checked) {
    if (!state_.eventsEnabled || state_.isNewElement)
        return;
    StoreEngravingRelease(SelectedText(NameColumn), SelectedText(BasePlateColumn),
                          SelectedText(FixtureColumn), checked);
}

void frmElementDesigner::AutomaticClick(bool checked) {
    if (checked) {
        state_.parametersChanged = !state_.newGroupPending;
        ResetTagParameters(true, false);
        ShowStatusMessage("msg124");
        txtParameter_[0]->setFocus();
    } else {
        ShowStatusMessage("");
    }
    UpdateTagControls();
}
