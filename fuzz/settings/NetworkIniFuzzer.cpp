// Arbitrary bytes as Network.ini, line by line: a shared folder, when one is found, is a line after
// "[User.mdb]" that is neither empty nor a comment; without one, the last line is the one reported.

#include "shell/NetworkIni.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const FileAccess::NetworkIniFolder found = FileAccess::SharedFolderOfLines(lines);
    if (!found.folder) {
        if (found.lastLine != (lines.empty() ? std::string() : lines.back()))
            std::abort();
        return 0;
    }
    const auto section = std::find(lines.begin(), lines.end(), "[User.mdb]");
    if (found.folder->empty() || found.folder->front() == ';' || section == lines.end() ||
        std::find(section + 1, lines.end(), *found.folder) == lines.end())
        std::abort();
    return 0;
}
