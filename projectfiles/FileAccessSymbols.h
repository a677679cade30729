#pragma once
// FileAccess, symbol fonts: OemSymbolFont and UserSymbolFont from "Oem_Symbols.ini"/".bin" and
// "User_Symbols.ini"/".bin" in the program folder.
//
// The settings file is a list of items separated by commas and line ends (an item in double quotes may
// hold commas). An item starting with FONTNAME, SYMBOLS, FONTWIDTH or CAPITALHEIGHT (any case) sets
// that field to the text after its first "=". The font is available when the three numbers are all
// set and not 0; a number that is not one makes it unavailable. Without a settings file, the font
// file alone makes a font of one symbol, width 80 and capital height 80.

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
