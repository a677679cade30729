/*
 * Translates a message box request into a QMessageBox and its result back into a button code.
 * ButtonsOf, DefaultButtonOf and EscapeButtonOf decide what the box offers; the helpers here only
 * map their codes and the icon bits to Qt's values. Show blocks in exec() and then looks up the
 * clicked button.
 */
#include "platform/dialogs/MessageBoxQt.h"

#include "platform/dialogs/OwnerWindow.h"

#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace Dialogs {

namespace {

constexpr int32_t kIconMask = 0x70;

QMessageBox::StandardButton StandardButtonOf(int32_t code) {
    static const std::map<int32_t, QMessageBox::StandardButton> buttons = {
        {1, QMessageBox::Ok},     {2, QMessageBox::Cancel}, {3, QMessageBox::Abort}, {4, QMessageBox::Retry},
        {5, QMessageBox::Ignore}, {6, QMessageBox::Yes},    {7, QMessageBox::No},
    };
    // at() throws for a code outside 1 to 7; ButtonsOf yields only codes within it.
    return buttons.at(code);
}

QMessageBox::Icon IconOf(int32_t style) {
    switch (style & kIconMask) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int32_t MessageBoxQt::Show(const MessageBoxRequest& request) {
    QMessageBox box(IconOf(request.style), QString::fromStdString(request.title),
                    QString::fromStdString(request.text), QMessageBox::NoButton, OwnerWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (!request.details.empty())
        box.setDetailedText(QString::fromStdString(request.details));
    // Keyed by the button object, since exec() is followed by asking which button was clicked.
    std::map<QAbstractButton*, int32_t> codes;
    for (int32_t code : ButtonsOf(request.style)) {
        codes[box.addButton(StandardButtonOf(code))] = code;
    }
    box.setDefaultButton(StandardButtonOf(DefaultButtonOf(request.style)));
    // button() finds only buttons already added, so this has to follow the loop.
    box.setEscapeButton(box.button(StandardButtonOf(EscapeButtonOf(request.style))));
    box.exec();
    const auto pressed = codes.find(box.clickedButton());
    // A click that matches no added button counts as Escape.
    return pressed != codes.end() ? pressed->second : EscapeButtonOf(request.style);
}

} // namespace Dialogs
