#pragma once
// The rules of the standard-font dialog: which fonts it lists for the current device's class, which
// one it selects, the caption word of the class, and what OK stores.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace StandardFontChoice {

// The Others key appended to the caption: "devPrinter", "devPlotter", else "devEngraver".
std::string_view CaptionKey(std::string_view deviceType);

struct FontList {
    std::vector<std::string> names;
    // The last name equal to current (letter case included); -1 when none is.
    int32_t selected = -1;
};

// A printer lists the installed fonts, for the symbol font too; plotters and engravers list
// SymbolFontChoiceList or PlotterFontChoiceList.
FontList ListFor(std::string_view deviceType, bool showSymbolFonts, const std::string& current,
                 const std::vector<std::string>& installedFonts);

// The list for the current device, with the stored standard font (or its default) selected.
FontList Load(bool showSymbolFonts);

// Stores the selected name as the standard font of the device's class or as the standard symbol
// font; an empty name stores nothing.
void Store(const std::string& selectedName, bool showSymbolFonts);

} // namespace StandardFontChoice
