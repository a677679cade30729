/*
 * Keeps the one desktop shell of the process, made as a DesktopShellQt by a Current() that finds
 * none; Install destroys the one held, ending references to it.
 */
#include "platform/shell/DesktopShell.h"

#include "platform/shell/DesktopShellQt.h"

namespace Shell {

namespace {

std::unique_ptr<DesktopShell>& Installed() {
    static std::unique_ptr<DesktopShell> shell;
    return shell;
}

} // namespace

DesktopShell& Current() {
    auto& shell = Installed();
    if (!shell) {
        shell = std::make_unique<DesktopShellQt>();
    }
    return *shell;
}

void Install(std::unique_ptr<DesktopShell> shell) {
    Installed() = std::move(shell);
}

} // namespace Shell
