#pragma once
// The one translation of a GDI font into Qt, for every painter that draws GDI-style text: the marking
// view's surface and the printed pages.
//
// A GdiFont is made from a LogFont once and then draws any number of texts, each shaped once: the face comes
// through fontconfig, the height is an em or cell height in pixels (0 takes kDefaultEmPixels, as GDI takes a
// default), the width stretches the font horizontally to the average character width asked, and the
// escapement turns each text about its reference point. The reference point is chosen by the GDI
// alignment flags of platform/gdi/Surface.h: left (0), right (2) or centre (6) Or'ed with top (0) or
// baseline (24).
//
// A text drawn as it stands (only moved) is Qt's, with the face's own hinting and drop-out control. A
// small text that is stretched or turned Qt would draw without drop-out control, and below a few
// pixels of em the hinting no longer keeps a thin stroke's pixels either: a stroke thinner than a
// pixel would lose its ink. The font fills such a text's outline itself, laid out by the face's design
// metrics, with the drop-out rule of platform/gdi/DropoutRaster.h, so that every stroke keeps ink as a
// pen's line does.

#include "platform/gdi/LogFont.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace Gdi {

// The em height in pixels of a font of Height 0.
inline constexpr int32_t kDefaultEmPixels = 16;
// The largest em height drawn, as GDI bounds its fonts: a larger height asked is drawn at this one.
inline constexpr int32_t kMaxEmPixels = 16384;

// The proportions of the face fontconfig has of the family, by its design metrics; none when it has
// none (a text in it is drawn in another) or the face gives no capital height or average width.
std::optional<FaceProportions> ProportionsOf(const std::string& faceName);

class GdiFont {
public:
    explicit GdiFont(const LogFont& font);

    const LogFont& Description() const { return description_; }
    // The Qt font at its natural width and an em of whole pixels; HorizontalScale() stretches it to
    // the width asked, VerticalScale() to the em asked.
    const QFont& Font() const { return font_; }
    double HorizontalScale() const { return scaleX_; }
    double VerticalScale() const { return scaleY_; }

    // The advance of the text along its writing direction, in pixels, stretching included.
    double TextWidth(const QString& text) const;
    double Ascent() const;
    double Descent() const;

    // A text shaped for this font once, to draw again and again without looking it up; the font keeps
    // what drawing it learns (its glyphs, its outline, its pixels) in it.
    class Prepared;
    std::shared_ptr<const Prepared> Prepare(const QString& text) const;

    // Draws the text in the colour given, without a background, with its reference point at the
    // position given and the alignment flags; the painter's state is restored afterwards.
    void Draw(QPainter& painter, QPointF reference, uint32_t align, const QString& text,
              const QColor& color) const;
    // The same for a text this font prepared.
    void Draw(QPainter& painter, QPointF reference, uint32_t align, const Prepared& text,
              const QColor& color) const;
    // The same with the colour's QRgb (color.rgba()) given too, for a caller that writes many texts in
    // one colour.
    void Draw(QPainter& painter, QPointF reference, uint32_t align, const Prepared& text, const QColor& color,
              QRgb rgba) const;

    // The number of texts whose shaping a font keeps; past it the kept shapings are dropped.
    static constexpr qsizetype kShapedTextLimit = 4096;

    // The em height of the outlines the font fills itself, before they are scaled to the text's size.
    static constexpr int kDesignPixels = 1024;

private:
    const Prepared& Shaped(const QString& text) const;
    const QList<QGlyphRun>& GlyphRuns(const Prepared& text) const;
    // Whether the glyphs of the text, drawn through the transform from the start given (the text's own
    // coordinates), come out exactly as drawText would draw them.
    bool DrawsAsGlyphRuns(const QPainter& painter, const QTransform& device, QPointF start,
                          const Prepared& text) const;
    // Whether the font fills the text's outline itself through the transform: a small plain text that
    // is stretched or turned, or smaller than the face's hinting holds.
    bool FillsItself(const QPainter& painter, const QTransform& world, const Prepared& text) const;
    // False, nothing drawn, when the outline could not be filled (beyond the rasterizer's room).
    bool DrawFilled(QPainter& painter, const QTransform& world, const Prepared& text, uint32_t align,
                    const QColor& color) const;
    // Draws a text the font filled itself, unturned, at the same fraction of a pixel and in the
    // colour it had, from the pixels it kept, on a painter without a transform; false, nothing drawn,
    // for any other.
    bool DrawnAsBefore(QPainter& painter, QPointF reference, uint32_t align, const Prepared& text,
                       QRgb rgba) const;
    void Outline(const Prepared& text) const;
    // The side bearings kAlignInk leaves out, measured once.
    void MeasureInk(const Prepared& text) const;
    // The alignment's move of the text's start from the reference point, for the text of the advance
    // (in the Qt font's pixels).
    QPointF Start(uint32_t align, double advance, const Prepared& text) const;

    LogFont description_;
    QFont font_;
    QFontMetricsF metrics_;
    // The face at kDesignPixels without hinting, whose outlines and advances the font fills itself.
    QFont design_;
    double scaleX_ = 1.0;
    // The em asked over the Qt font's whole pixels.
    double scaleY_ = 1.0;
    // A redraw measures the same texts again and again.
    mutable QHash<QString, std::shared_ptr<Prepared>> shaped_;
};

// A text measured once: its natural advance, and the glyphs drawText would lay out for it, once it
// was drawn; for a text the font fills itself, its outline and advance at kDesignPixels and its
// pixels as the font filled them last: for the transform they were filled through (less its
// whole-pixel move) and in the colour they were last drawn in.
class GdiFont::Prepared {
public:
    explicit Prepared(QString text) : text_(std::move(text)) {}
    const QString& Text() const { return text_; }

private:
    friend class GdiFont;
    QString text_;
    bool plain_ = false;
    double advance_ = 0;
    mutable bool laidOut_ = false;
    // Each glyph's position from the start of the baseline.
    mutable QList<QGlyphRun> runs_;
    // From the start to the pen's line at the first character's ink, and from the pen's line at the
    // last character's ink to the end, at kDesignPixels.
    mutable bool inkMeasured_ = false;
    mutable double inkLeft_ = 0;
    mutable double inkRight_ = 0;
    mutable bool outlined_ = false;
    mutable QPainterPath outline_;
    mutable double designAdvance_ = 0;
    mutable bool filled_ = false;
    mutable QTransform place_;
    // place_ only scales the design outline to the font's size, without turning or stretching it
    // beyond the font's own stretch.
    mutable bool placeUnturned_ = false;
    // The alignment the start was last asked for, and that start scaled to the text's pixels.
    mutable uint32_t startAlign_ = 0;
    mutable bool startKnown_ = false;
    mutable QPointF scaledStart_;
    mutable QImage mask_;
    mutable QPoint topLeft_;
    mutable QRgb color_ = 0;
    mutable QImage colored_;
};

} // namespace Gdi
