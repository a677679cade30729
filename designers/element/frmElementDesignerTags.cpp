// The element designer's tag-group page: its controls, the group list and the parameter boxes.

#include "designers/element/frmElementDesigner.h"

#include "designers/element/ElementDesignerBoxes.h"
#include "designers/element/TagGroupPage.h"
#include "designers/element/TagGroupStore.h"
#include "forms/BusyPointer.h"
#include "forms/CurrentItemChoice.h"
#include "forms/NumberBox.h"
#include "forms/RenameDelegate.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

using namespace ElementDesigner;

namespace {

// The order of the texts that GetUserLabels puts into each row.
enum LabelColumn { GroupColumn = 0, LeftColumn = 1, TopColumn = 2 };

UserLabelEntry EntryOf(const QTreeWidgetItem* item) {
    return {item->text(GroupColumn).toStdString(), item->text(LeftColumn).toStdString(),
            item->text(TopColumn).toStdString()};
}

} // namespace

// Puts the tag page back to starting values. Events are off meanwhile so that the changes do not
// mark the group as changed, and they are on afterwards whatever their state on entry.
void frmElementDesigner::ResetTagParameters(bool fillDefaults, bool resetAll) {
    state_.eventsEnabled = false;
    if (resetAll) {
        upDownOutline_->setValue(0);
        // The handler of the outline counter returns early while events are off, so the text
        // belonging to outline 0 is set by hand.
        txtTagOutline_->setText(QString::fromStdString(Others.Text("txtTagOutlineRectangle")));
    }
    const auto boxes =
        ResetTagBoxes(fillDefaults, resetAll, state_.groupKind, lstUserLabels_->topLevelItemCount());
    // Boxes 0 to 7 are the tag group's, and the strip page's begin at 8. A text that is absent
    // leaves its box alone, which is different from an empty text, which clears it.
    for (int index = 0; index < 8; ++index)
        if (const std::optional<std::string>& text = boxes[static_cast<size_t>(index)])
            SetBoxText(index, *text);
    cmbOrientation_->setCurrentIndex(0);
    state_.FrameRadius = 0;
    state_.eventsEnabled = true;
}

// Fills the group list from the stored element. The quiet flag goes back to its former value, so
// callers that have raised it, such as ApplyTagGroup, find it still raised.
void frmElementDesigner::GetUserLabels() {
    const bool quiet = labelsQuiet_;
    labelsQuiet_ = true;
    lstUserLabels_->clear();
    bool failed = false;
    for (const UserLabelEntry& label : ReadUserLabels(SelectedText(0), &failed)) {
        auto* entry = new QTreeWidgetItem(lstUserLabels_, {QString::fromStdString(label.Text),
                                                           QString::fromStdString(label.Left),
                                                           QString::fromStdString(label.Top)});
        entry->setFlags(entry->flags() | Qt::ItemIsEditable);
    }
    // The flag is set by the read, which has finished before the loop runs. After a failure no row
    // is made current and CurrentLabel keeps its value. An element without groups is no failure:
    // no row becomes current, but CurrentLabel is set to 0.
    if (!failed) {
        lstUserLabels_->setCurrentItem(lstUserLabels_->topLevelItem(0));
        CurrentLabel = 0;
    }
    labelsQuiet_ = quiet;
}

// Entries count from 1 and list rows from 0, so entry 1 is row 0. An entry without a row, such as
// 1 on an empty list, gives a null item and leaves the page as it stands.
void frmElementDesigner::LoadLabelParameter(int32_t entry) {
    QTreeWidgetItem* item = lstUserLabels_->topLevelItem(entry - 1);
    if (item == nullptr)
        return;
    // The group is looked up by the element's name and all three texts of its row, so the row has
    // to show the stored values. If nothing is found, the boxes keep their contents.
    const std::optional<ShownTagGroup> group = ReadTagGroup(SelectedText(0), EntryOf(item));
    if (!group)
        return;
    state_.eventsEnabled = false;
    upDownOutline_->setValue(group->outline);
    // Set by hand for the same reason as in ResetTagParameters: with events off the counter's
    // handler does not write it.
    txtTagOutline_->setText(QString::fromStdString(Others.Text(OutlineTextKey(group->outline))));
    for (int index = 0; index < 8; ++index)
        SetBoxText(index, group->boxes[static_cast<size_t>(index)]);
    // A negative entry means no orientation to show, and the combo box keeps its current one.
    if (group->orientationEntry >= 0)
        cmbOrientation_->setCurrentIndex(group->orientationEntry);
    state_.FrameRadius = group->frameRadius;
    state_.eventsEnabled = true;
    // The methods that load a group run UpdateTagControls afterwards, and for the boxes covered
    // there its states replace these.
    txtParameter_[6]->setEnabled(group->gapXEnabled);
    txtParameter_[7]->setEnabled(group->gapYEnabled);
}

// Collects the state of the page, lets TagPageStates decide and carries the result out. The rules
// for enabling belong there, so a control switched by hand elsewhere holds only until the next
// call.
void frmElementDesigner::UpdateTagControls() {
    fraEngravingMaterial_->hide();
    TagPageInput input;
    input.entries = lstUserLabels_->topLevelItemCount();
    // On an empty list the row asked for is -1, which gives null, and the current item is null
    // too, so the comparison comes out true.
    input.lastIsCurrent = lstUserLabels_->currentItem() == lstUserLabels_->topLevelItem(input.entries - 1);
    input.pending = state_.Pending();
    input.isCopy = state_.isCopy;
    input.groupKind = state_.groupKind;
    input.automatic = chkAutomatic_->isChecked();
    input.acrossText = BoxText(2);
    input.downText = BoxText(3);
    const TagPageControls controls = TagPageStates(input);
    // For these three buttons a missing value means leaving the button as it is; the controls
    // below get a definite state on each call.
    const auto set = [](QWidget* control, const std::optional<bool>& enabled) {
        if (enabled)
            control->setEnabled(*enabled);
    };
    set(cmdNewLabel_, controls.cmdNewLabel);
    set(cmdCopyLabel_, controls.cmdCopyLabel);
    set(cmdDeleteLabel_, controls.cmdDeleteLabel);
    cmdApplyTags_->setEnabled(controls.cmdApplyTags);
    cmdMeasureTags_->setEnabled(controls.cmdMeasureTags);
    cmdDrillingsAndFrames_->setEnabled(controls.cmdDrillingsAndFrames);
    cmdLabelLayout_->setEnabled(controls.cmdLabelLayout);
    txtTagOutline_->setEnabled(controls.txtTagOutline);
    cmbOrientation_->setEnabled(controls.cmbOrientation);
    for (size_t index = 0; index < controls.boxes.size(); ++index)
        txtParameter_[index]->setEnabled(controls.boxes[index]);
}

// Connects the tag page, the shared label list and the engraving controls. The loop covers all
// parameter boxes, including those on the strip page, so this is their wiring as well.
void frmElementDesigner::WireTagPage() {
    for (int index = 0; index < static_cast<int>(txtParameter_.size()); ++index) {
        NumberBox* box = txtParameter_[static_cast<size_t>(index)];
        // The index is captured by value because the checks run long after the loop has ended.
        accepted_.Watch(*box, [this, index](const std::string& text) { return BoxAccepted(index, text); });
        connect(box, &QLineEdit::textChanged, this, [this, index] { BoxChanged(index); });
    }
    lstUserLabels_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    lstUserLabels_->setItemDelegate(
        new RenameDelegate(lstUserLabels_, [this](const QModelIndex& index, const QString& name) {
            // The list has no nested rows, so the row of the index is enough to find the item. The
            // answer tells the delegate whether the typed name is accepted.
            return LabelNameEdited(lstUserLabels_->topLevelItem(index.row()), name);
        }));
    // On the strip page the list only shows the sections: every strip is alike, so a click loads nothing.
    OnCurrentItemChosen(
        *lstUserLabels_, [this] { return labelsQuiet_ || currentPage_ != TagGroupPage; },
        [this](QTreeWidgetItem* chosen) { LabelItemChanged(chosen); });
    connect(cmdNewLabel_, &QPushButton::clicked, this, [this] { cmdNewLabelClick(); });
    // Copying takes over the figures now in the boxes, so they must be accepted first. New resets
    // them and Delete does not use them, so neither asks.
    connect(cmdCopyLabel_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            cmdCopyLabelClick();
    });
    connect(cmdDeleteLabel_, &QPushButton::clicked, this, [this] { cmdDeleteLabelClick(); });
    connect(cmdApplyTags_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            cmdApplyTagsClick();
    });
    // activated comes only from a choice by the operator, not from setCurrentIndex. Nothing is
    // marked as changed while a group is pending.
    connect(cmbOrientation_, &QComboBox::activated, this, [this] {
        if (state_.eventsEnabled && !state_.Pending())
            MarkChanged(false);
    });
    // valueChanged also comes when code sets the value, hence the test of eventsEnabled. The
    // outline text follows the counter even while a group is pending.
    connect(upDownOutline_, &QSpinBox::valueChanged, this, [this](int outline) {
        if (!state_.eventsEnabled)
            return;
        if (!state_.Pending())
            MarkChanged(true);
        txtTagOutline_->setText(QString::fromStdString(Others.Text(OutlineTextKey(outline))));
    });
    connect(cmbEngravingMaterial_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        // A combo box without a current entry reports -1, and there is no material to store then.
        if (entry < 0)
            return;
        StoreEngravingParameter(true);
        if (chkAutomatic_->isVisible()) {
            // Automatic layout is offered with the first material entry only, and its tick is
            // removed at each change of material, even a change to that first entry.
            chkAutomatic_->setEnabled(entry == 0);
            chkAutomatic_->setChecked(false);
        }
    });
    accepted_.Watch(*txtThickness_, [this](const std::string& text) { return ThicknessAccepted(text); });
    // clicked is raised by the operator but not by setChecked, so loading an element into these
    // boxes does not run the commands.
    connect(chkAllowEngraving_, &QCheckBox::clicked, this,
            [this](bool checked) { AllowEngravingClick(checked); });
    connect(chkAutomatic_, &QCheckBox::clicked, this, [this](bool checked) { AutomaticClick(checked); });
}

// Gathers in one value what storing a group needs, so that tags_.Store works without touching the
// window. With no current group, the group name and the old position stay empty and the selected
// index is -1.
TagGroupValues frmElementDesigner::PageOfBoxes() const {
    TagGroupValues page;
    page.elementName = SelectedText(NameColumn);
    const QTreeWidgetItem* entry = lstUserLabels_->currentItem();
    page.groupName = entry == nullptr ? std::string() : entry->text(GroupColumn).toStdString();
    for (int index = 0; index < 8; ++index)
        page.boxes[static_cast<size_t>(index)] = BoxText(index);
    page.orientationEntry = cmbOrientation_->currentIndex();
    page.outline = upDownOutline_->value();
    page.frameRadius = state_.FrameRadius;
    page.groupKind = state_.groupKind;
    page.isNewElement = state_.isNewElement;
    page.deviceType = SelectedText(DeviceTypeColumn);
    page.basePlateType = SelectedText(BasePlateColumn);
    // An empty cell or one that does not start with a number gives 0; "12" gives 12.
    page.fixtureId = std::atoi(SelectedText(FixtureColumn).c_str());
    page.allowEngraving = chkAllowEngraving_->isChecked();
    page.materialIndex = cmbEngravingMaterial_->currentIndex();
    page.depthText = txtThickness_->text().toStdString();
    page.newGroupPending = state_.newGroupPending;
    page.isCopy = state_.isCopy;
    page.parametersChanged = state_.parametersChanged;
    if (entry != nullptr) {
        // The row holds the position as last listed while the boxes may hold a new one, so both
        // are passed on.
        page.oldLeft = entry->text(LeftColumn).toStdString();
        page.oldTop = entry->text(TopColumn).toStdString();
    }
    page.list.ElementName = page.elementName;
    page.list.Selected = lstUserLabels_->indexOfTopLevelItem(lstUserLabels_->currentItem());
    for (int row = 0; row < lstUserLabels_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lstUserLabels_->topLevelItem(row);
        // toInt gives 0 for a text that is not a whole number, so an unfilled position, as in a
        // newly added row, counts as 0.
        page.list.Entries.push_back({item->text(GroupColumn).toStdString(), item->text(LeftColumn).toInt(),
                                     item->text(TopColumn).toInt()});
    }
    return page;
}

// Stores the current group, then reads the list again and shows the group as stored. False means
// nothing was stored, either because a name is still wanted or because Store declined.
bool frmElementDesigner::ApplyTagGroup() {
    QTreeWidgetItem* group = lstUserLabels_->currentItem();
    if (tags_.NameWanted(group != nullptr, group == nullptr ? "" : group->text(GroupColumn).toStdString(),
                         SelectedText(NameColumn))) {
        // A new group is stored under a name the operator gives it.
        lstUserLabels_->setFocus();
        lstUserLabels_->editItem(group, GroupColumn);
        // Applying stops here with the name editor open; it does not go on by itself once the name
        // is typed.
        return false;
    }
    bool stored = false;
    {
        // The block limits the busy pointer to the storing, so it is gone before the page is shown
        // again.
        BusyPointer busy;
        stored = tags_.Store(PageOfBoxes());
    }
    if (!stored)
        return false;
    // GetUserLabels deletes every item, so the position is kept as a number. Row 2 becomes entry 3
    // and is selected again as row 2; with no current row, -1 + 1 gives 0, which is raised to 1.
    const int32_t entry = std::max(1, lstUserLabels_->indexOfTopLevelItem(lstUserLabels_->currentItem()) + 1);
    Highlighting::SetSegmentHighlight();
    // Keeps the refill and the new selection from being taken for a click on a group.
    labelsQuiet_ = true;
    GetUserLabels();
    lstUserLabels_->setCurrentItem(lstUserLabels_->topLevelItem(entry - 1));
    labelsQuiet_ = false;
    tags_.Shown(entry);
    LoadLabelParameter(entry);
    Highlighting::ShowLabelHighlight(entry - 1);
    Win32Api::ShowDesignBasePlate();
    UpdateTagControls();
    ShowStatusMessage("");
    return true;
}

void frmElementDesigner::cmdApplyTagsClick() {
    if (!tags_.ReadyToApply())
        return;
    if (chkAutomatic_->isChecked()) {
        // With automatic layout on, the layout has to succeed before the group is stored. The two
        // results are separate: a box can be given the focus whether or not the layout was done.
        const TagGroupCommands::LayOutResult layout = tags_.LayOut(upDownOutline_->value());
        if (layout.focusBox >= 0)
            txtParameter_[static_cast<size_t>(layout.focusBox)]->setFocus();
        if (!layout.laidOut)
            return;
    }
    ApplyTagGroup();
}

// Selects by an entry counted from 1, without loading the group. An entry outside the list leaves
// no row current. The quiet flag is off afterwards whatever it was before.
void frmElementDesigner::SelectLabel(int32_t entry) {
    labelsQuiet_ = true;
    lstUserLabels_->setCurrentItem(lstUserLabels_->topLevelItem(entry - 1));
    labelsQuiet_ = false;
}

// Answers a click on a group. Choose decides whether the page may move to it, and the answer has
// to be carried out before the group is loaded, because it can change the row numbers.
void frmElementDesigner::LabelItemChanged(QTreeWidgetItem* current) {
    int32_t entry = lstUserLabels_->indexOfTopLevelItem(current) + 1;
    switch (tags_.Choose(entry)) {
    case GroupChoice::None:
        return;
    case GroupChoice::Refused:
        // The click has already moved the selection, so it is put back on the group whose figures
        // are still in the boxes.
        SelectLabel(state_.selectedGroupIndex);
        return;
    case GroupChoice::DropShownFirst:
        labelsQuiet_ = true;
        // selectedGroupIndex counts from 1. Taking the item out hands it over to this code, which
        // then has to delete it.
        delete lstUserLabels_->takeTopLevelItem(state_.selectedGroupIndex - 1);
        labelsQuiet_ = false;
        // Dropping a row above the clicked one moves the latter up: with the first row gone, entry
        // 3 becomes entry 2. The number is therefore read again from the item.
        entry = lstUserLabels_->indexOfTopLevelItem(current) + 1;
        break;
    case GroupChoice::Take:
        break;
    }
    // The clicked group alone is current and highlighted.
    SelectLabel(entry);
    CurrentLabel = entry - 1;
    LoadLabelParameter(entry);
    // The old highlight goes before the new one is set, and the plate is drawn after both so that
    // it shows the final state.
    Highlighting::ShowLabelHighlightOff();
    Highlighting::ShowLabelHighlight(entry - 1);
    Win32Api::ShowDesignBasePlate();
    UpdateTagControls();
    tags_.Shown(entry);
}

bool frmElementDesigner::LabelNameEdited(QTreeWidgetItem* item, const QString& typed) {
    if (item == nullptr)
        return false;
    // The old name is read from the item, which has not taken the typed one yet. No result means
    // the name is refused, and the list stays unchanged.
    const auto renamed = tags_.Rename(UserLabels(), item->text(GroupColumn).toStdString(),
                                      typed.toStdString(), SelectedText(NameColumn));
    if (!renamed)
        return false;
    // Rename returns a list of row numbers, so more than the edited row can take the new name. The
    // numbers refer to the order in which UserLabels listed the rows.
    for (const size_t row : *renamed)
        lstUserLabels_->topLevelItem(static_cast<int>(row))->setText(GroupColumn, typed);
    return true;
}

// Puts an unnamed group at the top of the list, fills the page with starting values and opens the
// name for typing. Nothing is stored here; that is left to ApplyTagGroup.
void frmElementDesigner::cmdNewLabelClick() {
    tags_.BeginNewGroup();
    if (lstUserLabels_->topLevelItemCount() > 0) {
        Highlighting::ShowLabelHighlightOff();
        Win32Api::ShowDesignBasePlate();
    }
    auto* entry = new QTreeWidgetItem(QStringList{QString()});
    entry->setFlags(entry->flags() | Qt::ItemIsEditable);
    lstUserLabels_->insertTopLevelItem(0, entry);
    SelectLabel(1);
    // Called after the row is inserted, so the count used for the starting values includes the new
    // group: with three groups present it is 4.
    ResetTagParameters(true, true);
    UpdateTagControls();
    ShowStatusMessage("msg122");
    lstUserLabels_->setFocus();
    // The editor opens last, once the list has the focus and the rest of the page has been brought
    // up to date.
    lstUserLabels_->editItem(entry, GroupColumn);
}

// Only the name goes into the new row. The boxes are left alone, so they keep the figures of the
// copied group for the operator to change before applying.
void frmElementDesigner::cmdCopyLabelClick() {
    QTreeWidgetItem* selected = lstUserLabels_->currentItem();
    if (selected == nullptr)
        return;
    Highlighting::ShowLabelHighlightOff();
    Win32Api::ShowDesignBasePlate();
    auto* entry = new QTreeWidgetItem(QStringList{selected->text(GroupColumn)});
    entry->setFlags(entry->flags() | Qt::ItemIsEditable);
    lstUserLabels_->insertTopLevelItem(0, entry);
    SelectLabel(1);
    // The count includes the copy just inserted, so copying one of three groups passes 4.
    tags_.BeginCopy(lstUserLabels_->topLevelItemCount());
    UpdateTagControls();
}

// Three outcomes: Kept changes nothing, Dropped removes just the row from the list, and Deleted
// reads the list again from the stored element. After the last two the page moves to the first
// group.
void frmElementDesigner::cmdDeleteLabelClick() {
    QTreeWidgetItem* selected = lstUserLabels_->currentItem();
    if (selected == nullptr)
        return;
    const GroupDeletion deletion = tags_.Delete(SelectedText(NameColumn), EntryOf(selected));
    if (deletion == GroupDeletion::Kept)
        return;
    labelsQuiet_ = true;
    if (deletion == GroupDeletion::Dropped)
        delete selected;
    else if (deletion == GroupDeletion::Deleted)
        GetUserLabels();
    // GetUserLabels puts back the raised flag it found, so it is lowered here for both cases.
    labelsQuiet_ = false;
    SelectLabel(1);
    tags_.Shown(1);
    // If the last group has gone, there is no first row; this call then returns at once and the
    // boxes keep their figures.
    LoadLabelParameter(1);
    Highlighting::SetSegmentHighlight();
    Highlighting::ShowLabelHighlight(0);
    Win32Api::ShowDesignBasePlate();
    UpdateTagControls();
}

// Shows the stored material and depth. Without a stored entry both controls stay as they are.
void frmElementDesigner::LoadEngravingMaterial() {
    const std::optional<EngravingEntry> entry = ReadEngravingParameter(SelectedText(0));
    if (!entry)
        return;
    // LoadElement calls this with events off, so the former state is put back and not simply
    // switched on.
    const bool events = state_.eventsEnabled;
    state_.eventsEnabled = false;
    // No material key stands for the first entry. Otherwise the entry is found by its displayed
    // text, so the combo box must have been filled with the same texts that Others supplies.
    if (entry->materialKey.empty())
        cmbEngravingMaterial_->setCurrentIndex(0);
    else
        cmbEngravingMaterial_->setCurrentText(QString::fromStdString(Others.Text(entry->materialKey)));
    txtThickness_->setText(QString::fromStdString(entry->depthText));
    state_.eventsEnabled = events;
}
