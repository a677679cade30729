// Arbitrary bytes as a symbol-font settings file (Oem_Symbols.ini, User_Symbols.ini), line by line: a
// font that comes out available has a name, symbols and a width above 0 and a capital height.

#include "projectfiles/SymbolFontSettingsText.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const SymbolFontSettings settings = FileAccess::SymbolFontSettingsOfLines(lines, "Oem_Symbols");
    if (settings.Available && (settings.FontName.empty() || settings.SymbolCount <= 0 ||
                               settings.FontWidth <= 0 || settings.CapitalHeight == 0))
        std::abort();
    if (!settings.Available && (!settings.FontName.empty() || settings.SymbolCount != 0))
        std::abort();
    return 0;
}
