#include "view/ScreenTextSize.h"

#include "platform/error/AppError.h"

namespace Win32Api {

namespace {

// Tenths of a millimetre to micrometres.
constexpr double kMicrometresPerTenth = 100.0;

} // namespace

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

ScreenTextSize ScreenTextSizeOf(const ScreenTextMetrics& metrics, int32_t fontHeight, int32_t fontWidth,
                                int32_t cellHeight, int32_t charWidth) {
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
