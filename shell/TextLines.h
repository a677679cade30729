#pragma once
// Lines of a text file read from outside: CR LF, LF and CR all end a line.

#include <filesystem>
#include <string>
#include <vector>

namespace FileAccess {

// The lines of the file without their line ends; throws AppError(ErrFileNotFound) when it cannot be read.
std::vector<std::string> ReadTextLines(const std::filesystem::path& file);

} // namespace FileAccess
