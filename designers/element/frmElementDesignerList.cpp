// The element designer's user element list: filling it, a row chosen, a name typed in place, and
// the New and Delete commands.

#include "designers/element/frmElementDesigner.h"

#include "data/DesignerState.h"
#include "designers/element/ElementListRules.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace ElementDesigner;

// Null when no row is current. SelectedText and SetSelectedText absorb that as an empty string and
// no action, but a caller that uses the pointer itself has to test it first.
QTreeWidgetItem* frmElementDesigner::Selected() const {
    return lstUserElements_->currentItem();
}

std::string frmElementDesigner::SelectedText(int column) const {
    const QTreeWidgetItem* item = Selected();
    return item == nullptr ? std::string() : item->text(column).toStdString();
}

void frmElementDesigner::SetSelectedText(int column, const std::string& text) {
    if (QTreeWidgetItem* item = Selected())
        item->setText(column, QString::fromStdString(text));
}

// The flag ends as false whatever it was on entry, so a call made inside another quiet stretch
// would end that stretch early.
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
        auto* item = new QTreeWidgetItem(lstUserElements_, {QString::fromStdString(row.Name),
                                                            QString::fromStdString(row.BasePlateType),
                                                            QString::fromStdString(row.FixtureCode),
                                                            QString::fromStdString(row.DeviceType)});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // The rows stand in the list in the order of the vector, so the index worked out from the
    // vector fits the list. An index outside the list, as with no elements at all, gives a null
    // item and leaves no row current.
    lstUserElements_->setCurrentItem(
        lstUserElements_->topLevelItem(ElementListRules::OpeningRow(rows, state_.userElementName)));
    listQuiet_ = false;
}

void frmElementDesigner::ElementRowChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (current == nullptr)
        return;
    // cmdNewClick puts an unfinished element at row 0, so the question for Choose is whether the
    // chosen row is that one.
    QTreeWidgetItem* newRow = lstUserElements_->topLevelItem(0);
    switch (elements_.Choose(current == newRow)) {
    case RowChoice::None:
        return;
    case RowChoice::Refused:
        // The list has already moved on by now, so a refusal has to put the selection back on the
        // row that was left, or on row 0 if there was none.
        SelectQuietly(previous != nullptr ? previous : newRow);
        return;
    case RowChoice::DropNewThenLoad:
        // Deleting the first row moves the others up by one, so a click on row 3 ends on row 2.
        // The item pointer stays good where a remembered row number would not.
        listQuiet_ = true;
        delete newRow;
        lstUserElements_->setCurrentItem(current);
        listQuiet_ = false;
        break;
    case RowChoice::Load:
        break;
    }
    LoadElement();
}

bool frmElementDesigner::ElementNameEdited(QTreeWidgetItem* item, const QString& typed) {
    if (item == nullptr)
        return false;
    // The item still holds its old name here, so both the old and the typed name can be handed
    // over. The result tells the caller whether the typed name may stand.
    const NameEntry entry = elements_.NameTyped(
        typed.toStdString(), item == lstUserElements_->topLevelItem(0), item->text(NameColumn).toStdString(),
        kindOptions_->checkedButton() != nullptr, plateOptions_->checkedButton() != nullptr);
    if (entry.editEnabled)
        cmdEdit_->setEnabled(true);
    return entry.accepted;
}

void frmElementDesigner::cmdNewClick() {
    elements_.BeginNew();
    // The item is built without a parent because a parent list would append it at the end, and it
    // has to go to row 0.
    auto* item = new QTreeWidgetItem({QString(), QString(), QStringLiteral("0"), QString()});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    lstUserElements_->insertTopLevelItem(0, item);
    SelectQuietly(item);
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
    // The row number is needed after the item is gone. Deleting row 4 of five leaves four, and
    // min(4, 3) picks the new last row; deleting row 1 picks the row that moved up into its place.
    const int row = lstUserElements_->indexOfTopLevelItem(item);
    listQuiet_ = true;
    delete item;
    const int count = lstUserElements_->topLevelItemCount();
    if (count > 0)
        lstUserElements_->setCurrentItem(lstUserElements_->topLevelItem(std::min(row, count - 1)));
    listQuiet_ = false;
    if (count > 0)
        LoadElement();
    else
        ResetBasePlate();
}
