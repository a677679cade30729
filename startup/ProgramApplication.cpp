/*
 * Delivers Qt's events under a guard, so that a ProgramEnd thrown in a handler ends the program in
 * order. notify keeps the first one and stops the loop; Run then shuts down and returns its code.
 */
#include "startup/ProgramApplication.h"

#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/Program.h"

#include <cstdio>
#include <utility>

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    try {
        Messages::Guard("Main", [&] { handled = QApplication::notify(receiver, event); });
    } catch (const ProgramEnd& end) {
        if (!end_) {
            end_ = end;
        }
        // Before the loop runs exit() has no effect, which is why Run checks end_ as well.
        QCoreApplication::exit(end.exitCode);
    } catch (...) {
        Messages::ShowErrFunction("Main", ErrInvalidProcedureCall, "Unknown error");
    }
    return handled;
}

int ProgramApplication::Run() {
    // A ProgramEnd delivered before the loop runs (start-up processing events) ends it at once.
    const int exitCode = end_ ? 0 : exec();
    if (!end_) {
        return exitCode;
    }
    // Taken out before Shutdown, so a ProgramEnd from a later event cannot change the code
    // returned here.
    const ProgramEnd end = *std::exchange(end_, std::nullopt);
    Program::Shutdown();
    return ReportProgramEnd(end);
}

int ReportProgramEnd(const ProgramEnd& end) {
    if (!end.reason.empty()) {
        std::fprintf(stderr, "%s\n", end.reason.c_str());
    }
    return end.exitCode;
}
