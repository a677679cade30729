#pragma once
// The text of a symbol-font settings file ("Oem_Symbols.ini", "User_Symbols.ini"): a list of items
// separated by commas and line ends (an item in double quotes may hold commas). An item starting
// with FONTNAME, SYMBOLS, FONTWIDTH or CAPITALHEIGHT (any case) sets that field to the text after
// its first "=" (the whole item without one); a later item overrides an earlier one. Plain code
// without Qt, so that the fuzz preset builds it alone.

#include "data/SymbolFontSettings.h"

#include <string>
#include <vector>

namespace FileAccess {

// The settings of the symbol font baseName (its name until a FONTNAME item names it) from the lines
// of its settings file. Available only when it has a name and the three numbers are whole numbers,
// the count and the width above 0 and the capital height not 0; otherwise the empty settings.
SymbolFontSettings SymbolFontSettingsOfLines(const std::vector<std::string>& lines,
                                             const std::string& baseName);

} // namespace FileAccess
