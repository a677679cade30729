// The element designer's support-plate frame: the three ways of choosing a new element's carrier,
// the list of support plates or device types, the pictures, and showing a stored element.

#include "designers/element/frmElementDesigner.h"

#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/ElementDesignerList.h"
#include "designers/element/ElementDesignerTables.h"
#include "model/DataLookups.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/Texts.h"
#include "shell/forms/NumberBox.h"
#include "view/Win32ApiLayouts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace ElementDesigner;

// Refills the combo box with either support plates or device types and leaves no entry chosen.
// Because the index ends at -1, an entry picked by the caller counts as a change even if it has
// the same index as before the refill.
void frmElementDesigner::SetSupportPlateList(bool byDeviceType) {
    comboQuiet_ = true;
    cmbSupportPlates_->clear();
    cmbSupportPlates_->setEnabled(true);
    cmbSupportPlates_->setBackgroundRole(QPalette::Base);
    // The entries keep the order of plates_.List, and callers choose by index, so sorting or
    // filtering here would make their indexes point at other plates.
    for (const std::string& key : plates_.List(byDeviceType))
        cmbSupportPlates_->addItem(QString::fromStdString(Others.Text(key)));
    cmbSupportPlates_->setCurrentIndex(-1);
    comboQuiet_ = false;
}

// Fills the list from what the device reports. FallBack hands over to the option for selecting a
// plate type, and an outcome other than Read leaves the list as it was.
void frmElementDesigner::optGetBasePlateTypeClick() {
    const DeviceReading reading = plates_.ReadDevice();
    if (reading.outcome == DeviceReading::FallBack) {
        optSelectBasePlateType_->setChecked(true);
        return;
    }
    if (reading.outcome != DeviceReading::Read)
        return;
    SetSupportPlateList(reading.byDeviceType);
    // A device can be read without matching an entry; the list is then filled but stays without a
    // choice.
    if (reading.entry)
        cmbSupportPlates_->setCurrentIndex(*reading.entry);
}

void frmElementDesigner::optSelectBasePlateTypeClick() {
    SetSupportPlateList(false);
    cmbSupportPlates_->setCurrentIndex(1);
}

void frmElementDesigner::optSelectFullSizeClick() {
    SetSupportPlateList(true);
    // The index belongs to the device type list, so the list must be filled first. Filling it
    // afterwards would clear the choice again.
    cmbSupportPlates_->setCurrentIndex(
        EntryOfStandardType(DataLookups::StdDeviceTypeSetting(), DesignerKind));
}

// Takes a chosen plate or device type over into the selected element row, then brings the options,
// the Edit button, the message and the pictures into line with it.
void frmElementDesigner::cmbSupportPlatesClick(int index) {
    // Read before Choose runs, so the engraving check box follows the mode that held before this
    // choice.
    const bool segmentMode = plates_.SegmentMode();
    const UserElementEntry row =
        plates_.Choose(index, SelectedUserElement(), optGetBasePlateType_->isChecked());
    // The cells are written before the pictures are drawn, because ShowBasePlatePictures reads the
    // fixture and the device type back from the selected row.
    SetSelectedText(BasePlateColumn, row.BasePlateType);
    SetSelectedText(FixtureColumn, row.Fixture);
    SetSelectedText(DeviceTypeColumn, row.DeviceType);
    lblSelectedSupportPlate_->setText(cmbSupportPlates_->currentText());
    chkAllowEngraving_->setEnabled(!IsEngraverDesigner() && segmentMode);
    // A group kind other than 0 rules out strips, so the option is cleared as well as disabled.
    // With kind 0 it is enabled again but not checked.
    if (state_.groupKind != 0) {
        optStrips_->setEnabled(false);
        optStrips_->setChecked(false);
    } else {
        optStrips_->setEnabled(true);
    }
    // Edit needs both a name and a checked kind. Without a name nothing changes here; with a name
    // but no kind, the message appears only when Edit was enabled until now, so further plate
    // choices do not repeat it.
    if (!SelectedText(NameColumn).empty()) {
        if (kindOptions_->checkedButton() != nullptr) {
            ShowStatusMessage("");
            cmdEdit_->setEnabled(true);
        } else if (cmdEdit_->isEnabled()) {
            ShowStatusMessage("msg123");
            cmdEdit_->setEnabled(false);
        }
    }
    ShowBasePlatePictures(SelectedText(BasePlateColumn));
    Win32Api::ShowDesignBasePlate();
}

// A picture click goes through the combo box instead of setting the plate itself, so both ways of
// choosing share one path. A picture with no entry under the current option is ignored.
void frmElementDesigner::PictureClick(Picture picture) {
    const PlateOptions options{optGetBasePlateType_->isChecked(), optSelectBasePlateType_->isChecked(),
                               optSelectFullSize_->isChecked()};
    if (const std::optional<int32_t> entry = plates_.EntryOfPicture(picture, options))
        cmbSupportPlates_->setCurrentIndex(*entry);
}

// Switches between two sets of pictures, segments or full-size plates, and marks the one in use.
// The type comes as an argument, but the fixture and the device type are read from the selected
// row, so that row has to be up to date.
void frmElementDesigner::ShowBasePlatePictures(const std::string& basePlateType) {
    const bool engraver = IsEngraverDesigner();
    const bool fullSize = basePlateType == FullSizeBasePlate;
    for (const char* caption : {"lbl1Segment", "lbl2Segments", "lbl4Segments"})
        pictureCaptions_[caption]->setVisible(!fullSize);
    // Segment visibility is settled here for both branches; the loop in the segment branch paints
    // these boxes but does not show them. The 4x1 picture stays hidden in the engraver designer.
    for (auto& [picture, box] : pictures_)
        if (IsSegmentPicture(picture))
            box->setVisible(!fullSize && (picture != Picture::Segments4x1 || !engraver));
    if (!fullSize) {
        for (const char* caption : {"lblFullKp", "lblHalfKp", "lblBasic", "lblFullKpKe", "lblHalfKpKe"})
            pictureCaptions_[caption]->hide();
        // An empty type, as passed by ResetBasePlate, gives Picture::None without looking at the
        // fixture cell.
        const Picture red =
            basePlateType.empty() ? Picture::None : PlateOfCode(SelectedText(FixtureColumn)).Shown;
        for (auto& [picture, box] : pictures_) {
            if (IsSegmentPicture(picture))
                box->Paint(picture == red, false);
            else
                box->hide();
        }
        return;
    }
    pictureCaptions_["lblBasic"]->show();
    pictureCaptions_["lblFullKp"]->setVisible(!engraver);
    pictureCaptions_["lblHalfKp"]->setVisible(!engraver);
    pictureCaptions_["lblFullKpKe"]->setVisible(engraver);
    pictureCaptions_["lblHalfKpKe"]->setVisible(engraver);
    for (const Picture picture : {Picture::Kp500, Picture::Kp250, Picture::Kp100})
        pictures_[picture]->show();
    if (engraver) {
        // The raising order matters: Kp500 and Kp250 are put above the two Ke pictures before the
        // picture in use is raised over all of them.
        pictures_[Picture::Ke300]->show();
        pictures_[Picture::Ke150]->show();
        pictures_[Picture::Kp500]->raise();
        pictures_[Picture::Kp250]->raise();
    }
    // With no picture for the device type the method stops here, so the boxes are shown with the
    // painting they had before.
    const Picture red = PictureOfDeviceType(SelectedText(DeviceTypeColumn), DesignerKind);
    if (red == Picture::None)
        return;
    for (const Picture picture :
         {Picture::Kp500, Picture::Kp250, Picture::Kp100, Picture::Ke300, Picture::Ke150}) {
        PictureBox* box = pictures_[picture];
        // The two Ke pictures are not shown outside the engraver designer, so they are not painted
        // there either.
        if (!engraver && (picture == Picture::Ke300 || picture == Picture::Ke150))
            continue;
        box->Paint(picture == red, engraver && picture != Picture::Kp100);
    }
    // Raised last so that it lies on top. With Ke300 in use it would otherwise stay beneath Kp500
    // and Kp250, which were raised above it.
    if (red != Picture::Kp100)
        pictures_[red]->raise();
}

// Shows the stored element of the current row. The plate appears as a plain caption in place of
// the combo box. Events are switched on at the end whatever their state on entry, so a caller
// cannot keep them off across this call.
void frmElementDesigner::LoadElement() {
    if (Selected() == nullptr)
        return;
    state_.eventsEnabled = false;
    cmbSupportPlates_->hide();
    lblSelectedSupportPlate_->show();
    const UserElementEntry element = SelectedUserElement();
    const ShownPlate plate = plates_.Load(element);
    // Both results of Load are optional: without a caption key the label keeps its text, and
    // without an engraving state the check box keeps its own.
    if (plate.captionKey)
        lblSelectedSupportPlate_->setText(QString::fromStdString(Others.Text(*plate.captionKey)));
    if (plate.allowEngravingEnabled)
        chkAllowEngraving_->setEnabled(*plate.allowEngravingEnabled);
    ShowBasePlatePictures(element.BasePlateType);
    Win32Api::ShowDesignBasePlate();
    EnableElementControls();
    // LoadEngravingMaterial puts back the event state it finds, which is off here, so events stay
    // off until the end of this method.
    if (IsEngraverDesigner())
        LoadEngravingMaterial();
    else
        Messages::Guard("Designer.LoadElement", [&] {
            // The enabled state decides first: for a disabled box EngravingAllowed is not called
            // and the tick is removed. This has to come after the steps above that may enable or
            // disable the box.
            chkAllowEngraving_->setChecked(chkAllowEngraving_->isEnabled() && EngravingAllowed(element.Name));
        });
    state_.eventsEnabled = true;
}

// Brings the plate frame to the state with no plate chosen. It serves both a newly inserted
// element and a list emptied by Delete.
void frmElementDesigner::ResetBasePlate() {
    lblSelectedSupportPlate_->hide();
    lblSelectedSupportPlate_->clear();
    // Clearing the combo box changes its index, which must not pass for a choice by the operator.
    comboQuiet_ = true;
    cmbSupportPlates_->clear();
    comboQuiet_ = false;
    cmbSupportPlates_->setBackgroundRole(QPalette::Button);
    cmbSupportPlates_->setEnabled(false);
    plates_.Forget();
    ShowBasePlatePictures("");
    EnableElementControls();
    // The former state is put back at the end, unlike in LoadElement, so a caller that has events
    // off keeps them off.
    const bool events = state_.eventsEnabled;
    state_.eventsEnabled = false;
    if (IsEngraverDesigner()) {
        cmbEngravingMaterial_->setCurrentIndex(0);
        txtThickness_->setText(QString::fromStdString(DesignerNumbers::MillimetreText(0, 1)));
    } else {
        chkAllowEngraving_->setChecked(false);
        chkAllowEngraving_->setEnabled(false);
    }
    state_.eventsEnabled = events;
    Win32Api::ClearDesignCanvas();
}

bool frmElementDesigner::CheckDesignFixture() {
    return SupportPlateRules::FixtureFits(SelectedText(FixtureColumn));
}
