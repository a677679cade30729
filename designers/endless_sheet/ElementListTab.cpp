/*
 * Runs the list page of the endless and the sheet designer: it lists the stored user elements,
 * keeps the design canvas in step with the selected row and starts the work behind the buttons. A
 * new element is just an extra row 0 while state_.newElement is set, ready for editing once it has
 * a name and a choice in each choice frame. Where the code itself changes rows, listing_ keeps
 * SelectionChanged and NameAccepted from taking that for the operator's doing. Initialize needs
 * the controls of both Build and BuildTransferFrame, so those run first.
 */
#include "designers/endless_sheet/ElementListTab.h"

#include "designers/element/DesignElement.h"
#include "designers/element/ElementDesignerList.h"
#include "designers/element/TagDesigning.h"
#include "designers/endless_sheet/Transfer.h"
#include "designers/endless_sheet/UserElements.h"
#include "designers/endless_sheet/frmDesigner.h"
#include "forms/BusyPointer.h"
#include "forms/NamedControl.h"
#include "forms/RenameDelegate.h"
#include "projectfiles/FileAccessExchange.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "view/Win32ApiLayouts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace EndlessSheet {

ElementListTab::ElementListTab(frmDesigner& window, const FrameKind& frame,
                               const std::string& userElementName)
    : window_(window), frame_(frame), state_(window.State()), userElementName_(userElementName) {}

QWidget* ElementListTab::Build() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    list_ = new QTreeWidget(page);
    list_->setObjectName("lstUserElements");
    list_->setRootIsDecorated(false);
    list_->setColumnCount(frame_.basePlateColumn ? 2 : 1);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (frame_.basePlateColumn)
        list_->setColumnHidden(1, true);
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    list_->setItemDelegate(new RenameDelegate(list_, [this](const QModelIndex& index, const QString& name) {
        return CheckName(index.row(), name);
    }));
    layout->addWidget(list_, 1);

    auto* side = new QVBoxLayout;
    for (const char* name : {"cmdNew", "cmdDelete", "cmdImport", "cmdExport", "cmdEdit", "cmdTransfer"})
        side->addWidget(window_.AddButton(name, page, std::string_view(name) != "cmdDelete"));
    for (const ChoiceFrame& choice : frame_.choiceFrames) {
        auto* group = Forms::Keyed<QGroupBox>(page, choice.name, choice.name);
        auto* inner = new QVBoxLayout(group);
        for (const ChoiceOption& option : choice.options) {
            auto* button = Forms::Keyed<QRadioButton>(group, option.name, option.name);
            // Qt makes such buttons exclusive among those with the same parent. The parent here is
            // the group box, so each choice frame keeps a selection of its own.
            button->setAutoExclusive(true);
            inner->addWidget(button);
            choiceOptions_.push_back(button);
            window_.AddControl(option.name, button);
            QObject::connect(button, &QRadioButton::clicked, &window_, [this] { KindChosen(); });
        }
        choiceFrames_.push_back(group);
        side->addWidget(group);
    }
    side->addStretch();
    layout->addLayout(side);

    QObject::connect(list_, &QTreeWidget::itemSelectionChanged, &window_, [this] { SelectionChanged(); });
    QObject::connect(list_, &QTreeWidget::itemChanged, &window_,
                     [this](QTreeWidgetItem* item) { NameAccepted(item); });
    // Looks the buttons up by name, so they must have been added by the loop above. The cast is
    // unchecked: the name has to belong to a push button.
    const auto button = [this](const char* name) { return static_cast<QPushButton*>(window_.Control(name)); };
    QObject::connect(button("cmdNew"), &QPushButton::clicked, &window_, [this] { NewElement(); });
    QObject::connect(button("cmdDelete"), &QPushButton::clicked, &window_, [this] { DeleteElement(); });
    QObject::connect(button("cmdExport"), &QPushButton::clicked, &window_, [this] { ExportElement(); });
    QObject::connect(button("cmdImport"), &QPushButton::clicked, &window_, [this] { ImportElement(); });
    QObject::connect(button("cmdEdit"), &QPushButton::clicked, &window_,
                     [this] { window_.OpenParameterTab(); });
    QObject::connect(button("cmdTransfer"), &QPushButton::clicked, &window_, [this] { OpenTransfer(); });
    return page;
}

QWidget* ElementListTab::BuildTransferFrame() {
    transferFrame_ = Forms::Keyed<QGroupBox>(&window_, "fraTransferData", "");
    auto* row = new QHBoxLayout(transferFrame_);
    row->addWidget(frmDesigner::Caption(transferFrame_, "lblTransferData", "lblTransferData"));
    manufacturer_ = new QComboBox(transferFrame_);
    manufacturer_->setObjectName("cmbManufacturer");
    manufacturer_->setEditable(false);
    row->addWidget(manufacturer_, 1);
    // The frame stands beside the window's buttons and every page's: its OK and Cancel have captions
    // of their own, which keep their keys apart from those.
    for (const auto& [name, key] :
         {std::pair{"cmdOK", "cmdOKTransfer"}, {"cmdCancel", "cmdCancelTransfer"}}) {
        QPushButton* button = window_.AddButton(name, transferFrame_);
        Language::SetDesignCaption(*button, key);
        button->setText(key);
        row->addWidget(button);
    }
    // activated is emitted only when the operator picks an entry, so filling the box in Initialize
    // does not enable cmdOK.
    QObject::connect(manufacturer_, &QComboBox::activated, &window_,
                     [this] { window_.Control("cmdOK")->setEnabled(true); });
    QObject::connect(static_cast<QPushButton*>(window_.Control("cmdOK")), &QPushButton::clicked, &window_,
                     [this] { RunTransfer(); });
    QObject::connect(static_cast<QPushButton*>(window_.Control("cmdCancel")), &QPushButton::clicked, &window_,
                     [this] { CancelTransfer(); });
    return transferFrame_;
}

void ElementListTab::Initialize() {
    list_->setHeaderLabels(QStringList{QString::fromStdString(Others.Text(frame_.listColumnKey))});
    // Column 1 holds each row's base-plate type, which SelectedBasePlate and RunTransfer read; it
    // is data, not display, and stays hidden.
    if (frame_.basePlateColumn) {
        list_->setColumnCount(2);
        list_->setColumnHidden(1, true);
    }
    Messages::IgnoreErrors([this] {
        const TransferOffer offer = ReadTransferOffer();
        window_.Control("cmdTransfer")->setVisible(offer.buttonShown);
        for (const std::string& name : offer.manufacturers)
            manufacturer_->addItem(QString::fromStdString(name));
        // A combo box selects the first entry added to it. Clearing that makes the operator
        // choose, as OpenTransfer enables cmdOK only for an index of 0 or more.
        manufacturer_->setCurrentIndex(-1);
        // A window that keeps its size while the transfer controls show has their room from the start.
        if (offer.buttonShown && frame_.transferHeightTwips == 0) {
            QSizePolicy policy = transferFrame_->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            transferFrame_->setSizePolicy(policy);
        }
    });
    transferFrame_->setVisible(false);
}

// Rereading the list drops the row of a new element, so the flag goes with it. GetUserElements
// selects a row silently, which is why the element has to be drawn here. An empty list clears the
// canvas or only updates the buttons, as the frame says.
void ElementListTab::Fill() {
    GetUserElements();
    state_.newElement = false;
    if (list_->topLevelItemCount() > 0)
        ShowSelectedElement();
    else if (frame_.emptyListClearsCanvas)
        ClearDesign();
    else
        EnableElementControls();
}

void ElementListTab::EnableElementControls() {
    if (!state_.newElement) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for a moment. setChecked emits no clicked signal, so KindChosen does not run.
        // While an element is new this is skipped and its choices stay.
        for (QRadioButton* option : choiceOptions_) {
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
    }
    // The qualified name calls the namespace's free function; unqualified, it would find this
    // member.
    const ElementButtons buttons =
        EndlessSheet::EnableElementControls(list_->topLevelItemCount(), state_.newElement, SelectedName());
    window_.Control("cmdNew")->setEnabled(buttons.newButton);
    window_.Control("cmdDelete")->setEnabled(buttons.deleteButton);
    window_.Control("cmdImport")->setEnabled(buttons.importButton);
    window_.Control("cmdExport")->setEnabled(buttons.exportButton);
    window_.Control("cmdTransfer")->setEnabled(buttons.transferButton);
    window_.Control("cmdEdit")->setEnabled(buttons.editButton);
    for (QGroupBox* group : choiceFrames_)
        group->setEnabled(buttons.choices);
    for (QRadioButton* option : choiceOptions_)
        option->setEnabled(buttons.choices);
}

void ElementListTab::ClearDesign() {
    EnableElementControls();
    Win32Api::ClearDesignCanvas();
}

// -1 stands for no current row. The cast is there because indexOfTopLevelItem takes a non-const
// pointer, though it only looks the item up.
int32_t ElementListTab::SelectedRow() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item == nullptr ? -1 : list_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

std::string ElementListTab::SelectedName() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item == nullptr ? std::string() : item->text(0).toStdString();
}

std::string ElementListTab::SelectedBasePlate() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item == nullptr ? std::string() : item->text(1).toStdString();
}

// Selects without drawing, so callers show the element themselves; a row outside the list leaves
// the selection as it is. listing_ is false on return whatever it was before, so this must not be
// called in the middle of a section that still needs it set.
void ElementListTab::SelectRow(int32_t row) {
    listing_ = true;
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
        list_->setCurrentItem(item);
        item->setSelected(true);
    }
    listing_ = false;
}

void ElementListTab::GetUserElements() {
    listing_ = true;
    list_->clear();
    // Row 0 is selected when no entry bears the name in userElementName_.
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

void ElementListTab::ShowSelectedElement() {
    const std::string name = SelectedName();
    bool isStrip = false;
    // A frame with a fixed base plate uses it for every element; otherwise the type comes from the
    // row's hidden column. Plate and element are both added before the canvas is drawn.
    TagDesigning::AddDesignBasePlate(
        *frame_.basePlate != '\0' ? std::string(frame_.basePlate) : SelectedBasePlate(), 0);
    // Only a frame with strip elements hands over the shared stripMode; for others a local false
    // takes its place and the state is left alone.
    TagDesigning::AddDesignElement(name, frame_.stripElements ? state_.stripMode : isStrip);
    Win32Api::ShowDesignBasePlate();
    EnableElementControls();
}

void ElementListTab::SelectionChanged() {
    if (listing_ || !window_.Loaded())
        return;
    const int32_t row = SelectedRow();
    if (!state_.newElement) {
        ShowSelectedElement();
        return;
    }
    // Row 0 is the new element itself, so nothing is being left.
    if (row == 0)
        return;
    // Leaving an unsaved element has to be confirmed. Removing row 0 moves the others up, so a
    // chosen row 3 becomes row 2; ShowSelectedElement goes by the current item and is not misled.
    // newElement is cleared before it, because the button states depend on the flag. Without
    // consent the selection returns to row 0.
    if (Messages::ShowWarning("msg031", 0)) {
        listing_ = true;
        delete list_->takeTopLevelItem(0);
        listing_ = false;
        state_.newElement = false;
        window_.ShowStatusMessage("");
        ShowSelectedElement();
    } else {
        SelectRow(0);
    }
}

bool ElementListTab::CheckName(int32_t row, const QString& name) {
    // While an element is new, row 0 is not stored and its own name is passed as empty; other rows
    // pass the name they show at present.
    const bool stored = !(state_.newElement && row == 0);
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    const std::string own = stored && item != nullptr ? item->text(0).toStdString() : std::string();
    const NameVerdict verdict = CheckElementName(name.toStdString(), own);
    if (verdict != NameVerdict::Accepted) {
        TellNameRefusal(verdict);
        return false;
    }
    // The new element is only named; a stored one is renamed under the name its row shows.
    if (!stored)
        return true;
    // A rename that fails counts as a refusal, just like a name that did not pass the check.
    return item != nullptr && RenameStoredElement(own, name.toStdString(), state_.stripMode);
}

bool ElementListTab::Checked(const char* option) const {
    return static_cast<QRadioButton*>(window_.Control(option))->isChecked();
}

// A frame without choice frames is complete from the start, since all_of holds for an empty range.
bool ElementListTab::ChoicesComplete() const {
    return std::all_of(
        frame_.choiceFrames.begin(), frame_.choiceFrames.end(), [this](const ChoiceFrame& choice) {
            return std::any_of(choice.options.begin(), choice.options.end(),
                               [this](const ChoiceOption& option) { return Checked(option.name); });
        });
}

void ElementListTab::NameAccepted(QTreeWidgetItem* item) {
    // itemChanged also reports texts set by code and renamed stored rows; only the operator's edit
    // of the new row 0 goes on.
    if (listing_ || !state_.newElement || list_->indexOfTopLevelItem(item) != 0)
        return;
    if (ChoicesComplete()) {
        window_.ShowStatusMessage("");
        window_.Control("cmdEdit")->setEnabled(true);
        if (frame_.namedElementFocusesEdit)
            window_.Control("cmdEdit")->setFocus();
    } else {
        // KindChosen takes over from here: the click that completes the choices opens the
        // parameter tab.
        window_.ShowStatusMessage(frame_.choicesStatus);
    }
}

void ElementListTab::NewElement() {
    // Set first, because the steps below and the checks on the typed name use it to recognise row
    // 0 as new. In ClearDesign it decides which buttons are enabled.
    state_.newElement = true;
    listing_ = true;
    auto* item = new QTreeWidgetItem({QString(), QString()});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list_->insertTopLevelItem(0, item);
    listing_ = false;
    SelectRow(0);
    ClearDesign();
    window_.ShowStatusMessage(frame_.newElementStatus);
    list_->setFocus();
    // The editor opens last, when the row is in the list, selected and focused.
    list_->editItem(item, 0);
}

void ElementListTab::RemoveSelectedEntry() {
    const int32_t row = SelectedRow();
    // Taking the current row out makes Qt choose another one and signal it; under listing_ that
    // interim choice is not drawn.
    listing_ = true;
    delete list_->takeTopLevelItem(row);
    listing_ = false;
    // Takes the removed row and the count that remains. A negative answer leaves nothing to
    // select, so the canvas is cleared instead.
    const int32_t next = SelectionAfterRemoval(row, list_->topLevelItemCount());
    if (next < 0) {
        ClearDesign();
        return;
    }
    SelectRow(next);
    ShowSelectedElement();
}

void ElementListTab::DeleteElement() {
    if (SelectedRow() < 0)
        return;
    // A new element has nothing stored, so only its row goes; the flag is cleared before
    // RemoveSelectedEntry updates the buttons. A stored element keeps its row unless
    // DeleteStoredElement reports success.
    if (state_.newElement) {
        window_.ShowStatusMessage("");
        state_.newElement = false;
    } else if (!ElementDesigner::DeleteStoredElement(SelectedName())) {
        return;
    }
    RemoveSelectedEntry();
}

void ElementListTab::ExportElement() {
    FileAccess::ExportByDialog(SelectedName(), true);
}

void ElementListTab::ImportElement() {
    const std::string imported = FileAccess::ImportByDialog();
    if (imported.empty())
        return;
    // Rereads the list and then looks for the imported name. If no row bears it, the row
    // GetUserElements selected stays; either way the element is drawn afterwards, because
    // SelectRow draws nothing.
    GetUserElements();
    for (int32_t row = 0; row < list_->topLevelItemCount(); ++row) {
        if (list_->topLevelItem(row)->text(0).toStdString() == imported)
            SelectRow(row);
    }
    ShowSelectedElement();
}

void ElementListTab::KindChosen() {
    if (!state_.newElement)
        return;
    QTreeWidgetItem* item = list_->topLevelItem(0);
    std::string basePlate = frame_.basePlate;
    bool strips = false;
    // Reads the checked options of all frames together, not just the one clicked, so the result
    // does not depend on the order of the clicks.
    for (const ChoiceFrame& choice : frame_.choiceFrames)
        for (const ChoiceOption& option : choice.options) {
            if (!Checked(option.name))
                continue;
            strips = strips || option.strips;
            // An option without a base-plate type leaves both the frame's own plate and the hidden
            // column as they are.
            if (option.basePlateType == nullptr)
                continue;
            // The paper chosen is the new entry's hidden base-plate type.
            basePlate = option.basePlateType;
            // Keeps the itemChanged signal of setText from reaching NameAccepted, which would take
            // it for a typed name.
            listing_ = true;
            item->setText(1, QString::fromStdString(basePlate));
            listing_ = false;
        }
    if (frame_.stripElements)
        state_.stripMode = strips;
    // Without a fixed plate or a chosen type there is none to add yet.
    if (!basePlate.empty())
        TagDesigning::AddDesignBasePlate(basePlate, 0);
    Win32Api::ShowDesignBasePlate();
    // With the name given first, the last choice opens the parameter tab directly. With the
    // choices made first, NameAccepted only enables cmdEdit.
    if (item != nullptr && !item->text(0).isEmpty() && ChoicesComplete()) {
        window_.ShowStatusMessage("");
        EnableElementControls();
        window_.OpenParameterTab();
    }
}

// ---- transfer -----------------------------------------------------------------------------------

void ElementListTab::OpenTransfer() {
    if (transferFrame_->isVisible())
        return;
    window_.SetHeight(frame_.transferHeightTwips);
    transferFrame_->setVisible(true);
    // The combo box keeps the manufacturer from an earlier transfer, in which case cmdOK is
    // available at once.
    window_.Control("cmdOK")->setEnabled(manufacturer_->currentIndex() >= 0);
}

void ElementListTab::CancelTransfer() {
    // Hidden first: the controls' room with the frame would keep the window higher.
    transferFrame_->setVisible(false);
    window_.SetHeight(frame_.heightTwips);
}

void ElementListTab::RunTransfer() {
    const QTreeWidgetItem* item = list_->currentItem();
    if (item == nullptr)
        return;
    // The same rule as in ShowSelectedElement: the frame's fixed plate, else the row's hidden
    // type.
    const std::string basePlate =
        *frame_.basePlate != '\0' ? std::string(frame_.basePlate) : item->text(1).toStdString();
    // Declared outside the block so that the busy pointer's scope ends before the outcome is acted
    // on.
    TransferOutcome outcome;
    {
        BusyPointer busy;
        outcome = TransferElement(SelectedName(), basePlate, manufacturer_->currentText().toStdString());
    }
    // A failed copy leaves the transfer frame open with its manufacturer, ready for another try.
    // Moved takes the row out of the list; any other outcome keeps it, and both close the frame.
    if (outcome == TransferOutcome::CopyFailed)
        return;
    if (outcome == TransferOutcome::Moved)
        RemoveSelectedEntry();
    CancelTransfer();
}

} // namespace EndlessSheet
