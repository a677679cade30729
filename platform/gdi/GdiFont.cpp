#include "platform/gdi/GdiFont.h"

#include <QFontMetricsF>
#include <QPainter>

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

} // namespace

GdiFont::GdiFont(const LogFont& font) : description_(font), font_(BaseFont(font)), metrics_(font_) {
    if (font.Height < 0) {
        font_.setPixelSize(std::max(1, -font.Height));
    } else if (font.Height > 0) {
        // A cell height: scale the em so that ascent and descent together give the height asked.
        font_.setPixelSize(font.Height);
        QFontMetricsF metrics(font_);
        const double cell = metrics.ascent() + metrics.descent();
        if (cell > 0) {
            font_.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Height * font.Height / cell))));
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

double GdiFont::TextWidth(const QString& text) const {
    return metrics_.horizontalAdvance(text) * scaleX_;
}

double GdiFont::Ascent() const {
    return metrics_.ascent();
}

double GdiFont::Descent() const {
    return metrics_.descent();
}

void GdiFont::Draw(QPainter& painter, QPointF reference, uint32_t align, const QString& text,
                   const QColor& color) const {
    double x = 0;
    if ((align & kAlignCenter) == kAlignCenter) {
        x = -metrics_.horizontalAdvance(text) / 2;
    } else if ((align & kAlignRight) == kAlignRight) {
        x = -metrics_.horizontalAdvance(text);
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
        painter.rotate(-description_.Escapement / 10.0);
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
