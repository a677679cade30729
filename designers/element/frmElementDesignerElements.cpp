// The element designer's element page: the user element list (filling it, a row chosen, a name typed
// in place, New and Delete), the support-plate frame (the three ways of choosing a new element's
// carrier, the list, the pictures, a stored element shown) and the window as the transfer's form.

#include "designers/element/frmElementDesigner.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/ElementDesignerList.h"
#include "designers/element/ElementDesignerTables.h"
#include "designers/element/ElementListRules.h"
#include "forms/NumberBox.h"
#include "model/DataLookups.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "view/Win32ApiLayouts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace ElementDesigner;

QTreeWidgetItem* frmElementDesigner::Selected() const {
    return lstUserElements_->currentItem();
}

// Gives an empty string when no row is selected, so callers can't tell a missing row from an empty
// column.
std::string frmElementDesigner::SelectedText(int column) const {
    const QTreeWidgetItem* item = Selected();
    return item == nullptr ? std::string() : item->text(column).toStdString();
}

void frmElementDesigner::SetSelectedText(int column, const std::string& text) {
    if (QTreeWidgetItem* item = Selected())
        item->setText(column, QString::fromStdString(text));
}

// Selects a row with listQuiet_ set, so the change isn't taken for the user's choice. The caller
// has to load the element or reset the plate itself.
void frmElementDesigner::SelectQuietly(QTreeWidgetItem* item) {
    listQuiet_ = true;
    lstUserElements_->setCurrentItem(item);
    listQuiet_ = false;
}

void frmElementDesigner::GetUserElements() {
    lstUserElements_->clear();
    listQuiet_ = true;
    const std::vector<ElementRow> rows = UserElementRows(DesignerKind);
    for (const ElementRow& row : rows) {
        // Passing the list as parent appends the row and gives the list ownership of it. The order
        // of the rows therefore matches the indexes OpeningRow works with.
        auto* item = new QTreeWidgetItem(lstUserElements_, {QString::fromStdString(row.Name),
                                                            QString::fromStdString(row.BasePlateType),
                                                            QString::fromStdString(row.FixtureCode),
                                                            QString::fromStdString(row.DeviceType)});
        // Tree items aren't editable by default; without this flag a name could not be typed in
        // place.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // The selection is made while listQuiet_ is set, so filling the list loads no element by
    // itself. An index outside the list gives a null item, which leaves no row current.
    lstUserElements_->setCurrentItem(
        lstUserElements_->topLevelItem(ElementListRules::OpeningRow(rows, state_.userElementName)));
    listQuiet_ = false;
}

// Decides through the list rules what leaving or choosing a row means. Row 0 is where cmdNewClick
// puts an unfinished element, so the rules are told whether the chosen row is that one. Only Load
// and DropNewThenLoad reach LoadElement at the end.
void frmElementDesigner::ElementRowChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (current == nullptr)
        return;
    QTreeWidgetItem* newRow = lstUserElements_->topLevelItem(0);
    switch (elements_.Choose(current == newRow)) {
    case RowChoice::None:
        return;
    case RowChoice::Refused:
        // Puts the selection back where it was; with no previous row it goes to row 0. This is
        // done quietly, or the step back would be judged as another choice.
        SelectQuietly(previous != nullptr ? previous : newRow);
        return;
    case RowChoice::DropNewThenLoad:
        listQuiet_ = true;
        delete newRow;
        // Deleting a row can move the current item, so the chosen row is set again before
        // LoadElement reads the selection.
        lstUserElements_->setCurrentItem(current);
        listQuiet_ = false;
        break;
    case RowChoice::Load:
        break;
    }
    LoadElement();
}

// Checks a typed name while the item still holds the old one, so the rules get both, together with
// whether the row is row 0 and whether a kind and a plate option are chosen. The Edit button is
// only ever switched on here; a refused name doesn't switch it off.
bool frmElementDesigner::ElementNameEdited(QTreeWidgetItem* item, const QString& typed) {
    if (item == nullptr)
        return false;
    const NameEntry entry = elements_.NameTyped(
        typed.toStdString(), item == lstUserElements_->topLevelItem(0), item->text(NameColumn).toStdString(),
        kindOptions_->checkedButton() != nullptr, plateOptions_->checkedButton() != nullptr);
    if (entry.editEnabled)
        cmdEdit_->setEnabled(true);
    return entry.accepted;
}

void frmElementDesigner::cmdNewClick() {
    elements_.BeginNew();
    // The fixture column starts as "0" while name, base plate and device type start empty;
    // cmbSupportPlatesClick fills the last three columns later.
    auto* item = new QTreeWidgetItem({QString(), QString(), QStringLiteral("0"), QString()});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Row 0 is required: ElementRowChanged and ElementNameEdited recognise the new element by that
    // position alone.
    lstUserElements_->insertTopLevelItem(0, item);
    SelectQuietly(item);
    // The quiet selection loads nothing, so the plate of the element shown before has to be
    // cleared here.
    ResetBasePlate();
    ShowStatusMessage("msg121");
    lstUserElements_->setFocus();
    lstUserElements_->editItem(item, NameColumn);
}

void frmElementDesigner::cmdDeleteClick() {
    QTreeWidgetItem* item = Selected();
    if (item == nullptr)
        return;
    if (!elements_.Delete(item->text(NameColumn).toStdString()))
        return;
    // The position is taken before the item is deleted, since it can't be looked up afterwards.
    const int row = lstUserElements_->indexOfTopLevelItem(item);
    listQuiet_ = true;
    delete item;
    const int count = lstUserElements_->topLevelItemCount();
    // Selects the row that moved up into the gap, or the new last row. Deleting row 2 of 3 leaves
    // a count of 2 and selects min(2, 1) = 1; deleting row 0 selects row 0 again.
    if (count > 0)
        lstUserElements_->setCurrentItem(lstUserElements_->topLevelItem(std::min(row, count - 1)));
    listQuiet_ = false;
    if (count > 0)
        LoadElement();
    else
        ResetBasePlate();
}

// Refills the plate list, by device type or by segment plate as the rules list them, and leaves it
// without a choice. The order of the entries must stay that of plates_.List, because the choice is
// passed on as an index.
void frmElementDesigner::SetSupportPlateList(bool byDeviceType) {
    comboQuiet_ = true;
    cmbSupportPlates_->clear();
    cmbSupportPlates_->setEnabled(true);
    cmbSupportPlates_->setBackgroundRole(QPalette::Base);
    for (const std::string& key : plates_.List(byDeviceType))
        cmbSupportPlates_->addItem(QString::fromStdString(Others.Text(key)));
    // Qt selects the first entry added to an empty box. Going back to -1 makes any entry the
    // caller then sets a real change of index, even entry 0.
    cmbSupportPlates_->setCurrentIndex(-1);
    comboQuiet_ = false;
}

void frmElementDesigner::optGetBasePlateTypeClick() {
    const DeviceReading reading = plates_.ReadDevice();
    // Nothing is listed for a fallback; the option button moves on to choosing the plate by hand.
    if (reading.outcome == DeviceReading::FallBack) {
        optSelectBasePlateType_->setChecked(true);
        return;
    }
    if (reading.outcome != DeviceReading::Read)
        return;
    SetSupportPlateList(reading.byDeviceType);
    // Without a matching entry the list stays open with nothing chosen.
    if (reading.entry)
        cmbSupportPlates_->setCurrentIndex(*reading.entry);
}

void frmElementDesigner::optSelectBasePlateTypeClick() {
    SetSupportPlateList(false);
    // Index 1 preselects the second entry of the list, not the first.
    cmbSupportPlates_->setCurrentIndex(1);
}

void frmElementDesigner::optSelectFullSizeClick() {
    SetSupportPlateList(true);
    cmbSupportPlates_->setCurrentIndex(
        EntryOfStandardType(DataLookups::StdDeviceTypeSetting(), DesignerKind));
}

// Carries a chosen plate into the selected row's hidden columns, then updates the controls and
// pictures that depend on it. The columns are written first because the picture code reads the
// fixture and device type back from the row.
void frmElementDesigner::cmbSupportPlatesClick(int index) {
    // Read before Choose, so that the engraving box follows the mode that held before this choice
    // was applied.
    const bool segmentMode = plates_.SegmentMode();
    const UserElementEntry row =
        plates_.Choose(index, SelectedUserElement(), optGetBasePlateType_->isChecked());
    SetSelectedText(BasePlateColumn, row.BasePlateType);
    SetSelectedText(FixtureColumn, row.Fixture);
    SetSelectedText(DeviceTypeColumn, row.DeviceType);
    lblSelectedSupportPlate_->setText(cmbSupportPlates_->currentText());
    chkAllowEngraving_->setEnabled(!IsEngraverDesigner() && segmentMode);
    if (state_.groupKind != 0) {
        optStrips_->setEnabled(false);
        optStrips_->setChecked(false);
    } else {
        optStrips_->setEnabled(true);
    }
    // Edit needs both a name and an element kind. A named row without a kind gets the prompt only
    // if Edit was on, and a row without a name leaves button and message as they are.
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
    const PlateOptions options{optGetBasePlateType_->isChecked(), optSelectBasePlateType_->isChecked(),
                               optSelectFullSize_->isChecked()};
    // A picture works by setting the list's entry, so both ways of choosing share one path. A
    // picture without an entry under the current option changes nothing.
    if (const std::optional<int32_t> entry = plates_.EntryOfPicture(picture, options))
        cmbSupportPlates_->setCurrentIndex(*entry);
}

// Shows either the segment pictures or the full-size ones and marks the one that fits the selected
// row. The argument decides between the two sets, but the marked picture comes from the row's
// fixture or device type column, so those must be up to date before the call.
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
        // The fixture code is looked up only when a base plate type is given; otherwise no picture
        // is marked.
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
        // The pictures overlap by stacking order: these two are lifted above the Ke pictures
        // first, and the marked one is lifted last, further down.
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
    // The marked picture goes on top of the others; Kp100 keeps its place in the stack.
    if (red != Picture::Kp100)
        pictures_[red]->raise();
}

// Shows a stored element: its plate caption replaces the selection list, then pictures, canvas and
// engraving panel follow. Events are off meanwhile, so that filling the controls doesn't count as
// input, and are on afterwards whatever they were before.
void frmElementDesigner::LoadElement() {
    if (Selected() == nullptr)
        return;
    state_.eventsEnabled = false;
    cmbSupportPlates_->hide();
    lblSelectedSupportPlate_->show();
    const UserElementEntry element = SelectedUserElement();
    const ShownPlate plate = plates_.Load(element);
    // An unset value in the answer means leave the control as it is, here for the caption and
    // below for the engraving box.
    if (plate.captionKey)
        lblSelectedSupportPlate_->setText(QString::fromStdString(Others.Text(*plate.captionKey)));
    if (plate.allowEngravingEnabled)
        chkAllowEngraving_->setEnabled(*plate.allowEngravingEnabled);
    ShowBasePlatePictures(element.BasePlateType);
    Win32Api::ShowDesignBasePlate();
    EnableElementControls();
    if (IsEngraverDesigner())
        LoadEngravingMaterial();
    else
        Messages::Guard("Designer.LoadElement", [&] {
            // The box's enabled state must be settled by now: a disabled box is shown unchecked,
            // and the element's permission isn't even looked up.
            chkAllowEngraving_->setChecked(chkAllowEngraving_->isEnabled() && EngravingAllowed(element.Name));
        });
    state_.eventsEnabled = true;
}

// Brings the plate frame back to having no plate, for a new element or an emptied list. The
// selection list stays disabled until SetSupportPlateList fills it.
void frmElementDesigner::ResetBasePlate() {
    lblSelectedSupportPlate_->hide();
    lblSelectedSupportPlate_->clear();
    comboQuiet_ = true;
    cmbSupportPlates_->clear();
    comboQuiet_ = false;
    cmbSupportPlates_->setBackgroundRole(QPalette::Button);
    cmbSupportPlates_->setEnabled(false);
    plates_.Forget();
    ShowBasePlatePictures("");
    EnableElementControls();
    // Unlike LoadElement, this restores the earlier setting, so a caller that has events switched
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

void frmElementDesigner::WireTransfer() {
    connect(cmdTransfer_, &QPushButton::clicked, this, [this] { ElementTransfer::cmdTransfer(*this); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { ElementTransfer::cmdOK(*this); });
}

// Gives -1 when no row is current.
int32_t frmElementDesigner::SelectedUserElementIndex() const {
    return lstUserElements_->indexOfTopLevelItem(lstUserElements_->currentItem());
}

int32_t frmElementDesigner::UserElementCount() const {
    return lstUserElements_->topLevelItemCount();
}

void frmElementDesigner::RemoveUserElement(int32_t index) {
    listQuiet_ = true;
    // takeTopLevelItem hands ownership to the caller, so the row must be deleted here. The
    // selection that results is left to the caller, which can set it with SelectUserElement.
    delete lstUserElements_->takeTopLevelItem(index);
    listQuiet_ = false;
}

void frmElementDesigner::SelectUserElement(int32_t index) {
    SelectQuietly(lstUserElements_->topLevelItem(index));
}

std::string frmElementDesigner::ManufacturerText() const {
    return cmbManufacturer_->currentText().toStdString();
}

ElementTransfer::PanelState frmElementDesigner::TransferPanel() const {
    // isHidden reports the frame's own setting, whereas isVisible would also be false while a
    // parent is hidden. That way a state read here can be given back to SetTransferPanel
    // unchanged.
    return {!fraTransferData_->isHidden(), cmdOK_->isEnabled(), !fraEngravingMaterial_->isHidden()};
}

void frmElementDesigner::SetTransferPanel(const ElementTransfer::PanelState& panel) {
    fraTransferData_->setVisible(panel.transferVisible);
    cmdOK_->setEnabled(panel.okEnabled);
    fraEngravingMaterial_->setVisible(panel.engravingMaterialVisible);
}
