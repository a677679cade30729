/*
 * Measures a line by building a Qt font from the marking format and asking its metrics. Face and
 * code page come from the shared CurrentPlotterFont and FontProperties, so both must already
 * belong to the format's font when a measurement starts.
 */
#include "model/FontsTextExtent.h"

#include "data/DataState.h"
#include "model/FontsMarking.h"
#include "model/ProjectState.h"
#include "platform/codepage/CodePage.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Fonts {

namespace {

constexpr int RegularFontWeight = 400;
constexpr int MaxStretch = 4000;

// The marking text, bytes in the code page of its font, as Unicode; a byte the code page has no
// character for becomes U+FFFD.
QString DecodeMarkingText(const std::string& text) {
    const int32_t codePage = CodePage::UsableCodePage(FontProperties.CodePage);
    try {
        return QString::fromStdString(CodePage::ToUtf8Replacing(text, codePage));
    } catch (const std::runtime_error&) {
        // When the conversion fails, each byte counts as one Latin-1 character, so the text still
        // gets a width.
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
}

QFontMetrics MetricsOf(const QFont& font, QPaintDevice* device) {
    return device != nullptr ? QFontMetrics(font, device) : QFontMetrics(font);
}

// The stretch that gives the font's average character width the requested pixels.
int StretchFor(const QFont& font, QPaintDevice* device, int64_t meanWidth) {
    const int natural = MetricsOf(font, device).averageCharWidth();
    if (natural <= 0)
        return QFont::Unstretched;
    // Stretch is a percentage: a natural width of 500 and a wanted 400 give 80. Clamping before
    // the cast keeps the value within Qt's range of 1 to 4000 and within int.
    const double stretch = std::nearbyint(100.0 * static_cast<double>(meanWidth) / natural);
    return static_cast<int>(std::clamp(stretch, 1.0, static_cast<double>(MaxStretch)));
}

} // namespace

void TextExtent(QPaintDevice* device, const MarkingFormat& format, const std::string& text, int32_t& width,
                int32_t& height) {
    width = 0;
    height = 0;
    // Widened to 64 bits so the product cannot overflow before the range check. A CellHeight of 30
    // gives 3000 pixels, standing for 3 mm.
    const int64_t pixelHeight = int64_t{format.CellHeight} * 100;
    if (pixelHeight <= 0 || pixelHeight > std::numeric_limits<int>::max())
        return;
    QFont font(QString::fromStdString(CurrentPlotterFont));
    font.setPixelSize(static_cast<int>(pixelHeight));
    // Zero or less means regular weight; other values are held within the 1 to 1000 that Qt
    // accepts.
    font.setWeight(QFont::Weight(format.Bold <= 0 ? RegularFontWeight : std::clamp(format.Bold, 1, 1000)));
    font.setItalic(format.Italic != 0);
    font.setUnderline(format.Underline != 0);
    font.setStrikeOut(false);
    // Comes after size, weight and italic, since the natural average width depends on them. A
    // CharWidth of 0 or less keeps the font's own width.
    if (format.CharWidth > 0)
        font.setStretch(StretchFor(font, device, int64_t{format.CharWidth} * 100));
    const QFontMetrics metrics = MetricsOf(font, device);
    width = metrics.horizontalAdvance(DecodeMarkingText(text));
    height = metrics.height();
}

int32_t TextWidth(QPaintDevice* device, const MarkingFormat& format, const std::string& text) {
    int32_t width = 0;
    int32_t height = 0;
    TextExtent(device, format, text, width, height);
    return width;
}

} // namespace Fonts
