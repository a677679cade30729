/*
 * Plays back scripted message box answers and puts the scripted set in and out of service.
 */
#include "platform/dialogs/ScriptedDialogs.h"

namespace Dialogs {

ScriptedMessageBox& ScriptedMessageBox::Then(int32_t press) {
    script_.push_back(press);
    return *this;
}

int32_t ScriptedMessageBox::Show(const MessageBoxRequest& request) {
    asked_.push_back(request);
    int32_t press = PressEnter;
    if (!script_.empty()) {
        press = script_.front();
        script_.pop_front();
    }
    switch (press) {
    case PressEnter:
        return DefaultButtonOf(request.style);
    case PressEscape:
        return EscapeButtonOf(request.style);
    // A button code is returned as scripted, even if the style does not offer it.
    default:
        return press;
    }
}

ScriptedDialogs::ScriptedDialogs() {
    Install({messageBox, fileDialog, colorDialog, printerDialog});
}

ScriptedDialogs::~ScriptedDialogs() {
    // Empty slots bring back the null back-ends, not the services installed before.
    Install({});
}

} // namespace Dialogs
