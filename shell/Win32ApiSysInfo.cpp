/*
 * Starts the configured program or shows one message, both inside the try, so an exception from
 * either ends here silently.
 */
#include "shell/Win32Api.h"

#include "platform/shell/DesktopShell.h"
#include "shell/Messages.h"

namespace Win32Api {

void StartSysInfo() {
    try {
        const std::string program = GetProgramValue(kSysInfoProgramValue);
        if (!program.empty() && Shell::Current().StartProgram(program, {})) {
            return;
        }
        Messages::ShowMessage("msg001");
    } catch (...) {
    }
}

} // namespace Win32Api
