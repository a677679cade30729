/*
 * Fills the four service slots with Qt back-ends in one Install call, in the member order of
 * Services.
 */
#include "platform/dialogs/DialogsQt.h"

#include "platform/dialogs/CommonDialogsQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/MessageBoxQt.h"

namespace Dialogs {

void InstallQtDialogs() {
    Install({std::make_shared<MessageBoxQt>(), std::make_shared<FileDialogQt>(),
             std::make_shared<ColorDialogQt>(), std::make_shared<PrinterDialogQt>()});
}

} // namespace Dialogs
