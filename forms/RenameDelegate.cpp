#include "forms/RenameDelegate.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QTimer>

RenameDelegate::RenameDelegate(QAbstractItemView* view, Check check)
    : ItemEditDelegate(view), check_(std::move(check)) {}

void RenameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (checking_)
        return;
    taken_ = false;
    if (line == nullptr)
        return;
    const QString name = line->text();
    checking_ = true;
    taken_ = check_(index, name);
    checking_ = false;
    if (taken_) {
        model->setData(index, name, Qt::EditRole);
        return;
    }
    // The item keeps its name, and the edit starts again on it once this one has ended.
    const QPersistentModelIndex again(index);
    QTimer::singleShot(0, view_, [view = view_, again] {
        if (again.isValid())
            view->edit(again);
    });
}
