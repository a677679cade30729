#pragma once
// A list's choice of its current item, by a click or a key, handled once the list has finished the
// event that made it, and only while that item is still current: a question asked then, and rows
// taken out, leave the current item and the highlight where the handler puts them (inside the click
// the list would go on to highlight whatever row then lies under the mouse). Changes made while
// quiet() says so (by code) are passed over.

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

void OnCurrentItemChosen(QTreeWidget& list, std::function<bool()> quiet,
                         std::function<void(QTreeWidgetItem*)> chosen);
