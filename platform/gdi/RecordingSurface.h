#pragma once
// The test back-end of the drawing surface: it draws nothing, logs each call with its arguments and
// the objects in effect, answers GetPixel from a script, and tells which created objects are still
// selected or not deleted.

#include "platform/gdi/Surface.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Gdi {

class RecordingSurface : public Surface {
public:
    // A created or own object as it was made.
    struct ObjectState {
        ObjectKind kind = ObjectKind::Pen;
        int32_t width = 0;    // pens
        Color color = 0;      // pens and brushes
        bool hatched = false; // brushes of CreateHatchBrush
        LogFont font;         // fonts
        bool own = false;
    };
    // One logged call: its name, its numeric arguments, its text (TextOut) and what was in effect.
    struct Call {
        std::string name;
        std::vector<int32_t> args;
        std::string text;
        ObjectState pen;
        ObjectState brush;
        ObjectState font;
        Color textColor = 0;
        uint32_t textAlign = 0;
    };

    RecordingSurface(int32_t width = 1600, int32_t height = 1000);

    // The answer of GetPixel inside the surface; kWindowBackground when none is set.
    std::function<Color(int32_t x, int32_t y)> pixelScript;

    const std::vector<Call>& Calls() const { return calls_; }
    // The calls of one name, in order.
    std::vector<Call> CallsNamed(std::string_view name) const;
    void ClearLog() { calls_.clear(); }
    // Objects created and not deleted, and created objects still selected; "" when none.
    std::string LeftOver() const;
    // Counts of objects created and deleted since the surface was made.
    int32_t Created(ObjectKind kind) const;
    int32_t Deleted(ObjectKind kind) const;
    // How many texts PrepareText laid out.
    int32_t PreparedTexts() const { return prepared_; }
    Color ForeColor() const { return foreColor_; }
    Color TextColor() const { return textColor_; }

    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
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
    // A prepared text is logged as TextOut of its text.
    std::shared_ptr<const PreparedText> PrepareText(std::string_view text) override;
    void TextOut(int32_t x, int32_t y, const PreparedText& text) override;
    // None: the recording has no faces.
    std::optional<FaceProportions> ProportionsOfFace(const std::string& faceName) const override;
    void SetForeColor(Color color) override;
    // Logged as "StretchPicture" with left, top, width and height rounded to whole pixels, then the
    // picture's width and height.
    void StretchPicture(double left, double top, double width, double height, const QImage& picture) override;

private:
    Handle Make(ObjectState state);
    void Log(std::string name, std::vector<int32_t> args, std::string text = {});

    int32_t width_;
    int32_t height_;
    std::map<Handle, ObjectState> objects_;
    std::map<ObjectKind, int32_t> created_;
    std::map<ObjectKind, int32_t> deleted_;
    int32_t prepared_ = 0;
    Handle nextHandle_ = 1;
    Handle ownPen_ = kNoObject;
    Handle pen_ = kNoObject;
    Handle brush_ = kNoObject;
    Handle font_ = kNoObject;
    Color foreColor_ = 0;
    Color textColor_ = 0;
    uint32_t textAlign_ = 0;
    std::vector<Call> calls_;
};

} // namespace Gdi
