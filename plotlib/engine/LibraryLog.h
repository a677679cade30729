#pragma once

// The plotter library's log channel: off unless the environment variable NVPLOT_LOG names a file,
// to which each line is appended. Nothing goes to a standard output, and nothing a caller passes in
// (texts, file contents, paths of settings) is written beyond the message's own values.

namespace LibraryLog {

inline constexpr const char* FileVariable = "NVPLOT_LOG";

// One formatted line (printf rules); the newline is part of the format.
[[gnu::format(printf, 1, 2)]] void Write(const char* format, ...);

} // namespace LibraryLog
