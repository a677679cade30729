/*
 * Walks the lines once with a single flag, remembering each line passed, so that a scan without a
 * folder can still tell where it ended.
 */
#include "shell/NetworkIni.h"

namespace FileAccess {

NetworkIniFolder SharedFolderOfLines(const std::vector<std::string>& lines) {
    NetworkIniFolder found;
    bool inSection = false;
    for (const std::string& line : lines) {
        found.lastLine = line;
        if (!inSection)
            inSection = line == "[User.mdb]";
        else if (!line.empty() && line.front() != ';') {
            found.folder = line;
            return found;
        }
    }
    return found;
}

} // namespace FileAccess
