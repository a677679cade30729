#include "platform/gdi/GdiFont.h"

#include <QFontMetricsF>
#include <QPainter>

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

const GdiFont::ShapedText& GdiFont::Shaped(const QString& text) const {
    const auto found = shaped_.constFind(text);
    if (found != shaped_.constEnd())
        return *found;
    if (shaped_.size() >= kShapedTextLimit)
        shaped_.clear();
    ShapedText shaped;
    shaped.advance = metrics_.horizontalAdvance(text);
    return *shaped_.insert(text, std::move(shaped));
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
    const ShapedText& shaped = Shaped(text);
    double x = 0;
    if ((align & kAlignCenter) == kAlignCenter) {
        x = -shaped.advance / 2;
    } else if ((align & kAlignRight) == kAlignRight) {
        x = -shaped.advance;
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
    painter.setFont(font_);
    painter.setPen(color);
    painter.drawText(QPointF(x, y), text);
    painter.setTransform(previous);
}

} // namespace Gdi
