#pragma once
// Fonts, the marking font: the plotter-library name texts are measured and output in, the screen
// face of the working font in MarkingTextFont, and the Hebrew letters written right to left. Part of
// the shell's fonts; it lives in the model because the model's fitting and pastes measure in it.

#include <cstdint>
#include <string>

namespace Fonts {

// The library names of the two symbol fonts.
inline constexpr const char* OemSymbolsLibraryName = "Oem_Symbols";
inline constexpr const char* UserSymbolsLibraryName = "User_Symbols";

// Makes the font current: the display name of a symbol font becomes its library name, any other
// name (the empty one included) stands as it is.
void FixPlotterFont(const std::string& fontName);

// Sets MarkingTextFont to the screen face of the working format's font (after
// Database::GetFontProperties for that font): its TrueType face, the catalogue's character set when
// it has one, the working format's italic and underline (none for a radial marking), never bold.
// Returns the character set MarkingTextFont has afterwards. Throws AppError when the face is in
// neither face list.
int16_t LoadTrueTypeFont();

// True for the Hebrew letters of "ISO_3098_heb": 206, 208, 211 to 216 and 224 to 250.
bool IsHebrewChar(const std::string& fontName, int16_t charCode);

} // namespace Fonts
