#pragma once
// Keys of the trees and lists of the windows: a double-click on an item is also Enter on it. Enter on
// the current item of a view raises its activation (QTreeWidget::itemActivated, which a double-click
// raises too) and goes no further, so the window's default button does not press as well; Enter
// where the view has no current item still reaches the default button.

class QAbstractItemView;

namespace ItemViewKeys {

void ActivateOnEnter(QAbstractItemView& view);

} // namespace ItemViewKeys
