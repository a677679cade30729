#pragma once
// The validation of text fields when the focus is about to leave them: while a field's validator
// refuses its text, the focus goes back into the field and its text is selected. Focus lost to
// another window or to a pop-up does not validate, nor does focus lost while the window closes.

#include <QObject>

#include <functional>
#include <vector>

class QLineEdit;

class FieldValidation : public QObject {
public:
    explicit FieldValidation(QObject* parent) : QObject(parent) {}
    // validate() runs each time the focus leaves the field; False keeps the focus there. With
    // enterMovesOn, Enter in the field validates too and, accepted, moves the focus to the next
    // control; the key goes no further (it never presses the window's default button).
    void Watch(QLineEdit* field, std::function<bool()> validate, bool enterMovesOn = false);
    // Stops validating (the window is closing).
    void Suspend() { suspended_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QLineEdit* field;
        std::function<bool()> validate;
        bool enterMovesOn;
    };
    std::vector<Field> fields_;
    bool suspended_ = false;
};
