#include "designers/endless_sheet/frmDesigner.h"

#include "catalogue/widgets/frmUserElements.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/ElementDesignerList.h"
#include "designers/element/LabelLayoutFlags.h"
#include "designers/element/TagDesigning.h"
#include "designers/endless_sheet/DesignLabels.h"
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
#include "shell/forms/CurrentItemChoice.h"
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

#include <algorithm>

namespace EndlessSheet {

namespace {

constexpr int32_t TwipsPerPixel = 15;
constexpr int32_t FirstParameterTab = 1;
constexpr int32_t StripElementTab = 2; // an endless strip element's tab

TagLayoutOpener& LayoutOpener() {
    static TagLayoutOpener opener = LayoutEditors::OpenTagLayout;
    return opener;
}

template <class Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

QLabel* frmDesigner::Caption(QWidget* parent, const char* name, const char* key) {
    return Language::Keyed<QLabel>(parent, name, key);
}

QLabel* frmDesigner::Slash(QWidget* parent) {
    return Named(new QLabel("/", parent), "lblSlash");
}

frmDesigner::frmDesigner(const FrameKind& frame, int32_t projectNo, const std::string& userElementName,
                         QWidget* owner)
    : QDialog(owner), frame_(frame), projectNo_(projectNo), userElementName_(userElementName),
      boxes_(frame.kind, *this) {
    setObjectName(frame.windowName);
    Language::SetDesignCaption(*this, frame.windowName);
    setModal(true);
    BuildControls();
    Load();
}

frmDesigner::~frmDesigner() = default;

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
    accepted_.Watch(*box, [this, index](const std::string&) {
        return boxes_.Check(index) == ParameterBoxes::Entry::Accepted;
    });
    connect(box, &QLineEdit::textEdited, this, [this, index] { boxes_.Changed(index); });
    EnterMovesFocus::InstallOn(box);
    parameterBoxes_[index] = box;
    return box;
}

void frmDesigner::OnClick(const char* name, std::function<void()> command, bool readsBoxes) {
    connect(static_cast<QPushButton*>(controls_.at(name)), &QPushButton::clicked, this,
            [this, command = std::move(command), readsBoxes] {
                if (!readsBoxes || ShownBoxesAccepted())
                    command();
            });
}

void frmDesigner::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    tabs_ = Named(new QTabWidget(this), "sstDesigner");
    tabs_->addTab(BuildListTab(), frame_.tabKeys[0]);
    for (const ParameterTab tab : frame_.parameterTabs) {
        parameterTabs_.push_back(MakeParameterTab(tab, *this));
        tabs_->addTab(parameterTabs_.back()->Build(), frame_.tabKeys[parameterTabs_.size()]);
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
    for (const ChoiceFrame& choice : frame_.choiceFrames) {
        auto* group = Language::Keyed<QGroupBox>(page, choice.name, choice.name);
        auto* inner = new QVBoxLayout(group);
        for (const ChoiceOption& option : choice.options) {
            auto* button = Language::Keyed<QRadioButton>(group, option.name, option.name);
            button->setAutoExclusive(true);
            inner->addWidget(button);
            choiceOptions_.push_back(button);
            controls_[option.name] = button;
            connect(button, &QRadioButton::clicked, this, [this] { KindChosen(); });
        }
        choiceFrames_.push_back(group);
        side->addWidget(group);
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
    connect(button("cmdEdit"), &QPushButton::clicked, this, [this] { OpenParameterTab(); });
    connect(button("cmdTransfer"), &QPushButton::clicked, this, [this] { OpenTransfer(); });
    return page;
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
    connect(static_cast<QPushButton*>(controls_["cmdOK"]), &QPushButton::clicked, this,
            [this] { RunTransfer(); });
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
    for (const auto& tab : parameterTabs_)
        if (tab->SetItemEnabled(name, index, enabled))
            return;
    if (const auto found = controls_.find(name); found != controls_.end())
        found->second->setEnabled(enabled);
}

void frmDesigner::SetOrientationIndex(int32_t index) {
    for (const auto& tab : parameterTabs_)
        tab->SetOrientationIndex(index);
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
    else if (frame_.emptyListClearsCanvas)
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
    for (const auto& tab : parameterTabs_)
        tab->Initialize();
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
    const int32_t tab = frame_.stripElements && state_.stripMode ? StripElementTab : FirstParameterTab;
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
    ShownTab()->Enter();
}

DesignerTab* frmDesigner::ShownTab() const {
    if (shownTab_ < FirstParameterTab || shownTab_ > static_cast<int32_t>(parameterTabs_.size()))
        return nullptr;
    return parameterTabs_[static_cast<std::size_t>(shownTab_ - FirstParameterTab)].get();
}

bool frmDesigner::PendingChanges() const {
    // Only the sheet's groups are copied.
    return state_.newLabel || state_.labelChanged || state_.labelCopied;
}

void frmDesigner::Back() {
    if (PendingChanges()) {
        const int32_t answer = Messages::ShowQuestionCancelWith("msg032", SelectedName(), 0);
        if (answer == Messages::IdCancel)
            return;
        DesignerTab* tab = ShownTab();
        if (answer == Messages::IdYes && !(ShownBoxesAccepted() && tab != nullptr && tab->Apply()))
            return;
    }
    if (DesignerTab* tab = ShownTab())
        tab->Reset();
    accepted_.Forget();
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

// Escape: from a parameter tab Back's way with its question, from the list the close box's.
void frmDesigner::reject() {
    if (shownTab_ != 0)
        Back();
    else
        close();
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

bool frmDesigner::SizeChangeAccepted(bool sizeChanged) {
    if (TagDesigning::HasLabelLayout(state_.newLabel) && sizeChanged) {
        if (!Messages::ShowWarning("msg120", Messages::MbDefaultButton2))
            return false;
        // A layout still stored would not fit the new size: nothing is stored unless it was deleted.
        if (!TagDesigning::ResetSelectedLabelLayout())
            return false;
    }
    return true;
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

std::string frmDesigner::SelectedBasePlate() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item == nullptr ? std::string() : item->text(1).toStdString();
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
    const std::string name = SelectedName();
    bool isStrip = false;
    TagDesigning::AddDesignBasePlate(
        *frame_.basePlate != '\0' ? std::string(frame_.basePlate) : SelectedBasePlate(), 0);
    TagDesigning::AddDesignElement(name, frame_.stripElements ? state_.stripMode : isStrip);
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

bool frmDesigner::Checked(const char* option) const {
    return static_cast<QRadioButton*>(controls_.at(option))->isChecked();
}

bool frmDesigner::ChoicesComplete() const {
    return std::all_of(
        frame_.choiceFrames.begin(), frame_.choiceFrames.end(), [this](const ChoiceFrame& choice) {
            return std::any_of(choice.options.begin(), choice.options.end(),
                               [this](const ChoiceOption& option) { return Checked(option.name); });
        });
}

void frmDesigner::NameAccepted(QTreeWidgetItem* item) {
    if (listing_ || !state_.newElement || list_->indexOfTopLevelItem(item) != 0)
        return;
    if (ChoicesComplete()) {
        ShowStatusMessage("");
        controls_["cmdEdit"]->setEnabled(true);
        if (frame_.namedElementFocusesEdit)
            controls_["cmdEdit"]->setFocus();
    } else {
        ShowStatusMessage(frame_.choicesStatus);
    }
}

void frmDesigner::NewElement() {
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
    } else if (!ElementDesigner::DeleteStoredElement(SelectedName())) {
        return;
    }
    RemoveSelectedEntry();
}

void frmDesigner::ExportElement() {
    FileAccess::ExportByDialog(SelectedName(), true);
}

void frmDesigner::ImportElement() {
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
    std::string basePlate = frame_.basePlate;
    bool strips = false;
    for (const ChoiceFrame& choice : frame_.choiceFrames)
        for (const ChoiceOption& option : choice.options) {
            if (!Checked(option.name))
                continue;
            strips = strips || option.strips;
            if (option.basePlateType == nullptr)
                continue;
            // The paper chosen is the new entry's hidden base-plate type.
            basePlate = option.basePlateType;
            listing_ = true;
            item->setText(1, QString::fromStdString(basePlate));
            listing_ = false;
        }
    if (frame_.stripElements)
        state_.stripMode = strips;
    if (!basePlate.empty())
        TagDesigning::AddDesignBasePlate(basePlate, 0);
    Win32Api::ShowDesignBasePlate();
    if (item != nullptr && !item->text(0).isEmpty() && ChoicesComplete()) {
        ShowStatusMessage("");
        EnableElementControls();
        OpenParameterTab();
    }
}

// ---- transfer -----------------------------------------------------------------------------------

void frmDesigner::OpenTransfer() {
    if (transferFrame_->isVisible())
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
    const std::string basePlate =
        *frame_.basePlate != '\0' ? std::string(frame_.basePlate) : item->text(1).toStdString();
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

bool frmDesigner::ShownBoxesAccepted() {
    std::vector<NumberBox*> shown;
    for (const auto& [index, box] : parameterBoxes_) {
        if (tabs_->currentWidget()->isAncestorOf(box))
            shown.push_back(box);
    }
    return accepted_.Accepted(shown);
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
