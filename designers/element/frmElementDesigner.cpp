#include "designers/element/frmElementDesigner.h"

#include "catalogue/widgets/frmUserElements.h"
#include "data/DesignerState.h"
#include "data/LookupLists.h"
#include "designers/element/DesignElement.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/DesignerPlacement.h"
#include "designers/element/ElementDesignerList.h"
#include "designers/element/TagDesigning.h"
#include "forms/NumberBox.h"
#include "forms/RenameDelegate.h"
#include "model/DataLookups.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/FontsForms.h"
#include "shell/Global.h"
#include "shell/KeyedWidget.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/StatusArrow.h"
#include "shell/Texts.h"
#include "shell/Win32Api.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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

QString Other(std::string_view key) {
    return QString::fromStdString(Others.Text(key));
}

QPushButton* Button(QWidget* parent, const char* name) {
    return Language::Keyed<QPushButton>(parent, name, name);
}

QRadioButton* Option(QWidget* parent, const char* name, const char* key) {
    return Language::Keyed<QRadioButton>(parent, name, key);
}

QLabel* Caption(QWidget* parent, const char* name) {
    return Language::Keyed<QLabel>(parent, name, name);
}

QGroupBox* Frame(QWidget* parent, const char* name) {
    return Language::Keyed<QGroupBox>(parent, name, name);
}

// A list view of one visible column headed by the text of the key and hidden sub-item columns.
QTreeWidget* ListView(QWidget* parent, const char* name, int columns) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setProperty(Fonts::kControlKindProperty, "ListView");
    list->setColumnCount(columns);
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    return list;
}

void HideSubItemColumns(QTreeWidget& list, const QString& header) {
    list.setHeaderLabel(header);
    for (int column = 1; column < list.columnCount(); ++column)
        list.header()->hideSection(column);
}

} // namespace

frmElementDesigner::frmElementDesigner(int32_t projectNo, const std::string& userElementName, QWidget* parent)
    : QDialog(parent) {
    state_.projectNo = projectNo;
    state_.userElementName = userElementName;
    setObjectName("frmElementDesigner");
    Language::SetDesignCaption(*this, "frmElementDesigner");
    setModal(true);

    sstDesigner_ = new QTabWidget(this);
    sstDesigner_->setObjectName("sstDesigner");
    const char* pageKeys[] = {"tabPlotterElements", "tabPlotterTags", "tabStrips"};
    for (const char* key : pageKeys) {
        auto* page = new QWidget(sstDesigner_);
        Language::SetDesignCaption(*page, key);
        sstDesigner_->addTab(page, key);
    }
    BuildElementPage(sstDesigner_->widget(ElementPage));
    BuildTagPage(sstDesigner_->widget(TagGroupPage));
    BuildStripPage(sstDesigner_->widget(StripPage));

    cmdClose_ = Button(this, "cmdClose");
    cmdBack_ = Button(this, "cmdBack");
    auto* sbrMessages = new QStatusBar(this);
    sbrMessages->setObjectName("sbrMessages");
    sbrMessages->setSizeGripEnabled(false);
    statusArrow_ = new QLabel(sbrMessages);
    statusArrow_->setObjectName("sbrMessagesPicture");
    statusText_ = new QLabel(sbrMessages);
    statusText_->setObjectName("sbrMessagesText");
    sbrMessages->addWidget(statusArrow_);
    sbrMessages->addWidget(statusText_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdBack_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstDesigner_, 1);
    layout->addLayout(buttons);
    layout->addWidget(sbrMessages);
    resize(900, 620);

    WireElementPage();
    WireTagPage();
    connect(sstDesigner_, &QTabWidget::currentChanged, this, [this](int page) {
        const int previous = currentPage_;
        currentPage_ = page;
        if (page != previous)
            PageChanged(previous);
    });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdBack_, &QPushButton::clicked, this, [this] { cmdBackClick(); });
    strips_ = MakeStripProcedures(*this);
    WireStripPage();
    WireTransfer();
    WireLabelCommands();
}

frmElementDesigner::~frmElementDesigner() {
    SetWaitCursor(false);
}

void frmElementDesigner::Open(int32_t projectNo, const std::string& userElementName) {
    // Where the operator last left the window in this run of the program.
    static std::optional<QPoint> lastPosition;
    QWidget* mainWindow = QApplication::activeWindow();
    frmElementDesigner window(projectNo, userElementName, mainWindow);
    if (lastPosition) {
        window.move(*lastPosition);
    } else if (mainWindow != nullptr && mainWindow->screen() != nullptr) {
        const auto rect = [](const QRect& r) { return ScreenRect{r.left(), r.top(), r.width(), r.height()}; };
        const ScreenPoint corner =
            OpeningPosition(rect(mainWindow->frameGeometry()), window.width(), window.height(),
                            rect(mainWindow->screen()->availableGeometry()));
        window.move(corner.x, corner.y);
    }
    window.exec();
    lastPosition = window.pos();
}

void frmElementDesigner::BuildElementPage(QWidget* page) {
    lstUserElements_ = ListView(page, "lstUserElements", 4);
    lstUserElements_->setItemDelegate(
        new RenameDelegate(lstUserElements_, [this](const QModelIndex& index, const QString& name) {
            return ElementNameEdited(lstUserElements_->topLevelItem(index.row()), name);
        }));
    cmdNew_ = Button(page, "cmdNew");
    cmdDelete_ = Button(page, "cmdDelete");
    cmdImport_ = Button(page, "cmdImport");
    cmdExport_ = Button(page, "cmdExport");
    cmdTransfer_ = Button(page, "cmdTransfer");
    cmdEdit_ = Button(page, "cmdEdit");
    auto* listButtons = new QGridLayout;
    QPushButton* listCommands[] = {cmdNew_, cmdDelete_, cmdImport_, cmdExport_, cmdTransfer_, cmdEdit_};
    for (int i = 0; i < 6; ++i)
        listButtons->addWidget(listCommands[i], i / 3, i % 3);

    fraBasePlate_ = Frame(page, "fraBasePlate");
    optGetBasePlateType_ = Option(fraBasePlate_, "optGetBasePlateType", "optGetBasePlateType");
    optSelectBasePlateType_ = Option(fraBasePlate_, "optSelectBasePlateType", "optSelectBasePlateType");
    optSelectFullSize_ = Option(fraBasePlate_, "optSelectFullSize", "optSelectFullSize");
    plateOptions_ = new QButtonGroup(this);
    for (QRadioButton* option : {optGetBasePlateType_, optSelectBasePlateType_, optSelectFullSize_})
        plateOptions_->addButton(option);
    auto* pictureArea = new QWidget(fraBasePlate_);
    pictureArea->setObjectName("fraPictures");
    BuildPictures(pictureArea);
    cmbSupportPlates_ = new QComboBox(fraBasePlate_);
    cmbSupportPlates_->setObjectName("cmbSupportPlates");
    lblSelectedSupportPlate_ = new QLabel(fraBasePlate_);
    lblSelectedSupportPlate_->setObjectName("lblSelectedSupportPlate");
    auto* plateLayout = new QVBoxLayout(fraBasePlate_);
    for (QRadioButton* option : {optGetBasePlateType_, optSelectBasePlateType_, optSelectFullSize_})
        plateLayout->addWidget(option);
    plateLayout->addWidget(pictureArea);
    plateLayout->addWidget(cmbSupportPlates_);
    plateLayout->addWidget(lblSelectedSupportPlate_);

    fraElement_ = Frame(page, "fraElement");
    optSingleGroup_ = Option(fraElement_, "optSingleGroup", "optSingleGroupSign");
    optMultipleGroups_ = Option(fraElement_, "optMultipleGroups", "optMultipleGroupsSign");
    optStrips_ = Option(fraElement_, "optStrips", "optStrips");
    kindOptions_ = new QButtonGroup(this);
    auto* kindLayout = new QVBoxLayout(fraElement_);
    for (QRadioButton* option : {optSingleGroup_, optMultipleGroups_, optStrips_}) {
        kindOptions_->addButton(option);
        kindLayout->addWidget(option);
    }

    fraEngravingMaterial_ = Frame(page, "fraEngravingMaterial");
    cmbEngravingMaterial_ = new QComboBox(fraEngravingMaterial_);
    cmbEngravingMaterial_->setObjectName("cmbEngravingMaterial");
    txtThickness_ = new NumberBox(fraEngravingMaterial_);
    txtThickness_->setObjectName("txtThickness");
    auto* materialLayout = new QGridLayout(fraEngravingMaterial_);
    materialLayout->addWidget(Caption(fraEngravingMaterial_, "lblEngravingMaterial"), 0, 0);
    materialLayout->addWidget(cmbEngravingMaterial_, 0, 1);
    materialLayout->addWidget(Caption(fraEngravingMaterial_, "lblThickness"), 1, 0);
    materialLayout->addWidget(txtThickness_, 1, 1);
    materialLayout->addWidget(Language::Keyed<QLabel>(fraEngravingMaterial_, "lblMM11", "lblMillimeter"), 1,
                              2);
    chkAllowEngraving_ = Language::Keyed<QCheckBox>(page, "chkAllowEngraving", "chkAllowEngraving");

    fraTransferData_ = Frame(page, "fraTransferData");
    cmbManufacturer_ = new QComboBox(fraTransferData_);
    cmbManufacturer_->setObjectName("cmbManufacturer");
    cmdOK_ = Button(fraTransferData_, "cmdOK");
    cmdCancel_ = Button(fraTransferData_, "cmdCancel");
    auto* transferLayout = new QGridLayout(fraTransferData_);
    transferLayout->addWidget(Caption(fraTransferData_, "lblManufacturer"), 0, 0);
    transferLayout->addWidget(cmbManufacturer_, 0, 1, 1, 2);
    transferLayout->addWidget(cmdOK_, 1, 1);
    transferLayout->addWidget(cmdCancel_, 1, 2);
    fraTransferData_->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(lstUserElements_, 1);
    left->addLayout(listButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(fraBasePlate_);
    right->addWidget(fraElement_);
    right->addWidget(fraEngravingMaterial_);
    right->addWidget(chkAllowEngraving_);
    right->addWidget(fraTransferData_);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right);
}

void frmElementDesigner::BuildPictures(QWidget* area) {
    struct Placed {
        const char* name;
        Picture picture;
        int x;
        int y;
    };
    // The segment pictures and, in the same row, the model pictures with their overlapping partners.
    const Placed placed[] = {
        {"pic1Segment", Picture::Segment1, 0, 0},
        {"pic2Segments", Picture::Segments2, 110, 0},
        {"pic4Segments9", Picture::Segments4x9, 170, 0},
        {"pic4Segments4", Picture::Segments4x4, 200, 0},
        {"pic4Segments3", Picture::Segments4x3, 230, 0},
        {"pic4Segments1", Picture::Segments4x1, 260, 0},
        {"picKp500", Picture::Kp500, 0, 0},
        {"picKe300", Picture::Ke300, 10, 8},
        {"picKp250", Picture::Kp250, 140, 0},
        {"picKe150", Picture::Ke150, 150, 8},
        {"picKp100", Picture::Kp100, 230, 0},
    };
    for (const Placed& entry : placed) {
        auto* box = new PictureBox(area, entry.name, entry.picture);
        box->move(entry.x, entry.y);
        const Picture picture = entry.picture;
        box->clicked = [this, picture] { PictureClick(picture); };
        pictures_[picture] = box;
    }
    const struct {
        const char* name;
        int x;
        int width;
    } captions[] = {{"lbl1Segment", 0, 100}, {"lbl2Segments", 110, 50}, {"lbl4Segments", 170, 115},
                    {"lblFullKp", 0, 112},   {"lblHalfKp", 140, 56},    {"lblBasic", 230, 70},
                    {"lblFullKpKe", 0, 130}, {"lblHalfKpKe", 140, 80}};
    for (const auto& caption : captions) {
        QLabel* label = Caption(area, caption.name);
        label->setGeometry(caption.x, PictureHeight + 10, caption.width, 18);
        label->setAlignment(Qt::AlignHCenter);
        pictureCaptions_[caption.name] = label;
    }
    area->setFixedSize(310, PictureHeight + 30);
}

void frmElementDesigner::WireElementPage() {
    connect(lstUserElements_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                if (!listQuiet_)
                    ElementRowChanged(current, previous);
            });
    connect(cmdNew_, &QPushButton::clicked, this, [this] { cmdNewClick(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { GoToParameterPage(); });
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
    connect(cmbSupportPlates_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!comboQuiet_ && index >= 0)
            cmbSupportPlatesClick(index);
    });
    connect(cmbManufacturer_, &QComboBox::activated, this, [this] { cmdOK_->setEnabled(true); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        fraEngravingMaterial_->setVisible(IsEngraverDesigner());
        fraTransferData_->hide();
    });
}

void frmElementDesigner::showEvent(QShowEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QDialog::showEvent(event);
}

void frmElementDesigner::Load() {
    Messages::IgnoreErrors([this] { Language::SetCaptions(*this); });
    Messages::IgnoreErrors([this] { Fonts::InitFormFonts(*this); });
    Messages::IgnoreErrors([this] { Colors::ApplyBackColors(this); });
    Messages::IgnoreErrors([this] { Colors::ApplyIcon(this); });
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

void frmElementDesigner::InitDesignerControls() {
    const bool engraver = IsEngraverDesigner();
    sstDesigner_->setVisible(true);
    sstDesigner_->setTabEnabled(ElementPage, true);
    sstDesigner_->setTabEnabled(TagGroupPage, false);
    sstDesigner_->setTabEnabled(StripPage, false);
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
    if (engraver) {
        pictures_[Picture::Segments4x1]->hide();
        for (const Picture picture : {Picture::Segments4x3, Picture::Segments4x4, Picture::Segments4x9}) {
            PictureBox* box = pictures_[picture];
            box->move(box->x() + 21, box->y());
        }
        for (const char* key : {"material00", "material01", "material02", "material03"})
            cmbEngravingMaterial_->addItem(Other(key));
        chkAllowEngraving_->hide();
    } else {
        chkAllowEngraving_->show();
    }
    std::string transfer;
    if (Win32Api::GetKeyValue(Win32Api::ProgramKey(), "Transfer", transfer)) {
        cmdTransfer_->setVisible(Global::ParseBooleanSetting(transfer));
        for (const auto& [key, name] : ManufacturerList.Entries())
            cmbManufacturer_->addItem(QString::fromStdString(name.empty() ? name : name.substr(1)));
        cmbManufacturer_->setCurrentIndex(-1);
    } else {
        cmdTransfer_->hide();
    }
    sstDesigner_->setTabText(
        TagGroupPage, QString::fromStdString(Captions.Text(engraver ? "tabEngraverTags" : "tabPlotterTags")));
    chkAutomatic_->setVisible(engraver);
    HideSubItemColumns(*lstUserLabels_, Other("colHdrLabelGroups"));
    for (const char* key : {"cmbLeftDown", "cmbUpLeft", "cmbDownLeft", "cmbLeftUp"})
        cmbOrientation_->addItem(Other(key));
    cmbOrientation_->setCurrentIndex(0);
    for (const char* key : {"cmbHorizontal", "cmbVertical"})
        cmbDirection_->addItem(Other(key));
    cmbDirection_->setCurrentIndex(0);
    fraStripLayout_->show();
    cmdBack_->hide();
    cmdClose_->show();
}

void frmElementDesigner::ClearOptions(QButtonGroup& group) {
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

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

void frmElementDesigner::GroupKindClick() {
    state_.isStripElement = optStrips_->isChecked();
    if (!SelectedText(NameColumn).empty() && plateOptions_->checkedButton() != nullptr) {
        cmdEdit_->setEnabled(true);
        ShowStatusMessage("");
        GoToParameterPage();
    }
}

void frmElementDesigner::ShowPage(Page page) {
    sstDesigner_->setTabEnabled(page, true);
    sstDesigner_->setCurrentIndex(page);
    for (int other = ElementPage; other <= StripPage; ++other)
        if (other != page)
            sstDesigner_->setTabEnabled(other, false);
}

void frmElementDesigner::GoToParameterPage() {
    // The engraving depth goes with a new element's first store: the way on waits for an accepted one.
    if (!accepted_.Accepted({txtThickness_}))
        return;
    if (!state_.isStripElement && state_.groupKind == -1)
        state_.groupKind = optSingleGroup_->isChecked() ? 1 : 2;
    ShowPage(state_.isStripElement ? StripPage : TagGroupPage);
    cmdClose_->hide();
    cmdBack_->show();
}

void frmElementDesigner::PageChanged(int previousPage) {
    const std::string name = SelectedText(NameColumn);
    const auto appendName = [&](int page) {
        const QString caption = sstDesigner_->tabText(page);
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
    state_.newGroupPending = state_.parametersChanged = state_.isCopy = false;
    CurrentSegment = 0;
    TagDesigning::GetDesignRect(SelectedText(FixtureColumn));
    Highlighting::SetSegmentHighlight();
    if (currentPage_ == StripPage) {
        lstUserLabels_->setVisible(true);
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
            for (int32_t label = 0; label < state_.sectionCount; ++label)
                Highlighting::ShowLabelHighlight(label);
        }
        Win32Api::ShowDesignBasePlate();
        strips_->UpdateStripControls();
        return;
    }
    const bool single = optSingleGroup_->isChecked() || state_.groupKind == 1;
    for (QWidget* control :
         std::initializer_list<QWidget*>{lstUserLabels_, cmdNewLabel_, cmdCopyLabel_, cmdDeleteLabel_})
        control->setVisible(!single);
    if (IsEngraverDesigner()) {
        const bool automatic = optSingleGroup_->isChecked() && state_.isNewElement && state_.groupKind == 0;
        chkAutomatic_->setVisible(automatic);
        chkAutomatic_->setChecked(false);
        chkAutomatic_->setEnabled(automatic && cmbEngravingMaterial_->currentIndex() == 0);
    }
    if (state_.isNewElement) {
        lstUserLabels_->clear();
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
        CurrentLabel = 0;
        state_.selectedGroupIndex = 1;
        LoadLabelParameter(1);
        Highlighting::ShowLabelHighlight(0);
    }
    Win32Api::ShowDesignBasePlate();
    UpdateTagControls();
}

bool frmElementDesigner::ApplyCurrentPage(bool ok) {
    if (currentPage_ == TagGroupPage)
        return ApplyTagGroup();
    if (currentPage_ == StripPage)
        return strips_->ApplyStrips();
    return ok;
}

void frmElementDesigner::cmdBackClick() {
    if (state_.newGroupPending || state_.parametersChanged || state_.isCopy) {
        const int32_t answer = Messages::ShowQuestionCancelWith("msg032", SelectedText(NameColumn), 0);
        if (answer == Messages::IdCancel)
            return;
        if (answer == Messages::IdYes && !(PageBoxesAccepted() && ApplyCurrentPage(false)))
            return;
    }
    if (state_.isStripElement)
        strips_->ResetStripParameters();
    else
        ResetTagParameters(true, true);
    accepted_.Forget();
    ShowPage(ElementPage);
    cmdClose_->show();
    cmdBack_->hide();
}

// Escape: from a parameter page Back's way with its question, from the element page the close box's.
void frmElementDesigner::reject() {
    if (currentPage_ != ElementPage)
        cmdBackClick();
    else
        close();
}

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
    if (unloaded_ || !loaded_)
        return;
    unloaded_ = true;
    DesignerOpen = false;
    NVPlotCalls::ResetPlotter();
    TagDesigning::RemoveDesignProject(state_.projectNo);
    ModelNeighbours::Current().EnableMenuItems();
    if (!state_.userElementName.empty())
        frmUserElements::RefreshForm();
}

void frmElementDesigner::ShowStatusMessage(const std::string& key) {
    Messages::IgnoreErrors([&] {
        statusText_->setText(key.empty() ? QString() : QString::fromStdString(MessageTexts.Text(key)));
        StatusLine::ShowRedArrow(*statusArrow_, !key.empty());
    });
}

void frmElementDesigner::SetFrameRadius(int32_t radius) {
    state_.parametersChanged = radius != state_.FrameRadius;
    state_.FrameRadius = radius;
}

std::string frmElementDesigner::BoxText(int32_t index) const {
    return txtParameter_.at(static_cast<size_t>(index))->text().toStdString();
}

void frmElementDesigner::SetBoxText(int32_t index, const std::string& text) {
    txtParameter_.at(static_cast<size_t>(index))->setText(QString::fromStdString(text));
}

Page frmElementDesigner::CurrentPage() const {
    return static_cast<Page>(currentPage_);
}

int32_t frmElementDesigner::DirectionIndex() const {
    return cmbDirection_->currentIndex();
}
