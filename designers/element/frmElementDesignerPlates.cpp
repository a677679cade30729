// The element designer's support-plate frame: the three ways of choosing a new element's carrier,
// the list of support plates or device types, the pictures, and showing a stored element.

#include "designers/element/frmElementDesigner.h"

#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/ElementDesignerList.h"
#include "designers/element/ElementDesignerTables.h"
#include "forms/NumberBox.h"
#include "model/DataLookups.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/Texts.h"
#include "view/Win32ApiLayouts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace ElementDesigner;

namespace {

constexpr char SegmentMode[] = "Segment";

bool IsSegmentPicture(Picture picture) {
    switch (picture) {
    case Picture::Segment1:
    case Picture::Segments2:
    case Picture::Segments4x1:
    case Picture::Segments4x3:
    case Picture::Segments4x4:
    case Picture::Segments4x9:
        return true;
    default:
        return false;
    }
}

} // namespace

void frmElementDesigner::SetSupportPlateList(bool byDeviceType) {
    comboQuiet_ = true;
    cmbSupportPlates_->clear();
    cmbSupportPlates_->setEnabled(true);
    cmbSupportPlates_->setBackgroundRole(QPalette::Base);
    if (byDeviceType) {
        for (const FullSizeType& type : FullSizeTypes(DesignerKind))
            cmbSupportPlates_->addItem(
                QString::fromStdString(Others.Text(Common::DisplayNameKey(type.DeviceType))));
        comboMode_ = FullSizeBasePlate;
    } else {
        for (const SupportPlate& plate : SupportPlates(DesignerKind))
            cmbSupportPlates_->addItem(QString::fromStdString(Others.Text(plate.TextKey)));
        comboMode_ = SegmentMode;
    }
    cmbSupportPlates_->setCurrentIndex(-1);
    comboQuiet_ = false;
}

void frmElementDesigner::optGetBasePlateTypeClick() {
    const auto fallBack = [this] {
        state_.deviceFixture = 0;
        NVPlotCalls::ResetPlotter();
        optSelectBasePlateType_->setChecked(true);
    };
    if (!NVPlotCalls::SelectPlotter(-1, -1, NVPlotCalls::FixtureDeviceMask, CurrentPlotter, false) ||
        !NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) {
        fallBack();
        return;
    }
    int32_t fixture = 0;
    if (!NVPlotCalls::GetDesignFixture(fixture))
        return;
    state_.deviceFixture = fixture;
    SetSupportPlateList(fixture == 0);
    if (const std::optional<int32_t> entry = EntryOfReading(fixture, CurrentPlotter.TypeCode, DesignerKind))
        cmbSupportPlates_->setCurrentIndex(*entry);
}

void frmElementDesigner::optSelectBasePlateTypeClick() {
    SetSupportPlateList(false);
    cmbSupportPlates_->setCurrentIndex(1);
}

void frmElementDesigner::optSelectFullSizeClick() {
    SetSupportPlateList(true);
    cmbSupportPlates_->setCurrentIndex(
        EntryOfStandardType(DataLookups::StdDeviceTypeSetting(), DesignerKind));
}

void frmElementDesigner::cmbSupportPlatesClick(int index) {
    const bool segmentMode = comboMode_ == SegmentMode;
    if (segmentMode) {
        const std::span<const SupportPlate> plates = SupportPlates(DesignerKind);
        if (index < static_cast<int>(plates.size())) {
            const SupportPlate& plate = plates[static_cast<size_t>(index)];
            const std::optional<int32_t> read = optGetBasePlateType_->isChecked()
                                                    ? std::optional<int32_t>(state_.deviceFixture)
                                                    : std::nullopt;
            SetSelectedText(BasePlateColumn, plate.BasePlateType);
            SetSelectedText(FixtureColumn, std::to_string(StoredCode(plate, DesignerKind, read)));
            state_.groupKind = plate.GroupKind;
        }
        TagDesigning::AddDesignBasePlate(SelectedText(BasePlateColumn), 0);
    } else {
        SetSelectedText(BasePlateColumn, FullSizeBasePlate);
        SetSelectedText(FixtureColumn, "0");
        state_.groupKind = 0;
        const std::span<const ElementDesigner::FullSizeType> types = FullSizeTypes(DesignerKind);
        if (index < static_cast<int>(types.size())) {
            const std::string deviceType = types[static_cast<size_t>(index)].DeviceType;
            TagDesigning::AddDesignBasePlate(FullSizeBasePlate, FullSizeWidth(deviceType).value_or(0));
            SetSelectedText(DeviceTypeColumn, deviceType);
        }
    }
    lblSelectedSupportPlate_->setText(cmbSupportPlates_->currentText());
    chkAllowEngraving_->setEnabled(!IsEngraverDesigner() && segmentMode);
    if (state_.groupKind != 0) {
        optStrips_->setEnabled(false);
        optStrips_->setChecked(false);
    } else {
        optStrips_->setEnabled(true);
    }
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

void frmElementDesigner::PictureClick(Picture picture) {
    if (!state_.isNewElement)
        return;
    const bool segment = IsSegmentPicture(picture);
    const bool allowed = optGetBasePlateType_->isChecked() ||
                         (segment ? optSelectBasePlateType_->isChecked() : optSelectFullSize_->isChecked());
    if (!allowed || (segment && comboMode_ != SegmentMode) || (!segment && comboMode_ != FullSizeBasePlate))
        return;
    const auto matches = [picture](const auto& entry) { return entry.Shown == picture; };
    int index = -1;
    if (segment) {
        const std::span<const SupportPlate> plates = SupportPlates(DesignerKind);
        const auto found = std::find_if(plates.begin(), plates.end(), matches);
        index = found == plates.end() ? -1 : static_cast<int>(found - plates.begin());
    } else {
        const std::span<const ElementDesigner::FullSizeType> types = FullSizeTypes(DesignerKind);
        const auto found = std::find_if(types.begin(), types.end(), matches);
        index = found == types.end() ? -1 : static_cast<int>(found - types.begin());
    }
    if (index >= 0)
        cmbSupportPlates_->setCurrentIndex(index);
}

void frmElementDesigner::ShowBasePlatePictures(const std::string& basePlateType) {
    const bool engraver = IsEngraverDesigner();
    const bool fullSize = basePlateType == FullSizeBasePlate;
    for (const char* caption : {"lbl1Segment", "lbl2Segments", "lbl4Segments"})
        pictureCaptions_[caption]->setVisible(!fullSize);
    for (auto& [picture, box] : pictures_)
        if (IsSegmentPicture(picture))
            box->setVisible(!fullSize && (picture != Picture::Segments4x1 || !engraver));
    if (!fullSize) {
        for (const char* caption : {"lblFullKp", "lblHalfKp", "lblBasic", "lblFullKpKe", "lblHalfKpKe"})
            pictureCaptions_[caption]->hide();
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
        pictures_[Picture::Ke300]->show();
        pictures_[Picture::Ke150]->show();
        pictures_[Picture::Kp500]->raise();
        pictures_[Picture::Kp250]->raise();
    }
    const Picture red = PictureOfDeviceType(SelectedText(DeviceTypeColumn), DesignerKind);
    if (red == Picture::None)
        return;
    for (const Picture picture :
         {Picture::Kp500, Picture::Kp250, Picture::Kp100, Picture::Ke300, Picture::Ke150}) {
        PictureBox* box = pictures_[picture];
        if (!engraver && (picture == Picture::Ke300 || picture == Picture::Ke150))
            continue;
        box->Paint(picture == red, engraver && picture != Picture::Kp100);
    }
    if (red != Picture::Kp100)
        pictures_[red]->raise();
}

void frmElementDesigner::LoadElement() {
    if (Selected() == nullptr)
        return;
    state_.eventsEnabled = false;
    cmbSupportPlates_->hide();
    lblSelectedSupportPlate_->show();
    const std::string name = SelectedText(NameColumn);
    const std::string basePlateType = SelectedText(BasePlateColumn);
    if (basePlateType == FullSizeBasePlate) {
        const std::string deviceType = SelectedText(DeviceTypeColumn);
        if (const std::optional<int32_t> width = FullSizeWidth(deviceType)) {
            TagDesigning::AddDesignBasePlate(FullSizeBasePlate, *width);
            lblSelectedSupportPlate_->setText(
                QString::fromStdString(Others.Text(Common::DisplayNameKey(deviceType))));
        }
        TagDesigning::AddDesignElement(name, state_.isStripElement);
        state_.groupKind = 0;
    } else {
        TagDesigning::AddDesignBasePlate(basePlateType, 0);
        TagDesigning::AddDesignElement(name, state_.isStripElement);
        const SupportPlate& plate = PlateOfCode(SelectedText(FixtureColumn));
        lblSelectedSupportPlate_->setText(QString::fromStdString(Others.Text(plate.TextKey)));
        state_.groupKind = plate.GroupKind;
        chkAllowEngraving_->setEnabled(plate.PlotterCode != SixthPlateCode);
        if (state_.groupKind == -1) {
            const auto& labels = CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels;
            const bool oneTag = !labels.empty() && labels[0].TagPositions.size() == 1;
            state_.groupKind = oneTag ? 2 : 1;
        }
    }
    ShowBasePlatePictures(basePlateType);
    Win32Api::ShowDesignBasePlate();
    EnableElementControls();
    if (IsEngraverDesigner())
        LoadEngravingMaterial();
    else
        Messages::Guard("Designer.LoadElement", [&] {
            chkAllowEngraving_->setChecked(chkAllowEngraving_->isEnabled() && EngravingAllowed(name));
        });
    state_.eventsEnabled = true;
}

void frmElementDesigner::ResetBasePlate() {
    lblSelectedSupportPlate_->hide();
    lblSelectedSupportPlate_->clear();
    comboQuiet_ = true;
    cmbSupportPlates_->clear();
    comboQuiet_ = false;
    cmbSupportPlates_->setBackgroundRole(QPalette::Button);
    cmbSupportPlates_->setEnabled(false);
    comboMode_.clear();
    ShowBasePlatePictures("");
    EnableElementControls();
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
    const std::string code = SelectedText(FixtureColumn);
    if (!FixtureCheckNeeded(code, CurrentPlotter.Flags, CurrentPlotter.TypeCode))
        return true;
    int32_t fixture = 0;
    if (!NVPlotCalls::GetDesignFixture(fixture))
        return false;
    if (std::to_string(fixture) == code)
        return true;
    Messages::ShowMessage("msg049");
    return false;
}
