#include "platform/gdi/GdiFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace Gdi {

namespace {

QFont BaseFont(const LogFont& description) {
    QFont font(QString::fromStdString(description.FaceName));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font.setWeight(
        QFont::Weight(std::clamp(description.Weight == 0 ? kNormalWeight : description.Weight, 1, 1000)));
    font.setItalic(description.Italic);
    font.setUnderline(description.Underline);
    return font;
}

// An em height in whole pixels, 1 to kMaxEmPixels.
int PixelSize(double pixels) {
    return static_cast<int>(std::clamp(std::lround(pixels), 1L, static_cast<long>(kMaxEmPixels)));
}

// The largest glyph, in device pixels, that the raster engine draws from its glyph cache rather than
// filling its outline; the same variable moves it.
qreal CachedGlyphLimit() {
    static const qreal limit = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return static_cast<qreal>(set != 0 ? set : 64);
    }();
    return limit;
}

// drawText starts a text at its x position in 1/64 pixels, cut towards zero.
qreal TextStart(qreal x) {
    return static_cast<int>(x * 64) / 64.0;
}

// Latin, Greek, Cyrillic and Armenian without controls: text that runs left to right as it is, with no
// tab or line break to lay out.
bool IsPlainLeftToRight(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x590; });
}

} // namespace

GdiFont::GdiFont(const LogFont& font) : description_(font), font_(BaseFont(font)), metrics_(font_) {
    if (font.Height < 0) {
        font_.setPixelSize(PixelSize(-static_cast<double>(font.Height)));
    } else if (font.Height > 0) {
        // A cell height: scale the em so that ascent and descent together give the height asked.
        font_.setPixelSize(PixelSize(font.Height));
        QFontMetricsF metrics(font_);
        const double cell = metrics.ascent() + metrics.descent();
        if (cell > 0) {
            font_.setPixelSize(PixelSize(static_cast<double>(font.Height) * font.Height / cell));
        }
    } else {
        font_.setPixelSize(kDefaultEmPixels);
    }
    if (font.Width > 0) {
        const double natural = QFontMetricsF(font_).averageCharWidth();
        if (natural > 0) {
            scaleX_ = font.Width / natural;
        }
    }
    metrics_ = QFontMetricsF(font_);
}

GdiFont::ShapedText& GdiFont::Shaped(const QString& text) const {
    const auto found = shaped_.find(text);
    if (found != shaped_.end())
        return *found;
    if (shaped_.size() >= kShapedTextLimit)
        shaped_.clear();
    ShapedText shaped;
    shaped.advance = metrics_.horizontalAdvance(text);
    return *shaped_.insert(text, std::move(shaped));
}

const QList<QGlyphRun>& GdiFont::GlyphRuns(const QString& text) const {
    ShapedText& shaped = Shaped(text);
    if (!shaped.laidOut) {
        QTextLayout layout(text, font_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        shaped.runs = line.glyphRuns();
        // The layout puts the baseline one ascent below its top.
        const QPointF baseline(0, line.ascent());
        for (QGlyphRun& run : shaped.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions) {
                position -= baseline;
            }
            run.setPositions(positions);
        }
        shaped.laidOut = true;
    }
    return shaped.runs;
}

bool GdiFont::DrawsAsGlyphRuns(const QPainter& painter, QPointF start, const QString& text) const {
    // Underlines and other scripts are left to drawText, as is every glyph the raster engine fills as
    // an outline: there a glyph run and drawText round differently. The painters here leave the
    // layout direction to the text.
    const QTransform& device = painter.deviceTransform();
    const qreal pixels = font_.pixelSize();
    const qreal limit = CachedGlyphLimit();
    // A text only moved, neither turned nor stretched, drawText places from its start cut to 1/64
    // pixel towards zero in device pixels; a glyph run cuts each glyph's own position so. Left of or
    // above the device's origin the two cut in opposite directions and glyphs land a pixel apart.
    const QPointF from = device.map(start);
    const bool cutAlike = device.type() > QTransform::TxTranslate || (from.x() >= 0 && from.y() >= 0);
    return !font_.underline() && !font_.strikeOut() && painter.layoutDirection() == Qt::LayoutDirectionAuto &&
           device.type() < QTransform::TxProject &&
           pixels * pixels * std::abs(device.determinant()) <= limit * limit && IsPlainLeftToRight(text) &&
           cutAlike;
}

double GdiFont::TextWidth(const QString& text) const {
    return Shaped(text).advance * scaleX_;
}

double GdiFont::Ascent() const {
    return metrics_.ascent();
}

double GdiFont::Descent() const {
    return metrics_.descent();
}

void GdiFont::Draw(QPainter& painter, QPointF reference, uint32_t align, const QString& text,
                   const QColor& color) const {
    const double advance = Shaped(text).advance;
    double x = 0;
    if ((align & kAlignCenter) == kAlignCenter) {
        x = -advance / 2;
    } else if ((align & kAlignRight) == kAlignRight) {
        x = -advance;
    }
    double y = 0;
    if ((align & kAlignBaseline) == kAlignBaseline) {
        y = 0;
    } else if ((align & kAlignBottom) == kAlignBottom) {
        y = -metrics_.descent();
    } else {
        y = metrics_.ascent();
    }
    // The transform alone is put back: the surface sets pen and font before each of its figures.
    const QTransform previous = painter.transform();
    painter.translate(reference);
    if (description_.Escapement != 0) {
        painter.rotate(-static_cast<double>(description_.Escapement) / 10.0);
    }
    if (scaleX_ != 1.0) {
        painter.scale(scaleX_, 1.0);
    }
    painter.setPen(color);
    const QPointF start(TextStart(x), y);
    if (DrawsAsGlyphRuns(painter, start, text)) {
        // The glyphs shaped once, placed through the very transform drawText would place them with.
        painter.translate(start);
        for (const QGlyphRun& run : GlyphRuns(text)) {
            painter.drawGlyphRun(QPointF(), run);
        }
    } else {
        painter.setFont(font_);
        painter.drawText(QPointF(x, y), text);
    }
    painter.setTransform(previous);
}

} // namespace Gdi
