#include "shell/startup/ProgramServices.h"

#include "mainwindow/frmQuillenstrand.h"
#include "platform/pump/Pump.h"

void ProgramServices::ProcessEvents() {
    Pump::DoEvents();
}

// Main window

void ProgramServices::AttachMainWindow(frmQuillenstrand* window) {
    mainWindow_ = window;
}

void ProgramServices::EnableMenuItems() {
    if (mainWindow_)
        mainWindow_->EnableMenuItems();
}

void ProgramServices::ResetToolbar() {
    if (mainWindow_)
        mainWindow_->ResetToolbar();
}

void ProgramServices::SetCaption(const std::string& caption) {
    if (mainWindow_)
        mainWindow_->setWindowTitle(QString::fromStdString(caption));
}

void ProgramServices::SetMenuCaption(std::string_view menuItem, const std::string& caption) {
    if (mainWindow_)
        mainWindow_->SetMenuCaption(menuItem, caption);
}

void ProgramServices::SetMainWindowEnabled(bool enabled) {
    if (mainWindow_)
        mainWindow_->setEnabled(enabled);
}

void ProgramServices::SetBusyCursor(bool busy) {
    if (mainWindow_)
        mainWindow_->SetBusyCursor(busy);
}

bool ProgramServices::IgnoreRecognition() {
    return mainWindow_ && mainWindow_->IsChecked("mnuIgnoreRecognition");
}

void ProgramServices::ShowExplorer(bool show) {
    if (mainWindow_)
        mainWindow_->ShowExplorer(show);
}
