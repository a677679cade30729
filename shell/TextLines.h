#pragma once
// Lines of a text file read from outside: CR LF, LF and CR all end a line. Only a regular file is
// read (a FIFO or a device would never end), and only one within its size bound.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace FileAccess {

// What ends a line: CR LF, LF or CR alike, or CR LF alone (a single CR or LF stays in its line).
enum class LineEnds { Any, CrLf };

// The lines of the text without their line ends; after the last line end an empty rest is no line.
std::vector<std::string_view> SplitLines(std::string_view text, LineEnds ends = LineEnds::Any);
// The same lines (any line end), each a string of its own.
std::vector<std::string> LinesOf(std::string_view text);

// The settings files the program reads (Network.ini, the symbol fonts' and the imports' .ini files)
// are written by hand: a larger file is none of them.
inline constexpr off_t MaxSettingsFileBytes = off_t{1} << 20;

// The lines of the file without their line ends. Throws AppError(ErrFileNotFound) when it is missing,
// AppError(ErrPathFileAccess) naming it and why (telling "msgFileNotReadBecause" with the file and
// the one reason) when it cannot be read, is no regular file or holds more than maxBytes.
std::vector<std::string> ReadTextLines(const std::filesystem::path& file,
                                       off_t maxBytes = MaxSettingsFileBytes);

} // namespace FileAccess
