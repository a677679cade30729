/*
 * Replays the view's coordinate work so that a record it could not show ends in an exception,
 * which CheckDrawable turns into an abort. DrawPlate stores the zoom and offsets first, and Frame,
 * DrawText and DrawRadial read them through the pixel helpers, so nothing may be drawn before
 * that. Control then runs down from segment to label to the label's items. The picture itself is
 * not examined.
 */
#pragma once
// Draws a project read from a file as the marking view draws it, on an off-screen surface: every base
// plate at the default and the largest zoom, every tag, shape, separator, drilling and marking text
// with the view's arithmetic (32-bit sums, a half to the even pixel, the endless web's margin and
// scroll, a radial marking's characters at the places its value arrays hold). What the view would fail
// on (an overflow, an index beyond an array, a division by zero) throws.

#include "data/CheckedMath.h"
#include "data/ProjectRecords.h"
#include "platform/gdi/ImageSurface.h"

#include <cmath>
#include <string>

namespace FuzzDrawing {

// Both are far below 1, so scaling a 32-bit sum cannot overflow, but a font size is first
// multiplied by 100: 700000000 gives 210000000 pixels at the first zoom and 2310000000, beyond
// signed 32 bits, at the second.
inline constexpr float kZooms[] = {0.003F, 0.033F};
inline constexpr int32_t kEndlessMargin = 5000;
inline constexpr double kMicrometresPerTenth = 100.0;

class ProjectPainter {
public:
    explicit ProjectPainter(Gdi::Surface& surface) : surface_(surface) {}

    void Draw(const ProjectRecord& project) {
        for (const float zoom : kZooms) {
            for (const BasePlateRecord& plate : project.BasePlates)
                DrawPlate(project, plate, zoom);
        }
    }

private:
    int32_t PixelX(int32_t x) const { return CheckedMath::Round(zoom_ * CheckedMath::Add(x, offsetX_)); }
    int32_t PixelY(int32_t y) const { return CheckedMath::Round(zoom_ * CheckedMath::Add(y, offsetY_)); }
    // Takes no offset. The double parameter lets a height times 100 exceed the 32-bit range until
    // Round narrows it.
    int32_t Pixels(double length) const { return CheckedMath::Round(zoom_ * length); }

    template <class Box> void Frame(const Box& box) {
        surface_.Rectangle(PixelX(box.Left), PixelY(box.Top), PixelX(box.Right), PixelY(box.Bottom));
    }

    void DrawPlate(const ProjectRecord& project, const BasePlateRecord& plate, float zoom) {
        zoom_ = zoom;
        offsetX_ = plate.ViewX;
        offsetY_ = plate.ViewY;
        if (project.DeviceType == "Printer Endless") {
            offsetX_ = CheckedMath::Add(offsetX_, kEndlessMargin);
            offsetY_ = CheckedMath::Add(offsetY_, kEndlessMargin);
            // An endless plate without segments throws here, and a named element without labels
            // throws just below, before anything of the plate is drawn.
            const SegmentRecord& web = plate.Segments.at(0);
            if (!web.ElementName.empty()) {
                const LabelRecord& label = web.Labels.at(0);
                // Nothing here divides by VCount; the throw stands in for the view's division.
                if (label.LabelType != "Strip" && label.VCount == 0)
                    throw AppError(ErrDivisionByZero, "Division by zero");
            }
        }
        for (const SegmentRecord& segment : plate.Segments) {
            Frame(segment);
            if (segment.ElementName.empty())
                continue;
            for (const LabelRecord& label : segment.Labels)
                DrawLabel(label);
        }
    }

    void DrawLabel(const LabelRecord& label) {
        for (const TagPosition& tag : label.TagPositions)
            Frame(tag);
        for (const ShapeRecord& shape : label.Shapes)
            Frame(shape);
        for (const SeparatorRecord& separator : label.Separators)
            Frame(separator);
        for (const DrillingRecord& drilling : label.Drillings)
            Frame(drilling);
        for (const MarkingRecord& marking : label.Markings)
            DrawText(marking);
        for (const RadialMarkingRecord& radial : label.RadialMarkings)
            DrawRadial(radial);
    }

    void SelectFont(int32_t cellHeight, int32_t charWidth, int32_t escapement) {
        Gdi::LogFont font;
        font.Height = -Pixels(cellHeight * kMicrometresPerTenth);
        font.Width = Pixels(charWidth * kMicrometresPerTenth);
        font.Escapement = escapement;
        font.FaceName = "DejaVu Sans";
        const Gdi::Handle created = surface_.CreateFont(font);
        // SelectObject hands back the font it replaces, and that one is deleted, because GDI must
        // not delete a selected font. The new font stays selected until the next call.
        surface_.DeleteObject(surface_.SelectObject(created));
    }

    void DrawText(const MarkingRecord& marking) {
        const MarkingFormat& format = marking.Format;
        Frame(marking);
        const int32_t x0 = PixelX(CheckedMath::Add(marking.Left, format.OriginX));
        const int32_t y0 = PixelY(CheckedMath::Sub(marking.Bottom, format.OriginY));
        const int32_t step = Pixels(format.LinePitch);
        SelectFont(format.CellHeight, format.CharWidth, format.Rotation);
        // LineCount drives the loop, so at throws when Lines holds fewer entries; a count of zero
        // or less draws none.
        for (int32_t i = 0; i < format.LineCount; ++i) {
            const std::string& line = marking.Lines.at(static_cast<size_t>(i));
            surface_.TextOut(x0, CheckedMath::Add(y0, CheckedMath::Mul(i, step)), line);
        }
    }

    // Each character gets its own font, as ValueList5 supplies its escapement, and its own place
    // relative to the centre. Positive ValueList2 entries move it up.
    void DrawRadial(const RadialMarkingRecord& radial) {
        const RadialMarkingFormat& format = radial.Format;
        for (int32_t i = 0; i < format.LineCount; ++i) {
            const std::string& line = radial.Lines.at(static_cast<size_t>(i));
            for (size_t j = 0; j < line.size(); ++j) {
                const auto c = static_cast<int32_t>(j);
                SelectFont(format.CellHeight, format.CharWidth, format.ValueList5(i, c));
                const int32_t x = PixelX(CheckedMath::Add(radial.CenterX, format.ValueList1(i, c)));
                const int32_t y = PixelY(CheckedMath::Sub(radial.CenterY, format.ValueList2(i, c)));
                surface_.TextOut(x, y, line.substr(j, 1));
            }
        }
    }

    Gdi::Surface& surface_;
    float zoom_ = 0;
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
};

} // namespace FuzzDrawing
