#pragma once
// The settings of one of the two optional symbol fonts of the program folder. File access reads them
// at start-up (projectfiles/FileAccessSymbols.h) into OemSymbolFont and UserSymbolFont
// (data/DataState.h), which the font lists and the font properties of the data access read.

#include <cstdint>
#include <string>

struct SymbolFontSettings {
    bool Available = false;
    std::string FontName;    // the name listed in the font lists
    int32_t SymbolCount = 0; // the symbols are the characters from "0" (48) upwards
    int32_t FontWidth = 0;
    int32_t CapitalHeight = 0; // in hundredths of the font height
};
