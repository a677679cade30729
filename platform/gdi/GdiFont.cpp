#include "platform/gdi/GdiFont.h"

#include "platform/gdi/DropoutRaster.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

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

// The longest text the font fills itself. Its outline and pixels are kept whole, however little of
// it a tag shows; a longer one (a marking line may hold 65535 characters) is drawn by the painter,
// which clips it.
constexpr qsizetype kLongestFilledText = 1024;

// drawText starts a text at its x position in 1/64 pixels, cut towards zero.
qreal TextStart(qreal x) {
    return static_cast<int>(x * 64) / 64.0;
}

// A position parted into its whole pixel, floor(v), and its fraction rounded to 1/64 pixel, halves
// up: round((v - floor(v)) * 64) / 64. Exact as std::floor and std::round give them; without their
// calls for the positions on a surface, as a redraw parts every text's.
struct PixelParts {
    double whole;
    double fraction;
};
PixelParts PartsOf(double v) {
    constexpr double kWholeLimit = 2147483648.0;
    if (!(std::abs(v) < kWholeLimit)) {
        const double whole = std::floor(v);
        return {whole, std::round((v - whole) * 64) / 64};
    }
    double whole = static_cast<double>(static_cast<int64_t>(v));
    if (whole > v) {
        whole -= 1;
    }
    // 0 <= sixtyFourths < 64: its truncation and the part after it are exact.
    const double sixtyFourths = (v - whole) * 64;
    double rounded = static_cast<double>(static_cast<int64_t>(sixtyFourths));
    if (sixtyFourths - rounded >= 0.5) {
        rounded += 1;
    }
    return {whole, rounded / 64};
}

// Latin, Greek, Cyrillic and Armenian, the punctuation (dashes, quotation marks, bullet, ellipsis,
// per mille, angle quotes), currency signs and letterlike symbols of the Windows code pages, without
// controls: text that runs left to right as it is, with no tab, line break, joiner or direction mark
// to lay out.
bool IsPlainLeftToRight(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x590) || (u >= 0x2010 && u <= 0x2027) || (u >= 0x2030 && u <= 0x205E) ||
               (u >= 0x20A0 && u <= 0x20CF) || (u >= 0x2100 && u <= 0x214F);
    });
}

// The text as GDI draws it: a soft hyphen is drawn wherever it stands, as the pen draws it, where Qt's
// layout shows it only at the end of a broken line. It is drawn as the hyphen U+2010, which a face's
// soft hyphen looks like and which the faces of plotter fonts draw with their soft hyphen's glyph.
QString AsDrawn(const QString& text) {
    constexpr QChar kSoftHyphen(0x00AD);
    constexpr QChar kHyphen(0x2010);
    if (!text.contains(kSoftHyphen)) {
        return text;
    }
    QString drawn = text;
    drawn.replace(kSoftHyphen, kHyphen);
    return drawn;
}

// A text laid out by a face's design metrics: its glyphs, placed from the start of the line's top,
// its advance (without the ink a last glyph puts past it) and the line's ascent.
struct DesignLine {
    QList<QGlyphRun> runs;
    double advance = 0;
    double ascent = 0;
};

DesignLine LaidOutAtDesign(const QString& text, const QFont& design) {
    QTextLayout layout(text, design);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return {line.glyphRuns(), line.horizontalAdvance(), line.ascent()};
}

} // namespace

std::optional<FaceProportions> ProportionsOf(const std::string& faceName) {
    const QString family = QString::fromStdString(faceName);
    QFont face(family);
    face.setPixelSize(GdiFont::kDesignPixels);
    face.setHintingPreference(QFont::PreferNoHinting);
    if (QFontInfo(face).family() != family) {
        return std::nullopt;
    }
    const QFontMetricsF metrics(face);
    if (metrics.capHeight() <= 0 || metrics.averageCharWidth() <= 0) {
        return std::nullopt;
    }
    return FaceProportions{metrics.capHeight() / GdiFont::kDesignPixels,
                           metrics.averageCharWidth() / GdiFont::kDesignPixels};
}

GdiFont::GdiFont(const LogFont& font) : description_(font), font_(BaseFont(font)), metrics_(font_) {
    if (font.Height < 0) {
        // The em asked, which the Qt font holds in whole pixels and the vertical scale makes up.
        const double em = std::clamp(-font.Height, 1.0 / 64, static_cast<double>(kMaxEmPixels));
        font_.setPixelSize(PixelSize(em));
        scaleY_ = em / font_.pixelSize();
    } else if (font.Height > 0) {
        // A cell height: scale the em so that ascent and descent together give the height asked.
        font_.setPixelSize(PixelSize(font.Height));
        QFontMetricsF metrics(font_);
        const double cell = metrics.ascent() + metrics.descent();
        if (cell > 0) {
            font_.setPixelSize(PixelSize(font.Height * font.Height / cell));
        }
    } else {
        font_.setPixelSize(kDefaultEmPixels);
    }
    metrics_ = QFontMetricsF(font_);
    design_ = font_;
    design_.setPixelSize(kDesignPixels);
    design_.setHintingPreference(QFont::PreferNoHinting);
    design_.setUnderline(false);
    // Without a width asked the text keeps its proportions at the em asked.
    scaleX_ = scaleY_;
    if (font.Width > 0) {
        // The face's own average width at the em, not one its hinting rounded at that size.
        const double natural = QFontMetricsF(design_).averageCharWidth() * font_.pixelSize() /
                               static_cast<double>(kDesignPixels);
        if (natural > 0) {
            scaleX_ = font.Width / natural;
        }
    }
}

std::shared_ptr<const GdiFont::Prepared> GdiFont::Prepare(const QString& text) const {
    const auto found = shaped_.find(text);
    if (found != shaped_.end())
        return *found;
    if (shaped_.size() >= kShapedTextLimit)
        shaped_.clear();
    auto prepared = std::make_shared<Prepared>(AsDrawn(text));
    prepared->plain_ = IsPlainLeftToRight(prepared->text_);
    prepared->advance_ = metrics_.horizontalAdvance(prepared->text_);
    shaped_.insert(text, prepared);
    return prepared;
}

const GdiFont::Prepared& GdiFont::Shaped(const QString& text) const {
    const auto found = shaped_.find(text);
    return found != shaped_.end() ? **found : *Prepare(text);
}

const QList<QGlyphRun>& GdiFont::GlyphRuns(const Prepared& text) const {
    if (!text.laidOut_) {
        QTextLayout layout(text.text_, font_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        text.runs_ = line.glyphRuns();
        // The layout puts the baseline one ascent below its top.
        const QPointF baseline(0, line.ascent());
        for (QGlyphRun& run : text.runs_) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions) {
                position -= baseline;
            }
            run.setPositions(positions);
        }
        text.laidOut_ = true;
    }
    return text.runs_;
}

bool GdiFont::DrawsAsGlyphRuns(const QPainter& painter, const QTransform& device, QPointF start,
                               const Prepared& text) const {
    // Underlines and other scripts are left to drawText, as is every glyph the raster engine fills as
    // an outline: there a glyph run and drawText round differently. The painters here leave the
    // layout direction to the text.
    const qreal pixels = font_.pixelSize();
    const qreal limit = CachedGlyphLimit();
    // A text only moved, neither turned nor stretched, drawText places from its start cut to 1/64
    // pixel towards zero in device pixels; a glyph run cuts each glyph's own position so. Left of or
    // above the device's origin the two cut in opposite directions and glyphs land a pixel apart.
    const QPointF from = device.map(start);
    const bool cutAlike = device.type() > QTransform::TxTranslate || (from.x() >= 0 && from.y() >= 0);
    return !font_.underline() && !font_.strikeOut() && painter.layoutDirection() == Qt::LayoutDirectionAuto &&
           device.type() < QTransform::TxProject &&
           pixels * pixels * std::abs(device.determinant()) <= limit * limit && text.plain_ && cutAlike;
}

double GdiFont::TextWidth(const QString& text) const {
    return Shaped(text).advance_ * scaleX_;
}

double GdiFont::Ascent() const {
    return metrics_.ascent() * scaleY_;
}

double GdiFont::Descent() const {
    return metrics_.descent() * scaleY_;
}

void GdiFont::MeasureInk(const Prepared& text) const {
    text.inkMeasured_ = true;
    const DesignLine line = LaidOutAtDesign(text.text_, design_);
    if (line.runs.isEmpty() || line.runs.front().glyphIndexes().isEmpty() ||
        line.runs.back().glyphIndexes().isEmpty()) {
        return;
    }
    const double radius = QFontMetricsF(design_).lineWidth() / 2;
    // The pen's line at a glyph's ink, from the text's start: its outline less the pen's radius; an
    // inkless glyph's from its start to its end.
    const auto penLine = [&](const QGlyphRun& run, qsizetype i) {
        const QRawFont raw = run.rawFont();
        const quint32 glyph = run.glyphIndexes()[i];
        const double at = run.positions()[i].x();
        const QPainterPath outline = raw.pathForGlyph(glyph);
        if (outline.isEmpty()) {
            return std::pair(at, at + raw.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x());
        }
        const QRectF ink = outline.boundingRect();
        return std::pair(at + ink.left() + radius, at + ink.right() - radius);
    };
    text.inkLeft_ = penLine(line.runs.front(), 0).first;
    text.inkRight_ =
        line.advance - penLine(line.runs.back(), line.runs.back().glyphIndexes().size() - 1).second;
}

QPointF GdiFont::Start(uint32_t align, double advance, const Prepared& text) const {
    // The span aligned and its start from the text's.
    double span = advance;
    double x = 0;
    if ((align & kAlignInk) == kAlignInk) {
        if (!text.inkMeasured_) {
            MeasureInk(text);
        }
        const double toText = static_cast<double>(font_.pixelSize()) / kDesignPixels;
        x = -text.inkLeft_ * toText;
        span -= (text.inkLeft_ + text.inkRight_) * toText;
    }
    if ((align & kAlignCenter) == kAlignCenter) {
        x -= span / 2;
    } else if ((align & kAlignRight) == kAlignRight) {
        x -= span;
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

bool GdiFont::FillsItself(const QPainter& painter, const QTransform& world, const Prepared& text) const {
    if (!text.plain_ || text.text_.size() > kLongestFilledText || world.type() == QTransform::TxProject ||
        font_.strikeOut() || painter.layoutDirection() != Qt::LayoutDirectionAuto ||
        painter.deviceTransform() != painter.worldTransform()) {
        return false;
    }
    // The text's largest pixel size across either of its axes.
    const double stretch =
        std::max(std::hypot(world.m11(), world.m12()), std::hypot(world.m21(), world.m22()));
    const bool transformed = world.type() > QTransform::TxTranslate;
    return font_.pixelSize() * stretch <= CachedGlyphLimit() &&
           (transformed || font_.pixelSize() < kSmallestHintedEmPixels);
}

void GdiFont::Outline(const Prepared& text) const {
    const DesignLine line = LaidOutAtDesign(text.text_, design_);
    QPainterPath outline;
    for (const QGlyphRun& run : line.runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] - QPointF(0, line.ascent)));
        }
    }
    text.designAdvance_ = line.advance;
    if (font_.underline()) {
        const QFontMetricsF design(design_);
        outline.addRect(0, design.underlinePos(), text.designAdvance_, std::max(1.0, design.lineWidth()));
    }
    text.outline_ = std::move(outline);
    text.outlined_ = true;
}

bool GdiFont::DrawFilled(QPainter& painter, const QTransform& world, const Prepared& text, uint32_t align,
                         const QColor& color) const {
    if (!text.outlined_) {
        Outline(text);
    }
    const double toText = static_cast<double>(font_.pixelSize()) / kDesignPixels;
    // The text's start in device pixels, parted into whole pixels and the fraction (in 1/64 pixel, as
    // FreeType places outlines) that its pixels are filled for. The reference point is the centre of its
    // pixel, as a figure's corner is: a stroke on the baseline inks the reference point's row, as the
    // pen's line on it does.
    const QPointF at = world.map(Start(align, text.designAdvance_ * toText, text)) + QPointF(0.5, 0.5);
    const PixelParts x = PartsOf(at.x());
    const PixelParts y = PartsOf(at.y());
    const QPoint whole(static_cast<int>(x.whole), static_cast<int>(y.whole));
    const QPointF fraction(x.fraction, y.fraction);
    // The design outline scaled to the text, turned and stretched as the world does, and moved by
    // the fraction.
    const QTransform place(toText * world.m11(), toText * world.m12(), toText * world.m21(),
                           toText * world.m22(), fraction.x(), fraction.y());
    if (!text.filled_ || text.place_ != place) {
        RasterMask mask = RasterizeWithDropouts(place.map(text.outline_));
        text.filled_ = true;
        text.place_ = place;
        text.placeUnturned_ = place.m11() == toText * scaleX_ && place.m12() == 0 && place.m21() == 0 &&
                              place.m22() == toText * scaleY_ && place.type() != QTransform::TxProject;
        text.mask_ = std::move(mask.pixels);
        text.topLeft_ = mask.topLeft;
        text.colored_ = QImage();
    }
    if (text.mask_.isNull()) {
        return text.outline_.isEmpty();
    }
    if (text.colored_.isNull() || text.color_ != color.rgba()) {
        QImage colored = text.mask_;
        colored.setColor(1, color.rgba());
        text.colored_ = colored.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        text.color_ = color.rgba();
    }
    // The pixels go where they belong on the device: a painter with a transform of its own sets it
    // aside for them.
    if (painter.worldTransform().isIdentity()) {
        painter.drawImage(whole + text.topLeft_, text.colored_);
        return true;
    }
    const QTransform previous = painter.worldTransform();
    painter.setWorldTransform(QTransform());
    painter.drawImage(whole + text.topLeft_, text.colored_);
    painter.setWorldTransform(previous);
    return true;
}

void GdiFont::Draw(QPainter& painter, QPointF reference, uint32_t align, const QString& text,
                   const QColor& color) const {
    Draw(painter, reference, align, Shaped(text), color);
}

bool GdiFont::DrawnAsBefore(QPainter& painter, QPointF reference, uint32_t align, const Prepared& text,
                            QRgb rgba) const {
    if (!text.filled_ || !text.placeUnturned_ || text.color_ != rgba || description_.Escapement != 0 ||
        text.mask_.isNull() || text.colored_.isNull() || !painter.worldTransform().isIdentity() ||
        !painter.deviceTransform().isIdentity()) {
        return false;
    }
    // DrawFilled's place of the text through the world of the reference and the stretch; the start
    // from the reference is the same for every text of the alignment.
    if (!text.startKnown_ || text.startAlign_ != align) {
        const double toText = static_cast<double>(font_.pixelSize()) / kDesignPixels;
        const QPointF start = Start(align, text.designAdvance_ * toText, text);
        text.scaledStart_ = QPointF(scaleX_ * start.x(), scaleY_ * start.y());
        text.startAlign_ = align;
        text.startKnown_ = true;
    }
    const PixelParts x = PartsOf(text.scaledStart_.x() + reference.x() + 0.5);
    const PixelParts y = PartsOf(text.scaledStart_.y() + reference.y() + 0.5);
    if (text.place_.dx() != x.fraction || text.place_.dy() != y.fraction) {
        return false;
    }
    painter.drawImage(QPoint(static_cast<int>(x.whole), static_cast<int>(y.whole)) + text.topLeft_,
                      text.colored_);
    return true;
}

void GdiFont::Draw(QPainter& painter, QPointF reference, uint32_t align, const Prepared& text,
                   const QColor& color) const {
    Draw(painter, reference, align, text, color, color.rgba());
}

void GdiFont::Draw(QPainter& painter, QPointF reference, uint32_t align, const Prepared& text,
                   const QColor& color, QRgb rgba) const {
    // A redraw puts most texts where they stood, in the colour they had: their pixels again.
    if (DrawnAsBefore(painter, reference, align, text, rgba)) {
        return;
    }
    QTransform world = painter.worldTransform();
    world.translate(reference.x(), reference.y());
    if (description_.Escapement != 0) {
        world.rotate(-static_cast<double>(description_.Escapement) / 10.0);
    }
    if (scaleX_ != 1.0 || scaleY_ != 1.0) {
        world.scale(scaleX_, scaleY_);
    }
    // An outline too large for the fill is left to Qt, so that no text goes without ink.
    if (FillsItself(painter, world, text) && DrawFilled(painter, world, text, align, color)) {
        return;
    }
    // The transform alone is put back: the surface sets pen and font before each of its figures.
    const QTransform previous = painter.transform();
    painter.setTransform(world);
    const QPointF aligned = Start(align, text.advance_, text);
    painter.setPen(color);
    const QPointF start(TextStart(aligned.x()), aligned.y());
    if (DrawsAsGlyphRuns(painter, painter.deviceTransform(), start, text)) {
        // The glyphs shaped once, placed through the very transform drawText would place them with.
        painter.translate(start);
        for (const QGlyphRun& run : GlyphRuns(text)) {
            painter.drawGlyphRun(QPointF(), run);
        }
    } else {
        painter.setFont(font_);
        painter.drawText(aligned, text.text_);
    }
    painter.setTransform(previous);
}

} // namespace Gdi
