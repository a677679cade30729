#pragma once
// Lines of a text file read from outside: CR LF, LF and CR all end a line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace FileAccess {

// What ends a line: CR LF, LF or CR alike, or CR LF alone (a single CR or LF stays in its line).
enum class LineEnds { Any, CrLf };

// The lines of the text without their line ends; after the last line end an empty rest is no line.
std::vector<std::string_view> SplitLines(std::string_view text, LineEnds ends = LineEnds::Any);

// The lines of the file without their line ends; throws AppError(ErrFileNotFound) when it cannot be read.
std::vector<std::string> ReadTextLines(const std::filesystem::path& file);

} // namespace FileAccess
