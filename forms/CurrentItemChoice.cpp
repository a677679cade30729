/*
 * Queues each choice of a current item on the event loop and reports it only if it still stands
 * when its turn comes.
 */
#include "forms/CurrentItemChoice.h"

#include <QTreeWidget>

void OnCurrentItemChosen(QTreeWidget& list, std::function<bool()> quiet,
                         std::function<void(QTreeWidgetItem*)> chosen) {
    QObject::connect(&list, &QTreeWidget::currentItemChanged, &list,
                     [&list, quiet = std::move(quiet), chosen = std::move(chosen)](QTreeWidgetItem* current) {
                         // Asked at the change itself, since the caller's state may differ by the
                         // time the queued call runs.
                         if (current == nullptr || quiet())
                             return;
                         QMetaObject::invokeMethod(
                             &list,
                             [&list, current, chosen] {
                                 // Compares pointers only, as the item may be gone by now.
                                 if (list.currentItem() == current)
                                     chosen(current);
                             },
                             Qt::QueuedConnection);
                     });
}
