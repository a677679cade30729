#pragma once
// The message box as a QMessageBox with the buttons, icon and default button of the style.

#include "platform/dialogs/MessageBox.h"

namespace Dialogs {

class MessageBoxQt : public MessageBoxService {
public:
    int32_t Show(const MessageBoxRequest& request) override;
};

} // namespace Dialogs
