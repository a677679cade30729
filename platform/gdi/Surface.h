#pragma once
// A GDI-style drawing surface: the device context of the marking view and of the off-screen pictures
// that the previews, editors and designers draw. Pens, brushes and fonts are created, selected into
// the surface (remembering the object they replace), selected back out and deleted, as on a GDI
// device context; the primitives follow GDI's pixel rules.
//
// Back-ends: ImageSurface (QPainter on one persistent QImage, what the windows blit) and
// RecordingSurface (tests: logs each call with its arguments and the objects in effect, answers
// GetPixel from a script, and reports objects left selected or undeleted).
//
// Coordinates are device pixels of the surface; colours are 0x00BBGGRR (see shell/Colors.h's Rgb).

#include "platform/gdi/LogFont.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class QImage;

namespace Gdi {

using Color = uint32_t;
// GetPixel's answer for a point outside the surface (GDI's CLR_INVALID).
inline constexpr Color kInvalidColor = 0xFFFFFFFF;
// The background every clear returns the surface to: RGB(160, 160, 160).
inline constexpr Color kWindowBackground = 160 + 256 * 160 + 65536 * 160;

// A created pen, brush or font; 0 is no object. The surface's own objects (the window's pen, brush and
// font in effect when nothing was selected) have handles of their own, returned by SelectObject.
using Handle = int32_t;
inline constexpr Handle kNoObject = 0;

enum class ObjectKind { Pen, Brush, Font };

struct Point {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const Rect&) const = default;
};

// Pen style PS_SOLID, the only style the program draws with.
inline constexpr int32_t kSolidPen = 0;

class Surface;

// A text laid out once in a font, for TextOut to write again and again without laying it out or
// looking it up anew; it keeps the font it was laid out in. A surface that did not prepare it writes
// its text in the font selected.
class PreparedText {
public:
    explicit PreparedText(std::string text) : text_(std::move(text)) {}
    virtual ~PreparedText() = default;
    // The UTF-8 text.
    const std::string& Text() const { return text_; }
    // Whether the surface that prepared it still holds its layout: once it let the font go (its
    // fonts made anew, or the surface itself gone), the text is to be prepared again.
    virtual bool LaidOut() const { return true; }
    // The surface that laid it out, for that surface to know its own texts by without a cast that
    // asks the type; none for a text no surface laid out.
    const Surface* LaidOutBy() const { return laidOutBy_; }

protected:
    PreparedText(std::string text, const Surface& laidOutBy)
        : text_(std::move(text)), laidOutBy_(&laidOutBy) {}

private:
    std::string text_;
    const Surface* laidOutBy_ = nullptr;
};

class Surface {
public:
    virtual ~Surface() = default;

    // The surface's extent in pixels.
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;

    // Objects. Width 0 and 1 both give one pixel; wider pens are centred on the outline with round
    // caps and joins. A created object is the caller's until DeleteObject; deleting a selected one or
    // an unknown handle does nothing and returns false.
    virtual Handle CreatePen(int32_t style, int32_t width, Color color) = 0;
    virtual Handle CreateSolidBrush(Color color) = 0;
    // A brush of diagonal cross-hatch lines (HS_DIAGCROSS) in the colour; between the lines the
    // figure stays as it was.
    virtual Handle CreateHatchBrush(Color color) = 0;
    virtual Handle CreateFont(const LogFont& font) = 0;
    // Puts the object into effect and returns the object of the same kind it replaces; kNoObject for
    // an unknown handle (nothing changes).
    virtual Handle SelectObject(Handle object) = 0;
    virtual bool DeleteObject(Handle object) = 0;

    // Clears the whole surface to kWindowBackground. Only a clear erases: what is drawn stays until
    // the next one.
    virtual void Clear() = 0;

    // Closed figures are filled with the selected brush and outlined with the selected pen; they
    // cover the columns Left to Right - 1 and the rows Top to Bottom - 1.
    virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // cornerWidth and cornerHeight: the diameters of the ellipse that rounds the corners.
    virtual void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                           int32_t cornerHeight) = 0;
    // The part of the ellipse in the bounding box from the radial through the start point to the
    // radial through the end point, counter-clockwise on screen; start = end gives the whole ellipse.
    virtual void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX, int32_t startY,
                     int32_t endX, int32_t endY) = 0;
    // The outline of the same part of the ellipse, with the selected pen only.
    virtual void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX, int32_t startY,
                     int32_t endX, int32_t endY) = 0;
    // Lines through the points with the selected pen; the last point's pixel is not drawn.
    virtual void Polyline(std::span<const Point> points) = 0;
    // Fills with the brush given (not the selected one), without an outline; the right and bottom
    // edge stay unpainted.
    virtual void FillRect(const Rect& rect, Handle brush) = 0;
    // PATINVERT: each pixel of the rectangle becomes itself exclusive-or the selected brush's colour.
    virtual void PatBltInvert(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
    // The colour at the pixel; kInvalidColor outside the surface.
    virtual Color GetPixel(int32_t x, int32_t y) const = 0;

    // Text. SetTextAlign and SetTextColor return the value they replace. TextOut writes UTF-8 text in
    // the selected font and the text colour, without a background.
    virtual uint32_t SetTextAlign(uint32_t align) = 0;
    virtual Color SetTextColor(Color color) = 0;
    virtual void TextOut(int32_t x, int32_t y, std::string_view text) = 0;
    // The UTF-8 text laid out in the selected font; TextOut of it writes it as TextOut of the text
    // would with that font selected.
    virtual std::shared_ptr<const PreparedText> PrepareText(std::string_view text) = 0;
    virtual void TextOut(int32_t x, int32_t y, const PreparedText& text) = 0;
    // The proportions of the face of the name; none for a face the surface does not have.
    virtual std::optional<FaceProportions> ProportionsOfFace(const std::string& faceName) const = 0;

    // The window's foreground colour: the colour of its own pen (one pixel wide) and of text. Setting
    // it sets the text colour too; SetTextColor leaves it alone. Both start as black.
    virtual void SetForeColor(Color color) = 0;

    // Stretches the whole picture, nearest neighbour, onto the destination whose top-left corner is
    // (left, top) and whose size is width x height, unrounded pixels. A negative width paints the
    // picture flipped left to right, extending left of `left`; a negative height flipped top to
    // bottom, extending upwards. The picture is copied as it is (no pen, brush or blending).
    virtual void StretchPicture(double left, double top, double width, double height,
                                const QImage& picture) = 0;
};

// Selects a created object for the length of a scope: on leaving it, the object it replaced is
// selected again and the created one deleted, on every path out.
class SelectedObject {
public:
    SelectedObject(Surface& surface, Handle created) : surface_(surface), created_(created) {
        previous_ = surface_.SelectObject(created_);
    }
    ~SelectedObject() {
        if (previous_ != kNoObject) {
            surface_.SelectObject(previous_);
        }
        surface_.DeleteObject(created_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    Handle Object() const { return created_; }

private:
    Surface& surface_;
    Handle created_;
    Handle previous_ = kNoObject;
};

// A created object that is never selected (a brush for FillRect), deleted on leaving the scope.
class CreatedObject {
public:
    CreatedObject(Surface& surface, Handle created) : surface_(surface), created_(created) {}
    ~CreatedObject() { surface_.DeleteObject(created_); }
    CreatedObject(const CreatedObject&) = delete;
    CreatedObject& operator=(const CreatedObject&) = delete;
    Handle Object() const { return created_; }

private:
    Surface& surface_;
    Handle created_;
};

} // namespace Gdi
