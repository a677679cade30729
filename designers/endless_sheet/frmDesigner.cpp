#include "designers/endless_sheet/frmDesigner.h"

#include "catalogue/widgets/frmStripLayout.h"
#include "catalogue/widgets/frmUserElements.h"
#include "data/DatabaseUserElements.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/LabelLayoutFlags.h"
#include "designers/element/TagDesigning.h"
#include "designers/endless_sheet/DesignLabels.h"
#include "designers/endless_sheet/Strips.h"
#include "designers/endless_sheet/TagRows.h"
#include "designers/endless_sheet/Transfer.h"
#include "designers/endless_sheet/UserElements.h"
#include "layouteditors/frmTagLayout.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "projectfiles/FileAccessExchange.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/FontsForms.h"
#include "shell/KeyedWidget.h"
#include "shell/LanguageWindow.h"
#include "shell/Messages.h"
#include "shell/StatusArrow.h"
#include "shell/Texts.h"
#include "shell/forms/BusyPointer.h"
#include "shell/forms/EnterMovesFocus.h"
#include "shell/forms/NumberBox.h"
#include "shell/forms/RenameDelegate.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace EndlessSheet {

namespace {

constexpr int32_t TwipsPerPixel = 15;
constexpr int32_t TagTab = 1;
constexpr int32_t StripTab = 2;

TagLayoutOpener& LayoutOpener() {
    static TagLayoutOpener opener = LayoutEditors::OpenTagLayout;
    return opener;
}

template <class Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

QLabel* Caption(QWidget* parent, const char* name, const char* key) {
    return Language::Keyed<QLabel>(parent, name, key);
}

} // namespace

frmDesigner::frmDesigner(const FrameKind& frame, int32_t projectNo, const std::string& userElementName,
                         QWidget* owner)
    : QDialog(owner), frame_(frame), projectNo_(projectNo), userElementName_(userElementName),
      boxes_(frame.kind, *this) {
    setObjectName(frame.windowName);
    Language::SetDesignCaption(*this, frame.windowName);
    setModal(true);
    BuildControls();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (auto* box = qobject_cast<NumberBox*>(old))
            lastBox_ = box;
    });
    Load();
}

// ---- controls -----------------------------------------------------------------------------------

QPushButton* frmDesigner::AddButton(const char* name, QWidget* parent, bool validates) {
    auto* button = Language::Keyed<QPushButton>(parent, name, name);
    button->setAutoDefault(false);
    if (!validates)
        button->setFocusPolicy(Qt::TabFocus); // a click leaves the box's check unrun
    controls_[name] = button;
    return button;
}

NumberBox* frmDesigner::AddBox(int32_t index, QWidget* parent) {
    auto* box = Named(new NumberBox(parent), "txtParameter");
    box->setProperty("index", index);
    box->setMaximumWidth(90);
    box->SetCheck(
        [this, index](const std::string&) { return boxes_.Check(index) == ParameterBoxes::Entry::Accepted; });
    connect(box, &QLineEdit::textEdited, this, [this, index] { boxes_.Changed(index); });
    EnterMovesFocus::InstallOn(box);
    parameterBoxes_[index] = box;
    return box;
}

void frmDesigner::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    tabs_ = Named(new QTabWidget(this), "sstDesigner");
    tabs_->addTab(BuildListTab(), frame_.tabKeys[0]);
    if (frame_.kind == WindowKind::Endless) {
        tabs_->addTab(BuildTagTab(), frame_.tabKeys[1]);
        tabs_->addTab(BuildStripTab(), frame_.tabKeys[2]);
    } else {
        tabs_->addTab(BuildGroupTab(), frame_.tabKeys[1]);
    }
    for (int32_t tab = 0; tab < tabs_->count(); ++tab)
        Language::SetDesignCaption(*tabs_->widget(tab), frame_.tabKeys[static_cast<std::size_t>(tab)]);
    layout->addWidget(tabs_);
    layout->addWidget(BuildTransferFrame());

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(AddButton("cmdClose", this, false));
    bottom->addWidget(AddButton("cmdBack", this, false));
    layout->addLayout(bottom);

    auto* status = Named(new QStatusBar(this), "sbrMessages");
    status->setSizeGripEnabled(false);
    statusPicture_ = Named(new QLabel(status), "picMessage");
    statusText_ = Named(new QLabel(status), "lblMessage");
    status->addWidget(statusPicture_);
    status->addWidget(statusText_, 1);
    layout->addWidget(status);

    connect(tabs_, &QTabWidget::currentChanged, this, [this](int shown) { TabClicked(shown); });
    connect(static_cast<QPushButton*>(controls_["cmdClose"]), &QPushButton::clicked, this,
            [this] { close(); });
    connect(static_cast<QPushButton*>(controls_["cmdBack"]), &QPushButton::clicked, this, [this] { Back(); });
}

QWidget* frmDesigner::BuildListTab() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    list_ = Named(new QTreeWidget(page), "lstUserElements");
    list_->setRootIsDecorated(false);
    list_->setColumnCount(frame_.basePlateColumn ? 2 : 1);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (frame_.basePlateColumn)
        list_->setColumnHidden(1, true);
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    list_->setItemDelegate(new RenameDelegate(
        list_, [this](const QModelIndex&, const QString& name) { return CheckName(name); }));
    layout->addWidget(list_, 1);

    auto* side = new QVBoxLayout;
    for (const char* name : {"cmdNew", "cmdDelete", "cmdImport", "cmdExport", "cmdEdit", "cmdTransfer"})
        side->addWidget(AddButton(name, page, std::string_view(name) != "cmdDelete"));
    const auto addFrame = [&](const char* frameName, std::initializer_list<const char*> options) {
        auto* group = Language::Keyed<QGroupBox>(page, frameName, frameName);
        auto* inner = new QVBoxLayout(group);
        for (const char* option : options) {
            auto* button = Language::Keyed<QRadioButton>(group, option, option);
            button->setAutoExclusive(true);
            inner->addWidget(button);
            choiceOptions_.push_back(button);
            controls_[option] = button;
            connect(button, &QRadioButton::clicked, this, [this] { KindChosen(); });
        }
        choiceFrames_.push_back(group);
        side->addWidget(group);
    };
    if (frame_.kind == WindowKind::Endless) {
        addFrame("fraEndlessType", {"optEndlessStrips", "optEndlessTags"});
    } else {
        addFrame("fraPapersize", {"optDinA4", "optDinA3"});
        addFrame("fraElement", {"optSingleGroupSign", "optMultipleGroupsSign"});
    }
    side->addStretch();
    layout->addLayout(side);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { NameAccepted(item); });
    const auto button = [this](const char* name) { return static_cast<QPushButton*>(controls_[name]); };
    connect(button("cmdNew"), &QPushButton::clicked, this, [this] { NewElement(); });
    connect(button("cmdDelete"), &QPushButton::clicked, this, [this] { DeleteElement(); });
    connect(button("cmdExport"), &QPushButton::clicked, this, [this] { ExportElement(); });
    connect(button("cmdImport"), &QPushButton::clicked, this, [this] { ImportElement(); });
    connect(button("cmdEdit"), &QPushButton::clicked, this, [this] {
        if (!EntryRefused())
            OpenParameterTab();
    });
    connect(button("cmdTransfer"), &QPushButton::clicked, this, [this] { OpenTransfer(); });
    return page;
}

QWidget* frmDesigner::BuildTagTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = Language::Keyed<QGroupBox>(page, "fraLabelParameter", "fraLabelParameter");
    auto* grid = new QGridLayout(group);
    const auto pair = [&](int row, const char* key, int first, int second) {
        grid->addWidget(Caption(group, "lblParameter", key), row, 0);
        grid->addWidget(AddBox(first, group), row, 1);
        if (second >= 0) {
            grid->addWidget(Named(new QLabel("/", group), "lblSlash"), row, 2);
            grid->addWidget(AddBox(second, group), row, 3);
            grid->addWidget(Caption(group, "lblMM", "lblMillimeter"), row, 4);
        }
    };
    // Across the web first: a tag's height, then its width along the web; the gap between the tags of
    // a row, then between two rows.
    pair(0, "lblEndlessLabelDimension", 0, 1);
    pair(1, "lblLabelsPerRow", 2, -1);
    pair(2, "lblEndlessLabelDistance", 3, 4);
    grid->addWidget(AddButton("cmdApplyTags", group), 3, 3, 1, 2);
    layout->addWidget(group);
    layout->addWidget(AddButton("cmdLabelLayout", page));
    layout->addStretch();
    connect(static_cast<QPushButton*>(controls_["cmdApplyTags"]), &QPushButton::clicked, this, [this] {
        if (!EntryRefused())
            ApplyTags();
    });
    connect(static_cast<QPushButton*>(controls_["cmdLabelLayout"]), &QPushButton::clicked, this, [this] {
        if (!EntryRefused())
            OpenLabelLayout();
    });
    return page;
}

QWidget* frmDesigner::BuildStripTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = Language::Keyed<QGroupBox>(page, "fraStripSizeAndLayout", "fraStripSizeAndLayout");
    auto* grid = new QGridLayout(group);
    grid->addWidget(Caption(group, "lblParameter", "lblStripDimension"), 0, 0);
    grid->addWidget(AddBox(5, group), 0, 1);
    grid->addWidget(Named(new QLabel("/", group), "lblSlash"), 0, 2);
    grid->addWidget(AddBox(6, group), 0, 3);
    grid->addWidget(Caption(group, "lblMM", "lblMillimeter"), 0, 4);
    grid->addWidget(Caption(group, "lblParameter", "lblNoOfStrips"), 1, 0);
    grid->addWidget(AddBox(7, group), 1, 1);
    auto* partition = Caption(group, "lblPartition", "lblPartition");
    controls_["lblPartition"] = partition;
    grid->addWidget(partition, 2, 0);
    for (int32_t section = 0; section < 5; ++section) {
        const std::string key = "lblSection" + std::to_string(section + 1);
        auto* label = Caption(group, "lblSection", "");
        Language::SetDesignCaption(*label, key);
        label->setText(QString::fromStdString(key));
        sectionLabels_.push_back(label);
        grid->addWidget(label, 3 + section, 0);
        grid->addWidget(AddBox(8 + section, group), 3 + section, 1);
        auto* unit = Caption(group, "lblMM", "lblMillimeter");
        sectionLabels_.push_back(unit);
        grid->addWidget(unit, 3 + section, 2);
        auto* button = Named(new QPushButton("cmdPartition", group), "cmdPartition");
        Language::SetDesignCaption(*button, "cmdPartition");
        button->setAutoDefault(false);
        partitionButtons_.push_back(button);
        connect(button, &QPushButton::clicked, this, [this, section] {
            if (!EntryRefused())
                DivideSection(section);
        });
        grid->addWidget(button, 3 + section, 3);
    }
    grid->addWidget(AddButton("cmdApplyStrips", group), 8, 3, 1, 2);
    connect(static_cast<QPushButton*>(controls_["cmdApplyStrips"]), &QPushButton::clicked, this, [this] {
        if (!EntryRefused())
            ApplyStripButton();
    });
    parameterBoxes_[5]->setEnabled(false);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* frmDesigner::BuildGroupTab() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    labels_ = Named(new QTreeWidget(page), "lstUserLabels");
    labels_->setRootIsDecorated(false);
    labels_->setColumnCount(3);
    labels_->setColumnHidden(1, true);
    labels_->setColumnHidden(2, true);
    left->addWidget(labels_, 1);
    for (const char* name : {"cmdNewLabel", "cmdCopyLabel", "cmdDeleteLabel"})
        left->addWidget(AddButton(name, page, std::string_view(name) != "cmdDeleteLabel"));
    layout->addLayout(left);
    layout->addStretch(0);
    auto* right = new QVBoxLayout;
    layout->addLayout(right, 1);
    layout->addStretch(0);
    groupRow_ = layout;
    auto* group = Language::Keyed<QGroupBox>(page, "fraLabelParameter", "fraLabelParameter");
    auto* grid = new QGridLayout(group);
    const char* rows[] = {"lblLabelDimension", "lblLabelsXY", "lblFirstLabelXY", "lblLabelDistance"};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(Caption(group, "lblParameter", rows[row]), row, 0);
        grid->addWidget(AddBox(2 * row, group), row, 1);
        grid->addWidget(Named(new QLabel("/", group), "lblSlash"), row, 2);
        grid->addWidget(AddBox(2 * row + 1, group), row, 3);
        if (row != 1)
            grid->addWidget(Caption(group, "lblMM", "lblMillimeter"), row, 4);
    }
    grid->addWidget(Caption(group, "lblParameter", "lblOrientation"), 4, 0);
    orientation_ = Named(new QComboBox(group), "cmbOrientation");
    grid->addWidget(orientation_, 4, 1, 1, 3);
    grid->addWidget(AddButton("cmdApplyTags", group), 5, 3, 1, 2);
    controls_["cmbOrientation"] = orientation_;
    right->addWidget(group);
    // Layout stands under the frame, 700 twips in from its left edge.
    auto* layoutRow = new QHBoxLayout;
    layoutRow->addSpacing(700 / TwipsPerPixel);
    layoutRow->addWidget(AddButton("cmdLabelLayout", page));
    layoutRow->addStretch();
    right->addLayout(layoutRow);
    right->addStretch();

    labels_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    labels_->setItemDelegate(
        new RenameDelegate(labels_, [this](const QModelIndex& index, const QString& name) {
            return GroupNameEdited(index.row(), name);
        }));
    connect(labels_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!labelsQuiet_ && current != nullptr)
            GroupClicked(current);
    });
    connect(orientation_, &QComboBox::activated, this, [this] { OrientationClicked(); });
    // Every group command but Delete runs the check of the box the click leaves first.
    const auto onClick = [this](const char* name, void (frmDesigner::*command)(), bool checked) {
        connect(static_cast<QPushButton*>(controls_[name]), &QPushButton::clicked, this,
                [this, command, checked] {
                    if (!checked || !EntryRefused())
                        (this->*command)();
                });
    };
    onClick("cmdNewLabel", &frmDesigner::NewLabel, true);
    onClick("cmdCopyLabel", &frmDesigner::CopyLabel, true);
    onClick("cmdDeleteLabel", &frmDesigner::DeleteLabel, false);
    onClick("cmdApplyTags", &frmDesigner::ApplyTags, true);
    onClick("cmdLabelLayout", &frmDesigner::OpenLabelLayout, true);
    return page;
}

void frmDesigner::LayOutGroupTab(bool single) {
    for (QWidget* widget : {static_cast<QWidget*>(labels_), controls_["cmdNewLabel"],
                            controls_["cmdCopyLabel"], controls_["cmdDeleteLabel"]})
        widget->setVisible(!single);
    // A single group's frame stands centred between two equal stretches; beside the list the frame
    // takes the room.
    groupRow_->setStretch(1, single ? 1 : 0);
    groupRow_->setStretch(2, single ? 0 : 1);
    groupRow_->setStretch(3, single ? 1 : 0);
}

QWidget* frmDesigner::BuildTransferFrame() {
    transferFrame_ = Language::Keyed<QGroupBox>(this, "fraTransferData", "");
    auto* row = new QHBoxLayout(transferFrame_);
    row->addWidget(Caption(transferFrame_, "lblTransferData", "lblTransferData"));
    manufacturer_ = Named(new QComboBox(transferFrame_), "cmbManufacturer");
    manufacturer_->setEditable(false);
    row->addWidget(manufacturer_, 1);
    row->addWidget(AddButton("cmdOK", transferFrame_));
    row->addWidget(AddButton("cmdCancel", transferFrame_));
    connect(manufacturer_, &QComboBox::activated, this, [this] { controls_["cmdOK"]->setEnabled(true); });
    connect(static_cast<QPushButton*>(controls_["cmdOK"]), &QPushButton::clicked, this, [this] {
        if (!EntryRefused())
            RunTransfer();
    });
    connect(static_cast<QPushButton*>(controls_["cmdCancel"]), &QPushButton::clicked, this,
            [this] { CancelTransfer(); });
    return transferFrame_;
}

// ---- the form -----------------------------------------------------------------------------------

std::string frmDesigner::BoxText(int32_t index) const {
    const auto found = parameterBoxes_.find(index);
    return found == parameterBoxes_.end() ? std::string() : found->second->text().toStdString();
}

void frmDesigner::SetBoxText(int32_t index, const std::string& text) {
    if (const auto found = parameterBoxes_.find(index); found != parameterBoxes_.end())
        found->second->setText(QString::fromStdString(text));
}

bool frmDesigner::BoxEnabled(int32_t index) const {
    const auto found = parameterBoxes_.find(index);
    return found != parameterBoxes_.end() && found->second->isEnabled();
}

void frmDesigner::SetBoxEnabled(int32_t index, bool enabled) {
    const auto found = parameterBoxes_.find(index);
    if (found == parameterBoxes_.end())
        return;
    found->second->setEnabled(enabled);
    // A disabled box shows the button face, an enabled one the window colour.
    QPalette colours = found->second->palette();
    colours.setColor(QPalette::Base,
                     QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
    found->second->setPalette(colours);
}

void frmDesigner::SetControlEnabled(std::string_view name, int32_t index, bool enabled) {
    if (name == "cmdPartition" && index >= 0 && index < static_cast<int32_t>(partitionButtons_.size())) {
        partitionButtons_[static_cast<std::size_t>(index)]->setEnabled(enabled);
    } else if (name == "lblSection" && index >= 0 &&
               2 * index + 1 < static_cast<int32_t>(sectionLabels_.size())) {
        sectionLabels_[static_cast<std::size_t>(2 * index)]->setEnabled(enabled);
        sectionLabels_[static_cast<std::size_t>(2 * index + 1)]->setEnabled(enabled);
    } else if (const auto found = controls_.find(name); found != controls_.end()) {
        found->second->setEnabled(enabled);
    }
}

void frmDesigner::SetOrientationIndex(int32_t index) {
    if (orientation_ != nullptr && orientation_->count() > index)
        orientation_->setCurrentIndex(index);
}

// ---- frame --------------------------------------------------------------------------------------

void frmDesigner::Load() {
    Messages::IgnoreErrors([this] { Language::SetCaptions(*this); });
    Messages::IgnoreErrors([this] { Fonts::InitFormFonts(*this); });
    Messages::IgnoreErrors([this] { Colors::ApplyBackColors(this); });
    Messages::IgnoreErrors([this] { Colors::ApplyIcon(this); });
    InitializeControls();
    TagDesigning::AddDesignProject();
    GetUserElements();
    state_.newElement = false;
    if (list_->topLevelItemCount() > 0)
        ShowSelectedElement();
    else if (frame_.kind == WindowKind::Endless)
        ClearDesign();
    else
        EnableElementControls();
    loaded_ = true;
}

void frmDesigner::SetHeight(int32_t twips) {
    if (twips > 0)
        resize(width(), twips / TwipsPerPixel);
}

void frmDesigner::InitializeControls() {
    Messages::IgnoreErrors([this] { SetHeight(frame_.heightTwips); });
    tabs_->setVisible(true);
    for (int32_t tab = 1; tab < tabs_->count(); ++tab)
        tabs_->setTabEnabled(tab, false);
    list_->setHeaderLabels(QStringList{QString::fromStdString(Others.Text(frame_.listColumnKey))});
    if (frame_.basePlateColumn) {
        list_->setColumnCount(2);
        list_->setColumnHidden(1, true);
    }
    Messages::IgnoreErrors([this] {
        const TransferOffer offer = ReadTransferOffer();
        controls_["cmdTransfer"]->setVisible(offer.buttonShown);
        for (const std::string& name : offer.manufacturers)
            manufacturer_->addItem(QString::fromStdString(name));
        manufacturer_->setCurrentIndex(-1);
    });
    for (QLabel* slash : findChildren<QLabel*>("lblSlash"))
        slash->setVisible(true);
    if (labels_ != nullptr)
        labels_->setHeaderLabels(
            {QString::fromStdString(Others.Text("colHdrLabelGroups")), QString(), QString()});
    if (orientation_ != nullptr) {
        for (const char* key : {"cmbLeftDown", "cmbUpLeft", "cmbDownLeft", "cmbLeftUp"})
            orientation_->addItem(QString::fromStdString(Others.Text(key)));
        orientation_->setCurrentIndex(0);
    }
    transferFrame_->setVisible(false);
    controls_["cmdEdit"]->setEnabled(false);
    controls_["cmdBack"]->setVisible(false);
    controls_["cmdClose"]->setVisible(true);
}

void frmDesigner::ShowStatusMessage(const std::string& key) {
    if (key.empty()) {
        statusText_->clear();
        StatusLine::ShowRedArrow(*statusPicture_, false);
        return;
    }
    if (MessageTexts.Contains(key))
        statusText_->setText(QString::fromStdString(MessageTexts.Text(key)));
    Messages::IgnoreErrors([this] { StatusLine::ShowRedArrow(*statusPicture_, true); });
}

void frmDesigner::EnableElementControls() {
    if (!state_.newElement) {
        for (QRadioButton* option : choiceOptions_) {
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
    }
    const ElementButtons buttons =
        EndlessSheet::EnableElementControls(list_->topLevelItemCount(), state_.newElement, SelectedName());
    controls_["cmdNew"]->setEnabled(buttons.newButton);
    controls_["cmdDelete"]->setEnabled(buttons.deleteButton);
    controls_["cmdImport"]->setEnabled(buttons.importButton);
    controls_["cmdExport"]->setEnabled(buttons.exportButton);
    controls_["cmdTransfer"]->setEnabled(buttons.transferButton);
    controls_["cmdEdit"]->setEnabled(buttons.editButton);
    for (QGroupBox* group : choiceFrames_)
        group->setEnabled(buttons.choices);
    for (QRadioButton* option : choiceOptions_)
        option->setEnabled(buttons.choices);
}

void frmDesigner::ClearDesign() {
    EnableElementControls();
    Win32Api::ClearDesignCanvas();
}

void frmDesigner::OpenParameterTab() {
    tabs_->setTabEnabled(0, false);
    if (frame_.kind == WindowKind::Endless && state_.newElement)
        ShowStatusMessage("");
    const int32_t tab = frame_.kind == WindowKind::Endless && state_.stripMode ? StripTab : TagTab;
    tabs_->setTabEnabled(tab, true);
    tabs_->setCurrentIndex(tab);
    controls_["cmdClose"]->setVisible(false);
    controls_["cmdBack"]->setVisible(true);
}

void frmDesigner::TabClicked(int32_t shown) {
    const int32_t previous = shownTab_;
    shownTab_ = shown;
    if (shown == 0) {
        tabs_->setTabText(previous, tabs_->tabText(previous).left(state_.tabCaptionLength));
        Highlighting::SetSegmentHighlightsOff();
        if (!state_.newElement)
            Highlighting::ShowLabelHighlightOff();
        Win32Api::ShowDesignBasePlate();
        EnableElementControls();
        return;
    }
    const QString caption = tabs_->tabText(shown);
    state_.tabCaptionLength = static_cast<int32_t>(caption.size());
    tabs_->setTabText(shown, caption + " " + QString::fromStdString(SelectedName()));
    if (frame_.kind == WindowKind::Endless) {
        state_.newLabel = state_.newElement;
        state_.labelChanged = false;
        if (shown == TagTab)
            CurrentLabel = 0;
        if (state_.newElement)
            CurrentSegment = 0;
        TagDesigning::GetDesignRect("0");
        Highlighting::SetSegmentHighlight();
        if (state_.newElement) {
            if (shown == TagTab)
                boxes_.ResetTagParameters();
            else
                boxes_.ResetStripParameters();
        } else if (shown == TagTab) {
            LoadTagParameter(*this, SelectedName());
            Highlighting::ShowLabelHighlight(0);
        } else {
            LoadStripParameter(*this, SelectedName());
            for (int32_t section = 0; section < state_.sectionCount; ++section)
                Highlighting::ShowLabelHighlight(section);
        }
        Win32Api::ShowDesignBasePlate();
        if (shown == TagTab)
            controls_["cmdLabelLayout"]->setEnabled(!state_.newLabel && !state_.labelChanged);
        else
            boxes_.ShowSections();
        return;
    }
    EnterGroupTab();
}

bool frmDesigner::PendingChanges() const {
    return state_.newLabel || state_.labelChanged || (frame_.kind == WindowKind::Sheet && state_.labelCopied);
}

void frmDesigner::Back() {
    if (PendingChanges()) {
        const int32_t answer = Messages::ShowQuestionCancelWith("msg032", SelectedName(), 0);
        if (answer == Messages::IdCancel)
            return;
        if (answer == Messages::IdYes && !ApplyCurrentTab())
            return;
    }
    if (frame_.kind == WindowKind::Endless) {
        if (state_.stripMode)
            boxes_.ResetStripParameters();
        else
            boxes_.ResetTagParameters();
    } else {
        boxes_.ResetLabelParameters(true);
    }
    const int32_t tab = shownTab_;
    tabs_->setTabEnabled(0, true);
    tabs_->setCurrentIndex(0);
    tabs_->setTabEnabled(tab, false);
    controls_["cmdClose"]->setVisible(true);
    controls_["cmdBack"]->setVisible(false);
}

bool frmDesigner::Unload() {
    if (state_.newElement && !Messages::ShowWarning("msg031", 0))
        return false;
    TagDesigning::RemoveDesignProject(projectNo_);
    ModelNeighbours::Current().EnableMenuItems();
    if (!userElementName_.empty())
        frmUserElements::RefreshForm();
    return true;
}

void frmDesigner::closeEvent(QCloseEvent* event) {
    if (!loaded_ || Unload()) {
        loaded_ = false;
        event->accept();
        QDialog::reject();
    } else {
        event->ignore();
    }
}

void frmDesigner::reject() {
    close();
}

bool frmDesigner::ApplyCurrentTab() {
    if (frame_.kind == WindowKind::Sheet)
        return ApplyLabelGroup();
    if (shownTab_ == TagTab)
        return ApplyTagRow();
    return shownTab_ == StripTab && ApplyStrips();
}

bool frmDesigner::StoreAndReload(TabStore store, TabLoad load) {
    const std::string name = SelectedName();
    {
        BusyPointer busy;
        if (!store(*this, name))
            return false;
    }
    TagDesigning::AddDesignElement(name, state_.stripMode);
    Highlighting::SetSegmentHighlight();
    state_.newElement = false;
    state_.newLabel = false;
    state_.labelChanged = false;
    load(*this, name);
    return true;
}

bool frmDesigner::ApplyStrips() {
    if (!StoreAndReload(StoreStrips, LoadStripParameter))
        return false;
    for (int32_t section = 0; section < state_.sectionCount; ++section)
        Highlighting::ShowLabelHighlight(section);
    Win32Api::ShowDesignBasePlate();
    boxes_.ShowSections();
    return true;
}

void frmDesigner::ApplyStripButton() {
    if (!state_.newLabel && !state_.labelChanged)
        return;
    const bool changed = StripParametersChanged(*this);
    if (TagDesigning::HasAnyLabelLayout(state_.newLabel) && changed) {
        if (!Messages::ShowWarning("msg119", Messages::MbDefaultButton2))
            return;
        TagDesigning::ResetLabelLayouts();
    }
    ApplyStrips();
}

void frmDesigner::DivideSection(int32_t section) {
    const LabelRecord* label = DesignLabel(section);
    if (label == nullptr)
        return;
    CurrentLabel = section;
    const TagPosition& tag = label->TagPositions[0];
    ShowStripLayout(label->LabelName, tag.Right - tag.Left, tag.Bottom - tag.Top, this);
}

bool frmDesigner::ApplyTagRow() {
    if (!StoreAndReload(StoreTagRow, LoadTagParameter))
        return false;
    Highlighting::ShowLabelHighlight(0);
    Win32Api::ShowDesignBasePlate();
    controls_["cmdLabelLayout"]->setEnabled(true);
    ShowStatusMessage("");
    return true;
}

void frmDesigner::ApplyTags() {
    if (!PendingChanges())
        return;
    const bool sheet = frame_.kind == WindowKind::Sheet;
    const bool changed = sheet ? LabelParametersChanged(*this) : TagParametersChanged(*this);
    if (TagDesigning::HasLabelLayout(state_.newLabel) && changed) {
        if (!Messages::ShowWarning("msg120", Messages::MbDefaultButton2))
            return;
        // A layout still stored would not fit the new size: nothing is stored unless it was deleted.
        if (!TagDesigning::ResetSelectedLabelLayout())
            return;
    }
    if (sheet)
        ApplyLabelGroup();
    else
        ApplyTagRow();
}

void frmDesigner::OpenLabelLayout() {
    const LabelRecord* label = DesignLabel(CurrentLabel);
    if (label == nullptr)
        return;
    const TagPosition& tag = label->TagPositions[0];
    LayoutOpener()(label->LabelName, 0, tag.Right - tag.Left, tag.Bottom - tag.Top, 0);
}

// ---- the element list ---------------------------------------------------------------------------

int32_t frmDesigner::SelectedRow() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item == nullptr ? -1 : list_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

std::string frmDesigner::SelectedName() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item == nullptr ? std::string() : item->text(0).toStdString();
}

void frmDesigner::SelectRow(int32_t row) {
    listing_ = true;
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
        list_->setCurrentItem(item);
        item->setSelected(true);
    }
    listing_ = false;
}

void frmDesigner::GetUserElements() {
    listing_ = true;
    list_->clear();
    int32_t chosen = 0;
    for (const ElementEntry& entry : ReadUserElements(frame_)) {
        auto* item = new QTreeWidgetItem(
            list_, {QString::fromStdString(entry.Name), QString::fromStdString(entry.BasePlateType)});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (entry.Name == userElementName_)
            chosen = list_->indexOfTopLevelItem(item);
    }
    listing_ = false;
    SelectRow(chosen);
}

void frmDesigner::ShowSelectedElement() {
    const QTreeWidgetItem* item = list_->currentItem();
    const std::string name = SelectedName();
    if (frame_.kind == WindowKind::Endless) {
        TagDesigning::AddDesignBasePlate("Endless", 0);
        TagDesigning::AddDesignElement(name, state_.stripMode);
    } else {
        bool isStrip = false;
        TagDesigning::AddDesignBasePlate(item == nullptr ? std::string() : item->text(1).toStdString(), 0);
        TagDesigning::AddDesignElement(name, isStrip);
    }
    Win32Api::ShowDesignBasePlate();
    EnableElementControls();
}

void frmDesigner::SelectionChanged() {
    if (listing_ || !loaded_)
        return;
    const int32_t row = SelectedRow();
    if (!state_.newElement) {
        ShowSelectedElement();
        return;
    }
    if (row == 0)
        return;
    if (Messages::ShowWarning("msg031", 0)) {
        listing_ = true;
        delete list_->takeTopLevelItem(0);
        listing_ = false;
        state_.newElement = false;
        ShowStatusMessage("");
        ShowSelectedElement();
    } else {
        SelectRow(0);
    }
}

bool frmDesigner::CheckName(const QString& name) {
    const NameVerdict verdict = CheckElementName(name.toStdString());
    if (verdict != NameVerdict::Accepted) {
        TellNameRefusal(verdict);
        return false;
    }
    if (state_.newElement)
        return true;
    return RenameStoredElement(SelectedName(), name.toStdString(), state_.stripMode);
}

bool frmDesigner::ChoicesComplete() const {
    const auto checked = [this](const char* name) {
        return static_cast<QRadioButton*>(controls_.at(name))->isChecked();
    };
    if (frame_.kind == WindowKind::Endless)
        return checked("optEndlessStrips") || checked("optEndlessTags");
    return (checked("optSingleGroupSign") || checked("optMultipleGroupsSign")) &&
           (checked("optDinA3") || checked("optDinA4"));
}

void frmDesigner::NameAccepted(QTreeWidgetItem* item) {
    if (listing_ || !state_.newElement || list_->indexOfTopLevelItem(item) != 0)
        return;
    if (ChoicesComplete()) {
        ShowStatusMessage("");
        controls_["cmdEdit"]->setEnabled(true);
        if (frame_.kind == WindowKind::Sheet)
            controls_["cmdEdit"]->setFocus();
    } else {
        ShowStatusMessage(frame_.choicesStatus);
    }
}

void frmDesigner::NewElement() {
    if (EntryRefused())
        return;
    state_.newElement = true;
    listing_ = true;
    auto* item = new QTreeWidgetItem({QString(), QString()});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list_->insertTopLevelItem(0, item);
    listing_ = false;
    SelectRow(0);
    ClearDesign();
    ShowStatusMessage(frame_.newElementStatus);
    list_->setFocus();
    list_->editItem(item, 0);
}

void frmDesigner::RemoveSelectedEntry() {
    const int32_t row = SelectedRow();
    listing_ = true;
    delete list_->takeTopLevelItem(row);
    listing_ = false;
    const int32_t next = SelectionAfterRemoval(row, list_->topLevelItemCount());
    if (next < 0) {
        ClearDesign();
        return;
    }
    SelectRow(next);
    ShowSelectedElement();
}

void frmDesigner::DeleteElement() {
    if (SelectedRow() < 0)
        return;
    if (state_.newElement) {
        ShowStatusMessage("");
        state_.newElement = false;
    } else if (!Messages::ShowWarning("msg030", 0) || !Database::DeleteUserElement(SelectedName())) {
        return;
    }
    RemoveSelectedEntry();
}

void frmDesigner::ExportElement() {
    if (!EntryRefused())
        FileAccess::ExportByDialog(SelectedName(), true);
}

void frmDesigner::ImportElement() {
    if (EntryRefused())
        return;
    const std::string imported = FileAccess::ImportByDialog();
    if (imported.empty())
        return;
    GetUserElements();
    for (int32_t row = 0; row < list_->topLevelItemCount(); ++row) {
        if (list_->topLevelItem(row)->text(0).toStdString() == imported)
            SelectRow(row);
    }
    ShowSelectedElement();
}

void frmDesigner::KindChosen() {
    if (!state_.newElement)
        return;
    QTreeWidgetItem* item = list_->topLevelItem(0);
    if (frame_.kind == WindowKind::Endless) {
        state_.stripMode = static_cast<QRadioButton*>(controls_["optEndlessStrips"])->isChecked();
        TagDesigning::AddDesignBasePlate("Endless", 0);
    } else {
        const bool a3 = static_cast<QRadioButton*>(controls_["optDinA3"])->isChecked();
        const bool a4 = static_cast<QRadioButton*>(controls_["optDinA4"])->isChecked();
        if (a3 || a4) {
            const std::string type = a3 ? "DIN A3 Sheet" : "DIN A4 Sheet";
            listing_ = true;
            item->setText(1, QString::fromStdString(type));
            listing_ = false;
            TagDesigning::AddDesignBasePlate(type, 0);
        }
    }
    Win32Api::ShowDesignBasePlate();
    if (item != nullptr && !item->text(0).isEmpty() && ChoicesComplete()) {
        ShowStatusMessage("");
        EnableElementControls();
        OpenParameterTab();
    }
}

// ---- transfer -----------------------------------------------------------------------------------

void frmDesigner::OpenTransfer() {
    if (EntryRefused() || transferFrame_->isVisible())
        return;
    SetHeight(frame_.transferHeightTwips);
    transferFrame_->setVisible(true);
    controls_["cmdOK"]->setEnabled(manufacturer_->currentIndex() >= 0);
}

void frmDesigner::CancelTransfer() {
    SetHeight(frame_.heightTwips);
    transferFrame_->setVisible(false);
}

void frmDesigner::RunTransfer() {
    const QTreeWidgetItem* item = list_->currentItem();
    if (item == nullptr)
        return;
    const std::string basePlate = *frame_.transferBasePlate != '\0' ? std::string(frame_.transferBasePlate)
                                                                    : item->text(1).toStdString();
    TransferOutcome outcome;
    {
        BusyPointer busy;
        outcome = TransferElement(SelectedName(), basePlate, manufacturer_->currentText().toStdString());
    }
    if (outcome == TransferOutcome::CopyFailed)
        return;
    if (outcome == TransferOutcome::Moved)
        RemoveSelectedEntry();
    CancelTransfer();
}

bool frmDesigner::EntryRefused() const {
    return lastBox_ != nullptr && lastBox_->Refused();
}

// ---- opening ----------------------------------------------------------------------------------

void SetTagLayoutOpener(TagLayoutOpener opener) {
    LayoutOpener() = opener ? std::move(opener) : TagLayoutOpener(LayoutEditors::OpenTagLayout);
}

void ShowEndlessDesigner(int32_t projectNo, const std::string& userElementName) {
    frmDesigner window(EndlessFrame(), projectNo, userElementName);
    window.exec();
}

void ShowSheetDesigner(int32_t projectNo, const std::string& userElementName) {
    frmDesigner window(SheetFrame(), projectNo, userElementName);
    window.exec();
}

} // namespace EndlessSheet
