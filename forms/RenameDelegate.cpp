#include "forms/RenameDelegate.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTimer>

RenameDelegate::RenameDelegate(QAbstractItemView* view, Check check)
    : QStyledItemDelegate(view), view_(view), check_(std::move(check)) {}

void RenameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line != nullptr && refusedIndex_.isValid() && QModelIndex(refusedIndex_) == index) {
        line->setText(refusedName_);
        line->selectAll();
        refusedIndex_ = QPersistentModelIndex();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void RenameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr || checking_)
        return;
    const QString name = line->text();
    checking_ = true;
    const bool taken = check_(index, name);
    checking_ = false;
    if (taken) {
        model->setData(index, name, Qt::EditRole);
        return;
    }
    refusedIndex_ = QPersistentModelIndex(index);
    refusedName_ = name;
    const QPersistentModelIndex again(index);
    QTimer::singleShot(0, view_, [view = view_, again] {
        if (again.isValid())
            view->edit(again);
    });
}
