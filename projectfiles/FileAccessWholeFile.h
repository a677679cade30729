#pragma once
// FileAccess, reading a whole file of outside bytes (project files, exchange files, old text
// projects): one reader, so that each of them tells a missing file from one it cannot read.

#include <string>

namespace FileAccess {

struct FileRead {
    std::string bytes;
    int error = 0;       // errno of the failed step; 0 when read
    bool opened = false; // the failure came after the file was opened
    std::string refusal; // why a file that opened is not read (not a regular file, too large)
};

FileRead ReadWholeFile(const std::string& path);

} // namespace FileAccess
