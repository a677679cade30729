#pragma once
// The windows of printing as the main window opens them.

class QWidget;

namespace PrintWindows {

// The print dialog of the current base plate, modally.
void ShowPrintProject(QWidget* parent);

} // namespace PrintWindows
