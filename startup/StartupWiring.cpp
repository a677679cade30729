/*
 * Fills the tables of start-up and shutdown steps with the functions that do the work, and makes
 * the main window as one of those steps. Steps and Shutdown only hand out callables; Program
 * decides when each one runs. ShowMainWindow installs the services and dialogs that the model and
 * the editors call, creates the window and ties it to the end of the desktop session. The window
 * is remembered in one static pointer, which MainWindowOpen reads once start-up is over.
 */
#include "startup/StartupWiring.h"

#include "data/CollectionsLookups.h"
#include "data/CollectionsTexts.h"
#include "data/DBUpdate.h"
#include "data/DatabaseConnections.h"
#include "forms/StartWindows.h"
#include "import/PlateListImport.h"
#include "import/frmImport.h"
#include "mainwindow/WindowNeighbours.h"
#include "mainwindow/frmQuillenstrand.h"
#include "markingeditor/MarkingEditorImport.h"
#include "model/ProjectOpenSave.h"
#include "output/dialogs/OutputDialogs.h"
#include "platform/pump/Pump.h"
#include "projectfiles/FileAccessSymbols.h"
#include "runtime/WinInet.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/FileCauses.h"
#include "shell/Fonts.h"
#include "shell/Global.h"
#include "shell/Language.h"
#include "shell/LanguageSystem.h"
#include "shell/Program.h"
#include "shell/ProgramFaces.h"
#include "startup/MainWindowNeighbours.h"
#include "startup/ProgramServices.h"
#include "view/VisuMenus.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>

namespace StartupWiring {

namespace {

// The static is made on the first call and does not own the window. It goes back to null when the
// window is deleted.
QPointer<frmQuillenstrand>& TheMainWindow() {
    static QPointer<frmQuillenstrand> window;
    return window;
}

// The roads out besides the window's own close: the desktop logging out asks the window's exit with
// its questions when the session lets the program ask (a cancelled question, or a handler still
// running, keeps the session from ending); the end of the event loop runs the shutdown when nothing
// ran it before. The shutdown runs once, whichever road comes first.
void EndWithTheSession(frmQuillenstrand& window) {
    // Without a GUI application there are no session signals to connect to, so nothing is wired.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        return;
    // The window is the context object, so Qt drops this connection when the window is destroyed
    // and the captured reference is never used after that.
    QObject::connect(application, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager& manager) {
                         // When the session forbids questions the window is not asked at all, and
                         // the logout goes on.
                         if (!manager.allowsInteraction())
                             return;
                         // EndSession may put questions to the operator, so it has to run while
                         // the permission to interact is still held. The permission is given back
                         // afterwards in either case, and only then is the logout cancelled if the
                         // window did not end.
                         const bool ended = window.EndSession();
                         manager.release();
                         if (!ended)
                             manager.cancel();
                     });
    // The application is the context here, not the window, so the shutdown still runs after the
    // window has been deleted. Errors are caught inside, because an exception must not leave a Qt
    // slot.
    QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                     [] { Messages::IgnoreErrors([] { Program::Shutdown(); }); });
}

// Installs the neighbours first and makes the window second, because the window's constructor may
// already call the model, and the model calls these services. The window attaches to the services
// only after its constructor has returned, so window calls made during construction find no window
// and are skipped.
Program::MainWindowMetrics ShowMainWindow() {
    auto services = std::make_shared<ProgramServices>();
    ModelNeighbours::Install(services);
    NVPlotCalls::InstallDeviceChooser(std::make_shared<OutputDialogs::DialogDeviceChooser>());
    InstallMainWindowNeighbours();
    MarkingEditorRules::InstallImportDialog(frmImport::Run);
    auto& window = TheMainWindow();
    window = new frmQuillenstrand();
    services->AttachMainWindow(window);
    // Closing deletes the window, which clears both pointers to it: the static one here and the
    // one in the services.
    window->setAttribute(Qt::WA_DeleteOnClose);
    EndWithTheSession(*window);
    // Without a window manager (a bare X server) maximising alone leaves the designed size.
    if (const QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    // Lets the events of showing the window take effect before its metrics are read for the
    // caller.
    Pump::DoEvents(Pump::Purpose::Redraw);
    return window->Metrics();
}

} // namespace

// Apart from installing the file causes, this runs no step itself. The order of the assignments
// therefore has no effect.
Program::StartupSteps Steps() {
    // A file that is not read is told why in the program's language.
    FileCauses::Install();
    Program::StartupSteps steps;
    steps.SetUserDataFolder = [] { FileAccess::SetWorkingDirectory(); };
    steps.OpenConnectionLanguage = DatabaseConnections::OpenConnectionLanguage;
    // The language must be settled before its table is checked, so the two calls form one step.
    steps.SelectLanguage = [] {
        Language::SelectLanguage(Collections::ReadLanguages(), Language::SystemLanguageId());
        DatabaseConnections::CheckLanguageTable();
    };
    steps.LoadCaptions = Collections::LoadCaptions;
    steps.LoadMessageTexts = Collections::LoadMessageTexts;
    steps.LoadOthers = Collections::LoadOthers;
    steps.LoadToolTipTexts = Collections::LoadToolTipTexts;
    steps.OpenConnectionDevices = DatabaseConnections::OpenConnectionDevices;
    steps.OpenConnectionManufacturer = DatabaseConnections::OpenConnectionManufacturer;
    steps.OpenConnectionDatabase = DatabaseConnections::OpenConnectionDatabase;
    steps.OpenConnectionUser = DatabaseConnections::OpenConnectionUser;
    // The user file is checked only after the update has run; if the update throws, the check is
    // left out.
    steps.UpdateDatabase = [] {
        DBUpdate::UpdateDatabase();
        DatabaseConnections::CheckUpdatedUserFile();
    };
    steps.LoadDeviceTypes = Collections::LoadDeviceTypes;
    steps.LoadManufacturers = Collections::LoadManufacturers;
    steps.ProbeUpdateServer = WinInet::ProbeUpdateServer;
    steps.GetUserSymbols = [] { FileAccess::GetUserSymbols(); };
    steps.GetOemSymbols = [] { FileAccess::GetOemSymbols(); };
    steps.LoadColors = Colors::LoadColors;
    steps.LoadStandardFonts = [] {
        // The screen faces of the plotter fonts first: the font lists that follow look for them.
        Fonts::AddProgramFaces(Global::ProgramFolder());
        Fonts::LoadStandardFonts();
    };
    steps.LoadPlotterFonts = Collections::LoadPlotterFonts;
    steps.LoadFontGroups = Collections::LoadFontGroups;
    steps.LoadPrinterFonts = Collections::LoadPrinterFonts;
    steps.LoadSymbolFonts = Collections::LoadSymbolFonts;
    steps.LoadFontHeights = Collections::LoadFontHeights;
    steps.LoadPensAndTools = Collections::LoadPensAndTools;
    steps.LoadRanges = Collections::LoadRanges;
    steps.LoadFontAscendersAndDescenders = Collections::LoadFontAscendersAndDescenders;
    steps.LoadPrimaryLanguageIds = Collections::LoadPrimaryLanguageIds;
    steps.LoadAlternativeDeviceTypes = Collections::LoadAlternativeDeviceTypes;
    steps.LoadAlternativeBasePlates = Collections::LoadAlternativeBasePlates;
    steps.ShowStartWindow = StartWindows::ShowStartWindow;
    steps.CreateMainWindow = ShowMainWindow;
    steps.CloseConnectionLanguage = DatabaseConnections::CloseConnectionLanguage;
    steps.CloseConnectionDevices = DatabaseConnections::CloseConnectionDevices;
    steps.CloseConnectionManufacturer = DatabaseConnections::CloseConnectionManufacturer;
    steps.OpenProject = project::OpenProject;
    steps.ImportPlateList = ImportFORMAT::Format;
    return steps;
}

// The language, devices and manufacturer connections also have a closing step in start-up, so
// their closing can be reached from both tables. The database and user connections are closed only
// from here.
Program::ShutdownSteps Shutdown() {
    Program::ShutdownSteps steps;
    steps.CloseConnectionDatabase = DatabaseConnections::CloseConnectionDatabase;
    steps.CloseConnectionUser = DatabaseConnections::CloseConnectionUser;
    steps.CloseConnectionDevices = DatabaseConnections::CloseConnectionDevices;
    steps.CloseConnectionLanguage = DatabaseConnections::CloseConnectionLanguage;
    steps.CloseConnectionManufacturer = DatabaseConnections::CloseConnectionManufacturer;
    steps.SaveRecentFiles = Visu::SaveRecentFiles;
    return steps;
}

// Tells whether the window exists now: false before ShowMainWindow has made it and false again
// after it is deleted.
bool MainWindowOpen() {
    return !TheMainWindow().isNull();
}

} // namespace StartupWiring
