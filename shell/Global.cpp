/*
 * Supplies the program folder, changes the current directory with an error on failure, and reads
 * Boolean settings from text.
 */
#include "shell/Global.h"

#include "platform/error/AppError.h"
#include "platform/registry/ProgramFolder.h"
#include "platform/registry/Trimmed.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Global {

std::string ProgramFolder() {
    return Registry::ExecutableFolder().string();
}

void ChangeDirectory(const std::string& path) {
    if (path.empty() || ::chdir(path.c_str()) != 0) {
        // An empty path never reaches chdir, so errno would hold some older error; it is read only
        // after a real failure.
        const std::string why = path.empty() ? "no folder given" : std::strerror(errno);
        throw AppError(ErrPathNotFound, "Path not found: " + path + " (" + why + ")");
    }
}

bool ParseBooleanSetting(std::string_view text) {
    text = Registry::TrimmedBlanks(text);
    if (text == "1" || text == "-1") {
        return true;
    }
    static constexpr std::string_view kTrue = "true";
    if (text.size() != kTrue.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kTrue.size(); ++i) {
        // Setting bit 0x20 turns a capital into its small letter: "T" is 0x54 and becomes 0x74,
        // "t".
        if ((text[i] | 0x20) != kTrue[i]) {
            return false;
        }
    }
    return true;
}

} // namespace Global
