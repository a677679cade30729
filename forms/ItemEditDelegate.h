#pragma once
// The in-place editor of a list's or tree's item as every window of the program has it: Tab and
// Shift+Tab end the edit of that item alone (its text handed over as Enter hands it over) and move the
// focus on to the next or the previous control, as they do from any box. Qt's own delegate would
// open the editor of the next item instead, and the operator would go on editing a row not chosen.

#include <QStyledItemDelegate>

class QAbstractItemView;

class ItemEditDelegate : public QStyledItemDelegate {
public:
    explicit ItemEditDelegate(QAbstractItemView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the text handed over was taken; a refused one keeps the focus with the edit.
    virtual bool Taken() const { return true; }

    QAbstractItemView* view_;
};
