/*
 * Runs the sheet designer's group page: it lists an element's groups, shows the selected one in
 * the boxes, and stores, copies, renames or deletes groups. Build has to come first, since
 * Initialize and Enter work on the widgets it creates. The flags newLabel, labelChanged and
 * labelCopied in the shared form state describe unfinished work, and storing, deleting or
 * discarding clears them. Items are counted from 1 in currentLabelItem, while list rows and the
 * global CurrentLabel count from 0. Changes the code itself makes to the list are wrapped in
 * labelsQuiet_ so that they are not taken for a click.
 */
#include "designers/endless_sheet/GroupTab.h"

#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/LabelLayoutFlags.h"
#include "designers/element/TagDesigning.h"
#include "designers/endless_sheet/DesignLabels.h"
#include "designers/endless_sheet/frmDesigner.h"
#include "forms/BusyPointer.h"
#include "forms/CurrentItemChoice.h"
#include "forms/NamedControl.h"
#include "forms/RenameDelegate.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace EndlessSheet {

namespace {

// Left and top travel with the name in hidden columns, and the three texts together are what is
// passed on to load or delete a stored group. Build hides columns 1 and 2 by number, so the order
// here must match.
enum GroupColumn { NameColumn = 0, LeftColumn = 1, TopColumn = 2 };

// Tree items are not editable by default, so an entry made with renamable false cannot be renamed
// in the list. The caller owns the entry until it is inserted into the tree.
QTreeWidgetItem* GroupEntry(const GroupItem& item, bool renamable) {
    auto* entry = new QTreeWidgetItem({QString::fromStdString(item.Text), QString::fromStdString(item.Left),
                                       QString::fromStdString(item.Top)});
    if (renamable)
        entry->setFlags(entry->flags() | Qt::ItemIsEditable);
    return entry;
}

} // namespace

GroupTab::GroupTab(frmDesigner& frame)
    : DesignerTab(frame), state_(frame.State()), boxes_(frame.Kind(), frame.Form()) {}

QWidget* GroupTab::Build() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    labels_ = new QTreeWidget(page);
    labels_->setObjectName("lstUserLabels");
    labels_->setRootIsDecorated(false);
    labels_->setColumnCount(3);
    labels_->setColumnHidden(1, true);
    labels_->setColumnHidden(2, true);
    left->addWidget(labels_, 1);
    for (const char* name : {"cmdNewLabel", "cmdCopyLabel", "cmdDeleteLabel"})
        left->addWidget(frame_.AddButton(name, page, std::string_view(name) != "cmdDeleteLabel"));
    layout->addLayout(left);
    layout->addStretch(0);
    auto* right = new QVBoxLayout;
    layout->addLayout(right, 1);
    layout->addStretch(0);
    // LayOut addresses this row by position: 0 is the list column, 1 and 3 are the empty
    // stretches, 2 is the column with the boxes.
    groupRow_ = layout;
    auto* group = Forms::Keyed<QGroupBox>(page, "fraLabelParameter", "fraLabelParameter");
    auto* grid = new QGridLayout(group);
    const char* rows[] = {"lblLabelDimension", "lblLabelsXY", "lblFirstLabelXY", "lblLabelDistance"};
    // Row n holds boxes 2n and 2n + 1, so the last row gets the gaps, 6 and 7. Row 1 holds the tag
    // counts and therefore has no millimetre caption.
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(frmDesigner::Caption(group, "lblParameter", rows[row]), row, 0);
        grid->addWidget(frame_.AddBox(2 * row, group, boxes_), row, 1);
        grid->addWidget(frmDesigner::Slash(group), row, 2);
        grid->addWidget(frame_.AddBox(2 * row + 1, group, boxes_), row, 3);
        if (row != 1)
            grid->addWidget(frmDesigner::Caption(group, "lblMM", "lblMillimeter"), row, 4);
    }
    grid->addWidget(frmDesigner::Caption(group, "lblParameter", "lblOrientation"), 4, 0);
    orientation_ = new QComboBox(group);
    orientation_->setObjectName("cmbOrientation");
    grid->addWidget(orientation_, 4, 1, 1, 3);
    grid->addWidget(frame_.AddButton("cmdApplyTags", group), 5, 3, 1, 2);
    frame_.AddControl("cmbOrientation", orientation_);
    right->addWidget(group);
    // Layout stands under the frame, 700 twips in from its left edge.
    auto* layoutRow = new QHBoxLayout;
    layoutRow->addSpacing(700 / TwipsPerPixel);
    layoutRow->addWidget(frame_.AddButton("cmdLabelLayout", page));
    layoutRow->addStretch();
    right->addLayout(layoutRow);
    right->addStretch();

    labels_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    labels_->setItemDelegate(
        new RenameDelegate(labels_, [this](const QModelIndex& index, const QString& name) {
            return GroupNameEdited(index.row(), name);
        }));
    OnCurrentItemChosen(
        *labels_, [this] { return labelsQuiet_; }, [this](QTreeWidgetItem* chosen) { GroupClicked(chosen); });
    // The activated signal comes only from the operator's choice, so setting the index in
    // SetOrientationIndex or Initialize does not mark the group as changed.
    QObject::connect(orientation_, &QComboBox::activated, &frame_, [this] { OrientationClicked(); });
    // The group commands that read the boxes act only on accepted entries.
    frame_.OnClick(
        "cmdNewLabel", [this] { NewLabel(); }, false);
    frame_.OnClick(
        "cmdCopyLabel", [this] { CopyLabel(); }, true);
    frame_.OnClick(
        "cmdDeleteLabel", [this] { DeleteLabel(); }, false);
    frame_.OnClick(
        "cmdApplyTags", [this] { ApplyTags(); }, true);
    frame_.OnClick(
        "cmdLabelLayout", [this] { frame_.OpenLabelLayout(); }, true);
    return page;
}

// The list is only hidden for a single group. It still holds that group's entry, which Apply
// reads.
void GroupTab::LayOut(bool single) {
    for (QWidget* widget : {static_cast<QWidget*>(labels_), frame_.Control("cmdNewLabel"),
                            frame_.Control("cmdCopyLabel"), frame_.Control("cmdDeleteLabel")})
        widget->setVisible(!single);
    // A single group's frame stands centred between two equal stretches; beside the list the frame
    // takes the room.
    groupRow_->setStretch(1, single ? 1 : 0);
    groupRow_->setStretch(2, single ? 0 : 1);
    groupRow_->setStretch(3, single ? 1 : 0);
}

// To be called once after Build, because the orientations are appended to the box. Their order
// matters: Apply passes the chosen index on as the orientation entry.
void GroupTab::Initialize() {
    labels_->setHeaderLabels(
        {QString::fromStdString(Others.Text("colHdrLabelGroups")), QString(), QString()});
    for (const char* key : {"cmbLeftDown", "cmbUpLeft", "cmbDownLeft", "cmbLeftUp"})
        orientation_->addItem(QString::fromStdString(Others.Text(key)));
    orientation_->setCurrentIndex(0);
}

void GroupTab::SetOrientationIndex(int32_t index) {
    // An index beyond the entries is ignored, which also covers a call before Initialize has
    // filled the box.
    if (orientation_->count() > index)
        orientation_->setCurrentIndex(index);
}

void GroupTab::Reset() {
    boxes_.Reset(true);
}

// The checks run in this order so that the size question is not raised when nothing is pending.
void GroupTab::ApplyTags() {
    if (PendingChanges() && frame_.SizeChangeAccepted(LabelParametersChanged(frame_.Form())))
        Apply();
}

std::string GroupTab::SelectedName() const {
    return frame_.SelectedName();
}

void GroupTab::ShowStatusMessage(const std::string& key) {
    frame_.ShowStatusMessage(key);
}

bool GroupTab::PendingChanges() const {
    return frame_.PendingChanges();
}

void GroupTab::Enter() {
    const bool single = static_cast<QRadioButton*>(frame_.Control("optSingleGroupSign"))->isChecked();
    LayOut(single);
    state_.newLabel = false;
    state_.labelChanged = false;
    state_.labelCopied = false;
    // The design's one segment, also for a stored element without groups, which the design element
    // leaves without labels.
    CurrentSegment = 0;
    TagDesigning::GetDesignRect("0");
    Highlighting::SetSegmentHighlight();
    // A new element has no stored groups to read. A single group gets one entry named after the
    // element and default boxes, and counts as new at once; with several groups the list and the
    // boxes start empty until New is used.
    if (state_.newElement) {
        labelsQuiet_ = true;
        labels_->clear();
        if (single) {
            labels_->addTopLevelItem(GroupEntry({SelectedName(), "", ""}, false));
            labels_->setCurrentItem(labels_->topLevelItem(0));
            state_.newLabel = true;
            state_.currentLabelItem = 1;
        }
        labelsQuiet_ = false;
        boxes_.Reset(single);
    } else {
        GetUserLabels();
        state_.currentLabelItem = 1;
        LoadLabelParameter(1);
        // Label 0 is the group of item 1, loaded just above.
        HighlightLabel(0);
    }
    Win32Api::ShowDesignBasePlate();
    EnableLabelGroupControls();
}

// Rebuilds the list from the stored groups and makes the first one current. Entry pointers taken
// before the call are dead afterwards, and the former selection is lost, so a caller that wants
// another group has to select it again. With no groups, topLevelItem(0) is null and nothing is
// selected.
void GroupTab::GetUserLabels() {
    labelsQuiet_ = true;
    labels_->clear();
    for (const GroupItem& item : ElementDesigner::ReadUserLabels(SelectedName()))
        labels_->addTopLevelItem(GroupEntry(item, true));
    labels_->setCurrentItem(labels_->topLevelItem(0));
    CurrentLabel = 0;
    labelsQuiet_ = false;
}

// The result keeps the row order, so an index into it is also a row of the list. Apply and
// GroupNameEdited rely on that.
std::vector<GroupItem> GroupTab::GroupItems() const {
    std::vector<GroupItem> items;
    for (int32_t row = 0; row < labels_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* entry = labels_->topLevelItem(row);
        items.push_back({entry->text(NameColumn).toStdString(), entry->text(LeftColumn).toStdString(),
                         entry->text(TopColumn).toStdString()});
    }
    return items;
}

void GroupTab::LoadLabelParameter(int32_t item) {
    const std::vector<GroupItem> items = GroupItems();
    // The item counts from 1: item 3 reads items[2]. A number outside the list leaves the boxes as
    // they are, which lets Enter and DeleteLabel ask for item 1 without checking for an empty
    // list.
    if (item >= 1 && item <= static_cast<int32_t>(items.size()))
        EndlessSheet::LoadLabelParameter(frame_.Form(), SelectedName(),
                                         items[static_cast<std::size_t>(item - 1)]);
}

void GroupTab::EnableLabelGroupControls() {
    EndlessSheet::EnableLabelGroupControls(frame_.Form(), labels_->topLevelItemCount());
}

// Takes an item counted from 1 and selects it without setting off GroupClicked. An item that does
// not exist clears the selection.
void GroupTab::SelectLabelItem(int32_t item) {
    labelsQuiet_ = true;
    labels_->setCurrentItem(labels_->topLevelItem(item - 1));
    labelsQuiet_ = false;
}

// Takes a label counted from 0, unlike SelectLabelItem. Without design labels, or with a number
// outside them, nothing is highlighted.
void GroupTab::HighlightLabel(int32_t label) {
    const std::vector<LabelRecord>* labels = DesignLabels();
    if (labels != nullptr && label >= 0 && label < static_cast<int32_t>(labels->size()))
        Highlighting::ShowLabelHighlight(label);
}

// Stores the group in the boxes, then rebuilds the design and the list from what was stored.
// Returns false when a new group's name is refused or the storing fails; the change flags and the
// list are then left alone, so the entry stays pending.
bool GroupTab::Apply() {
    QTreeWidgetItem* selected = labels_->currentItem();
    if (state_.newLabel && selected != nullptr &&
        RefuseGroupName(selected->text(NameColumn).toStdString(), SelectedName(), {})) {
        // A new group is stored under a name the operator gives it.
        labels_->setFocus();
        labels_->editItem(selected, NameColumn);
        return false;
    }
    GroupPage page;
    page.elementName = SelectedName();
    page.paper = frame_.SelectedBasePlate();
    page.items = GroupItems();
    // The row is noted now because GetUserLabels below destroys the selected entry. It is -1 when
    // nothing is selected.
    page.selected = labels_->indexOfTopLevelItem(selected);
    page.orientationEntry = orientation_->currentIndex();
    bool stored = false;
    {
        BusyPointer busy;
        stored = StoreLabelGroup(frame_.Form(), page);
    }
    if (!stored)
        return false;
    // Row 2 becomes item 3; the -1 of a missing selection becomes item 1.
    const int32_t item = std::max(1, page.selected + 1);
    bool isStrip = false;
    TagDesigning::AddDesignElement(page.elementName, isStrip);
    Highlighting::SetSegmentHighlight();
    GetUserLabels();
    state_.newElement = false;
    state_.newLabel = false;
    state_.labelChanged = false;
    state_.labelCopied = false;
    // This has to follow GetUserLabels, which has put both the selection and CurrentLabel back to
    // the first group.
    SelectLabelItem(item);
    CurrentLabel = item - 1;
    state_.currentLabelItem = static_cast<int16_t>(item);
    LoadLabelParameter(item);
    HighlightLabel(item - 1);
    Win32Api::ShowDesignBasePlate();
    EnableLabelGroupControls();
    ShowStatusMessage("");
    return true;
}

// Puts an empty entry at the top, gives the boxes their defaults and opens the name for editing.
// The entry must stand in row 0, since GroupNameEdited recognises the unnamed new group by that
// row together with newLabel.
void GroupTab::NewLabel() {
    state_.newLabel = true;
    if (labels_->topLevelItemCount() > 0) {
        Highlighting::ShowLabelHighlightOff();
        Win32Api::ShowDesignBasePlate();
    }
    QTreeWidgetItem* entry = GroupEntry({}, true);
    labelsQuiet_ = true;
    labels_->insertTopLevelItem(0, entry);
    labelsQuiet_ = false;
    SelectLabelItem(1);
    state_.currentLabelItem = 1;
    boxes_.Reset(true);
    EnableLabelGroupControls();
    ShowStatusMessage("msg122");
    labels_->setFocus();
    // Editing starts last, once the entry is selected and the list has the focus.
    labels_->editItem(entry, NameColumn);
}

// The boxes are neither reset nor loaded here, so the copy starts from the values of the group it
// was taken from. It has no left and top of its own yet, and while labelCopied is set
// GroupNameEdited refuses every rename.
void GroupTab::CopyLabel() {
    const QTreeWidgetItem* selected = labels_->currentItem();
    if (selected == nullptr)
        return;
    state_.labelCopied = true;
    Highlighting::ShowLabelHighlightOff();
    Win32Api::ShowDesignBasePlate();
    labelsQuiet_ = true;
    // A copy keeps the name of the group it was copied from.
    labels_->insertTopLevelItem(0, GroupEntry({selected->text(NameColumn).toStdString(), "", ""}, false));
    labelsQuiet_ = false;
    SelectLabelItem(1);
    state_.currentLabelItem = 1;
    EnableLabelGroupControls();
}

void GroupTab::DeleteLabel() {
    QTreeWidgetItem* selected = labels_->currentItem();
    if (selected == nullptr)
        return;
    // A new or copied group exists only in the list, so it is dropped without a question. Taking
    // the entry out of the tree passes its ownership here, hence the delete.
    if (state_.newLabel || state_.labelCopied) {
        labelsQuiet_ = true;
        delete labels_->takeTopLevelItem(labels_->indexOfTopLevelItem(selected));
        labelsQuiet_ = false;
    } else {
        // A stored group is deleted only after confirmation; declining leaves the selection and
        // the flags untouched.
        if (!Messages::ShowWarning("msg035", 0))
            return;
        bool isStrip = false;
        if (ElementDesigner::DeleteTagGroup(SelectedName(),
                                            {selected->text(NameColumn).toStdString(),
                                             selected->text(LeftColumn).toStdString(),
                                             selected->text(TopColumn).toStdString()},
                                            isStrip)) {
            GetUserLabels();
        }
    }
    // Both branches end here with the first remaining group current. On an empty list the
    // selection is cleared, and the loading and highlighting do nothing.
    state_.newLabel = false;
    state_.labelChanged = false;
    state_.labelCopied = false;
    SelectLabelItem(1);
    CurrentLabel = 0;
    state_.currentLabelItem = 1;
    LoadLabelParameter(1);
    Highlighting::SetSegmentHighlight();
    HighlightLabel(0);
    Win32Api::ShowDesignBasePlate();
    EnableLabelGroupControls();
}

// Decides whether a typed name is taken: the return value is the answer given to the rename
// delegate.
bool GroupTab::GroupNameEdited(int32_t row, const QString& name) {
    const QTreeWidgetItem* entry = labels_->topLevelItem(row);
    if (entry == nullptr || state_.labelCopied)
        return false;
    const std::string typed = name.toStdString();
    // Only row 0 can be the new group. With newLabel set, row 0 has no own name to compare with,
    // while row 2 is a stored group and passes its present name to the check.
    const bool stored = !(state_.newLabel && row == 0);
    const std::string own = stored ? entry->text(NameColumn).toStdString() : std::string();
    if (RefuseGroupName(typed, SelectedName(), own))
        return false;
    // The new group, always the first item, is only named.
    if (!stored) {
        ShowStatusMessage("");
        return true;
    }
    // The file first: the list and the design labels take the name only once it is stored.
    const auto renamed = RenameStoredGroup(GroupItems(), own, typed);
    if (!renamed)
        return false;
    labelsQuiet_ = true;
    // One rename may concern several entries, so every row reported back gets the new name.
    for (const std::size_t index : *renamed)
        labels_->topLevelItem(static_cast<int>(index))->setText(NameColumn, name);
    labelsQuiet_ = false;
    return true;
}

void GroupTab::GroupClicked(QTreeWidgetItem* item) {
    int32_t index = labels_->indexOfTopLevelItem(item) + 1;
    // Choosing the current group again must not raise the question about pending changes or reload
    // the boxes over them.
    if (index == state_.currentLabelItem)
        return;
    if (PendingChanges()) {
        if (!Messages::ShowWarning("msg034", 0)) {
            // The list has already moved to the clicked entry, so declining has to put the
            // selection back.
            SelectLabelItem(state_.currentLabelItem);
            return;
        }
        if (state_.newLabel || state_.labelCopied) {
            labelsQuiet_ = true;
            delete labels_->takeTopLevelItem(state_.currentLabelItem - 1);
            labelsQuiet_ = false;
            // Removing the unfinished entry moves the others up, so the number is worked out
            // again. With a new group in row 0 and a click on item 3, the clicked group is now
            // item 2. The item itself is still valid, because it is not the one removed.
            index = labels_->indexOfTopLevelItem(item) + 1;
        }
        state_.newLabel = false;
        state_.labelChanged = false;
        state_.labelCopied = false;
    }
    // The clicked group alone is current and highlighted.
    SelectLabelItem(index);
    CurrentLabel = index - 1;
    LoadLabelParameter(index);
    Highlighting::ShowLabelHighlightOff();
    HighlightLabel(index - 1);
    Win32Api::ShowDesignBasePlate();
    EnableLabelGroupControls();
    state_.currentLabelItem = static_cast<int16_t>(index);
}

// Marks a stored group as changed in the same way as a first box edit, withdrawing New and Copy.
// Nothing happens while the boxes are being filled or when a change is already pending.
void GroupTab::OrientationClicked() {
    if (!state_.parametersLoaded || PendingChanges())
        return;
    state_.labelChanged = true;
    frame_.Control("cmdNewLabel")->setEnabled(false);
    frame_.Control("cmdCopyLabel")->setEnabled(false);
}

} // namespace EndlessSheet
