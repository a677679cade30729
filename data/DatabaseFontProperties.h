#pragma once
// Database, font properties: the metrics of the current font, read by every text measuring and
// text output, and the one reader of the ascender and descender flags.

#include <cstdint>
#include <string>

struct FontPropertiesRecord {
    int32_t FontWidth = 0; // standard character width, per cent of the font height
    int16_t CharDistance = 0;
    double CapitalHeight = 0;    // capital height as a fraction of the full character height
    double FontHeightFactor = 0; // applied to a requested height
    int32_t CodePage = 0;
    int32_t CharSet = 0;    // GDI character set of the TrueType equivalent; -1 none
    int32_t FontIndex = 0;  // position in PlotterFontList; -1 when the name is not listed there
    bool FontFound = false; // a catalogue font or an installed symbol font
    bool SymbolFont = false;
};

namespace Database {

// The metrics of fontName as GetFontProperties finds them, the current font left as it is. Throws
// AppError where the catalogue cannot be read.
FontPropertiesRecord FontPropertiesOf(const std::string& fontName);

// Makes fontName the current font: a catalogue font (found by its name or its TrueType name), an
// installed symbol font by its display name, or else an unlisted font with fixed metrics. False
// after the error box under "Database.GetFontProperties"; the current font then stays as it was.
bool GetFontProperties(const std::string& fontName);

} // namespace Database

// The ascender or descender flag of character charCode (32 to 255) in the font at fontIndex of
// PlotterFontList; false for an index or a code out of range.
bool AscDescFlag(int32_t fontIndex, int32_t charCode);
