#pragma once
// The in-place editor of a list's or tree's item as every window of the program has it:
// - it looks like a box being typed into: framed, with its caret;
// - Tab and Shift+Tab end the edit of that item alone (its text handed over as Enter hands it over)
//   and move the focus on to the next or the previous control, as they do from any box. Qt's own
//   delegate would open the editor of the next item instead, and the operator would go on editing a
//   row not chosen;
// - a click into another control of the window, or its Alt key, ends the edit first, the text handed
//   over as Enter hands it over, also where that control takes no focus (a toolbar's button). When
//   the text is taken, the click goes on and the control does what it is for; a refused one keeps the
//   edit and the click does nothing.

#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;

class ItemEditDelegate : public QStyledItemDelegate {
public:
    explicit ItemEditDelegate(QAbstractItemView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The editor stands over its item, as high as its text and frame need.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // What the text handed over came to: taken, or refused (the edit goes on). A delegate that checks
    // the text records its verdict from its setModelData.
    void Record(bool taken) const { taken_ = taken; }
    // Whether the edit ends because the operator leaves it for another control (Tab, a click, an Alt
    // key, the focus taken away) rather than by Enter in it.
    bool Leaving() const { return leaving_; }

    QAbstractItemView* view_;

private:
    class ClickElsewhere;
    // Hands the editor's text over as the operator leaves it and closes the edit; true when the text
    // was taken.
    bool Leave(QWidget* editor);

    mutable bool taken_ = true;
    bool leaving_ = false;
};
