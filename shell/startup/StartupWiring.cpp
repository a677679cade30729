/*
 * Fills the tables of functions that start-up and shutdown run. Steps and Shutdown only assign the
 * entries and run none of them; when and in what order they are called is up to the receiver.
 * Steps with nothing to do yet get an empty function, so they can be called like the others. The
 * empty main window is tracked by one shared pointer, which ShowEmptyMainWindow sets and
 * MainWindowOpen reads.
 */
#include "shell/startup/StartupWiring.h"

#include "data/DBUpdate.h"
#include "data/DatabaseConnections.h"
#include "projectfiles/FileAccessSymbols.h"
#include "projectfiles/FileAccessUserData.h"
#include "shell/startup/EmptyMainWindow.h"

#include <QCoreApplication>
#include <QPointer>

namespace StartupWiring {

namespace {

QPointer<EmptyMainWindow>& MainWindow() {
    // Does not own the window; it turns null when the window is deleted.
    static QPointer<EmptyMainWindow> window;
    return window;
}

void StepNotBuiltYet() {}

void ShowNoStartWindow(Program::StartWindow) {}

Program::MainWindowMetrics ShowEmptyMainWindow() {
    auto& window = MainWindow();
    window = new EmptyMainWindow();
    // Makes closing delete the window, and that clears the shared pointer.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    // Lets the pending show and resize events run, so the layout has placed the label before
    // Metrics reads its position.
    QCoreApplication::processEvents();
    return window->Metrics();
}

// Takes the string by reference but leaves it as the caller passed it.
void OpeningFilesNotBuiltYet(std::string&) {}

} // namespace

Program::StartupSteps Steps() {
    Program::StartupSteps steps;
    steps.SetUserDataFolder = [] { FileAccess::SetWorkingDirectory(); };
    steps.OpenConnectionLanguage = DatabaseConnections::OpenConnectionLanguage;
    steps.SelectLanguage = StepNotBuiltYet;
    steps.LoadCaptions = StepNotBuiltYet;
    steps.LoadMessageTexts = StepNotBuiltYet;
    steps.LoadOthers = StepNotBuiltYet;
    steps.LoadToolTipTexts = StepNotBuiltYet;
    steps.OpenConnectionDevices = DatabaseConnections::OpenConnectionDevices;
    steps.OpenConnectionManufacturer = DatabaseConnections::OpenConnectionManufacturer;
    steps.OpenConnectionDatabase = DatabaseConnections::OpenConnectionDatabase;
    steps.OpenConnectionUser = DatabaseConnections::OpenConnectionUser;
    steps.UpdateDatabase = DBUpdate::UpdateDatabase;
    steps.LoadDeviceTypes = StepNotBuiltYet;
    steps.LoadManufacturers = StepNotBuiltYet;
    // Answers false without asking any server.
    steps.ProbeUpdateServer = [] { return false; };
    steps.GetUserSymbols = [] { FileAccess::GetUserSymbols(); };
    steps.GetOemSymbols = [] { FileAccess::GetOemSymbols(); };
    steps.LoadColors = StepNotBuiltYet;
    steps.LoadStandardFonts = StepNotBuiltYet;
    steps.LoadPlotterFonts = StepNotBuiltYet;
    steps.LoadFontGroups = StepNotBuiltYet;
    steps.LoadPrinterFonts = StepNotBuiltYet;
    steps.LoadSymbolFonts = StepNotBuiltYet;
    steps.LoadFontHeights = StepNotBuiltYet;
    steps.LoadPensAndTools = StepNotBuiltYet;
    steps.LoadRanges = StepNotBuiltYet;
    steps.LoadFontAscendersAndDescenders = StepNotBuiltYet;
    steps.LoadPrimaryLanguageIds = StepNotBuiltYet;
    steps.LoadAlternativeDeviceTypes = StepNotBuiltYet;
    steps.LoadAlternativeBasePlates = StepNotBuiltYet;
    steps.ShowStartWindow = ShowNoStartWindow;
    steps.CreateMainWindow = ShowEmptyMainWindow;
    // These three close functions stand in the shutdown table too; those for the database and the
    // user stand only there.
    steps.CloseConnectionLanguage = DatabaseConnections::CloseConnectionLanguage;
    steps.CloseConnectionDevices = DatabaseConnections::CloseConnectionDevices;
    steps.CloseConnectionManufacturer = DatabaseConnections::CloseConnectionManufacturer;
    steps.OpenProject = OpeningFilesNotBuiltYet;
    steps.ImportPlateList = OpeningFilesNotBuiltYet;
    return steps;
}

Program::ShutdownSteps Shutdown() {
    Program::ShutdownSteps steps;
    steps.CloseConnectionDatabase = DatabaseConnections::CloseConnectionDatabase;
    steps.CloseConnectionUser = DatabaseConnections::CloseConnectionUser;
    steps.CloseConnectionDevices = DatabaseConnections::CloseConnectionDevices;
    steps.CloseConnectionLanguage = DatabaseConnections::CloseConnectionLanguage;
    steps.CloseConnectionManufacturer = DatabaseConnections::CloseConnectionManufacturer;
    steps.SaveRecentFiles = StepNotBuiltYet;
    return steps;
}

bool MainWindowOpen() {
    // Tests that the window exists, not that it is visible: a hidden one still counts as open.
    return !MainWindow().isNull();
}

} // namespace StartupWiring
