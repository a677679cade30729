#pragma once
// Network.ini in the program folder may name a shared folder for the user file: the first line after
// "[User.mdb]" that is neither empty nor begins with ";", taken exactly as written. Plain code without
// Qt, so that the fuzz preset builds it alone.

#include <optional>
#include <string>
#include <vector>

namespace FileAccess {

struct NetworkIniFolder {
    std::optional<std::string> folder; // the folder line; nullopt when the file names none
    std::string lastLine;              // without a folder line: the last line read ("" for none)
};

NetworkIniFolder SharedFolderOfLines(const std::vector<std::string>& lines);

} // namespace FileAccess
