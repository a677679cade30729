// The element designer's user element list: filling it, a row chosen, a name typed in place, and
// the New and Delete commands.

#include "designers/element/frmElementDesigner.h"

#include "data/DesignerState.h"
#include "designers/element/ElementDesignerList.h"
#include "designers/element/ElementDesignerTables.h"
#include "shell/Messages.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace ElementDesigner;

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

void frmElementDesigner::SelectQuietly(QTreeWidgetItem* item) {
    listQuiet_ = true;
    lstUserElements_->setCurrentItem(item);
    listQuiet_ = false;
}

void frmElementDesigner::GetUserElements() {
    lstUserElements_->clear();
    QTreeWidgetItem* selected = nullptr;
    listQuiet_ = true;
    for (const ElementRow& row : UserElementRows(DesignerKind)) {
        auto* item = new QTreeWidgetItem(lstUserElements_, {QString::fromStdString(row.Name),
                                                            QString::fromStdString(row.BasePlateType),
                                                            QString::fromStdString(row.FixtureCode),
                                                            QString::fromStdString(row.DeviceType)});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (row.Name == state_.userElementName)
            selected = item;
    }
    if (selected == nullptr)
        selected = lstUserElements_->topLevelItem(0);
    lstUserElements_->setCurrentItem(selected);
    listQuiet_ = false;
}

void frmElementDesigner::ElementRowChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (current == nullptr)
        return;
    if (!state_.isNewElement) {
        LoadElement();
        return;
    }
    QTreeWidgetItem* newRow = lstUserElements_->topLevelItem(0);
    if (current == newRow)
        return;
    if (!Messages::ShowWarning("msg031", 0)) {
        SelectQuietly(previous != nullptr ? previous : newRow);
        return;
    }
    listQuiet_ = true;
    delete newRow;
    lstUserElements_->setCurrentItem(current);
    listQuiet_ = false;
    state_.isNewElement = false;
    LoadElement();
}

bool frmElementDesigner::ElementNameEdited(QTreeWidgetItem* item, const QString& typed) {
    if (item == nullptr)
        return false;
    const std::string name = typed.toStdString();
    if (RefuseName(name, ElementNameTaken(name)))
        return false;
    const bool isNew = state_.isNewElement && item == lstUserElements_->topLevelItem(0);
    if (!isNew)
        return RenameStoredElement(name, item->text(NameColumn).toStdString(), state_.isStripElement);
    if (kindOptions_->checkedButton() != nullptr && plateOptions_->checkedButton() != nullptr) {
        ShowStatusMessage("");
        cmdEdit_->setEnabled(true);
    } else {
        ShowStatusMessage("msg123");
    }
    return true;
}

void frmElementDesigner::cmdNewClick() {
    state_.isNewElement = true;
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
    if (state_.isNewElement) {
        ShowStatusMessage("");
        state_.isNewElement = false;
    } else if (!DeleteStoredElement(item->text(NameColumn).toStdString())) {
        return;
    }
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
