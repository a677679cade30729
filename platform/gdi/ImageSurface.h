#pragma once
// The real drawing surface: QPainter, antialiasing off, on one persistent QImage (Format_RGB32) in the
// pixels of the window's client area. The window blits Image() in its paintEvent and calls Resize when
// its client area changes size. Primitives wholly outside the image may be skipped.

#include "platform/gdi/Surface.h"

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace Gdi {

class GdiFont;

class ImageSurface : public Surface {
public:
    // A surface of the size given, cleared.
    ImageSurface(int32_t width, int32_t height);
    ~ImageSurface() override;

    // The pixels drawn so far.
    const QImage& Image() const;
    // Changes the size; the pixels both sizes share stay, new ones take kWindowBackground. A size
    // below 1 counts as 1.
    void Resize(int32_t width, int32_t height);

    int32_t Width() const override;
    int32_t Height() const override;
    Handle CreatePen(int32_t style, int32_t width, Color color) override;
    Handle CreateSolidBrush(Color color) override;
    Handle CreateHatchBrush(Color color) override;
    Handle CreateFont(const LogFont& font) override;
    Handle SelectObject(Handle object) override;
    bool DeleteObject(Handle object) override;
    void Clear() override;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                   int32_t cornerHeight) override;
    void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX, int32_t startY,
             int32_t endX, int32_t endY) override;
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX, int32_t startY,
             int32_t endX, int32_t endY) override;
    void Polyline(std::span<const Point> points) override;
    void FillRect(const Rect& rect, Handle brush) override;
    void PatBltInvert(int32_t left, int32_t top, int32_t width, int32_t height) override;
    Color GetPixel(int32_t x, int32_t y) const override;
    uint32_t SetTextAlign(uint32_t align) override;
    Color SetTextColor(Color color) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    std::shared_ptr<const PreparedText> PrepareText(std::string_view text) override;
    void TextOut(int32_t x, int32_t y, const PreparedText& text) override;
    std::optional<FaceProportions> ProportionsOfFace(const std::string& faceName) const override;
    void SetForeColor(Color color) override;
    void StretchPicture(double left, double top, double width, double height, const QImage& picture) override;

private:
    struct Object;
    struct Painting;
    const Object* Find(Handle handle) const;
    const Object& Selected(ObjectKind kind) const;
    // The painter is begun at the first figure and ended before the pixels are read or replaced.
    Painting& Painter();
    void EndPainting() const;
    // A clear is put off until the pixels are drawn or read, so that a first figure covering its
    // pixels with opaque colours has only the pixels around it cleared (a redraw's first figure is a
    // visible area about the size of the picture). ClearNow clears what is put off; ClearAround clears
    // it around the rectangle, which the next figure covers.
    void ClearNow() const;
    void ClearAround(const QRect& covered);
    // The painter with the selected pen, and the selected brush or none.
    QPainter& Prepared(bool fill);
    // A figure of this box lies wholly outside the image, its pen included.
    bool Outside(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // The outline a closed figure of this box is stroked along, or nothing when the figure lies
    // wholly outside the image.
    std::optional<QRectF> VisibleOutline(int32_t left, int32_t top, int32_t right, int32_t bottom) const;

    // The text colour in Qt's terms, converted once while it stays a plain colour.
    struct TextInk {
        Color of = kInvalidColor;
        QColor color;
        QRgb rgba = 0;
    };
    const TextInk& Ink();

    // Mutable for a clear put off until the pixels are read.
    mutable QImage image_;
    mutable bool clearPending_ = false;
    // The image's size, which every figure's clipping asks for.
    int32_t width_;
    int32_t height_;
    mutable std::unique_ptr<Painting> painting_;
    // Each face's proportions, looked up once: every redraw asks for those of its fonts.
    mutable std::map<std::string, std::optional<FaceProportions>, std::less<>> proportions_;
    // Fonts made once per description: a redraw creates the same few fonts for every marking.
    using FontKey = std::tuple<double, double, int32_t, int32_t, bool, bool, int32_t, std::string>;
    std::map<FontKey, std::shared_ptr<const GdiFont>> fontCache_;
    std::map<Handle, std::unique_ptr<Object>> objects_;
    Handle nextHandle_ = 1;
    // The surface's own objects and the ones in effect, by kind.
    Handle ownPen_ = kNoObject;
    Handle ownBrush_ = kNoObject;
    Handle ownFont_ = kNoObject;
    Handle pen_ = kNoObject;
    Handle brush_ = kNoObject;
    Handle font_ = kNoObject;
    // The objects of pen_, brush_ and font_, by ObjectKind: a selected object is never deleted, so
    // every figure finds its pen and brush without a lookup.
    std::array<const Object*, 3> inEffect_{};
    // The brush FillRect filled with last and its object.
    struct FilledWith {
        Handle handle = kNoObject;
        const Object* object = nullptr;
    };
    FilledWith filledWith_;
    TextInk ink_;
    uint32_t textAlign_ = kAlignLeft | kAlignTop;
    Color textColor_ = 0;
};

} // namespace Gdi
