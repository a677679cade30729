#include "platform/gdi/ImageSurface.h"

#include "platform/gdi/GdiFont.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gdi {

namespace {

// The font the window writes in when no font was selected.
LogFont WindowFont() {
    LogFont font;
    font.Height = -11;
    font.FaceName = "DejaVu Sans";
    return font;
}
constexpr Color kWhite = 0x00FFFFFF;
// Above this many pixels a one-pixel outline is filled as its own ring rather than under the inside.
constexpr int64_t kWholeRingPixels = 4096;
constexpr Color kSystemColorFlag = 0x80000000U;

QPalette::ColorRole SystemColorRole(Color index) {
    switch (index) {
    case 5: // window
        return QPalette::Base;
    case 8: // window text
        return QPalette::Text;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 18: // button text
        return QPalette::ButtonText;
    default: // the button face and every other part of a window
        return QPalette::Button;
    }
}

// A system colour reference (the high bit set, the system colour's index in the low byte) paints in
// the application palette's colour of that role, as the window's own controls do; a plain colour is
// RGB in its three low bytes.
QColor ToQColor(Color color) {
    if ((color & kSystemColorFlag) != 0) {
        return QGuiApplication::palette().color(SystemColorRole(color & 0xFF));
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

Color FromQRgb(QRgb rgb) {
    return static_cast<Color>(qRed(rgb)) | (static_cast<Color>(qGreen(rgb)) << 8) |
           (static_cast<Color>(qBlue(rgb)) << 16);
}

struct Box {
    int32_t left, top, right, bottom;
};

Box Normalised(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The angle of a point on the ellipse of the box in Qt's parametric measure, in 1/16 degree.
int ParametricAngle(const Box& box, int32_t x, int32_t y) {
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double rx = std::max(0.5, (box.right - box.left) / 2.0);
    const double ry = std::max(0.5, (box.bottom - box.top) / 2.0);
    double t = std::atan2(-(y - cy) / ry, (x - cx) / rx) * 180.0 / std::numbers::pi;
    if (t < 0) {
        t += 360.0;
    }
    return static_cast<int>(std::lround(t * 16.0));
}

// Start angle and span of a GDI pie or arc from its start and end radials, counter-clockwise.
std::pair<int, int> ArcAngles(const Box& box, int32_t startX, int32_t startY, int32_t endX, int32_t endY) {
    const int start = ParametricAngle(box, startX, startY);
    const int end = ParametricAngle(box, endX, endY);
    int span = end - start;
    if (span <= 0) {
        span += 360 * 16;
    }
    return {start, span};
}

} // namespace

struct ImageSurface::Object {
    ObjectKind kind = ObjectKind::Pen;
    int32_t width = 1;
    bool hatched = false;
    std::shared_ptr<const GdiFont> font;
    bool own = false;

    void SetColour(Color color) {
        color_ = color;
        if ((color & kSystemColorFlag) == 0) {
            qcolor_ = ToQColor(color);
        }
    }
    // The colour in Qt's terms: a plain one converted once, a system colour as the palette has it now.
    QColor Paint() const { return (color_ & kSystemColorFlag) == 0 ? qcolor_ : ToQColor(color_); }
    Color Value() const { return color_; }

private:
    Color color_ = 0;
    QColor qcolor_{Qt::black};
};

// The painter with the pen and brush it was last given, so that a run of figures sets them once.
struct ImageSurface::Painting {
    QPainter painter;
    Handle pen = kNoObject;
    Handle brush = kNoObject;
    bool polylinePen = false;
};

ImageSurface::ImageSurface(int32_t width, int32_t height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32), width_(image_.width()),
      height_(image_.height()) {
    image_.fill(ToQColor(kWindowBackground));
    auto own = [this](ObjectKind kind, Color color) {
        auto object = std::make_unique<Object>();
        object->kind = kind;
        object->SetColour(color);
        object->own = true;
        const Handle handle = nextHandle_++;
        objects_.emplace(handle, std::move(object));
        return handle;
    };
    ownPen_ = pen_ = own(ObjectKind::Pen, 0);
    ownBrush_ = brush_ = own(ObjectKind::Brush, kWhite);
    ownFont_ = font_ = own(ObjectKind::Font, 0);
    objects_.at(ownFont_)->font = std::make_shared<GdiFont>(WindowFont());
    inEffect_ = {objects_.at(pen_).get(), objects_.at(brush_).get(), objects_.at(font_).get()};
}

ImageSurface::~ImageSurface() {
    EndPainting();
}

void ImageSurface::EndPainting() const {
    painting_.reset();
}

void ImageSurface::ClearNow() const {
    if (clearPending_) {
        clearPending_ = false;
        image_.fill(ToQColor(kWindowBackground));
    }
}

void ImageSurface::ClearAround(const QRect& covered) {
    clearPending_ = false;
    const QRect shown = covered & image_.rect();
    if (shown.isEmpty()) {
        image_.fill(ToQColor(kWindowBackground));
        return;
    }
    QPainter& painter = Painter().painter;
    const QColor background = ToQColor(kWindowBackground);
    painter.fillRect(QRect(0, 0, width_, shown.top()), background);
    painter.fillRect(QRect(0, shown.bottom() + 1, width_, height_ - shown.bottom() - 1), background);
    painter.fillRect(QRect(0, shown.top(), shown.left(), shown.height()), background);
    painter.fillRect(QRect(shown.right() + 1, shown.top(), width_ - shown.right() - 1, shown.height()),
                     background);
}

ImageSurface::Painting& ImageSurface::Painter() {
    if (!painting_) {
        ClearNow();
        painting_ = std::make_unique<Painting>();
        painting_->painter.begin(&image_);
        painting_->painter.setRenderHint(QPainter::Antialiasing, false);
        painting_->painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    return *painting_;
}

const QImage& ImageSurface::Image() const {
    EndPainting();
    ClearNow();
    return image_;
}

void ImageSurface::Resize(int32_t width, int32_t height) {
    EndPainting();
    ClearNow();
    QImage resized(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    resized.fill(ToQColor(kWindowBackground));
    {
        QPainter copy(&resized);
        copy.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
    width_ = image_.width();
    height_ = image_.height();
}

int32_t ImageSurface::Width() const {
    return width_;
}

int32_t ImageSurface::Height() const {
    return height_;
}

Handle ImageSurface::CreatePen(int32_t style, int32_t width, Color color) {
    auto object = std::make_unique<Object>();
    object->kind = ObjectKind::Pen;
    object->SetColour(color);
    object->width = std::max(1, width);
    const Handle handle = nextHandle_++;
    objects_.emplace(handle, std::move(object));
    return handle;
}

Handle ImageSurface::CreateSolidBrush(Color color) {
    auto object = std::make_unique<Object>();
    object->kind = ObjectKind::Brush;
    object->SetColour(color);
    const Handle handle = nextHandle_++;
    objects_.emplace(handle, std::move(object));
    return handle;
}

Handle ImageSurface::CreateHatchBrush(Color color) {
    const Handle handle = CreateSolidBrush(color);
    objects_.at(handle)->hatched = true;
    return handle;
}

Handle ImageSurface::CreateFont(const LogFont& font) {
    auto object = std::make_unique<Object>();
    object->kind = ObjectKind::Font;
    FontKey key{font.Height, font.Width,     font.Escapement, font.Weight,
                font.Italic, font.Underline, font.CharSet,    font.FaceName};
    auto& cached = fontCache_[key];
    if (!cached) {
        // Bounded: a long session of zooming must not keep every size ever drawn.
        constexpr size_t kFontCacheLimit = 512;
        if (fontCache_.size() > kFontCacheLimit) {
            fontCache_.clear();
            return CreateFont(font);
        }
        cached = std::make_shared<GdiFont>(font);
    }
    object->font = cached;
    const Handle handle = nextHandle_++;
    objects_.emplace(handle, std::move(object));
    return handle;
}

const ImageSurface::Object* ImageSurface::Find(Handle handle) const {
    const auto found = objects_.find(handle);
    return found == objects_.end() ? nullptr : found->second.get();
}

const ImageSurface::Object& ImageSurface::Selected(ObjectKind kind) const {
    return *inEffect_[static_cast<size_t>(kind)];
}

Handle ImageSurface::SelectObject(Handle object) {
    const Object* found = Find(object);
    if (found == nullptr) {
        return kNoObject;
    }
    Handle* slot = found->kind == ObjectKind::Pen     ? &pen_
                   : found->kind == ObjectKind::Brush ? &brush_
                                                      : &font_;
    inEffect_[static_cast<size_t>(found->kind)] = found;
    return std::exchange(*slot, object);
}

bool ImageSurface::DeleteObject(Handle object) {
    const Object* found = Find(object);
    if (found == nullptr || found->own || object == pen_ || object == brush_ || object == font_) {
        return false;
    }
    if (object == filledWith_.handle) {
        filledWith_ = {};
    }
    objects_.erase(object);
    return true;
}

void ImageSurface::Clear() {
    EndPainting();
    clearPending_ = true;
}

bool ImageSurface::Outside(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    const int32_t margin = Selected(ObjectKind::Pen).width;
    return right + margin < 0 || bottom + margin < 0 || left - margin >= width_ || top - margin >= height_;
}

QPainter& ImageSurface::Prepared(bool fill) {
    Painting& state = Painter();
    if (state.pen != pen_ || state.polylinePen) {
        const Object& pen = Selected(ObjectKind::Pen);
        QPen qpen(pen.Paint());
        if (pen.width <= 1) {
            qpen.setWidth(0);
        } else {
            qpen.setWidth(pen.width);
            qpen.setCapStyle(Qt::RoundCap);
            qpen.setJoinStyle(Qt::RoundJoin);
        }
        state.painter.setPen(qpen);
        state.pen = pen_;
        state.polylinePen = false;
    }
    if (fill) {
        if (state.brush != brush_) {
            const Object& brush = Selected(ObjectKind::Brush);
            state.painter.setBrush(
                QBrush(brush.Paint(), brush.hatched ? Qt::DiagCrossPattern : Qt::SolidPattern));
            state.brush = brush_;
        }
    } else if (state.brush != kNoObject) {
        state.painter.setBrush(Qt::NoBrush);
        state.brush = kNoObject;
    }
    return state.painter;
}

// The outline of a closed figure runs through the centres of its outer pixels: columns left to
// right - 1 and rows top to bottom - 1. Aliased, Qt strokes the pixel right of and below each
// coordinate, so the path is the box shrunk by one pixel.
namespace {
QRectF OutlineBox(const Box& box, int32_t penWidth) {
    const double offset = penWidth <= 1 ? 0.0 : 0.5;
    return QRectF(box.left + offset, box.top + offset, std::max(0, box.right - box.left - 1),
                  std::max(0, box.bottom - box.top - 1));
}
} // namespace

std::optional<QRectF> ImageSurface::VisibleOutline(int32_t left, int32_t top, int32_t right,
                                                   int32_t bottom) const {
    const Box box = Normalised(left, top, right, bottom);
    if (Outside(box.left, box.top, box.right, box.bottom)) {
        return std::nullopt;
    }
    return OutlineBox(box, Selected(ObjectKind::Pen).width);
}

void ImageSurface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const Box box = Normalised(left, top, right, bottom);
    const Object& pen = Selected(ObjectKind::Pen);
    const Object& brush = Selected(ObjectKind::Brush);
    // With a one-pixel pen and a solid brush the figure is whole pixels: its outer ring in the pen's
    // colour around its fill, two fills the raster engine makes fastest.
    if (pen.width <= 1 && !brush.hatched && box.right - box.left >= 2 && box.bottom - box.top >= 2) {
        if (Outside(box.left, box.top, box.right, box.bottom)) {
            return;
        }
        const QRect outer(box.left, box.top, box.right - box.left, box.bottom - box.top);
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        const QColor ring = pen.Paint();
        const QColor fill = brush.Paint();
        // The figure's pixels all take an opaque colour: a clear before it has only those around it left.
        if (clearPending_ && ring.alpha() == 255 && fill.alpha() == 255) {
            ClearAround(outer);
        }
        QPainter& painter = Painter().painter;
        // A brush of the pen's plain (opaque) colour makes the figure one fill.
        if (brush.Value() == pen.Value() && (pen.Value() & kSystemColorFlag) == 0) {
            painter.fillRect(outer, ring);
            return;
        }
        // A small figure fills faster whole, its inside over it; a large one (a segment's visible
        // area, the size of the view) would have every pixel filled twice: its ring as four strips.
        if (static_cast<int64_t>(outer.width()) * outer.height() <= kWholeRingPixels) {
            painter.fillRect(outer, ring);
        } else {
            painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), 1), ring);
            painter.fillRect(QRect(outer.left(), outer.bottom(), outer.width(), 1), ring);
            painter.fillRect(QRect(outer.left(), inner.top(), 1, inner.height()), ring);
            painter.fillRect(QRect(outer.right(), inner.top(), 1, inner.height()), ring);
        }
        painter.fillRect(inner, fill);
        return;
    }
    if (const std::optional<QRectF> outline = VisibleOutline(left, top, right, bottom)) {
        Prepared(true).drawRect(*outline);
    }
}

void ImageSurface::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (const std::optional<QRectF> outline = VisibleOutline(left, top, right, bottom)) {
        Prepared(true).drawEllipse(*outline);
    }
}

void ImageSurface::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                             int32_t cornerHeight) {
    const std::optional<QRectF> outline = VisibleOutline(left, top, right, bottom);
    if (!outline) {
        return;
    }
    const double rx = std::min(std::abs(cornerWidth) / 2.0, outline->width() / 2);
    const double ry = std::min(std::abs(cornerHeight) / 2.0, outline->height() / 2);
    Prepared(true).drawRoundedRect(*outline, rx, ry, Qt::AbsoluteSize);
}

void ImageSurface::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                       int32_t startY, int32_t endX, int32_t endY) {
    const std::optional<QRectF> outline = VisibleOutline(left, top, right, bottom);
    if (!outline) {
        return;
    }
    const auto [start, span] = ArcAngles(Normalised(left, top, right, bottom), startX, startY, endX, endY);
    QPainter& painter = Prepared(true);
    if (span == 360 * 16) {
        painter.drawEllipse(*outline);
    } else {
        painter.drawPie(*outline, start, span);
    }
}

void ImageSurface::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                       int32_t startY, int32_t endX, int32_t endY) {
    const std::optional<QRectF> outline = VisibleOutline(left, top, right, bottom);
    if (!outline) {
        return;
    }
    const auto [start, span] = ArcAngles(Normalised(left, top, right, bottom), startX, startY, endX, endY);
    Prepared(false).drawArc(*outline, start, span);
}

void ImageSurface::Polyline(std::span<const Point> points) {
    if (points.size() < 2) {
        return;
    }
    int32_t left = points[0].X, right = points[0].X, top = points[0].Y, bottom = points[0].Y;
    for (const Point& p : points) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    if (Outside(left, top, right + 1, bottom + 1)) {
        return;
    }
    QPainter& painter = Prepared(false);
    const Object& pen = Selected(ObjectKind::Pen);
    QPainterPath path;
    const double offset = pen.width <= 1 ? 0.0 : 0.5;
    path.moveTo(points[0].X + offset, points[0].Y + offset);
    for (size_t i = 1; i < points.size(); ++i) {
        path.lineTo(points[i].X + offset, points[i].Y + offset);
    }
    if (pen.width <= 1) {
        // A one-pixel pen with flat caps leaves the end point's pixel out, as GDI's lines do.
        QPen qpen(pen.Paint(), 0, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(qpen);
        Painter().polylinePen = true;
    }
    painter.drawPath(path);
}

void ImageSurface::FillRect(const Rect& rect, Handle brush) {
    // A redraw fills its fields with the same few brushes.
    if (brush != filledWith_.handle || filledWith_.object == nullptr) {
        filledWith_ = {brush, Find(brush)};
    }
    const Object* found = filledWith_.object;
    if (found == nullptr || found->kind != ObjectKind::Brush) {
        return;
    }
    const Box box = Normalised(rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (box.right <= 0 || box.bottom <= 0 || box.left >= width_ || box.top >= height_) {
        return;
    }
    const QRect filled(box.left, box.top, box.right - box.left, box.bottom - box.top);
    if (found->hatched) {
        Painter().painter.fillRect(filled, QBrush(found->Paint(), Qt::DiagCrossPattern));
    } else {
        Painter().painter.fillRect(filled, found->Paint());
    }
}

void ImageSurface::PatBltInvert(int32_t left, int32_t top, int32_t width, int32_t height) {
    EndPainting();
    ClearNow();
    const Box box = Normalised(left, top, left + width, top + height);
    const QRgb mask = qRgb(0, 0, 0) ^ Selected(ObjectKind::Brush).Paint().rgb();
    const int x0 = std::max(0, box.left);
    const int x1 = std::min(image_.width(), box.right);
    for (int y = std::max(0, box.top); y < std::min(image_.height(), box.bottom); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = x0; x < x1; ++x) {
            line[x] = (line[x] ^ mask) | 0xFF000000U;
        }
    }
}

Color ImageSurface::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) {
        return kInvalidColor;
    }
    ClearNow();
    return FromQRgb(image_.pixel(x, y));
}

uint32_t ImageSurface::SetTextAlign(uint32_t align) {
    return std::exchange(textAlign_, align);
}

Color ImageSurface::SetTextColor(Color color) {
    return std::exchange(textColor_, color);
}

namespace {

// A text laid out in one of the surface's fonts. The font and its shaping stay the surface's: once
// the surface has let them go, the text is written as a text is, in the font selected.
struct ImagePreparedText final : PreparedText {
    ImagePreparedText(const ImageSurface& by, std::string_view utf8, const std::shared_ptr<const GdiFont>& in)
        : PreparedText(std::string(utf8), by), font(in),
          text(in->Prepare(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))),
          fontInUse(in.get()), textInUse(text.lock().get()) {}
    bool LaidOut() const override { return !font.expired() && !text.expired(); }
    std::weak_ptr<const GdiFont> font;
    std::weak_ptr<const GdiFont::Prepared> text;
    // What the two hold while LaidOut(): a surface writes its texts on one thread, so nothing lets
    // them go between the question and the drawing.
    const GdiFont* fontInUse;
    const GdiFont::Prepared* textInUse;
};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void ImageSurface::TextOut(int32_t x, int32_t y, std::string_view text) {
    if (text.empty()) {
        return;
    }
    Selected(ObjectKind::Font)
        .font->Draw(Painter().painter, QPointF(x, y), textAlign_, FromUtf8(text), Ink().color);
    // Draw leaves the painter's pen as it found it, but its font changed; the next figure sets its pen.
    Painter().pen = kNoObject;
}

std::optional<FaceProportions> ImageSurface::ProportionsOfFace(const std::string& faceName) const {
    const auto known = proportions_.find(faceName);
    if (known != proportions_.end()) {
        return known->second;
    }
    return proportions_.emplace(faceName, ProportionsOf(faceName)).first->second;
}

std::shared_ptr<const PreparedText> ImageSurface::PrepareText(std::string_view text) {
    return std::make_shared<ImagePreparedText>(*this, text, Selected(ObjectKind::Font).font);
}

void ImageSurface::TextOut(int32_t x, int32_t y, const PreparedText& text) {
    // Only this surface lays out texts as ImagePreparedText with itself as the surface.
    if (text.LaidOutBy() != this || !text.LaidOut()) {
        TextOut(x, y, text.Text());
        return;
    }
    if (text.Text().empty()) {
        return;
    }
    const auto& prepared = static_cast<const ImagePreparedText&>(text);
    const TextInk& ink = Ink();
    Painting& painting = Painter();
    prepared.fontInUse->Draw(painting.painter, QPointF(x, y), textAlign_, *prepared.textInUse, ink.color,
                             ink.rgba);
    painting.pen = kNoObject;
}

const ImageSurface::TextInk& ImageSurface::Ink() {
    if (textColor_ != ink_.of || (textColor_ & kSystemColorFlag) != 0) {
        ink_.of = textColor_;
        ink_.color = ToQColor(textColor_);
        ink_.rgba = ink_.color.rgba();
    }
    return ink_;
}

void ImageSurface::SetForeColor(Color color) {
    objects_.at(ownPen_)->SetColour(color);
    textColor_ = color;
    Painter().pen = kNoObject;
}

void ImageSurface::StretchPicture(double left, double top, double width, double height,
                                  const QImage& picture) {
    if (picture.isNull() || width == 0 || height == 0) {
        return;
    }
    // A fresh painter, so that the figure painter's state is not disturbed.
    EndPainting();
    ClearNow();
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Source pixels onto the destination: scaled, and flipped by a negative size.
    painter.setTransform(QTransform(width / picture.width(), 0, 0, height / picture.height(), left, top));
    painter.drawImage(QPointF(0, 0), picture);
}

} // namespace Gdi
