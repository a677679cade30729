// The sheet designer's group tab: entering it, the group list lstUserLabels with its commands (new,
// copy, delete, rename, select) and the numbering order, and the apply that stores the group in the
// boxes and shows the element again.

#include "designers/endless_sheet/frmDesigner.h"

#include "data/DatabaseUserLabels.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/TagDesigning.h"
#include "designers/endless_sheet/DesignLabels.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/forms/BusyPointer.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

namespace EndlessSheet {

namespace {

// The values are the tree's column numbers and match the order of the texts in GroupEntry.
enum GroupColumn { NameColumn = 0, LeftColumn = 1, TopColumn = 2 };

// The entry has no owner until it is put into the list, which then deletes it. Copies and the
// single sign's entry are made without renaming.
QTreeWidgetItem* GroupEntry(const GroupItem& item, bool renamable) {
    auto* entry = new QTreeWidgetItem({QString::fromStdString(item.Text), QString::fromStdString(item.Left),
                                       QString::fromStdString(item.Top)});
    if (renamable)
        entry->setFlags(entry->flags() | Qt::ItemIsEditable);
    return entry;
}

} // namespace

// Clears the three change flags, then fills the list in one of two ways. A new element has nothing
// stored, so its list starts empty, or with one entry when a single sign is chosen. A stored
// element has its groups read and the first one loaded and highlighted.
void frmDesigner::EnterGroupTab() {
    const bool single = static_cast<QRadioButton*>(controls_["optSingleGroupSign"])->isChecked();
    LayOutGroupTab(single);
    state_.newLabel = false;
    state_.labelChanged = false;
    state_.labelCopied = false;
    // The design's one segment, also for a stored element without groups, which the design element
    // leaves without labels.
    CurrentSegment = 0;
    TagDesigning::GetDesignRect("0");
    Highlighting::SetSegmentHighlight();
    if (state_.newElement) {
        labelsQuiet_ = true;
        labels_->clear();
        if (single) {
            // The single group bears the element's own name and has no position yet, as none is
            // stored.
            labels_->addTopLevelItem(GroupEntry({SelectedName(), "", ""}, false));
            labels_->setCurrentItem(labels_->topLevelItem(0));
            // Counts as pending at once, so Back asks even if nothing was typed.
            state_.newLabel = true;
            // currentLabelItem counts list rows from 1, whereas CurrentLabel counts the design's
            // labels from 0.
            state_.currentLabelItem = 1;
        }
        labelsQuiet_ = false;
        boxes_.ResetLabelParameters(single);
    } else {
        GetUserLabels();
        state_.currentLabelItem = 1;
        LoadLabelParameter(1);
        HighlightLabel(0);
    }
    Win32Api::ShowDesignBasePlate();
    EnableLabelGroupControls();
}

// Rebuilds the list from the stored groups and goes to the first; a caller that wants another row
// must select it afterwards. labelsQuiet_ is raised while the code itself changes the list and has
// to be lowered again on the way out.
void frmDesigner::GetUserLabels() {
    labelsQuiet_ = true;
    labels_->clear();
    for (const GroupItem& item : ReadGroupItems(SelectedName()))
        labels_->addTopLevelItem(GroupEntry(item, true));
    labels_->setCurrentItem(labels_->topLevelItem(0));
    CurrentLabel = 0;
    labelsQuiet_ = false;
}

// Items stand in row order, so an index into the result is also a row of the list.
std::vector<GroupItem> frmDesigner::GroupItems() const {
    std::vector<GroupItem> items;
    for (int32_t row = 0; row < labels_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* entry = labels_->topLevelItem(row);
        items.push_back({entry->text(NameColumn).toStdString(), entry->text(LeftColumn).toStdString(),
                         entry->text(TopColumn).toStdString()});
    }
    return items;
}

// Takes a row counted from 1, so item 1 reads items[0]. A number outside the list does nothing,
// which covers a list left empty by a deletion.
void frmDesigner::LoadLabelParameter(int32_t item) {
    const std::vector<GroupItem> items = GroupItems();
    if (item >= 1 && item <= static_cast<int32_t>(items.size()))
        EndlessSheet::LoadLabelParameter(*this, SelectedName(), items[static_cast<std::size_t>(item - 1)]);
}

void frmDesigner::EnableLabelGroupControls() {
    EndlessSheet::EnableLabelGroupControls(*this, labels_->topLevelItemCount());
}

// Counts from 1 as well; a number without a row leaves no entry selected.
void frmDesigner::SelectLabelItem(int32_t item) {
    labelsQuiet_ = true;
    labels_->setCurrentItem(labels_->topLevelItem(item - 1));
    labelsQuiet_ = false;
}

// Counts from 0 and is checked against the design's labels, not the list, since an unstored group
// has a row but no label in the design.
void frmDesigner::HighlightLabel(int32_t label) {
    const std::vector<LabelRecord>* labels = DesignLabels();
    if (labels != nullptr && label >= 0 && label < static_cast<int32_t>(labels->size()))
        Highlighting::ShowLabelHighlight(label);
}

// Stores the group in the boxes and then shows the element as stored. If the store fails, the
// flags keep their values, so the group is still pending and can be applied again.
bool frmDesigner::ApplyLabelGroup() {
    QTreeWidgetItem* selected = labels_->currentItem();
    if (state_.newLabel && selected != nullptr && selected->text(NameColumn).isEmpty()) {
        // A new group is stored under the name the operator gives it.
        labels_->setFocus();
        labels_->editItem(selected, NameColumn);
        return false;
    }
    GroupPage page;
    page.elementName = SelectedName();
    // Column 1 of the element list goes along as the paper; it is empty when no element is
    // selected.
    page.paper =
        list_->currentItem() == nullptr ? std::string() : list_->currentItem()->text(1).toStdString();
    page.items = GroupItems();
    page.selected = labels_->indexOfTopLevelItem(selected);
    page.orientationEntry = orientation_->currentIndex();
    bool stored = false;
    {
        BusyPointer busy;
        stored = StoreLabelGroup(*this, page);
    }
    if (!stored)
        return false;
    // Turns the row into an item counted from 1: row 2 becomes item 3, and the -1 of a missing
    // selection becomes item 1.
    const int32_t item = std::max(1, page.selected + 1);
    bool isStrip = false;
    TagDesigning::AddDesignElement(page.elementName, isStrip);
    Highlighting::SetSegmentHighlight();
    GetUserLabels();
    state_.newElement = false;
    state_.newLabel = false;
    state_.labelChanged = false;
    state_.labelCopied = false;
    // GetUserLabels has just gone to the first row and set CurrentLabel to 0, so the applied group
    // is selected again here.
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

// Puts an empty, renamable row at the top and opens its name for typing. Nothing is stored until
// the apply, and the stored groups lose their highlight because the new one is not in the design
// yet.
void frmDesigner::NewLabel() {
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
    boxes_.ResetLabelParameters(true);
    EnableLabelGroupControls();
    // Stays until a name is accepted in GroupNameEdited or the group is applied.
    ShowStatusMessage("msg122");
    labels_->setFocus();
    labels_->editItem(entry, NameColumn);
}

// Unlike NewLabel this does not reset the boxes, so the copy starts from the values loaded for its
// source. The copy goes in at the top and moves the source down one row.
void frmDesigner::CopyLabel() {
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

void frmDesigner::DeleteLabel() {
    QTreeWidgetItem* selected = labels_->currentItem();
    if (selected == nullptr)
        return;
    // A new or copied group exists in the list alone, so its row is removed without a question and
    // without touching the file. Taking the row out hands it over, hence the delete.
    if (state_.newLabel || state_.labelCopied) {
        labelsQuiet_ = true;
        delete labels_->takeTopLevelItem(labels_->indexOfTopLevelItem(selected));
        labelsQuiet_ = false;
    } else {
        if (!Messages::ShowWarning("msg035", 0))
            return;
        const std::string name = SelectedName();
        // The key is group and element joined by a backslash, as in "A\Shelf". Copies share that
        // name, so left and top go along to tell them apart.
        if (Database::DeleteUserLabel(selected->text(NameColumn).toStdString() + "\\" + name,
                                      selected->text(LeftColumn).toStdString(),
                                      selected->text(TopColumn).toStdString())) {
            // Design and list are read again only after a successful deletion; otherwise the rows
            // stay as they are.
            bool isStrip = false;
            TagDesigning::AddDesignElement(name, isStrip);
            GetUserLabels();
        }
    }
    state_.newLabel = false;
    state_.labelChanged = false;
    state_.labelCopied = false;
    // Both ways end on the first group. With no group left, loading and highlighting do nothing.
    SelectLabelItem(1);
    CurrentLabel = 0;
    state_.currentLabelItem = 1;
    LoadLabelParameter(1);
    Highlighting::SetSegmentHighlight();
    HighlightLabel(0);
    Win32Api::ShowDesignBasePlate();
    EnableLabelGroupControls();
}

// Tells whether the typed name may stand. A copy is refused because it keeps its source's name. A
// new group's name is accepted into the list alone and reaches the file with the apply; a stored
// group is renamed at once.
bool frmDesigner::GroupNameEdited(int32_t row, const QString& name) {
    const QTreeWidgetItem* entry = labels_->topLevelItem(row);
    if (entry == nullptr || state_.labelCopied)
        return false;
    const std::string typed = name.toStdString();
    if (RefuseGroupName(typed, SelectedName()))
        return false;
    if (state_.newLabel) {
        ShowStatusMessage("");
        return true;
    }
    // The file first: the list and the design labels take the name only once it is stored.
    const auto renamed = RenameStoredGroup(GroupItems(), entry->text(NameColumn).toStdString(), typed);
    if (!renamed)
        return false;
    labelsQuiet_ = true;
    // The indexes come from the GroupItems list passed in and are therefore rows; every row
    // reported as renamed takes the new name.
    for (const std::size_t index : *renamed)
        labels_->topLevelItem(static_cast<int>(index))->setText(NameColumn, name);
    labelsQuiet_ = false;
    return true;
}

// currentLabelItem still names the group being left until the last line, since going back to it
// and removing its row both need the old value.
void frmDesigner::GroupClicked(QTreeWidgetItem* item) {
    int32_t index = labels_->indexOfTopLevelItem(item) + 1;
    if (index == state_.currentLabelItem)
        return;
    if (PendingChanges()) {
        if (!Messages::ShowWarning("msg034", 0)) {
            // The click has already moved the selection, so a declined warning puts it back.
            SelectLabelItem(state_.currentLabelItem);
            return;
        }
        if (state_.newLabel || state_.labelCopied) {
            labelsQuiet_ = true;
            delete labels_->takeTopLevelItem(state_.currentLabelItem - 1);
            labels_->setCurrentItem(item);
            labelsQuiet_ = false;
            // Removing the unstored row shifts those below it: with that row as item 1, a click on
            // item 3 finds its group at item 2 afterwards.
            index = labels_->indexOfTopLevelItem(item) + 1;
        }
        state_.newLabel = false;
        state_.labelChanged = false;
        state_.labelCopied = false;
    }
    CurrentLabel = index - 1;
    LoadLabelParameter(index);
    Highlighting::ShowLabelHighlightOff();
    HighlightLabel(index - 1);
    Win32Api::ShowDesignBasePlate();
    EnableLabelGroupControls();
    state_.currentLabelItem = static_cast<int16_t>(index);
}

void frmDesigner::OrientationClicked() {
    // A change while the parameters are still being loaded is not the operator's, and with
    // something already pending there is nothing more to mark.
    if (!state_.parametersLoaded || PendingChanges())
        return;
    state_.labelChanged = true;
    // No new or copied group may start on top of the unstored orientation.
    controls_["cmdNewLabel"]->setEnabled(false);
    controls_["cmdCopyLabel"]->setEnabled(false);
}

} // namespace EndlessSheet
