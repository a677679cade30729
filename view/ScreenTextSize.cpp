/*
 * Gathers the two sources for sizing a text; a font the catalogue lookup fails on leaves catalogue
 * empty, and ScreenTextSizeOf then falls back to the cell size.
 */
#include "view/ScreenTextSize.h"

#include "platform/error/AppError.h"

namespace Win32Api {

ScreenTextMetrics ReadScreenTextMetrics(const Gdi::Surface& surface, const std::string& fontName,
                                        const std::string& faceName) {
    ScreenTextMetrics read;
    try {
        read.catalogue = Database::FontPropertiesOf(fontName);
    } catch (const AppError&) {
    }
    read.face = surface.ProportionsOfFace(faceName);
    return read;
}

} // namespace Win32Api
