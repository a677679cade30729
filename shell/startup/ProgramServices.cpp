/*
 * Routes the model's requests to the main window, its project tree, the project files and the
 * catalogue dialogs. AttachMainWindow sets the window that the window and tree calls go through;
 * before that, and after the window is destroyed, the pointer is null. Then IgnoreRecognition
 * answers false, the two element node updates use the base class, and the others skip their window
 * part. The file calls go straight to FileAccess and need no window.
 */
#include "shell/startup/ProgramServices.h"

#include "catalogue/widgets/frmElementInfo.h"
#include "catalogue/widgets/frmElements.h"
#include "mainwindow/Explorer.h"
#include "mainwindow/frmQuillenstrand.h"
#include "platform/pump/Pump.h"
#include "projectfiles/FileAccessProjectCopies.h"
#include "projectfiles/FileAccessProjects.h"

#include <QApplication>

void ProgramServices::ProcessEvents() {
    Pump::DoEvents();
}

// Main window

void ProgramServices::AttachMainWindow(frmQuillenstrand* window) {
    // The window is not owned here; nullptr detaches it.
    mainWindow_ = window;
}

void ProgramServices::EnableMenuItems() {
    // The check is repeated in each call because the window can be destroyed between two of them.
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

// Project tree

void ProgramServices::ResetView() {
    // The base class reset runs with or without a window. The tree gets its root node before the
    // explorer is hidden.
    ModelNeighbours::Services::ResetView();
    if (mainWindow_) {
        mainWindow_->ProjectTree().AddRootNode();
        mainWindow_->ShowExplorer(false);
    }
}

void ProgramServices::BuildTree(bool replaceExisting, bool selectBasePlate) {
    if (mainWindow_)
        mainWindow_->ProjectTree().BuildTree(replaceExisting, selectBasePlate);
}

void ProgramServices::AddProjectNode() {
    if (mainWindow_)
        mainWindow_->ProjectTree().AddProjectNode();
}

// The project index is not passed on: the tree's method takes only the flag, so the tree itself
// settles which node goes. RemoveBasePlateNode, by contrast, hands its index over.
void ProgramServices::RemoveProjectNode(int32_t) {
    if (mainWindow_)
        mainWindow_->ProjectTree().RemoveProjectNode(true);
}

void ProgramServices::AddElementNode(int32_t segmentIndex) {
    if (mainWindow_)
        mainWindow_->ProjectTree().AddElementNode(segmentIndex);
}

void ProgramServices::AddBasePlateNode(bool select) {
    if (mainWindow_)
        mainWindow_->ProjectTree().AddBasePlateNode(select);
}

void ProgramServices::RemoveBasePlateNode(int32_t basePlateIndex) {
    if (mainWindow_)
        mainWindow_->ProjectTree().RemoveBasePlateNode(basePlateIndex, true);
}

void ProgramServices::UpdateElementNodes(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex,
                                         bool allFit) {
    // Either the tree or the base class does the update, not both: with a window attached the
    // model's default is replaced as a whole.
    if (mainWindow_)
        mainWindow_->ProjectTree().UpdateElementNodes(projectIndex, basePlateIndex, segmentIndex, allFit);
    else
        ModelNeighbours::Services::UpdateElementNodes(projectIndex, basePlateIndex, segmentIndex, allFit);
}

void ProgramServices::UpdateElementNode(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex) {
    if (mainWindow_)
        mainWindow_->ProjectTree().UpdateElementNode(projectIndex, basePlateIndex, segmentIndex);
    else
        ModelNeighbours::Services::UpdateElementNode(projectIndex, basePlateIndex, segmentIndex);
}

void ProgramServices::SetElementNodeImage(int32_t projectIndex, int32_t basePlateIndex,
                                          int32_t segmentIndex) {
    if (mainWindow_)
        mainWindow_->ProjectTree().SetElementNodeImage(projectIndex, basePlateIndex, segmentIndex);
}

void ProgramServices::RemoveElementNode() {
    if (mainWindow_)
        mainWindow_->ProjectTree().RemoveElementNode(true);
}

// Project files

bool ProgramServices::OpenProjectFromFile(const std::string& path) {
    return FileAccess::OpenProjectFromFile(path);
}

bool ProgramServices::CheckProjectFonts() {
    return FileAccess::CheckProjectFonts();
}

bool ProgramServices::SaveProjectToFile() {
    return FileAccess::SaveProjectToFile();
}

bool ProgramServices::CopyProjectPictures(const std::string& oldPath, const std::string& newPath) {
    return FileAccess::CopyProjectPictures(oldPath, newPath);
}

// Element catalogue

ModelNeighbours::ElementChoice ProgramServices::ChooseElement(bool isNewBasePlate) {
    // The active window becomes the parent, so the modal dialog stands above what the operator is
    // working in. With no active window it is null and the dialog has no parent.
    frmElements dialog(isNewBasePlate, QApplication::activeWindow());
    dialog.exec();
    const Catalogue::ElementCatalogue& choice = dialog.Rules();
    // The result of exec is not looked at: an empty element name is what counts as no choice, and
    // the caller then gets a default ElementChoice.
    if (choice.elementName.empty())
        return {};
    // The values go in by position, so their order must match ElementChoice.
    return {choice.elementName, choice.fixtureId, choice.manufacturerName, choice.isUserdefined,
            choice.useAllSegments};
}

void ProgramServices::ShowElementInfo(const std::string& text) {
    frmElementInfo window(QString::fromStdString(text), QApplication::activeWindow());
    // Blocks until the window is closed, which is why it can live on the stack.
    window.exec();
}
