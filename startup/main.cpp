/*
 * Opens the application, runs the start-up steps and then the event loop, and turns each way out
 * into an exit code.
 */
#include "platform/dialogs/DialogsQt.h"
#include "shell/Program.h"
#include "shell/ProgramEnd.h"
#include "startup/ApplicationStart.h"
#include "startup/ProgramApplication.h"
#include "startup/StartupWiring.h"

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    const auto application = ApplicationStart::OpenApplication(argc, argv);
    if (!application) {
        return EXIT_FAILURE;
    }
    Dialogs::InstallQtDialogs();
    // Installed before start-up begins, so an end in the middle of it already finds its shutdown
    // steps.
    Program::InstallShutdown(StartupWiring::Shutdown());
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        Program::Main(StartupWiring::Steps(), arguments);
    } catch (const ProgramEnd& end) {
        return ReportProgramEnd(end);
    }
    if (!StartupWiring::MainWindowOpen()) {
        return EXIT_FAILURE;
    }
    return application->Run();
}
