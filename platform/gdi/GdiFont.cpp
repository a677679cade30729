#include "platform/gdi/GdiFont.h"

#include "platform/gdi/DropoutRaster.h"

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

// Below this em a face's hinting no longer keeps a thin stroke's pixels, even unstretched.
constexpr int kSmallestHintedEmPixels = 8;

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
    metrics_ = QFontMetricsF(font_);
    design_ = font_;
    design_.setPixelSize(kDesignPixels);
    design_.setHintingPreference(QFont::PreferNoHinting);
    design_.setUnderline(false);
    if (font.Width > 0) {
        // The face's own average width at the em, not one its hinting rounded at that size.
        const double natural = QFontMetricsF(design_).averageCharWidth() * font_.pixelSize() /
                               static_cast<double>(kDesignPixels);
        if (natural > 0) {
            scaleX_ = font.Width / natural;
        }
    }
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

QPointF GdiFont::Start(uint32_t align, double advance) const {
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
    return {x, y};
}

bool GdiFont::FillsItself(const QPainter& painter, const QString& text) const {
    const QTransform& world = painter.worldTransform();
    if (world.type() == QTransform::TxProject || painter.deviceTransform() != world ||
        painter.layoutDirection() != Qt::LayoutDirectionAuto || font_.strikeOut() ||
        !IsPlainLeftToRight(text)) {
        return false;
    }
    // The text's largest pixel size across either of its axes.
    const double stretch =
        std::max(std::hypot(world.m11(), world.m12()), std::hypot(world.m21(), world.m22()));
    const bool transformed = world.type() > QTransform::TxTranslate;
    return font_.pixelSize() * stretch <= CachedGlyphLimit() &&
           (transformed || font_.pixelSize() < kSmallestHintedEmPixels);
}

void GdiFont::Outline(ShapedText& shaped, const QString& text) const {
    QTextLayout layout(text, design_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QPainterPath outline;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] - QPointF(0, line.ascent())));
        }
    }
    shaped.designAdvance = line.naturalTextWidth();
    if (font_.underline()) {
        const QFontMetricsF design(design_);
        outline.addRect(0, design.underlinePos(), shaped.designAdvance, std::max(1.0, design.lineWidth()));
    }
    shaped.outline = std::move(outline);
    shaped.outlined = true;
}

void GdiFont::DrawFilled(QPainter& painter, ShapedText& shaped, const QString& text, uint32_t align,
                         const QColor& color) const {
    if (!shaped.outlined) {
        Outline(shaped, text);
    }
    const double toText = static_cast<double>(font_.pixelSize()) / kDesignPixels;
    const QTransform& world = painter.worldTransform();
    // The text's start in device pixels, parted into whole pixels and the fraction (in 1/64 pixel, as
    // FreeType places outlines) that its pixels are filled for. The reference point is the centre of its
    // pixel, as a figure's corner is: a stroke on the baseline inks the reference point's row, as the
    // pen's line on it does.
    const QPointF at = world.map(Start(align, shaped.designAdvance * toText)) + QPointF(0.5, 0.5);
    const QPoint whole(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    const QPointF fraction(std::round((at.x() - whole.x()) * 64) / 64,
                           std::round((at.y() - whole.y()) * 64) / 64);
    const QTransform place = QTransform::fromScale(toText, toText) *
                             QTransform(world.m11(), world.m12(), world.m21(), world.m22(), 0, 0) *
                             QTransform::fromTranslate(fraction.x(), fraction.y());
    FilledText& pixels = shaped.pixels;
    if (!pixels.filled || pixels.place != place) {
        RasterMask mask = RasterizeWithDropouts(place.map(shaped.outline));
        pixels = FilledText{true, place, std::move(mask.pixels), mask.topLeft, 0, {}};
    }
    if (pixels.mask.isNull()) {
        return;
    }
    if (pixels.colored.isNull() || pixels.color != color.rgba()) {
        QImage colored = pixels.mask;
        colored.setColor(1, color.rgba());
        pixels.colored = colored.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        pixels.color = color.rgba();
    }
    painter.setTransform(QTransform());
    painter.drawImage(whole + pixels.topLeft, pixels.colored);
}

void GdiFont::Draw(QPainter& painter, QPointF reference, uint32_t align, const QString& text,
                   const QColor& color) const {
    // The transform alone is put back: the surface sets pen and font before each of its figures.
    const QTransform previous = painter.transform();
    painter.translate(reference);
    if (description_.Escapement != 0) {
        painter.rotate(-static_cast<double>(description_.Escapement) / 10.0);
    }
    if (scaleX_ != 1.0) {
        painter.scale(scaleX_, 1.0);
    }
    ShapedText& shaped = Shaped(text);
    if (FillsItself(painter, text)) {
        DrawFilled(painter, shaped, text, align, color);
        painter.setTransform(previous);
        return;
    }
    const QPointF aligned = Start(align, shaped.advance);
    painter.setPen(color);
    const QPointF start(TextStart(aligned.x()), aligned.y());
    if (DrawsAsGlyphRuns(painter, start, text)) {
        // The glyphs shaped once, placed through the very transform drawText would place them with.
        painter.translate(start);
        for (const QGlyphRun& run : GlyphRuns(text)) {
            painter.drawGlyphRun(QPointF(), run);
        }
    } else {
        painter.setFont(font_);
        painter.drawText(aligned, text);
    }
    painter.setTransform(previous);
}

} // namespace Gdi
