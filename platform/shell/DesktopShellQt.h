/*
 * Declares a DesktopShell implementation, so callers reach both requests through the base
 * interface.
 */
#pragma once

#include "platform/shell/DesktopShell.h"

namespace Shell {

class DesktopShellQt : public DesktopShell {
public:
    bool OpenDocument(const std::string& path) override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;
};

} // namespace Shell
