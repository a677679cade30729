#pragma once
// Opening a document with the desktop's viewer and starting a program. Programs are started from an
// argument list, never through a shell command line, so no text given can become a command. Both
// return at once: the document or program runs on its own.
//
// Back-ends: DesktopShellQt (QDesktopServices, QProcess::startDetached) and RecordingDesktopShell
// (tests: records what was asked and answers as told). Current() is the one place that chooses.

#include <memory>
#include <string>
#include <vector>

namespace Shell {

class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // Opens the file with the viewer the desktop has for its type. False when none could be started.
    virtual bool OpenDocument(const std::string& path) = 0;
    // Starts the program with the arguments, detached. False when it could not be started.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

DesktopShell& Current();
// Replaces the shell in use; nullptr goes back to DesktopShellQt.
void Install(std::unique_ptr<DesktopShell> shell);

} // namespace Shell
