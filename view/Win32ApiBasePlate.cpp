/*
 * Draws a base plate on the screen and supplies the tag, arch, drilling and separator figures that
 * the output preview draws as well. ShowBasePlate makes the marking brushes once per redraw, then
 * sends each segment through DrawVisibleArea, its labels through DrawLabel, and the finished
 * segment through DrawStripBoundaries. Figures are painted over one another, so the order of calls
 * decides what stays visible, and notch colours may even be read back from pixels painted before.
 * Helpers such as DrawTagShape and FillArch use whatever pen and brush are selected, so their
 * callers select them first.
 */
#include "view/Win32ApiBasePlate.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/Win32ApiLayouts.h"
#include "view/Win32ApiRedraw.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace Win32Api {

namespace {

using CheckedMath::Add;
using CheckedMath::Sub;

// Half the side of the square that stands for a separator drawn as a point.
constexpr int32_t kSeparatorMarkHalf = 200;
// The width of a selected segment's border.
constexpr int32_t kSegmentBorderWidth = 3;

void ModelRectangle(Gdi::Surface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    surface.Rectangle(PixelX(left), PixelY(top), PixelX(right), PixelY(bottom));
}

void ModelEllipse(Gdi::Surface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    surface.Ellipse(PixelX(left), PixelY(top), PixelX(right), PixelY(bottom));
}

// A round hole at its top-left corner's pixel, as many pixels across as its size maps to: holes of one
// size come out alike wherever they lie, where mapping both corners would make some a pixel narrower.
void ModelHole(Gdi::Surface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t x = PixelX(left);
    const int32_t y = PixelY(top);
    surface.Ellipse(x, y, Add(x, Pixels(Sub(right, left))), Add(y, Pixels(Sub(bottom, top))));
}

// The pen and brush in use for drillings, replaced by another colour where a notch asks for one.
class DrillingPaint {
public:
    DrillingPaint(Gdi::Surface& surface, Gdi::Color color) : surface_(surface) {
        pen_ = surface_.CreatePen(Gdi::kSolidPen, 1, color);
        brush_ = surface_.CreateSolidBrush(color);
        previousPen_ = surface_.SelectObject(pen_);
        previousBrush_ = surface_.SelectObject(brush_);
    }
    ~DrillingPaint() { Release(); }
    DrillingPaint(const DrillingPaint&) = delete;
    DrillingPaint& operator=(const DrillingPaint&) = delete;

    // Release has put the caller's pen and brush back, so the handles that SelectObject returns
    // here are those again and need not be stored: previousPen_ and previousBrush_ stay right
    // through repeated calls.
    void Replace(Gdi::Color color) {
        Release();
        pen_ = surface_.CreatePen(Gdi::kSolidPen, 1, color);
        brush_ = surface_.CreateSolidBrush(color);
        surface_.SelectObject(pen_);
        surface_.SelectObject(brush_);
    }

private:
    // Selects the earlier objects before deleting, because GDI does not allow a pen or brush to be
    // deleted while it is selected. pen_ and brush_ are dead afterwards, so new ones must follow,
    // as in Replace, or the object must end.
    void Release() {
        surface_.SelectObject(previousPen_);
        surface_.SelectObject(previousBrush_);
        surface_.DeleteObject(pen_);
        surface_.DeleteObject(brush_);
    }
    Gdi::Surface& surface_;
    Gdi::Handle pen_ = Gdi::kNoObject;
    Gdi::Handle brush_ = Gdi::kNoObject;
    Gdi::Handle previousPen_ = Gdi::kNoObject;
    Gdi::Handle previousBrush_ = Gdi::kNoObject;
};

// The first n entries are the holes, one per tag, and the entries after them are the indents. An
// indent is stretched by the hole's radius in the direction its side gives, so that rectangle and
// circle merge into one figure in the same pen and brush.
void DrawIndented(Gdi::Surface& surface, const std::vector<DrillingRecord>& drillings, size_t n) {
    const size_t m = drillings.size();
    const DrillingRecord& first = drillings.at(0);
    const int32_t r = CheckedMath::Round(Sub(first.Bottom, first.Top) / 2.0);
    const bool fourPerHole = m == FrameTypes::FourPartEntries * n;
    // Without four parts, the kind of entry n holds for all the indents. It is 0 when there are
    // none, and then the loop below does not run.
    const int16_t side = m > n ? drillings.at(n).FrameType : 0;
    for (size_t i = n; i < m; ++i) {
        DrillingRecord d = drillings.at(i);
        int16_t facing = side;
        if (fourPerHole) {
            // The side follows from the position alone, not from the kind stored in the entry.
            // With 2 tags, entries 2 and 3 extend down, 4 and 5 up, 6 and 7 right, and those from
            // 8 on left.
            facing = i >= 4 * n   ? FrameTypes::ExtendLeft
                     : i >= 3 * n ? FrameTypes::ExtendRight
                     : i >= 2 * n ? FrameTypes::ExtendUp
                                  : FrameTypes::ExtendDown;
        }
        switch (facing) {
        case FrameTypes::ExtendDown:
            // A hole 1000 high gives r = 500, so an indent whose Bottom is 200 is drawn down to
            // 700.
            d.Bottom = Add(d.Bottom, r);
            break;
        case FrameTypes::ExtendUp:
            d.Top = Sub(d.Top, r);
            break;
        case FrameTypes::ExtendRight:
            d.Right = Add(d.Right, r);
            break;
        case FrameTypes::ExtendLeft:
            d.Left = Sub(d.Left, r);
            break;
        default:
            continue;
        }
        ModelRectangle(surface, d.Left, d.Top, d.Right, d.Bottom);
    }
    for (size_t t = 0; t < n; ++t) {
        const DrillingRecord& hole = drillings.at(t);
        ModelHole(surface, hole.Left, hole.Top, hole.Right, hole.Bottom);
    }
}

// Returns what is painted at the drilling's centre at the moment of the call, so callers have to
// read before they paint over the spot.
Gdi::Color ColorUnder(const Gdi::Surface& surface, const DrillingRecord& d, Gdi::Color offSurface) {
    // The edges are added as int64_t, since their sum can exceed int32_t, and rounding comes once,
    // after the zoom: 1000 and 3000 give 2000, which with offset 500 and zoom 0.01 is pixel 25.
    const int32_t x =
        CheckedMath::Round((static_cast<double>(d.Left + static_cast<int64_t>(d.Right)) / 2 + ViewOffsetX) *
                           static_cast<double>(ViewZoom));
    const int32_t y =
        CheckedMath::Round((static_cast<double>(d.Top + static_cast<int64_t>(d.Bottom)) / 2 + ViewOffsetY) *
                           static_cast<double>(ViewZoom));
    const Gdi::Color color = surface.GetPixel(x, y);
    return color == Gdi::kInvalidColor ? offSurface : color;
}

// Holes are painted in the colour that paint starts with and the notches over them in their own,
// so the notches cut into the circles. Where a notch takes its colour from a pixel, that pixel is
// read before the hole of the same tag is painted, or the hole's colour could come back.
void DrawNotched(Gdi::Surface& surface, const std::vector<DrillingRecord>& drillings, size_t n,
                 DrillingPaint& paint, Gdi::Color offSurface, NotchPaint notches) {
    const size_t m = drillings.size();
    const bool fourPerHole = m == FrameTypes::FourPartEntries * n;
    const auto drawNotches = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const DrillingRecord& notch = drillings.at(i);
            ModelRectangle(surface, notch.Left, notch.Top, notch.Right, notch.Bottom);
        }
    };
    const auto drawHoles = [&] {
        for (size_t t = 0; t < n; ++t) {
            const DrillingRecord& hole = drillings.at(t);
            ModelHole(surface, hole.Left, hole.Top, hole.Right, hole.Bottom);
        }
    };
    if (notches.source == NotchPaint::Source::Fixed) {
        drawHoles();
        paint.Replace(notches.fixed);
        drawNotches(n, m);
        return;
    }
    if (notches.source == NotchPaint::Source::UnderTagZero) {
        // With four parts there is one group of n notches per side, otherwise a single group that
        // runs to the end. Entry g * n is tag 0's notch in group g: with 3 tags, group 2 is
        // entries 6 to 8.
        const size_t groups = fourPerHole ? FrameTypes::FourPartEntries - 1 : 1;
        std::vector<Gdi::Color> colors;
        for (size_t g = 1; g <= groups; ++g)
            colors.push_back(ColorUnder(surface, drillings.at(g * n), offSurface));
        drawHoles();
        for (size_t g = 1; g <= groups; ++g) {
            paint.Replace(colors[g - 1]);
            drawNotches(g * n, fourPerHole ? g * n + n : m);
        }
        return;
    }
    // Zero means that the paint is to be left alone; it stands both for an entry that was not read
    // and for a black pixel.
    std::vector<Gdi::Color> under(m, 0);
    // Reading and painting alternate: the notches of tag t are read before its own hole is
    // painted, but after the holes of the tags before it.
    for (size_t t = 0; t < n; ++t) {
        if (fourPerHole) {
            for (size_t i = t + n; i < m; i += n) {
                under[i] = ColorUnder(surface, drillings.at(i), offSurface);
            }
        } else if (t + n < m) {
            under[t + n] = ColorUnder(surface, drillings.at(t + n), offSurface);
        }
        const DrillingRecord& hole = drillings.at(t);
        ModelHole(surface, hole.Left, hole.Top, hole.Right, hole.Bottom);
    }
    // With 3 tags and no four parts, entry 7 takes the colour at 7 % 3 + 3 = 4. That index never
    // exceeds i, so it stays inside the vector.
    for (size_t i = n; i < m; ++i) {
        // Later notches of a tag beyond the second entry take the colour read at its first notch.
        const Gdi::Color c = fourPerHole ? under[i] : under[i % n + n];
        // On zero the paint keeps the colour of an earlier notch, or the drilling colour if none
        // has been set yet.
        if (c != 0) {
            paint.Replace(c);
        }
        const DrillingRecord& notch = drillings.at(i);
        ModelRectangle(surface, notch.Left, notch.Top, notch.Right, notch.Bottom);
    }
}

// Draws one drilling by its own kind with the selected pen and brush. A slot is put together from
// a circle at each end and a rectangle between the circles' centres; kinds not listed draw
// nothing.
void DrawByKind(Gdi::Surface& surface, const DrillingRecord& d) {
    const int32_t h = Sub(d.Bottom, d.Top);
    const int32_t w = Sub(d.Right, d.Left);
    switch (d.FrameType) {
    case FrameTypes::DrillRectangle:
        ModelRectangle(surface, d.Left, d.Top, d.Right, d.Bottom);
        break;
    case FrameTypes::DrillHole:
        ModelHole(surface, d.Left, d.Top, d.Right, d.Bottom);
        break;
    case FrameTypes::DrillSlotHorizontal:
        // A slot from 0 to 1000 that is 400 high gets circles at 0 to 400 and 600 to 1000, joined
        // by a rectangle from 200 to 800.
        ModelEllipse(surface, d.Left, d.Top, Add(d.Left, h), d.Bottom);
        ModelEllipse(surface, Sub(d.Right, h), d.Top, d.Right, d.Bottom);
        surface.Rectangle(PixelX(d.Left + h / 2.0), PixelY(d.Top), PixelX(d.Right - h / 2.0),
                          PixelY(d.Bottom));
        break;
    case FrameTypes::DrillSlotVertical:
        ModelEllipse(surface, d.Left, d.Top, d.Right, Add(d.Top, w));
        ModelEllipse(surface, d.Left, Sub(d.Bottom, w), d.Right, d.Bottom);
        surface.Rectangle(PixelX(d.Left), PixelY(d.Top + w / 2.0), PixelX(d.Right),
                          PixelY(d.Bottom - w / 2.0));
        break;
    default:
        break;
    }
}

// The marking's field in pixels: a marking that lies on its tag (entry k on tag k modulo the tags)
// fills no pixel of the tag's outline of the width given, so that a margin smaller than a pixel
// leaves the outline whole.
Gdi::Rect FieldOf(const MarkingRecord& marking, const LabelRecord& label, size_t entry,
                  int32_t outlineWidth) {
    Gdi::Rect field{PixelX(marking.Left), PixelY(marking.Top), PixelX(marking.Right), PixelY(marking.Bottom)};
    const std::vector<TagPosition>& tags = label.TagPositions;
    if (tags.empty()) {
        return field;
    }
    const TagPosition& tag = tags[entry % tags.size()];
    // A marking that reaches past its tag on any side is not clipped at all; equal edges still
    // count as lying on the tag.
    if (marking.Left < tag.Left || marking.Top < tag.Top || marking.Right > tag.Right ||
        marking.Bottom > tag.Bottom) {
        return field;
    }
    // A pen of w pixels covers (w - 1) / 2 pixels inside its outline's first pixel and w / 2 inside
    // its last (ImageSurface centres it on the outline's pixels).
    const int32_t before = 1 + (outlineWidth - 1) / 2;
    // A pen of 1 pixel gives margins of 1 and 1, a pen of 3 gives 2 and 2, and a pen of 4 gives 2
    // and 3, since the odd pixel out lies inside the last edge.
    const int32_t after = 1 + outlineWidth / 2;
    // These steps can only shrink the field. On a tag of few pixels Left may end up at or past
    // Right, so a caller has to test for an empty field before filling it.
    field.Left = std::max(field.Left, Add(PixelX(tag.Left), before));
    field.Top = std::max(field.Top, Add(PixelY(tag.Top), before));
    field.Right = std::min(field.Right, Sub(PixelX(tag.Right), after));
    field.Bottom = std::min(field.Bottom, Sub(PixelY(tag.Bottom), after));
    return field;
}

// The brushes of the marking fields and their colours, by FillOf.
struct FieldFills {
    // Both arrays follow the order of the enum in FillOf. The handles are borrowed: the created
    // objects in ShowBasePlate own the brushes and must outlive the use of this struct.
    std::array<Gdi::Handle, 5> brushes;
    std::array<Gdi::Color, 5> colors;
};

// Where a marking's field fill stands in FieldFills.
size_t FillOf(const MarkingRecord& marking) {
    enum { SelectedFits, Fits, SelectedTooLong, TooLong, FitsInverse };
    const bool fits = marking.Matching != FlagFalse;
    // Selection is tested first and the fit second, so an inverse format shows its own colour only
    // on a marking that fits and is not selected.
    if (marking.Selected != FlagFalse) {
        return fits ? SelectedFits : SelectedTooLong;
    }
    if (!fits) {
        return TooLong;
    }
    return marking.Format.Inverse != 0 ? FitsInverse : Fits;
}

void DrawMarkingFields(Gdi::Surface& surface, const LabelRecord& label, const FieldFills& fills) {
    for (size_t entry = 0; entry < label.Markings.size(); ++entry) {
        const MarkingRecord& marking = label.Markings[entry];
        // ZoomLevel is also the outline width that DrawLabel gives the tag frames. The two must
        // agree, or a field would cover part of the outline or leave a gap beside it.
        const Gdi::Rect field = FieldOf(marking, label, entry, ZoomLevel);
        if (field.Left < field.Right && field.Top < field.Bottom) {
            surface.FillRect(field, fills.brushes[FillOf(marking)]);
        }
    }
}

// Whether a field of the label's markings fills all of the tag inside its one-pixel outline in a
// plain colour, which hides the tag's own fill there: the fields come after the frames.
bool FieldFillsInside(const LabelRecord& label, size_t tag, const FieldFills& fills) {
    const TagPosition& position = label.TagPositions[tag];
    const int32_t left = PixelX(position.Left) + 1, top = PixelY(position.Top) + 1;
    const int32_t right = PixelX(position.Right) - 1, bottom = PixelY(position.Bottom) - 1;
    if (left >= right || top >= bottom) {
        return false;
    }
    // The entries on the tag: FieldOf puts entry k on tag k modulo the tags.
    for (size_t entry = tag; entry < label.Markings.size(); entry += label.TagPositions.size()) {
        // With 3 tags, tag 1 is met by entries 1, 4, 7 and so on. One field has to cover the
        // inside by itself; several that cover it only together do not count.
        const MarkingRecord& marking = label.Markings[entry];
        const Gdi::Rect field = FieldOf(marking, label, entry, 1);
        if (field.Left <= left && field.Top <= top && field.Right >= right && field.Bottom >= bottom &&
            !Colors::IsSystemColor(fills.colors[FillOf(marking)])) {
            return true;
        }
    }
    return false;
}

// Each ring segment comes from two pies with the same start and end points: the outer one in the
// field's colour, then the inner one in light grey over it, which leaves the band between them
// coloured.
void DrawRadialFields(Gdi::Surface& surface, const LabelRecord& label) {
    for (const RadialMarkingRecord& radial : label.RadialMarkings) {
        const bool fits = radial.Matching != FlagFalse;
        const Gdi::Color c = radial.Selected != FlagFalse
                                 ? (fits ? ColorSettings.LabelBackground : FixedColors.BrownishRed)
                                 : (fits ? FixedColors.White : FixedColors.Red);
        const int32_t sx = PixelX(radial.StartX), sy = PixelY(radial.StartY);
        const int32_t ex = PixelX(radial.EndX), ey = PixelY(radial.EndY);
        {
            Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(c));
            Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, 1, c));
            surface.Pie(PixelX(radial.OuterLeft), PixelY(radial.OuterTop), PixelX(radial.OuterRight),
                        PixelY(radial.OuterBottom), sx, sy, ex, ey);
        }
        Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, 1, FixedColors.LightGrey));
        Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.LightGrey));
        surface.Pie(PixelX(radial.InnerLeft), PixelY(radial.InnerTop), PixelX(radial.InnerRight),
                    PixelY(radial.InnerBottom), sx, sy, ex, ey);
    }
}

void DrawStripBoundaries(Gdi::Surface& surface, const SegmentRecord& segment) {
    // An element may come without labels (from a project file): it has no strips.
    if (segment.Labels.empty() || segment.Labels.front().LabelType != "Strip") {
        return;
    }
    const LabelRecord& first = segment.Labels.front();
    Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, ZoomLevel, FixedColors.Black));
    for (size_t i = 0; i + 1 < segment.Labels.size(); ++i) {
        const TagPosition& tag = segment.Labels.at(i).TagPositions.at(0);
        const TagPosition& next = segment.Labels.at(i + 1).TagPositions.at(0);
        if (first.Orientation == 1) {
            // The edges must be equal: 5000 and 5000 give a line, 5000 and 5001 give none. The
            // first label's Orientation decides for the whole segment which edges are compared.
            if (tag.Bottom == next.Top) {
                const std::array<Gdi::Point, 2> line{
                    {{PixelX(tag.Left), PixelY(tag.Bottom)}, {PixelX(tag.Right), PixelY(tag.Bottom)}}};
                surface.Polyline(line);
            }
        } else if (tag.Right == next.Left) {
            const std::array<Gdi::Point, 2> line{
                {{PixelX(tag.Right), PixelY(tag.Top)}, {PixelX(tag.Right), PixelY(tag.Bottom)}}};
            surface.Polyline(line);
        }
    }
}

void DrawLabel(Gdi::Surface& surface, const LabelRecord& label, const FieldFills& markingFills) {
    const Gdi::Color outline = label.DesignerHighlight != FlagFalse ? FixedColors.Red : FixedColors.Black;
    const auto fieldFillsInside = [&](size_t tag) { return FieldFillsInside(label, tag, markingFills); };
    // The test for covered insides is handed over only when the label has markings, because
    // DrawMarkingFields then paints over the tags filled in the outline's colour. Without that
    // later pass those tags would stay red or black.
    DrawTagFrames(surface, label,
                  {FixedColors.LightGrey, outline, ZoomLevel, -1,
                   label.HasMarkings != FlagFalse ? std::function<bool(size_t)>(fieldFillsInside) : nullptr});
    // A ring's field is a pie whose inner part is filled in the tag's colour again, so the straight
    // fields come after the rings and stay whole where that inner part reaches them.
    if (label.HasRadialMarkings != FlagFalse) {
        DrawRadialFields(surface, label);
    }
    if (label.HasMarkings != FlagFalse) {
        DrawMarkingFields(surface, label, markingFills);
    }
    DrawShapesAndSeparators(surface, label, {ZoomLevel, FixedColors.Black});
    // Drillings come last, since the default NotchPaint reads the pixel under each notch, and that
    // pixel must already show the tag or its field.
    if (label.HasDrillings != FlagFalse) {
        DrawDrillings(surface, label, FixedColors.DarkGrey, FixedColors.LightGrey);
    }
}

} // namespace

Arch ArchOf(const LabelRecord& label) {
    const TagPosition& tag0 = label.TagPositions.at(0);
    const int32_t w0 = Sub(tag0.Right, tag0.Left);
    const int32_t h0 = Sub(tag0.Bottom, tag0.Top);
    Arch arch;
    // Compared in int64_t so that the doubling cannot overflow. A tag 3000 wide and 2000 high
    // gives 3000 < 4000, a half disc of radius 1500; one 4000 wide gives the half ellipse.
    arch.halfDisc = static_cast<int64_t>(w0) < 2 * static_cast<int64_t>(h0);
    arch.radius = CheckedMath::Round(w0 / 2.0);
    return arch;
}

namespace {

// Pixel values for Pie and Arc: the box of the whole ellipse, of which the upper half is drawn,
// and the points where the arc starts and ends.
struct ArchGeometry {
    int32_t left, top, right, boxBottom, startX, startY, endX, endY;
};

// The arc starts at the right and ends at the left. GDI draws counter-clockwise by default, so it
// passes over the top; exchanging the two points would give the lower half.
ArchGeometry GeometryOf(const Arch& arch, const TagPosition& tag) {
    const int32_t l = PixelX(tag.Left), r = PixelX(tag.Right), t = PixelY(tag.Top);
    if (arch.halfDisc) {
        const int32_t middle = PixelY(Add(tag.Top, arch.radius));
        return {l, t, r, PixelY(Add(tag.Top, Add(arch.radius, arch.radius))), r, middle, l, middle};
    }
    // The box is twice as high as the tag, so its centre line falls on the tag's bottom: Top 1000
    // and Bottom 3000 give a box down to 5000 with its centre at 3000.
    const int32_t h = Sub(tag.Bottom, tag.Top);
    const int32_t b = PixelY(tag.Bottom);
    return {l, t, r, PixelY(Add(tag.Top, Add(h, h))), r, b, l, b};
}

} // namespace

// The pen also traces the straight edge of the pie and the border of the rectangle, so a pen that
// differs from the brush leaves a visible seam where the two meet.
void FillArch(Gdi::Surface& surface, const Arch& arch, const TagPosition& tag) {
    const ArchGeometry g = GeometryOf(arch, tag);
    surface.Pie(g.left, g.top, g.right, g.boxBottom, g.startX, g.startY, g.endX, g.endY);
    if (arch.halfDisc) {
        ModelRectangle(surface, tag.Left, Add(tag.Top, arch.radius), tag.Right, tag.Bottom);
    }
}

// Arc and sides are traced separately, so no line crosses the tag where half disc and rectangle
// meet. The sides run from the arc's left end down, along the bottom and up to its right end.
void OutlineArch(Gdi::Surface& surface, const Arch& arch, const TagPosition& tag) {
    const ArchGeometry g = GeometryOf(arch, tag);
    surface.Arc(g.left, g.top, g.right, g.boxBottom, g.startX, g.startY, g.endX, g.endY);
    const int32_t b = PixelY(tag.Bottom);
    if (arch.halfDisc) {
        const std::array<Gdi::Point, 4> sides{
            {{g.left, g.startY}, {g.left, b}, {g.right, b}, {g.right, g.startY}}};
        surface.Polyline(sides);
    } else {
        const std::array<Gdi::Point, 2> base{{{g.left, b}, {g.right, b}}};
        surface.Polyline(base);
    }
}

void DrawTagFrames(Gdi::Surface& surface, const LabelRecord& label, const TagFrameStyle& style,
                   const std::function<bool(size_t tag)>& drawTag) {
    const auto include = [&](size_t tag) { return !drawTag || drawTag(tag); };
    // Made before the fill is selected, so that it is deleted after the fill put back the brush it
    // replaced.
    std::optional<Gdi::CreatedObject> outlineFill;
    Gdi::SelectedObject fill(surface, surface.CreateSolidBrush(style.fill));
    if (label.FrameType == FrameTypes::Arched) {
        // Arched tags take two passes, first the fills with a pen in the fill colour and then the
        // outlines, so that no fill covers an outline and no seam shows.
        const Arch arch = ArchOf(label);
        {
            Gdi::SelectedObject pen(surface,
                                    surface.CreatePen(Gdi::kSolidPen, style.outlineWidth, style.fill));
            for (size_t t = 0; t < label.TagPositions.size(); ++t) {
                if (include(t)) {
                    FillArch(surface, arch, label.TagPositions[t]);
                }
            }
        }
        Gdi::SelectedObject pen(surface,
                                surface.CreatePen(Gdi::kSolidPen, style.outlineWidth, style.outline));
        for (size_t t = 0; t < label.TagPositions.size(); ++t) {
            if (include(t)) {
                OutlineArch(surface, arch, label.TagPositions[t]);
            }
        }
        return;
    }
    Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, style.outlineWidth, style.outline));
    const int32_t radius = style.radius >= 0 ? style.radius : label.Radius;
    // RoundRect takes the full width and height of the corner ellipse, hence twice the radius: 500
    // gives 1000 micrometres before the mapping.
    const int32_t corner = Pixels(2.0 * radius);
    // insidePaintedOver answers for the rectangle inside a one-pixel outline. With a wider
    // outline, rounded corners or an ellipse that answer would not fit the figure, and pixels in
    // the outline's colour could stay visible.
    if (style.insidePaintedOver && style.outlineWidth <= 1 && radius == 0 &&
        label.FrameType != FrameTypes::Ellipse) {
        outlineFill.emplace(surface, surface.CreateSolidBrush(style.outline));
    }
    // Remembers which brush is selected, so that a run of tags with the same answer needs no
    // further SelectObject.
    Gdi::Handle selectedFill = fill.Object();
    for (size_t t = 0; t < label.TagPositions.size(); ++t) {
        if (!include(t)) {
            continue;
        }
        const TagPosition& tag = label.TagPositions[t];
        const int32_t l = PixelX(tag.Left), t0 = PixelY(tag.Top), r = PixelX(tag.Right),
                      b = PixelY(tag.Bottom);
        if (label.FrameType == FrameTypes::Ellipse) {
            surface.Ellipse(l, t0, r, b);
        } else if (radius == 0) {
            if (outlineFill) {
                const Gdi::Handle wanted = style.insidePaintedOver(t) ? outlineFill->Object() : fill.Object();
                if (wanted != selectedFill) {
                    surface.SelectObject(wanted);
                    selectedFill = wanted;
                }
            }
            surface.Rectangle(l, t0, r, b);
        } else {
            surface.RoundRect(l, t0, r, b, corner, corner);
        }
    }
}

void DrawTagShape(Gdi::Surface& surface, const LabelRecord& label, const TagPosition& tag,
                  int32_t cornerRadius) {
    const int32_t l = PixelX(tag.Left), t = PixelY(tag.Top), r = PixelX(tag.Right), b = PixelY(tag.Bottom);
    if (label.FrameType == FrameTypes::Ellipse) {
        surface.Ellipse(l, t, r, b);
        return;
    }
    // Here 0 means the label's Radius, whereas a radius of 0 in TagFrameStyle asks for square
    // corners.
    const int32_t radius = cornerRadius != 0 ? cornerRadius : label.Radius;
    if (radius == 0) {
        surface.Rectangle(l, t, r, b);
    } else {
        const int32_t corner = Pixels(2.0 * radius);
        surface.RoundRect(l, t, r, b, corner, corner);
    }
}

void DrawShapeOutline(Gdi::Surface& surface, const ShapeRecord& shape) {
    if (shape.FrameType == FrameTypes::Ellipse) {
        const int32_t l = PixelX(shape.Left), t = PixelY(shape.Top);
        // An arc whose start and end are the same point is drawn as the whole ellipse, and unlike
        // Ellipse it fills nothing.
        surface.Arc(l, t, PixelX(shape.Right), PixelY(shape.Bottom), l, t, l, t);
    } else {
        DrawRectangleOutline(surface, shape.Left, shape.Top, shape.Right, shape.Bottom);
    }
}

void DrawShapesAndSeparators(Gdi::Surface& surface, const LabelRecord& label, const ShapeStroke& stroke) {
    if (!IsSet(label.HasShapes) && !IsSet(label.HasSeparators))
        return;
    // Without flags each entry counts as marked. With them, the list needs a flag for each entry
    // visited, since at throws past its end.
    const auto marked = [&](const std::vector<Flag>* flags, size_t e) {
        return flags == nullptr || IsSet(flags->at(e));
    };
    // A given walk chooses the entries and their order, but it gets the same visit function, so
    // the flags still apply to what it visits.
    const auto each = [&](size_t entries, const std::function<void(size_t)>& visit) {
        if (stroke.walk != nullptr) {
            (*stroke.walk)(label, entries, visit);
            return;
        }
        for (size_t e = 0; e < entries; ++e)
            visit(e);
    };
    Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, stroke.width, stroke.color));
    if (IsSet(label.HasShapes)) {
        each(label.Shapes.size(), [&](size_t e) {
            if (marked(stroke.flags ? &stroke.flags->Shapes : nullptr, e))
                DrawShapeOutline(surface, label.Shapes.at(e));
        });
    }
    if (stroke.separators && IsSet(label.HasSeparators)) {
        each(label.Separators.size(), [&](size_t e) {
            if (marked(stroke.flags ? &stroke.flags->Separators : nullptr, e))
                DrawSeparatorMark(surface, label.Separators.at(e), stroke.asPoints);
        });
    }
}

// Polyline does not close a figure by itself, so the first point comes again as the fifth. The
// inside stays untouched, and the line runs on r and b, where GDI's Rectangle ends one pixel
// before them.
void DrawRectangleOutline(Gdi::Surface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t l = PixelX(left), t = PixelY(top), r = PixelX(right), b = PixelY(bottom);
    const std::array<Gdi::Point, 5> points{{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}};
    surface.Polyline(points);
}

// The edge of the filled area is drawn with whatever pen the caller left selected; the Borders pen
// comes afterwards and serves the segment's outline.
void DrawVisibleArea(Gdi::Surface& surface, const SegmentRecord& segment, bool framed) {
    Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.DarkGrey));
    ModelRectangle(surface, segment.VisibleLeft, segment.VisibleTop, segment.VisibleRight,
                   segment.VisibleBottom);
    if (framed) {
        Gdi::SelectedObject pen(
            surface, surface.CreatePen(Gdi::kSolidPen, kSegmentBorderWidth, ColorSettings.Borders));
        DrawRectangleOutline(surface, segment.Left, segment.Top, segment.Right, segment.Bottom);
    }
}

void DrawSeparatorMark(Gdi::Surface& surface, const SeparatorRecord& separator, bool asPoint) {
    if (!asPoint) {
        DrawSeparator(surface, separator);
        return;
    }
    // The view offset is added here, so the corners go through Pixels, which maps a length, and
    // not through PixelX and PixelY. Left 1000 and Right 3000 with no offset give 2000, hence a
    // square from 1800 to 2200.
    const int32_t cx = CheckedMath::Round(
        static_cast<double>(static_cast<int64_t>(separator.Left) + separator.Right) / 2 + ViewOffsetX);
    const int32_t cy = CheckedMath::Round(
        static_cast<double>(static_cast<int64_t>(separator.Top) + separator.Bottom) / 2 + ViewOffsetY);
    const int32_t l = Pixels(Sub(cx, kSeparatorMarkHalf)), r = Pixels(Add(cx, kSeparatorMarkHalf));
    const int32_t t = Pixels(Sub(cy, kSeparatorMarkHalf)), b = Pixels(Add(cy, kSeparatorMarkHalf));
    const std::array<Gdi::Point, 5> points{{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}};
    surface.Polyline(points);
}

void DrawSeparator(Gdi::Surface& surface, const SeparatorRecord& separator) {
    const std::array<Gdi::Point, 2> line{{{PixelX(separator.Left), PixelY(separator.Top)},
                                          {PixelX(separator.Right), PixelY(separator.Bottom)}}};
    surface.Polyline(line);
}

void DrawDrillings(Gdi::Surface& surface, const LabelRecord& label, Gdi::Color color, Gdi::Color offSurface,
                   NotchPaint notches) {
    const size_t n = label.TagPositions.size();
    // DrawNotched takes indexes modulo the number of tags, so a label without tags has to be
    // stopped here.
    if (n == 0) {
        throw AppError(ErrDivisionByZero, "Division by zero");
    }
    const std::vector<DrillingRecord>& drillings = label.Drillings;
    DrillingPaint paint(surface, color);
    // Entry 0 decides how the whole list is read: for indents and notches as n holes followed by
    // their sides, otherwise as independent entries. An empty list throws here, and paint's
    // destructor still puts the caller's pen and brush back.
    const int16_t k0 = drillings.at(0).FrameType;
    if (k0 == FrameTypes::DrillIndented) {
        DrawIndented(surface, drillings, n);
    } else if (k0 == FrameTypes::DrillNotched) {
        DrawNotched(surface, drillings, n, paint, offSurface, notches);
    } else {
        for (const DrillingRecord& d : drillings) {
            DrawByKind(surface, d);
        }
    }
}

void ShowBasePlate() {
    Redraw("Win32ApiCalls.ShowBasePlate", [&](Gdi::Surface& surface, Visu::ViewHost&) {
        // These brushes are shared by the labels of all segments and have to live until the last
        // DrawLabel, since FieldFills keeps bare handles.
        Gdi::CreatedObject selectedFits(surface, surface.CreateSolidBrush(ColorSettings.LabelBackground));
        Gdi::CreatedObject fits(surface, surface.CreateSolidBrush(FixedColors.White));
        Gdi::CreatedObject selectedTooLong(surface, surface.CreateSolidBrush(FixedColors.BrownishRed));
        Gdi::CreatedObject tooLong(surface, surface.CreateSolidBrush(FixedColors.Red));
        Gdi::CreatedObject fitsInverse(surface, surface.CreateSolidBrush(FixedColors.LightCyan));
        const FieldFills markingFills{{selectedFits.Object(), fits.Object(), selectedTooLong.Object(),
                                       tooLong.Object(), fitsInverse.Object()},
                                      {ColorSettings.LabelBackground, FixedColors.White,
                                       FixedColors.BrownishRed, FixedColors.Red, FixedColors.LightCyan}};
        for (const SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
            DrawVisibleArea(surface, segment, IsSet(segment.Selected));
            if (segment.ElementName.empty()) {
                continue;
            }
            for (const LabelRecord& label : segment.Labels) {
                DrawLabel(surface, label, markingFills);
            }
            // Comes after the labels, since the fill of a later strip would cover the line on the
            // shared edge.
            DrawStripBoundaries(surface, segment);
        }
    });
}

} // namespace Win32Api
