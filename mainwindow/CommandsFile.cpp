// The handlers of the file, view, options, window-list, help and tree commands.

#include "data/DataState.h"
#include "data/Database.h"
#include "data/DesignerState.h"
#include "mainwindow/CommandHandlers.h"
#include "mainwindow/SymbolCharts.h"
#include "mainwindow/UpdateCheck.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "plotbinding/NVPlotLibrary.h"
#include "projectfiles/FileAccessPaths.h"
#include "runtime/RuntimeState.h"
#include "runtime/WinInet.h"
#include "shell/Language.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace MainWindow::Handlers {

namespace {

// Inverts the item's check mark and stores it in the Options table.
void ToggleOption(CommandHost& host, std::string_view item, Db::SqlText field) {
    // The new state is worked out once and goes to both places, so menu and table agree: a checked
    // item gives false, which clears the mark and stores the option as off.
    const bool checked = !host.IsChecked(item);
    host.SetChecked(item, checked);
    Database::SetOptionOn(field, checked);
}

} // namespace

// Closing step of both save commands: the view is repainted and the menu items brought up to date
// before the pending events are processed.
void R1() {
    ModelNeighbours::Current().RefreshView();
    ModelNeighbours::Current().EnableMenuItems();
    ModelNeighbours::Current().ProcessEvents();
}

void M() {
    CurrentProjectRecord().Modified = FlagTrue;
}

// Differs from NewProjectLast only in the flag handed to NewProject.
void NewProjectAsk(CommandHost&, int32_t) {
    project::NewProject(true);
}

void NewProjectLast(CommandHost&, int32_t) {
    project::NewProject(false);
}

// The name goes in empty here, whereas OpenRecentFile hands a filled one to the same function.
void OpenProject(CommandHost&, int32_t) {
    std::string fileName;
    project::OpenProject(fileName);
}

// The caption of the clicked mnuFiles entry is used unchanged as the file name, so a caption with
// a number or a shortened path in front would not open.
void OpenRecentFile(CommandHost& host, int32_t index) {
    std::string fileName = host.ItemCaption("mnuFiles", index);
    project::OpenProject(fileName);
}

// When CloseProject returns false, the view is left alone. After true, a negative CurrentProject
// means that no project is left and the view is reset; otherwise the project that is now current
// is loaded on its base plate 0.
void CloseProject(CommandHost&, int32_t) {
    if (project::CloseProject()) {
        if (CurrentProject < 0)
            ModelNeighbours::Current().ResetView();
        else
            project::LoadProjectDevice(0);
    }
    // Runs for a refused close as well, so the menu matches the state in either case.
    ModelNeighbours::Current().EnableMenuItems();
}

// Highlighting is cleared before the save, and R1 repaints afterwards.
void SaveProject(CommandHost&, int32_t) {
    ModelNeighbours::Current().ClearHighlighting(true);
    std::string defaultName;
    Others.Lookup("defaultFileName", defaultName);
    // A project whose file name still begins with the default name is saved through Save As. The
    // comparison is case-sensitive and looks at the start of the whole FileName; if defaultName is
    // empty, it holds for every project.
    const bool saveAs = CurrentProjectRecord().FileName.starts_with(defaultName);
    project::SaveProject(saveAs);
    R1();
}

void SaveProjectAs(CommandHost&, int32_t) {
    ModelNeighbours::Current().ClearHighlighting(true);
    project::SaveProject(true);
    R1();
}

void CopyProjectFile(CommandHost&, int32_t) {
    Current().files->CopyProject();
}

void DeleteProjectFile(CommandHost&, int32_t) {
    Current().files->DeleteProject();
}

void Stop(CommandHost&, int32_t) {
    NVPlotLibrary::Plot_abbrechen();
}

void Quit(CommandHost& host, int32_t) {
    host.Quit();
}

void Undo(CommandHost&, int32_t) {
    UndoRedo::Undo();
}

void Redo(CommandHost&, int32_t) {
    UndoRedo::Redo();
}

void Zoom(CommandHost&, int32_t) {
    Current().view->ToggleZoomMode();
}

void Languages(CommandHost& host, int32_t index) {
    host.ChangeLanguage(index);
}

void StandardFont(CommandHost& host, int32_t) {
    host.ShowStandardFont(false);
}

void StandardSymbolFont(CommandHost& host, int32_t) {
    host.ShowStandardFont(true);
}

void IgnoreRecognition(CommandHost& host, int32_t) {
    ToggleOption(host, "mnuIgnoreRecognition", "Option04");
}

void PlotMessage(CommandHost& host, int32_t) {
    ToggleOption(host, "mnuPlotMessage", "Option02");
}

// The option is stored first, so that InitViews runs with the new setting. Without an open
// project, CurrentProject is negative and there are no views to set up.
void ShowLabelInfo(CommandHost& host, int32_t) {
    ToggleOption(host, "mnuShowLabelInfo", "Option05");
    if (CurrentProject >= 0)
        project::InitViews();
}

// The argument of ShowExplorer tells whether a project is open, not whether the item is checked;
// the new check state is already stored by ToggleOption at that point.
void ShowProjectExplorer(CommandHost& host, int32_t) {
    ToggleOption(host, "mnuShowProjectExplorer", "Option06");
    ModelNeighbours::Current().ShowExplorer(CurrentProject >= 0);
    if (CurrentProject >= 0) {
        ModelNeighbours::Current().SetVisibleArea();
        ModelNeighbours::Current().RefreshView();
        ModelNeighbours::Current().RefreshScrollBars();
        ModelNeighbours::Current().ProcessEvents();
    }
}

// Choosing the plate that is already current does nothing, so its highlighting survives.
void BasePlates(CommandHost& host, int32_t index) {
    if (index == CurrentBasePlate)
        return;
    // Has to come before CurrentBasePlate changes, while the old plate is still the current one.
    // With HighlightAllPlates set, the highlighting is kept across the switch.
    if (HighlightAllPlates == FlagFalse)
        ModelNeighbours::Current().ClearHighlighting(true);
    CurrentBasePlate = index;
    project::InitViews();
    host.SelectCurrentNode(-1);
    ModelNeighbours::Current().EnableMenuItems();
}

// Highlights and pictures are taken away while the old project is still current; only then does
// CurrentProject change, and the new project opens on its base plate 0.
void Projects(CommandHost& host, int32_t index) {
    if (index == CurrentProject)
        return;
    Current().view->SetSegmentHighlightsOff();
    Current().view->ResetHighlighting();
    ModelNeighbours::Current().RemovePictures();
    CurrentProject = index;
    project::LoadProjectDevice(0);
    host.SelectCurrentNode(-1);
    ModelNeighbours::Current().EnableMenuItems();
}

void QuickStart(CommandHost&, int32_t) {
    FileAccess::OpenPdfFile(QuickStartPath);
}

void Manual(CommandHost&, int32_t) {
    FileAccess::OpenPdfFile(ManualsPath);
}

void SupportPlates(CommandHost&, int32_t) {
    Current().printing->SupportPlates();
}

void Symbols1(CommandHost&, int32_t) {
    FileAccess::OpenPdfFile(std::string(SymbolChartOf("mnuSymbols1")));
}

void Symbols2(CommandHost&, int32_t) {
    FileAccess::OpenPdfFile(std::string(SymbolChartOf("mnuSymbols2")));
}

void IEC60417Symbols(CommandHost&, int32_t) {
    FileAccess::OpenPdfFile(std::string(SymbolChartOf("mnuIEC60417Symbols")));
}

void ChineseSymbols(CommandHost&, int32_t) {
    FileAccess::OpenPdfFile(std::string(SymbolChartOf("mnuChineseSymbols")));
}

// Restore resets the cursor on every way out, an exception included. As it lives to the end of the
// function, the cursor is reset only after ShowAbout or ShowMessage has returned.
void CheckForUpdates(CommandHost& host, int32_t) {
    host.SetBusyCursor(true);
    struct Restore {
        CommandHost& host;
        ~Restore() { host.SetBusyCursor(false); }
    } restore{host};
    // EvaluateUpdateCheck runs only after a successful search. A failed search and a negative
    // evaluation both end in the same message, msg003.
    if (WinInet::SearchSetupFiles() && EvaluateUpdateCheck(UpdateState))
        host.ShowAbout();
    else
        Messages::ShowMessage("msg003");
}

void Info(CommandHost& host, int32_t) {
    host.ShowAbout();
}

// The text is built from the file name because the project's tree node also shows the device name
// after " - ", which is not part of the name.
void RenameProject(CommandHost& host, int32_t) {
    const std::string name = FileAccess::GetFileName(CurrentProjectRecord().FileName, false);
    host.EditSelectedNode(&name);
}

// No text is passed here, unlike for a project, whose node caption is a composed one.
void RenameBasePlate(CommandHost& host, int32_t) {
    host.EditSelectedNode(nullptr);
}

void UserElements(CommandHost&, int32_t) {
    Current().catalogue->UserElements();
}

namespace {

// The kind is not an argument of the designer call; it travels through the shared DesignerKind,
// which therefore has to be set first.
void OpenDesigner(int32_t kind) {
    DesignerKind = kind;
    Current().designer->OpenDesigner({});
}

} // namespace

void ElementDesignerPl(CommandHost&, int32_t) {
    OpenDesigner(DesignerPlotterElement);
}

void ElementDesignerEn(CommandHost&, int32_t) {
    OpenDesigner(DesignerEngraverElement);
}

void SheetDesigner(CommandHost&, int32_t) {
    OpenDesigner(DesignerSheet);
}

void EndlessDesigner(CommandHost&, int32_t) {
    OpenDesigner(DesignerEndless);
}

void PrintScreen(CommandHost&, int32_t) {
    Current().printing->PrintScreen();
}

// The menu is refreshed after Devices returns, so that it reflects the device settings left
// behind.
void Devices(CommandHost&, int32_t) {
    Current().output->Devices(false);
    ModelNeighbours::Current().EnableMenuItems();
}

void PrinterSettings(CommandHost&, int32_t) {
    Current().output->PrinterSettings();
}

void PenDepots(CommandHost&, int32_t) {
    Current().output->PenDepots();
}

} // namespace MainWindow::Handlers
