#pragma once
// A text box for a number: when it loses the focus or Enter is pressed in it, its check runs on the
// text before the box reports editingFinished, so that a window redrawing its controls then shows the
// accepted entry. A refused text keeps the focus in the box (and every value as it was), and the
// button whose click took the focus away asks Refused() and does not act. Every focus-in selects the
// whole text, by Tab, by code and by a click into the box alike, so that what is typed replaces it.

#include <QLineEdit>

#include <functional>
#include <string>

class NumberBox : public QLineEdit {
    Q_OBJECT

public:
    // True accepts the text; the check shows the formatted text itself.
    using Check = std::function<bool(const std::string& text)>;

    explicit NumberBox(QWidget* parent = nullptr) : QLineEdit(parent) {}
    void SetCheck(Check check) { check_ = std::move(check); }
    // Runs the check now; a refusal puts the focus back. True when the text was accepted.
    bool Commit();
    bool Refused() const { return refused_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Check check_;
    bool refused_ = false;
    // The click that gave the box the focus places the cursor on its press; its release selects.
    bool selectOnRelease_ = false;
};
