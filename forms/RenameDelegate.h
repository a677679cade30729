#pragma once
// The in-place rename of a list's item: the name typed is checked when the edit ends; a refused name
// (the check has told the operator why) opens the editor again on what was typed, and Escape ends the
// edit with the old name, so nobody is trapped in it.

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

class RenameDelegate : public QStyledItemDelegate {
public:
    // True takes the name: the item then shows it.
    using Check = std::function<bool(const QModelIndex& index, const QString& name)>;

    RenameDelegate(QAbstractItemView* view, Check check);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QAbstractItemView* view_;
    Check check_;
    // The refused name, shown again when the editor reopens on its item.
    mutable QPersistentModelIndex refusedIndex_;
    mutable QString refusedName_;
    // A message box of the check takes the focus from the editor, which ends the edit once more.
    mutable bool checking_ = false;
};
