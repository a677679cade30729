#pragma once
// The size a plotter font's text stands on the screen at, as the pen writes it: from the format's font
// height and width and the font's metrics, the screen face's own capital height and average width where
// it is at hand. Shared by the marking view and the marking editor's label preview.

#include "data/DatabaseFontProperties.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Win32Api {

// What sizing a font's texts reads: the catalogue's metrics of the plotter font and the proportions of
// its screen face; either may be missing.
struct ScreenTextMetrics {
    std::optional<FontPropertiesRecord> catalogue;
    std::optional<Gdi::FaceProportions> face;
};

// The metrics of plotter font fontName, whose screen face on surface is faceName.
ScreenTextMetrics ReadScreenTextMetrics(const Gdi::Surface& surface, const std::string& fontName,
                                        const std::string& faceName);

// A text's em and average character width, micrometres.
struct ScreenTextSize {
    double em;
    double width;
};

// The size of a text of the font height and width (tenths of a millimetre, per cent) on the screen:
// not from its cell height and character width, which are cut to whole tenths of a millimetre (a tenth
// of a cell of 2 mm is 5 per cent of its text's length). The capital height and average width are the
// screen face's own where it is at hand: the pen stretches the font's own proportions by the width,
// and the catalogue's width is a whole per cent of the height (Script_'s 87 for 86.4, 0.7 per cent, a
// pixel and a half over a text at a large zoom). The cell height and character width (tenths of a
// millimetre) where the font's metrics cannot be read.
// Inline: a redraw sizes every marking it writes.
inline ScreenTextSize ScreenTextSizeOf(const ScreenTextMetrics& metrics, int32_t fontHeight,
                                       int32_t fontWidth, int32_t cellHeight, int32_t charWidth) {
    // Tenths of a millimetre to micrometres.
    constexpr double kMicrometresPerTenth = 100.0;
    const std::optional<FontPropertiesRecord>& catalogue = metrics.catalogue;
    if (!catalogue || catalogue->CapitalHeight <= 0)
        return {cellHeight * kMicrometresPerTenth, charWidth * kMicrometresPerTenth};
    const double height = fontHeight * kMicrometresPerTenth;
    if (const std::optional<Gdi::FaceProportions>& face = metrics.face) {
        const double em = height * catalogue->FontHeightFactor / face->capitalHeight;
        return {em, em * face->averageWidth * fontWidth / 100.0};
    }
    return {height * catalogue->FontHeightFactor / catalogue->CapitalHeight,
            height * catalogue->FontWidth * fontWidth / 10000.0};
}

} // namespace Win32Api
