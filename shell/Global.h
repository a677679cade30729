#pragma once
// Global: the program folder, the current directory and the one parser of Boolean settings.

#include <string>
#include <string_view>

namespace Global {

// The folder of the running program, without a trailing "/".
std::string ProgramFolder();

// Makes path the process's current directory. Throws AppError 76 (path not found), the current
// directory unchanged, when that fails.
void ChangeDirectory(const std::string& path);

// A Boolean setting such as "Transfer": "1", "-1" and "true" in any case mean set; anything else,
// the empty text included, means not set. Surrounding blanks are ignored.
bool ParseBooleanSetting(std::string_view text);

} // namespace Global
