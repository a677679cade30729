/*
 * Answers the model's calls to the parts of the program above it, by handing each on to the main
 * window, the project tree, the file routines, the dialogs, the plotter routines or the view. The
 * one state kept here is mainWindow_, a pointer that does not own the window. Calls that reach
 * into the window test that pointer first, so before the window is attached and after it is
 * deleted a command does nothing and a question is answered with false. Two tree updates fall back
 * on the model's own version instead. The remaining calls work on state held elsewhere.
 */
#include "startup/ProgramServices.h"

#include "cataloguewidgets/frmElementInfo.h"
#include "cataloguewidgets/frmElements.h"
#include "import/ProjectImports.h"
#include "mainwindow/Explorer.h"
#include "mainwindow/frmQuillenstrand.h"
#include "markingeditor/frmMarking.h"
#include "output/device/NVPlotCalls.h"
#include "output/dialogs/OutputDialogs.h"
#include "platform/dialogs/OwnerWindow.h"
#include "platform/pump/Pump.h"
#include "plotbinding/OutputState.h"
#include "projectfiles/FileAccessProjectCopies.h"
#include "projectfiles/FileAccessProjects.h"
#include "projectfiles/FileAccessTextProjects.h"
#include "view/Highlighting.h"
#include "view/HighlightingRanges.h"
#include "view/ImagesPictures.h"
#include "view/ViewHost.h"
#include "view/VisuMenus.h"
#include "view/VisuZoom.h"
#include "view/Win32ApiView.h"

// Pumps under the same purpose that start-up uses right after showing the main window.
void ProgramServices::ProcessEvents() {
    Pump::DoEvents(Pump::Purpose::Redraw);
}

// Main window

void ProgramServices::AttachMainWindow(frmQuillenstrand* window) {
    // The QPointer turns null by itself when the window is destroyed, so nobody has to detach it.
    // From then on the guarded calls below are skipped instead of reaching a dead object.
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

// The model's text is read as UTF-8 on its way into the Qt string, so a caption in another
// encoding would lose its special characters.
void ProgramServices::SetCaption(const std::string& caption) {
    if (mainWindow_)
        mainWindow_->setWindowTitle(QString::fromStdString(caption));
}

// The menu item is found by its name, which goes on unchanged; the name must therefore be one that
// the main window knows.
void ProgramServices::SetMenuCaption(std::string_view menuItem, const std::string& caption) {
    if (mainWindow_)
        mainWindow_->SetMenuCaption(menuItem, caption);
}

void ProgramServices::SetMainWindowEnabled(bool enabled) {
    if (mainWindow_)
        mainWindow_->setEnabled(enabled);
}

void ProgramServices::ShowMarkingEditor(const ModelNeighbours::MarkingEditorOptions& options) {
    frmMarking::Open(mainWindow_, options);
}

void ProgramServices::SetBusyCursor(bool busy) {
    if (mainWindow_)
        mainWindow_->SetBusyCursor(busy);
}

// The check mark in the menu is the setting itself, asked anew at each call, and no copy is kept
// here. Without a window the && stops before the menu is asked and the answer is false.
bool ProgramServices::IgnoreRecognition() {
    return mainWindow_ && mainWindow_->IsChecked("mnuIgnoreRecognition");
}

bool ProgramServices::PlotMessage() {
    return mainWindow_ && mainWindow_->IsChecked("mnuPlotMessage");
}

// Takes away the same check mark that PlotMessage reads, so the operator sees the setting go off
// in the menu as well.
void ProgramServices::ClearPlotMessage() {
    if (mainWindow_)
        mainWindow_->SetChecked("mnuPlotMessage", false);
}

void ProgramServices::ShowExplorer(bool show) {
    if (mainWindow_)
        mainWindow_->ShowExplorer(show);
}

// Project tree

void ProgramServices::AddRootNode() {
    if (mainWindow_)
        mainWindow_->ProjectTree().AddRootNode();
}

void ProgramServices::SelectProjectNode(int32_t level) {
    if (mainWindow_ != nullptr)
        mainWindow_->ProjectTree().SelectProjectNode(level);
}

void ProgramServices::BuildTree(bool replaceExisting, bool selectBasePlate) {
    if (mainWindow_)
        mainWindow_->ProjectTree().BuildTree(replaceExisting, selectBasePlate);
}

void ProgramServices::AddProjectNode() {
    if (mainWindow_)
        mainWindow_->ProjectTree().AddProjectNode();
}

void ProgramServices::RenameProjectNode() {
    if (mainWindow_)
        mainWindow_->ProjectTree().RenameProjectNode();
}

void ProgramServices::RemoveProjectNode(bool selectFirst) {
    if (mainWindow_)
        mainWindow_->ProjectTree().RemoveProjectNode(selectFirst);
}

void ProgramServices::AddElementNode(int32_t segmentIndex) {
    if (mainWindow_)
        mainWindow_->ProjectTree().AddElementNode(segmentIndex);
}

void ProgramServices::AddBasePlateNode(bool select) {
    if (mainWindow_)
        mainWindow_->ProjectTree().AddBasePlateNode(select);
}

void ProgramServices::RemoveBasePlateNode(int32_t basePlate, bool select) {
    if (mainWindow_)
        mainWindow_->ProjectTree().RemoveBasePlateNode(basePlate, select);
}

void ProgramServices::InsertBasePlateNode() {
    if (mainWindow_)
        mainWindow_->ProjectTree().InsertBasePlateNode();
}

// A project can be worked on with no window attached. The work then goes to the base class, since
// the model's version has something to do even without a tree. The call must keep its
// ModelNeighbours::Services:: prefix: without it the virtual call would come back to this method
// and never end.
void ProgramServices::UpdateElementNodes(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex,
                                         bool allFit) {
    if (mainWindow_)
        mainWindow_->ProjectTree().UpdateElementNodes(projectIndex, basePlateIndex, segmentIndex, allFit);
    else
        ModelNeighbours::Services::UpdateElementNodes(projectIndex, basePlateIndex, segmentIndex, allFit);
}

// Follows the same two ways as UpdateElementNodes, for a single segment; the prefix on the
// fallback matters here too.
void ProgramServices::UpdateElementNode(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex) {
    if (mainWindow_)
        mainWindow_->ProjectTree().UpdateElementNode(projectIndex, basePlateIndex, segmentIndex);
    else
        ModelNeighbours::Services::UpdateElementNode(projectIndex, basePlateIndex, segmentIndex);
}

// Has no fallback, unlike the two updates above: without a window nothing happens.
void ProgramServices::SetElementNodeImage(int32_t projectIndex, int32_t basePlateIndex,
                                          int32_t segmentIndex) {
    if (mainWindow_)
        mainWindow_->ProjectTree().SetElementNodeImage(projectIndex, basePlateIndex, segmentIndex);
}

void ProgramServices::RemoveElementNode(bool select) {
    if (mainWindow_)
        mainWindow_->ProjectTree().RemoveElementNode(select);
}

// Project files

bool ProgramServices::OpenProjectFromFile(const std::string& path) {
    return FileAccess::OpenProjectFromFile(path);
}

bool ProgramServices::OpenProjectFromNvpFile(const std::string& path) {
    return FileAccess::OpenProjectFromNvpFile(path);
}
bool ProgramServices::OpenProjectFromXml(const std::string& path) {
    return Import::OpenProjectFromXml(path);
}

// The importers take the keyword only; the element just placed is the current one.
void ProgramServices::ImportSpreadsheet(const std::string&, const std::string& keyword) {
    Import::ImportSpreadsheet(keyword);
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
    // The dialog runs modally on the stack and its exec result is not used. Whether something was
    // chosen is read from the dialog's rules afterwards, so those rules must hold an element name
    // only after an accepted choice.
    frmElements dialog(isNewBasePlate, Dialogs::OwnerWindow());
    dialog.exec();
    const Catalogue::ElementCatalogue& choice = dialog.Rules();
    // An empty element name stands for no choice, and the caller gets a default ElementChoice.
    // Callers can therefore tell a cancelled dialog by the same empty name.
    if (choice.elementName.empty())
        return {};
    // The values are matched by position, so their order here must follow that of ElementChoice.
    // Two flags stand side by side at the end, and swapping them would still compile.
    return {choice.elementName, choice.fixtureId, choice.manufacturerName, choice.isUserdefined,
            choice.useAllSegments};
}

// Returns only after the operator has closed the window, because exec runs its own event loop.
void ProgramServices::ShowElementInfo(const std::string& text) {
    frmElementInfo window(QString::fromStdString(text), Dialogs::OwnerWindow());
    window.exec();
}

// Output devices
bool ProgramServices::SelectPlotter(int32_t typeFilter, int32_t kindFilter, int32_t flagMask, bool quiet) {
    // Hands over the shared CurrentPlotter, the same record from which InitializePlotter takes its
    // index.
    return NVPlotCalls::SelectPlotter(typeFilter, kindFilter, flagMask, CurrentPlotter, quiet);
}

// Takes no plotter from the caller but uses the index that CurrentPlotter holds at this moment, so
// the plotter has to be selected before this is called.
bool ProgramServices::InitializePlotter() {
    return NVPlotCalls::InitializePlotter(CurrentPlotter.Index);
}

bool ProgramServices::GetFixtures() {
    return NVPlotCalls::GetFixtures();
}

void ProgramServices::ResetPlotter() {
    NVPlotCalls::ResetPlotter();
}

bool ProgramServices::ChooseDeviceForNewProject() {
    return OutputDialogs::ShowDeviceTypes(true, Dialogs::OwnerWindow());
}

// Marking view

void ProgramServices::RefreshView() {
    Win32Api::RefreshView();
}

void ProgramServices::ClearHighlighting(bool clearSegments) {
    Visu::ClearHighlighting(clearSegments);
}

// The index goes on by reference, so a value written by the highlighting reaches the caller for
// its next call.
bool ProgramServices::AdvanceHighlight(int32_t& nextIndex) {
    return Highlighting::AdvanceHighlight(nextIndex);
}

// Splits the model's single routine value into the two values the highlighting works with, the
// family of the material and the kind of run. StripLinesFilled, for example, becomes Family::Strip
// with Run::LinesFilled.
void ProgramServices::WidenSelection(ModelNeighbours::SelectionRoutine routine) {
    using Highlighting::Family;
    using Highlighting::Run;
    using ModelNeighbours::SelectionRoutine;
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // here when a routine is added. A value without a case leaves the selection as it is.
    switch (routine) {
    case SelectionRoutine::EndlessLines:
        return Highlighting::HighlightRun(Family::Endless, Run::Lines);
    case SelectionRoutine::EndlessLinesMatching:
        return Highlighting::HighlightRun(Family::Endless, Run::LinesMatching);
    case SelectionRoutine::EndlessLinesFilled:
        return Highlighting::HighlightRun(Family::Endless, Run::LinesFilled);
    case SelectionRoutine::StripLines:
        return Highlighting::HighlightRun(Family::Strip, Run::Lines);
    case SelectionRoutine::StripLinesMatching:
        return Highlighting::HighlightRun(Family::Strip, Run::LinesMatching);
    case SelectionRoutine::StripLinesFilled:
        return Highlighting::HighlightRun(Family::Strip, Run::LinesFilled);
    // The tag family has just the matching and the filled run; no routine for its plain lines is
    // handled here.
    case SelectionRoutine::TagLinesMatching:
        return Highlighting::HighlightRun(Family::Tag, Run::LinesMatching);
    case SelectionRoutine::TagLinesFilled:
        return Highlighting::HighlightRun(Family::Tag, Run::LinesFilled);
    }
}

void ProgramServices::SetVisibleArea() {
    Visu::SetVisibleArea();
}

void ProgramServices::RefreshScrollBars() {
    Visu::RefreshScrollBars();
}

void ProgramServices::RefreshBasePlateMenu() {
    Visu::RefreshBasePlateMenu();
}

void ProgramServices::RefreshProjectMenu() {
    Visu::RefreshProjectMenu();
}

void ProgramServices::RefreshEndlessCount() {
    Visu::RefreshEndlessCount();
}

void ProgramServices::UpdateRecentFiles(const std::string& fileName, bool insert) {
    Visu::UpdateRecentFiles(fileName, insert);
}

void ProgramServices::ResetView() {
    Visu::ResetView();
}

// The caption is set only for an entry that exists. With three projects in the menu the indexes 0
// to 2 pass, while 3 and -1 are ignored without an error. The host is tested first because the
// count is asked of it, and a missing host means there is no menu to change.
void ProgramServices::SetProjectMenuCaption(int32_t projectIndex, const std::string& caption) {
    Visu::ViewHost* host = Visu::Host();
    if (host != nullptr && projectIndex >= 0 &&
        projectIndex < host->MenuItemCount(Visu::ViewHost::Menu::Projects)) {
        host->SetMenuItemCaption(Visu::ViewHost::Menu::Projects, projectIndex, caption);
    }
}

void ProgramServices::LoadPictures() {
    Images::LoadPictures();
}

void ProgramServices::RemovePictures() {
    Images::RemovePictures();
}

void ProgramServices::ReleasePicture(MarkingRecord& marking) {
    Images::ReleasePicture(marking);
}

void ProgramServices::TransferPicture(const MarkingRecord& source, MarkingRecord& target) {
    Images::TransferPicture(source, target);
}
