#include "forms/NumberBox.h"

#include "forms/RefusedClick.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <utility>

namespace {

// Set on the window while a refused box of it takes the focus back: the control of the window the
// focus was going to loses it again before the operator could use it, which is no leaving of that
// control.
constexpr const char* TakingBackFocus = "numberBoxTakingBackFocus";

} // namespace

// While the box has the focus: an Alt key of another control of its window (a button's, a caption's,
// a tab's) leaves the box as a click does, so that a refused entry keeps it from running.
class NumberBox::KeysElsewhere : public QObject {
public:
    explicit KeysElsewhere(NumberBox& box) : QObject(&box), box_(box) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (control == nullptr || control == &box_ || control->window() != box_.window() ||
            !box_.hasFocus() || box_.TextAccepted() || box_.Commit())
            return false;
        box_.selectAll();
        event->accept();
        return true;
    }

private:
    NumberBox& box_;
};

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { edited_ = text; });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { TextSet(text); });
}

bool NumberBox::Commit() {
    refused_ = check_ && !check_(text().toStdString());
    judged_ = text();
    return !refused_;
}

void NumberBox::TextSet(const QString& text) {
    // The operator's typing keeps the cursor where it is; a text the program sets is selected whole.
    const bool typed = edited_ && *edited_ == text;
    edited_.reset();
    if (!typed && hasFocus())
        selectAll();
}

bool NumberBox::focusNextPrevChild(bool next) {
    // Tab: the entry is checked before the next control is chosen, which may be one it enabled. A
    // refused one stays, selected as when the focus comes back to it.
    if (!TextAccepted() && !Commit()) {
        selectAll();
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

void NumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (keysElsewhere_ == nullptr)
        keysElsewhere_ = new KeysElsewhere(*this);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason)
        return;
    if (reason != Qt::ActiveWindowFocusReason)
        judged_.reset();
    if (reason == Qt::MouseFocusReason)
        selectOnRelease_ = true;
    else
        selectAll();
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
    selectOnRelease_ = false;
    const Qt::FocusReason reason = event->reason();
    QWidget* const owner = window();
    const bool leaving = !owner->property(TakingBackFocus).toBool() &&
                         reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (leaving && !TextAccepted() && !Commit() && isEnabled() && isVisible()) {
        // Refused: the focus comes back before the operator can use the control it went to.
        owner->setProperty(TakingBackFocus, true);
        setFocus(Qt::OtherFocusReason);
        owner->setProperty(TakingBackFocus, false);
        if (reason == Qt::MouseFocusReason)
            Forms::KeepRefusedClick();
        return;
    }
    delete keysElsewhere_;
    QLineEdit::focusOutEvent(event);
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Commit();
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (std::exchange(selectOnRelease_, false))
        selectAll();
}
