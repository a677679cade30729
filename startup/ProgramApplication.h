#pragma once
// The program's application object: the last-resort error boundary around the delivery of every
// event. Windows report their own errors under their own locations; this is the net below them. An
// error that reaches it is shown under "Main" and the program goes on; a ProgramEnd leaves the event
// loop, and Run then runs the shutdown and gives the ProgramEnd's exit code. Nothing escapes the event
// loop as an exception.

#include "shell/ProgramEnd.h"

#include <QApplication>

#include <optional>

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs the event loop. After a ProgramEnd inside it (or in an event delivered before): the shutdown
    // (Program::Shutdown), the reason on standard error, and the ProgramEnd's exit code; otherwise the event
    // loop's own.
    int Run();

private:
    std::optional<ProgramEnd> end_;
};

// Writes the reason of a ProgramEnd on standard error (nothing for an empty one) and gives its exit
// code.
int ReportProgramEnd(const ProgramEnd& end);
