#pragma once
// The Qt back-ends of the dialog services: QMessageBox, QFileDialog, QColorDialog and the printer set-up,
// each application-modal over the active window. Needs a QApplication.

namespace Dialogs {

void InstallQtDialogs();

} // namespace Dialogs
