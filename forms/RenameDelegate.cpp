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
    Record(false);
    if (line == nullptr)
        return;
    const QString name = line->text();
    // The item's own name stands as it is; an emptied editor left for another control leaves it so.
    const QString own = index.data(Qt::EditRole).toString();
    if ((!name.isEmpty() && name == own) || (name.isEmpty() && Leaving())) {
        Record(true);
        return;
    }
    checking_ = true;
    const bool taken = check_(index, name);
    checking_ = false;
    Record(taken);
    if (taken) {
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
