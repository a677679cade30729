#pragma once
// A text box for a number. Its check runs on the text when the operator leaves the box (Tab, a click
// elsewhere) or presses Enter in it, before the box reports editingFinished, so that a window
// redrawing its controls then shows the accepted entry; Tab runs it before the next control is chosen,
// so that Tab reaches a control the entry enabled. A text accepted once is not judged again on the
// way out. A refused text keeps the focus in the box at once, with the text as typed and every value as it
// was: the click or Alt key that would have taken the focus away does nothing, and a button whose command
// reads the box asks Refused(). Every focus-in selects the whole text, by Tab, by code and by a click into
// the box alike, and so does a text set while the box has the focus, so that what is typed replaces it.
// The check is where a window takes the entry (stores the value, or refuses it with its message):
// leaving the box runs it as Enter does, while returnPressed comes from Enter alone and serves only to
// move the focus on.

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>

class NumberBox : public QLineEdit {
    Q_OBJECT

public:
    // True accepts the text; the check shows the formatted text itself.
    using Check = std::function<bool(const std::string& text)>;

    explicit NumberBox(QWidget* parent = nullptr);
    void SetCheck(Check check) { check_ = std::move(check); }
    // Runs the check now. True when the text was accepted.
    bool Commit();
    bool Refused() const { return refused_; }

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The text has been accepted since the box took the focus and not changed since: leaving the box
    // does not judge it again.
    bool TextAccepted() const { return !refused_ && judged_ && *judged_ == text(); }
    void TextSet(const QString& text);

    Check check_;
    bool refused_ = false;
    std::optional<QString> judged_;
    // The text of the operator's own edit, which keeps the cursor where the typing left it.
    std::optional<QString> edited_;
    // The click that gave the box the focus places the cursor on its press; its release selects.
    bool selectOnRelease_ = false;
    class KeysElsewhere;
    QPointer<KeysElsewhere> keysElsewhere_;
};
