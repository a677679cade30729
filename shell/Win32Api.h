#pragma once
// Win32Api: the one reader of the machine-wide settings, and the window services.

#include <cstdint>
#include <string>
#include <string_view>

namespace Win32Api {

// The key of this program's machine-wide settings: "SOFTWARE\norvane".
std::string ProgramKey();

// Reads one machine-wide value as text. True when a non-empty value was read; a missing key or value,
// or one of 1024 bytes or more, gives "" and False. The value is taken verbatim.
bool GetKeyValue(std::string_view key, std::string_view valueName, std::string& value);
// Shorthand for a value under ProgramKey(); "" when missing.
std::string GetProgramValue(std::string_view valueName);

} // namespace Win32Api
