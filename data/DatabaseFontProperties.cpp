/*
 * Looks up a font's metrics by name and keeps them as the current font. The catalogue's Fonts
 * table is asked first, then the user symbol font, then the OEM one, and a name found nowhere gets
 * fixed metrics, so an unknown font is a result and not an error. FontPropertiesOf fills a fresh
 * record, which GetFontProperties assigns to the shared FontProperties only once it is complete.
 */
#include "data/DatabaseFontProperties.h"

#include "data/DataState.h"
#include "shell/ErrorBoundary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Database {

namespace {

// The metrics of an unlisted font.
constexpr int32_t UnlistedFontWidth = 55;
constexpr double UnlistedCapitalHeight = 0.8;

// The range is tested before the cast, so 40000 throws instead of wrapping to -25536.
int16_t ToInt16(const Db::Value& value) {
    const int32_t whole = Db::ToInt32(value);
    if (whole < std::numeric_limits<int16_t>::min() || whole > std::numeric_limits<int16_t>::max())
        throw AppError(ErrOverflow, "Overflow");
    return static_cast<int16_t>(whole);
}

void TakeCatalogueRow(const Db::Rowset& rows, FontPropertiesRecord& record) {
    record.FontWidth = Db::ToInt32(rows.At(0, 0));
    record.CharDistance = ToInt16(rows.At(0, 1));
    record.CapitalHeight = Db::ToDouble(rows.At(0, 2));
    record.FontHeightFactor = Db::ToDouble(rows.At(0, 3));
    record.CodePage = Db::ToInt32(rows.At(0, 4));
    // NULL cannot become 0, because 0 is itself a valid GDI character set.
    record.CharSet = rows.At(0, 5).IsNull() ? -1 : Db::ToInt32(rows.At(0, 5));
    record.FontFound = true;
    record.SymbolFont = Db::ToBool(rows.At(0, 6));
}

// Capital height in hundredths, to a fraction rounded to one decimal.
double CapitalHeightOf(int32_t hundredths) {
    // Ties go to the even digit in the default rounding mode: 72 gives 0.7, while 75 and 85 both
    // give 0.8.
    return std::nearbyint(hundredths / 10.0) / 10.0;
}

void TakeSymbolFontOrDefaults(const std::string& fontName, FontPropertiesRecord& record) {
    record.CharDistance = 0;
    record.FontHeightFactor = 1.0;
    record.CodePage = 0;
    record.CharSet = -1;
    for (const SymbolFontSettings* font : {&UserSymbolFont, &OemSymbolFont}) {
        if (font->Available && fontName == font->FontName) {
            record.FontFound = true;
            record.SymbolFont = true;
            record.FontWidth = font->FontWidth;
            record.CapitalHeight = CapitalHeightOf(font->CapitalHeight);
            return;
        }
    }
    record.FontFound = false;
    record.SymbolFont = false;
    record.FontWidth = UnlistedFontWidth;
    record.CapitalHeight = UnlistedCapitalHeight;
}

int32_t PlotterFontIndexOf(const std::string& fontName) {
    const auto found = std::find(PlotterFontList.begin(), PlotterFontList.end(), fontName);
    return found == PlotterFontList.end() ? -1 : static_cast<int32_t>(found - PlotterFontList.begin());
}

} // namespace

FontPropertiesRecord FontPropertiesOf(const std::string& fontName) {
    FontPropertiesRecord found;
    const Db::Rowset rows = conDatabase.Query(
        "SELECT FontWidth, CharDistance, CapitalHeight, FontHeightFactor, CodePage, CharSet, SymbolFont "
        "FROM Fonts WHERE FontName = ? OR TtfName = ?",
        {fontName, fontName});
    if (rows.Empty())
        TakeSymbolFontOrDefaults(fontName, found);
    else
        TakeCatalogueRow(rows, found);
    // Searched under the name as passed in, wherever the metrics came from, so a font found in the
    // catalogue can still have index -1.
    found.FontIndex = PlotterFontIndexOf(fontName);
    return found;
}

bool GetFontProperties(const std::string& fontName) {
    return Messages::Guard("Database.GetFontProperties",
                           [&] { FontProperties = FontPropertiesOf(fontName); });
}

} // namespace Database

bool AscDescFlag(int32_t fontIndex, int32_t charCode) {
    return AscDescFlags.Get(fontIndex, charCode);
}
