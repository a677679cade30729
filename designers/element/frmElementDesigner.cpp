/*
 * Runs the modal designer window in which an operator picks or creates a user element and then
 * sets its tag or strip parameters on a second page. The constructor builds and wires the
 * controls, Load fills them and registers the design project, and closing takes both back through
 * Unload. Page switches go through ShowPage, whose tab change triggers PageChanged, which loads or
 * resets the chosen page from state_ and the selected list row. Decisions are mostly left to
 * helpers such as pages_, boxes_, engraving_ and strips_; the form passes them its texts and
 * applies their answers to the widgets. Leaving a parameter page goes through cmdBackClick, which
 * may store first and can refuse to leave.
 */
#include "designers/element/frmElementDesigner.h"

#include "cataloguewidgets/frmUserElements.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/DesignerPlacement.h"
#include "designers/element/ElementDesignerBoxes.h"
#include "designers/element/StripPage.h"
#include "designers/element/TagDesigning.h"
#include "forms/EscapeKey.h"
#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "forms/RenameDelegate.h"
#include "forms/WindowLook.h"
#include "forms/WindowPlace.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "shell/ErrorBoundary.h"
#include "shell/Global.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shell/Win32Api.h"
#include "shellwidgets/StatusArrow.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

using namespace ElementDesigner;

namespace {

// The section boxes are consecutive in txtParameter_, so loops up to this count reach
// FirstSectionBox to FirstSectionBox + 4, with the labels and partition buttons at 0 to 4.
constexpr int SectionCount = 5;

QString Other(std::string_view key) {
    return QString::fromStdString(Others.Text(key));
}

// The columns from 1 on stay in the list as storage and are only hidden from view; UserLabels, for
// example, still reads columns 1 and 2.
void HideSubItemColumns(QTreeWidget& list, const QString& header) {
    list.setHeaderLabel(header);
    for (int column = 1; column < list.columnCount(); ++column)
        list.header()->hideSection(column);
}

} // namespace

// Only builds and connects here. Captions that depend on the designer kind, combo entries and the
// element list come in Load, so handlers can already fire while Load fills the controls.
frmElementDesigner::frmElementDesigner(int32_t projectNo, const std::string& userElementName, QWidget* parent)
    : LoadedOnShow(parent) {
    state_.projectNo = projectNo;
    state_.userElementName = userElementName;
    setObjectName("frmElementDesigner");
    Language::SetDesignCaption(*this, "frmElementDesigner");
    setModal(true);

    BuildControls(*this);

    WireElementPage();
    WireTagPage();
    // currentPage_ is updated before PageChanged runs, because that method takes the page being
    // entered from the member and gets only the page being left as its argument.
    connect(sstDesigner_, &QTabWidget::currentChanged, this, [this](int page) {
        const int previous = currentPage_;
        currentPage_ = page;
        if (page != previous)
            PageChanged(previous);
    });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdBack_, &QPushButton::clicked, this, [this] { cmdBackClick(); });
    // Escape on a parameter page goes Back's way; on the element page it takes the close road.
    for (QWidget* control : {static_cast<QWidget*>(sstDesigner_), static_cast<QWidget*>(cmdBack_)})
        EscapeKey::TakeAt(*control, [this] {
            if (currentPage_ == ElementPage)
                return false;
            cmdBackClick();
            return true;
        });
    strips_ = MakeStripProcedures(*this);
    WireStripPage();
    WireTransfer();
    WireLabelCommands();
}

// The override cursor belongs to the whole application, so a window destroyed while it is waiting
// must give the cursor back or the rest of the program would keep it.
frmElementDesigner::~frmElementDesigner() {
    SetWaitCursor(false);
}

// Blocks until the window is closed. A remembered position wins; otherwise the corner is worked
// out from the active window's frame and the free area of its screen. With neither, no position is
// set here.
void frmElementDesigner::Open(int32_t projectNo, const std::string& userElementName) {
    // Where the operator last left the window in this run of the program.
    static std::optional<QPoint> lastPosition;
    QWidget* mainWindow = QApplication::activeWindow();
    frmElementDesigner window(projectNo, userElementName, mainWindow);
    if (lastPosition) {
        WindowPlace::OpenAt(window, *lastPosition);
    } else if (mainWindow != nullptr && mainWindow->screen() != nullptr) {
        const auto rect = [](const QRect& r) { return ScreenRect{r.left(), r.top(), r.width(), r.height()}; };
        const ScreenPoint corner =
            OpeningPosition(rect(mainWindow->frameGeometry()), window.width(), window.height(),
                            rect(mainWindow->screen()->availableGeometry()));
        WindowPlace::OpenAt(window, {corner.x, corner.y});
    }
    // Must be registered before exec, which returns only once the dialog has ended. The lambda
    // needs no capture because lastPosition is static.
    WindowPlace::WhenLeft(window, [](QPoint place) { lastPosition = place; });
    window.exec();
}

void frmElementDesigner::WireElementPage() {
    // The row number alone identifies the element, which holds as long as the list has top-level
    // items only.
    lstUserElements_->setItemDelegate(
        new RenameDelegate(lstUserElements_, [this](const QModelIndex& index, const QString& name) {
            return ElementNameEdited(lstUserElements_->topLevelItem(index.row()), name);
        }));
    // The key is copied into each handler; a reference to the loop variable would no longer be
    // valid when the picture is clicked.
    for (auto& [picture, box] : pictures_)
        box->clicked = [this, picture = picture] { PictureClick(picture); };
    // listQuiet_ lets code change the current row without the row handler reacting.
    connect(lstUserElements_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                if (!listQuiet_)
                    ElementRowChanged(current, previous);
            });
    connect(cmdNew_, &QPushButton::clicked, this, [this] { cmdNewClick(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { GoToParameterPage(); });
    // toggled fires for the option being switched off as well as for the one switched on. Testing
    // set makes only the newly chosen option act, here and in the option handlers below.
    connect(optGetBasePlateType_, &QRadioButton::toggled, this, [this](bool set) {
        if (set)
            optGetBasePlateTypeClick();
    });
    connect(optSelectBasePlateType_, &QRadioButton::toggled, this, [this](bool set) {
        if (set)
            optSelectBasePlateTypeClick();
    });
    connect(optSelectFullSize_, &QRadioButton::toggled, this, [this](bool set) {
        if (set)
            optSelectFullSizeClick();
    });
    for (QRadioButton* option : {optSingleGroup_, optMultipleGroups_, optStrips_})
        connect(option, &QRadioButton::toggled, this, [this](bool set) {
            if (set)
                GroupKindClick();
        });
    // Clearing the combo reports index -1, which is no choice; comboQuiet_ also silences changes
    // made by code.
    connect(cmbSupportPlates_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!comboQuiet_ && index >= 0)
            cmbSupportPlatesClick(index);
    });
    // activated comes only from the operator, so the setCurrentIndex(-1) in InitDesignerControls
    // does not enable OK; a manufacturer has to be picked.
    connect(cmbManufacturer_, &QComboBox::activated, this, [this] { cmdOK_->setEnabled(true); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        fraEngravingMaterial_->setVisible(IsEngraverDesigner());
        fraTransferData_->hide();
    });
}

// The controls are prepared before the element list is read, and the design project is added
// before the first element is loaded. Unload undoes the registration with RemoveDesignProject.
void frmElementDesigner::Load() {
    Forms::LoadWindowLook(*this, {.backColors = true, .icon = true});
    const bool engraver = IsEngraverDesigner();
    optSingleGroup_->setVisible(true);
    optMultipleGroups_->setVisible(true);
    optSingleGroup_->setText(
        QString::fromStdString(Captions.Text(engraver ? "optSingleGroupGrav" : "optSingleGroupSign")));
    optMultipleGroups_->setText(
        QString::fromStdString(Captions.Text(engraver ? "optMultipleGroupsGrav" : "optMultipleGroupsSign")));
    Messages::IgnoreErrors([] { Win32Api::ClearDesignCanvas(); });
    InitDesignerControls();
    NVPlotCalls::ResetPlotter();
    TagDesigning::AddDesignProject();
    GetUserElements();
    // The flag stays false while the first element is loaded or the empty page is set up, and goes
    // back to true as the last step.
    state_.eventsEnabled = false;
    state_.isNewElement = false;
    if (lstUserElements_->topLevelItemCount() > 0) {
        LoadElement();
    } else {
        EnableElementControls();
        if (engraver) {
            cmbEngravingMaterial_->setCurrentIndex(0);
            txtThickness_->setText(QString::fromStdString(DesignerNumbers::MillimetreText(0, 1)));
        }
    }
    state_.eventsEnabled = true;
}

// Meant to run once per window: it appends combo entries and shifts pictures relative to where
// they stand, so a second call would duplicate the entries and shift the pictures again.
void frmElementDesigner::InitDesignerControls() {
    const bool engraver = IsEngraverDesigner();
    sstDesigner_->setVisible(true);
    sstDesigner_->setTabEnabled(ElementPage, true);
    sstDesigner_->setTabEnabled(TagGroupPage, false);
    // The qualifier is needed because StripPage is also the name of a global namespace, the one
    // WireStripPage calls into.
    sstDesigner_->setTabEnabled(ElementDesigner::StripPage, false);
    sstDesigner_->setTabText(ElementPage, QString::fromStdString(Captions.Text(
                                              engraver ? "tabEngraverElements" : "tabPlotterElements")));
    HideSubItemColumns(*lstUserElements_,
                       Other(engraver ? "colHdrEngraverElements" : "colHdrPlotterElements"));
    lblSelectedSupportPlate_->hide();
    cmbSupportPlates_->clear();
    cmbSupportPlates_->setBackgroundRole(QPalette::Button);
    cmbSupportPlates_->setEnabled(false);
    cmbSupportPlates_->setVisible(true);
    ShowBasePlatePictures("");
    // The engraver has no 4x1 picture, and its other three segment pictures move 21 pixels to the
    // right.
    if (engraver) {
        pictures_[Picture::Segments4x1]->hide();
        for (const Picture picture : {Picture::Segments4x3, Picture::Segments4x4, Picture::Segments4x9}) {
            PictureBox* box = pictures_[picture];
            box->move(box->x() + 21, box->y());
        }
        // The position in this list is the material's value: EngravingMaterialIndex hands it out,
        // and PageChanged allows the automatic option only for index 0. Reordering the keys would
        // change what is stored.
        for (const char* key : {"material00", "material01", "material02", "material03"})
            cmbEngravingMaterial_->addItem(Other(key));
        chkAllowEngraving_->hide();
    } else {
        chkAllowEngraving_->show();
    }
    // Without a readable setting the transfer button is hidden and the manufacturer list stays
    // unfilled.
    std::string transfer;
    if (Win32Api::GetKeyValue(Win32Api::ProgramKey(), "Transfer", transfer)) {
        cmdTransfer_->setVisible(Global::ParseBooleanSetting(transfer));
        // The first character of a manufacturer entry is not shown, so "1Name" appears as "Name".
        // An empty entry is passed on as it is, since substr(1) on an empty string throws.
        for (const auto& [key, name] : ManufacturerList.Entries())
            cmbManufacturer_->addItem(QString::fromStdString(name.empty() ? name : name.substr(1)));
        // A combo selects its first entry by itself when it is filled; -1 takes that back so that
        // no manufacturer is preselected.
        cmbManufacturer_->setCurrentIndex(-1);
    } else {
        cmdTransfer_->hide();
    }
    sstDesigner_->setTabText(
        TagGroupPage, QString::fromStdString(Captions.Text(engraver ? "tabEngraverTags" : "tabPlotterTags")));
    chkAutomatic_->setVisible(engraver);
    HideSubItemColumns(*lstUserLabels_, Other("colHdrLabelGroups"));
    // The order fixes the index of each orientation, so new entries may only go at the end.
    for (const char* key : {"cmbLeftDown", "cmbUpLeft", "cmbDownLeft", "cmbLeftUp"})
        cmbOrientation_->addItem(Other(key));
    cmbOrientation_->setCurrentIndex(0);
    // Index 0 is horizontal and 1 vertical, as DirectionIndex returns it. The handler from
    // WireStripPage is already connected, so an index change caused by filling the combo reaches
    // DirectionChanged.
    for (const char* key : {"cmbHorizontal", "cmbVertical"})
        cmbDirection_->addItem(Other(key));
    cmbDirection_->setCurrentIndex(0);
    fraStripLayout_->show();
    cmdBack_->hide();
    cmdClose_->show();
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
// the loop and then restored. The option handlers ignore the resulting signals because they act
// only on being switched on.
void frmElementDesigner::ClearOptions(QButtonGroup& group) {
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

// Gathers what the page shows into a plain input, lets ElementPageStates decide, and copies the
// answer to the widgets. Rules about which command is usable therefore belong there, not here.
void frmElementDesigner::EnableElementControls() {
    ElementPageInput input;
    input.listEmpty = lstUserElements_->topLevelItemCount() == 0;
    input.isNewElement = state_.isNewElement;
    input.selectedHasName = !SelectedText(NameColumn).empty();
    input.designerKind = DesignerKind;
    input.groupKind = state_.groupKind;
    const ElementPageControls controls = ElementPageStates(input);
    if (controls.clearOptions) {
        ClearOptions(*kindOptions_);
        ClearOptions(*plateOptions_);
    }
    fraEngravingMaterial_->setVisible(controls.materialFrameVisible);
    cmdNew_->setEnabled(controls.cmdNew);
    cmdImport_->setEnabled(controls.cmdImport);
    cmdDelete_->setEnabled(controls.cmdDelete);
    cmdExport_->setEnabled(controls.cmdExport);
    cmdTransfer_->setEnabled(controls.cmdTransfer);
    cmdEdit_->setEnabled(controls.cmdEdit);
    for (QWidget* control :
         std::initializer_list<QWidget*>{fraEngravingMaterial_, cmbEngravingMaterial_, txtThickness_})
        control->setEnabled(controls.material);
    for (QWidget* control : std::initializer_list<QWidget*>{fraBasePlate_, optGetBasePlateType_,
                                                            optSelectBasePlateType_, optSelectFullSize_,
                                                            fraElement_, optSingleGroup_, optMultipleGroups_})
        control->setEnabled(controls.choice);
    cmbSupportPlates_->setVisible(controls.comboVisible);
    lblSelectedSupportPlate_->setVisible(controls.selectedPlateVisible);
    optStrips_->setEnabled(controls.optStrips);
}

// Choosing a kind leads straight on to the parameter page, but only when a named element is
// selected and a plate option is set. Otherwise just isStripElement is updated, and the operator
// still has to complete the choice.
void frmElementDesigner::GroupKindClick() {
    state_.isStripElement = optStrips_->isChecked();
    if (!SelectedText(NameColumn).empty() && plateOptions_->checkedButton() != nullptr) {
        cmdEdit_->setEnabled(true);
        ShowStatusMessage("");
        GoToParameterPage();
    }
}

// The target is enabled before it becomes current, and the others are disabled only afterwards:
// disabling the current tab would make Qt pick another one itself. setCurrentIndex runs
// PageChanged before it returns, so the new page is already loaded when the loop starts. With the
// other tabs disabled, the operator cannot change pages by clicking a tab.
void frmElementDesigner::ShowPage(Page page) {
    sstDesigner_->setTabEnabled(page, true);
    sstDesigner_->setCurrentIndex(page);
    for (int other = ElementPage; other <= ElementDesigner::StripPage; ++other)
        if (other != page)
            sstDesigner_->setTabEnabled(other, false);
}

void frmElementDesigner::GoToParameterPage() {
    // The engraving depth goes with a new element's first store: the way on waits for an accepted one.
    if (!accepted_.Accepted({txtThickness_}))
        return;
    ShowPage(pages_.ParameterPage(optSingleGroup_->isChecked()));
    cmdClose_->hide();
    cmdBack_->show();
}

// Entering a parameter page loads it for the selected element; returning to the element page
// undoes the caption and the highlights. The element's name is read first because both the caption
// and the first entry of a new list are made from it.
void frmElementDesigner::PageChanged(int previousPage) {
    const std::string name = SelectedText(NameColumn);
    const auto appendName = [&](int page) {
        const QString caption = sstDesigner_->tabText(page);
        // The length without the name is kept so that the way back can cut it off again: "Tags"
        // with element "A1" becomes "Tags A1", 4 is saved, and left(4) gives "Tags".
        state_.savedCaptionLength = static_cast<int32_t>(caption.size());
        sstDesigner_->setTabText(page, caption + " " + QString::fromStdString(name));
    };
    if (currentPage_ == ElementPage) {
        sstDesigner_->setTabText(previousPage,
                                 sstDesigner_->tabText(previousPage).left(state_.savedCaptionLength));
        Highlighting::SetSegmentHighlightsOff();
        if (!state_.isNewElement)
            Highlighting::ShowLabelHighlightOff();
        Win32Api::ShowDesignBasePlate();
        EnableElementControls();
        return;
    }
    appendName(currentPage_);
    PlaceUserLabels(currentPage_);
    pages_.Entered();
    TagDesigning::GetDesignRect(SelectedText(FixtureColumn));
    Highlighting::SetSegmentHighlight();
    if (currentPage_ == ElementDesigner::StripPage) {
        lstUserLabels_->setVisible(true);
        // A new strip element starts with one entry named after it plus "1", so "Rail" gives
        // "Rail1". It is marked pending and the strip parameters are reset; an existing element
        // reads its entries and parameters instead.
        if (state_.isNewElement) {
            lstUserLabels_->clear();
            state_.newGroupPending = true;
            new QTreeWidgetItem(lstUserLabels_, {QString::fromStdString(name + "1")});
            SelectLabel(1);
            state_.selectedGroupIndex = 1;
            strips_->ResetStripParameters();
        } else {
            GetUserLabels();
            SelectLabel(1);
            state_.selectedGroupIndex = 1;
            strips_->LoadStripParameter(1);
            // Highlights count from 0, while SelectLabel, selectedGroupIndex and
            // LoadStripParameter count from 1.
            for (int32_t label = 0; label < state_.sectionCount; ++label)
                Highlighting::ShowLabelHighlight(label);
        }
        Win32Api::ShowDesignBasePlate();
        strips_->UpdateStripControls();
        return;
    }
    // A single group has nothing to choose between, so the list and its new, copy and delete
    // commands are hidden. The list is still filled and selected below, because the loading works
    // through it.
    const bool single = optSingleGroup_->isChecked() || state_.groupKind == 1;
    for (QWidget* control :
         std::initializer_list<QWidget*>{lstUserLabels_, cmdNewLabel_, cmdCopyLabel_, cmdDeleteLabel_})
        control->setVisible(!single);
    if (IsEngraverDesigner()) {
        // Automatic is offered only for a new single group on the engraver, and can be ticked only
        // with the first material. It starts unticked on each entry to the page.
        const bool automatic = optSingleGroup_->isChecked() && state_.isNewElement && state_.groupKind == 0;
        chkAutomatic_->setVisible(automatic);
        chkAutomatic_->setChecked(false);
        chkAutomatic_->setEnabled(automatic && cmbEngravingMaterial_->currentIndex() == 0);
    }
    if (state_.isNewElement) {
        lstUserLabels_->clear();
        // A single group gets its one entry at once, named like the element without a number. For
        // multiple groups the list stays empty and no group is pending yet.
        if (optSingleGroup_->isChecked()) {
            state_.newGroupPending = true;
            auto* entry = new QTreeWidgetItem(lstUserLabels_, {QString::fromStdString(name)});
            entry->setFlags(entry->flags() | Qt::ItemIsEditable);
            SelectLabel(1);
            state_.selectedGroupIndex = 1;
        }
        ResetTagParameters(optSingleGroup_->isChecked(), true);
    } else {
        GetUserLabels();
        SelectLabel(1);
        // CurrentLabel counts from 0, so it names the same label as list position 1.
        CurrentLabel = 0;
        state_.selectedGroupIndex = 1;
        LoadLabelParameter(1);
        Highlighting::ShowLabelHighlight(0);
    }
    Win32Api::ShowDesignBasePlate();
    UpdateTagControls();
}

// The argument is only the answer for the element page, which has nothing to apply; on a parameter
// page the result comes from the storing itself.
bool frmElementDesigner::ApplyCurrentPage(bool ok) {
    if (currentPage_ == TagGroupPage)
        return ApplyTagGroup();
    if (currentPage_ == ElementDesigner::StripPage)
        return strips_->ApplyStrips();
    return ok;
}

// Stay ends here with nothing changed. With StoreFirst the boxes must be accepted and then the
// page applied; if either fails the operator remains on the page with the entries intact. Any
// other answer leaves without storing.
void frmElementDesigner::cmdBackClick() {
    const LeaveAnswer answer = pages_.Leave(SelectedText(NameColumn));
    if (answer == LeaveAnswer::Stay)
        return;
    if (answer == LeaveAnswer::StoreFirst && !(PageBoxesAccepted() && ApplyCurrentPage(false)))
        return;
    // The reset runs while the parameter page is still current, before ShowPage triggers
    // PageChanged for the element page.
    if (state_.isStripElement)
        strips_->ResetStripParameters();
    else
        ResetTagParameters(true, true);
    accepted_.Forget();
    ShowPage(ElementPage);
    cmdClose_->show();
    cmdBack_->hide();
}

// As Escape: from a parameter page Back's way with its question, from the element page the close box's.
void frmElementDesigner::reject() {
    // close() leads through closeEvent, where the question about a new element and the clean-up
    // sit.
    if (currentPage_ != ElementPage)
        cmdBackClick();
    else
        close();
}

// A new element is given up only after the operator confirms; refusing ignores the event and the
// window stays. The clean-up precedes done, which ends the exec in Open. The result is Accepted
// however the window was closed, and Open does not read it.
void frmElementDesigner::closeEvent(QCloseEvent* event) {
    if (state_.isNewElement && !Messages::ShowWarning("msg031", 0)) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
    done(QDialog::Accepted);
}

void frmElementDesigner::Unload() {
    // Runs at most once, and not at all for a window that was never loaded, since then there is no
    // design project to remove. The flag is set before the work so that a nested call returns at
    // once.
    if (unloaded_ || !Loaded())
        return;
    unloaded_ = true;
    DesignerOpen = false;
    NVPlotCalls::ResetPlotter();
    TagDesigning::RemoveDesignProject(state_.projectNo);
    ModelNeighbours::Current().EnableMenuItems();
    // An element name given at opening means the user element window has to show the changes.
    if (!state_.userElementName.empty())
        frmUserElements::RefreshForm();
}

// An empty key clears both the text and the arrow. Errors are ignored because a status line must
// not interrupt the operation that reports through it.
void frmElementDesigner::ShowStatusMessage(const std::string& key) {
    Messages::IgnoreErrors([&] {
        statusText_->setText(key.empty() ? QString() : QString::fromStdString(MessageTexts.Text(key)));
        StatusLine::ShowRedArrow(*statusArrow_, !key.empty());
    });
}

std::string frmElementDesigner::BoxText(int32_t index) const {
    // at() raises out_of_range for a wrong index; a negative one becomes a huge size_t and is
    // caught the same way.
    return txtParameter_.at(static_cast<size_t>(index))->text().toStdString();
}

void frmElementDesigner::SetBoxText(int32_t index, const std::string& text) {
    txtParameter_.at(static_cast<size_t>(index))->setText(QString::fromStdString(text));
}

Page frmElementDesigner::CurrentPage() const {
    return static_cast<Page>(currentPage_);
}

// -1 while the combo has no selection.
int32_t frmElementDesigner::DirectionIndex() const {
    return cmbDirection_->currentIndex();
}

// Checks the boxes lying on the current tab plus the engraving depth, which counts on both
// parameter pages. Commands that work with the entries ask this first, so a refused box stops them
// before anything is stored.
bool frmElementDesigner::PageBoxesAccepted() {
    std::vector<NumberBox*> read{txtThickness_};
    for (NumberBox* box : txtParameter_) {
        if (sstDesigner_->currentWidget()->isAncestorOf(box))
            read.push_back(box);
    }
    return accepted_.Accepted(read);
}

// Both parameter pages share one label list widget, which moves into the column of the page being
// entered. If it is already there, its edit triggers already fit and nothing is done.
void frmElementDesigner::PlaceUserLabels(int page) {
    QVBoxLayout* column = page == ElementDesigner::StripPage ? stripListColumn_ : tagListColumn_;
    if (column->indexOf(lstUserLabels_) >= 0)
        return;
    (page == ElementDesigner::StripPage ? tagListColumn_ : stripListColumn_)->removeWidget(lstUserLabels_);
    column->insertWidget(0, lstUserLabels_, 1);
    // The sections' names follow the element's: they are not renamed here.
    lstUserLabels_->setEditTriggers(page == ElementDesigner::StripPage
                                        ? QAbstractItemView::NoEditTriggers
                                        : QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::SelectedClicked);
}

void frmElementDesigner::WireStripPage() {
    connect(cmdApplyStrips_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            strips_->cmdApplyStrips();
    });
    connect(cmdMeasureStrips_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            strips_->cmdMeasureStrips();
    });
    connect(cmdMeasureTags_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            strips_->cmdMeasureTags();
    });
    // A change of direction takes effect immediately, without the box check the buttons make.
    connect(cmbDirection_, &QComboBox::currentIndexChanged, this,
            [this] { ::StripPage::DirectionChanged(*this); });
}

UserElementEntry frmElementDesigner::SelectedUserElement() const {
    return {SelectedText(NameColumn), SelectedText(BasePlateColumn), SelectedText(FixtureColumn),
            SelectedText(DeviceTypeColumn)};
}

std::vector<UserLabelEntry> frmElementDesigner::UserLabels() const {
    std::vector<UserLabelEntry> labels;
    for (int entry = 0; entry < lstUserLabels_->topLevelItemCount(); ++entry) {
        const QTreeWidgetItem* item = lstUserLabels_->topLevelItem(entry);
        labels.push_back(
            {item->text(0).toStdString(), item->text(1).toStdString(), item->text(2).toStdString()});
    }
    return labels;
}

void frmElementDesigner::SetDirectionIndex(int32_t index) {
    // Setting a different index also runs DirectionChanged through the combo's signal.
    cmbDirection_->setCurrentIndex(index);
}

// The counterpart of SetStripControls: a caller can read the states, change some and write them
// all back, so a field added to one belongs in the other too.
StripControls frmElementDesigner::StripControlStates() const {
    StripControls controls;
    controls.distanceEnabled = txtParameter_[13]->isEnabled();
    controls.layoutEnabled = fraStripLayout_->isEnabled();
    for (size_t i = 0; i < SectionCount; ++i) {
        controls.sectionEnabled[i] = txtParameter_[FirstSectionBox + i]->isEnabled();
        controls.partitionEnabled[i] = cmdPartition_[i]->isEnabled();
    }
    // isHidden reports only the frame's own setting. isVisible would also be false whenever a
    // parent is not showing, and writing that back would hide the frame for good.
    controls.engravingMaterialVisible = !fraEngravingMaterial_->isHidden();
    return controls;
}

void frmElementDesigner::SetStripControls(const StripControls& controls) {
    txtParameter_[13]->setEnabled(controls.distanceEnabled);
    fraStripLayout_->setEnabled(controls.layoutEnabled);
    lblPartition_->setEnabled(controls.layoutEnabled);
    const QPalette system = QApplication::palette();
    for (size_t i = 0; i < SectionCount; ++i) {
        NumberBox* section = txtParameter_[FirstSectionBox + i];
        const bool enabled = controls.sectionEnabled[i];
        section->setEnabled(enabled);
        // Starts from the box's own palette so that only the background changes; a disabled
        // section takes the button colour and an enabled one the normal field colour.
        QPalette colours = section->palette();
        colours.setColor(QPalette::Base, system.color(enabled ? QPalette::Base : QPalette::Button));
        section->setPalette(colours);
        lblSection_[i]->setEnabled(enabled);
        lblSectionMM_[i]->setEnabled(enabled);
        cmdPartition_[i]->setEnabled(controls.partitionEnabled[i]);
    }
    fraEngravingMaterial_->setVisible(controls.engravingMaterialVisible);
}

bool frmElementDesigner::AllowEngraving() const {
    return chkAllowEngraving_->isChecked();
}

int32_t frmElementDesigner::EngravingMaterialIndex() const {
    return cmbEngravingMaterial_->currentIndex();
}

std::string frmElementDesigner::ThicknessText() const {
    return txtThickness_->text().toStdString();
}

// Qt stacks override cursors, so each one set needs exactly one restore. Ignoring a repeated
// request keeps the two balanced, even when on is called twice and off once.
void frmElementDesigner::SetWaitCursor(bool on) {
    if (on == waitCursor_)
        return;
    waitCursor_ = on;
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

// Adding or copying a label is blocked as soon as parameters have changed. The layout commands go
// off only on request, because BoxChanged passes false and decides about them separately.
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
    // A negative gapBox means that the change affects no gap box; otherwise the value is an index
    // into txtParameter_.
    if (change.gapBox >= 0)
        txtParameter_[static_cast<size_t>(change.gapBox)]->setEnabled(change.gapEnabled);
}

void frmElementDesigner::ResetStripSections() {
    boxes_.ResetSections();
    strips_->UpdateStripControls();
}

// The corrected text must be in the box before storing, because StoreEngravingParameter reads the
// depth back from there. Nothing is stored for a refused or unchanged entry, though a refused one
// may still have its text replaced and a message shown.
bool frmElementDesigner::ThicknessAccepted(const std::string& text) {
    const DepthEntry entry = engraving_.AcceptDepth(text);
    if (entry.shown)
        txtThickness_->setText(QString::fromStdString(*entry.shown));
    if (!entry.messageKey.empty())
        Messages::ShowMessage(entry.messageKey);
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
        // A group that is still pending does not count as changed by ticking automatic; for any
        // other the flag is set.
        state_.parametersChanged = !state_.newGroupPending;
        ResetTagParameters(true, false);
        ShowStatusMessage("msg124");
        txtParameter_[0]->setFocus();
    } else {
        ShowStatusMessage("");
    }
    UpdateTagControls();
}

void frmElementDesigner::WireLabelCommands() {
    connect(cmdLabelLayout_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            ElementDesigner::cmdLabelLayout();
    });
    connect(cmdDrillingsAndFrames_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            ElementDesigner::cmdDrillingsAndFrames(upDownOutline_->value());
    });
    // index is captured by value, so each button keeps its own partition number after the loop has
    // moved on.
    for (size_t index = 0; index < cmdPartition_.size(); ++index)
        connect(cmdPartition_[index], &QPushButton::clicked, this, [this, index] {
            if (PageBoxesAccepted())
                ElementDesigner::cmdPartition(static_cast<int32_t>(index));
        });
    connect(cmdExport_, &QPushButton::clicked, this,
            [this] { ElementDesigner::cmdExport(SelectedText(NameColumn)); });
    connect(cmdImport_, &QPushButton::clicked, this, [this] { ElementDesigner::cmdImport(*this); });
}

// topLevelItem gives null for an index outside the list, which is answered with an empty name.
std::string frmElementDesigner::UserElementName(int32_t index) const {
    const QTreeWidgetItem* item = lstUserElements_->topLevelItem(index);
    return item == nullptr ? std::string() : item->text(NameColumn).toStdString();
}
