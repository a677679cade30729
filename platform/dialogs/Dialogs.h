#pragma once
// The dialog services in use, chosen in one place: the program installs the Qt back-ends
// (DialogsQt.h), tests the scripted ones (ScriptedDialogs.h). Until something is installed the null
// back-ends answer: message boxes are written to standard error and answered with their default
// button, the other dialogs are cancelled.

#include "platform/dialogs/ColorDialog.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/PrinterDialog.h"

#include <memory>

namespace Dialogs {

struct Services {
    std::shared_ptr<MessageBoxService> messageBox;
    std::shared_ptr<FileDialogService> fileDialog;
    std::shared_ptr<ColorDialogService> colorDialog;
    std::shared_ptr<PrinterDialogService> printerDialog;
};

MessageBoxService& MessageBox();
FileDialogService& FileDialog();
ColorDialogService& ColorDialog();
PrinterDialogService& PrinterDialog();

// Installs the services given; a null member goes back to the null back-end.
void Install(Services services);

} // namespace Dialogs
