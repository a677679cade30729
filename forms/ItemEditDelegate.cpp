#include "forms/ItemEditDelegate.h"

#include "forms/RefusedClick.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

// While an editor is open: a press of the mouse or an Alt key on another control of the window ends
// the edit before that control sees it. The view's own clicks (another row, its scroll bars) are the
// view's to handle, as Qt handles them.
class ItemEditDelegate::ClickElsewhere : public QObject {
public:
    ClickElsewhere(ItemEditDelegate& delegate, QWidget& editor)
        : QObject(&editor), delegate_(delegate), editor_(editor) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::Shortcut)
            return false;
        auto* control = qobject_cast<QWidget*>(watched);
        QAbstractItemView* view = delegate_.view_;
        if (control == nullptr || control->window() != editor_.window() || control == view ||
            view->isAncestorOf(control))
            return false;
        // A click that took the focus from the editor has ended the edit already.
        if (!editor_.isVisible() || delegate_.Leave(&editor_))
            return false;
        if (type != QEvent::Shortcut)
            Forms::KeepRefusedClick(true);
        event->accept();
        return true;
    }

private:
    ItemEditDelegate& delegate_;
    QWidget& editor_;
};

ItemEditDelegate::ItemEditDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

QWidget* ItemEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setFrame(true);
    if (editor != nullptr)
        new ClickElsewhere(const_cast<ItemEditDelegate&>(*this), *editor);
    return editor;
}

void ItemEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    QStyledItemDelegate::setModelData(editor, model, index);
    Record(true);
}

void ItemEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    QRect place = editor->geometry();
    if (const int high = editor->sizeHint().height(); place.height() < high) {
        place.adjust(0, -(high - place.height()) / 2, 0, 0);
        place.setHeight(high);
        editor->setGeometry(place);
    }
}

bool ItemEditDelegate::Leave(QWidget* editor) {
    const QPointer<QWidget> open(editor);
    const bool was = leaving_;
    leaving_ = true;
    taken_ = true;
    emit commitData(editor);
    leaving_ = was;
    const bool taken = taken_;
    // The check of a text handed over may have ended the edit already (its message box took the
    // focus).
    if (open != nullptr && open->isVisible())
        emit closeEditor(open, NoHint);
    return taken;
}

bool ItemEditDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor != nullptr && event->type() == QEvent::FocusOut) {
        // The focus taken away ends the edit in Qt's own handling: as the operator leaves it.
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        const bool was = leaving_;
        leaving_ = true;
        taken_ = true;
        const bool handled = QStyledItemDelegate::eventFilter(watched, event);
        leaving_ = was;
        if (!taken_ && reason == Qt::MouseFocusReason)
            Forms::KeepRefusedClick();
        return handled;
    }
    if (editor == nullptr || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool back = key->key() == Qt::Key_Backtab;
    if ((key->key() != Qt::Key_Tab && !back) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QStyledItemDelegate::eventFilter(watched, event);
    if (Leave(editor)) {
        QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, key->modifiers());
        QCoreApplication::sendEvent(view_, &tab);
    }
    return true;
}
