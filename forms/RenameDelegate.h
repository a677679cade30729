#pragma once
// The in-place rename of a list's item: the name typed is checked when the edit ends. The item's own
// name, unchanged, is no name to check: the edit ends without a word, however it ends. A refused name
// (the check has told the operator why) opens the editor again on the item's name as it was, selected,
// so that what is typed next replaces it; Escape ends the edit with the old name, so nobody is trapped
// in it, and so does leaving an emptied editor for another control. Tab, a click elsewhere and an Alt
// key end the edit of that item alone, as in every item editor (ItemEditDelegate).

#include "forms/ItemEditDelegate.h"

#include <functional>

class RenameDelegate : public ItemEditDelegate {
public:
    // True takes the name: the item then shows it.
    using Check = std::function<bool(const QModelIndex& index, const QString& name)>;

    RenameDelegate(QAbstractItemView* view, Check check);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Check check_;
    // A message box of the check takes the focus from the editor, which ends the edit once more.
    mutable bool checking_ = false;
};
