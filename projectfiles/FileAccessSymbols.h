#pragma once
// FileAccess, symbol fonts: OemSymbolFont and UserSymbolFont from "Oem_Symbols.ini"/".bin" and
// "User_Symbols.ini"/".bin" in the program folder.
//
// The settings file's text is read as SymbolFontSettingsText.h says; a file that cannot be read
// makes the font unavailable. Without a settings file, the font file alone makes a font of one
// symbol, width 80 and capital height 80.

#include "data/SymbolFontSettings.h"

#include <filesystem>
#include <string>

namespace FileAccess {

// A settings file that cannot be read leaves the font unavailable, reported under
// "FileAccess.GetOemSymbols" or "FileAccess.GetUserSymbols".
void GetOemSymbols();
void GetUserSymbols();

// The settings of the symbol font baseName ("Oem_Symbols") in the folder. Throws AppError when its
// settings file cannot be read (shell/TextLines.h).
SymbolFontSettings ReadSymbolFontSettings(const std::filesystem::path& folder, const std::string& baseName);

} // namespace FileAccess
