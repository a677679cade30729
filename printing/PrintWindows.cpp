/*
 * Builds the print dialog on the stack and blocks until it closes.
 */
#include "printing/PrintWindows.h"

#include "printing/frmPrintProject.h"

namespace PrintWindows {

void ShowPrintProject(QWidget* parent) {
    frmPrintProject dialog(parent);
    dialog.exec();
}

} // namespace PrintWindows
