// The output preview of plotters and engravers: the base plate in greys, and in the Output colour
// what the next run plots or engraves, chosen by the output flags.

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/Win32ApiBasePlate.h"
#include "view/Win32ApiPictures.h"
#include "view/Win32ApiPreviews.h"
#include "view/Win32ApiRedraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Win32Api {

namespace {

using CheckedMath::Add;
using CheckedMath::Sub;

// The seam between an arched tag's half disc and its rectangle is painted over from 2 pixels right
// of the left edge to 3 pixels left of the right edge, with a pen of 3 pixels.
constexpr double kSeamInsetLeft = 2.0;
constexpr double kSeamInsetRight = 3.0;
constexpr int32_t kSeamWidth = 3;

// The choices of one redraw. withOutlines asks for frames around blocks of strips, graphics for
// shapes, separators and the lines between strips; a cornerRadius of 0 keeps each label's own
// Radius.
struct Options {
    bool withOutlines = false;
    bool graphics = false;
    bool asPoints = false;
    int32_t cornerRadius = 0;
    int32_t lineWidth = 1;
};

Gdi::Point At(int32_t x, int32_t y) {
    return {PixelX(x), PixelY(y)};
}

void Line(Gdi::Surface& surface, Gdi::Point from, Gdi::Point to) {
    const std::array<Gdi::Point, 2> points{from, to};
    surface.Polyline(points);
}

// The grey tags come first, so that the fill of a tag without output cannot cover an output line.
// The light grey brush stays selected throughout, because the last pass fills tags as well.
void DrawTags(Gdi::Surface& surface, const LabelRecord& label, const LabelOutputFlags& flags,
              const Options& options) {
    Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.LightGrey));
    const bool arched = label.FrameType == FrameTypes::Arched;
    const Arch arch = arched ? ArchOf(label) : Arch{};
    {
        Gdi::SelectedObject grey(surface, surface.CreatePen(Gdi::kSolidPen, 1, FixedColors.DarkGrey));
        // Arched tags are filled here whether flagged or not, because OutlineArch draws lines
        // only. Other flagged tags are left to the last pass, where DrawTagShape fills and
        // outlines them in one call.
        for (size_t t = 0; t < label.TagPositions.size(); ++t) {
            const TagPosition& tag = label.TagPositions[t];
            if (arched)
                FillArch(surface, arch, tag);
            else if (!IsSet(flags.Tags.at(t)))
                DrawTagShape(surface, label, tag, options.cornerRadius);
        }
    }
    // The dark grey pen above has drawn a line where half disc and rectangle meet; this covers it
    // in the fill colour. A half ellipse has no such joint.
    if (arched && arch.halfDisc) {
        Gdi::SelectedObject seam(surface,
                                 surface.CreatePen(Gdi::kSolidPen, kSeamWidth, FixedColors.LightGrey));
        for (const TagPosition& tag : label.TagPositions) {
            const int32_t y = PixelY(Add(tag.Top, arch.radius));
            // Kept as a double until the inset is applied, so that rounding comes once: with
            // offset 0 and zoom 0.01, Left 1000 and Right 5000 give a line from pixel 12 to pixel
            // 47.
            const double left = static_cast<double>(ViewZoom) * Add(ViewOffsetX, tag.Left);
            const double right = static_cast<double>(ViewZoom) * Add(ViewOffsetX, tag.Right);
            Line(surface, {CheckedMath::Round(left + kSeamInsetLeft), y},
                 {CheckedMath::Round(right - kSeamInsetRight), y});
        }
    }
    Gdi::SelectedObject output(surface,
                               surface.CreatePen(Gdi::kSolidPen, options.lineWidth, ColorSettings.Output));
    for (size_t t = 0; t < label.TagPositions.size(); ++t) {
        if (!IsSet(flags.Tags.at(t)))
            continue;
        if (arched)
            OutlineArch(surface, arch, label.TagPositions[t]);
        else
            DrawTagShape(surface, label, label.TagPositions[t], options.cornerRadius);
    }
}

// The points of an indent or notch S of one side, for the hole of centre (cx, cy) whose sides meet the
// circle d from its centre line.
struct SidePoints {
    // q[0] and q[3] are the side's ends at the circle, q[1] and q[2] its corners. They run
    // counter-clockwise round the hole, so an arc can go on from q[3] to the q[0] of the next
    // side.
    std::array<Gdi::Point, 4> q;
    bool known = true;
};

// Rows 2 and 3 lie at the top of the hole, 4 and 5 at the bottom, 6 and 7 at the left, 8 and 9 at
// the right. The even row of each pair goes to the edge nearer the centre, as a notch does, and
// the odd one to the far edge, as an indent does.
SidePoints PointsOf(int16_t row, const DrillingRecord& s, int32_t cx, int32_t cy, int32_t d) {
    switch (row) {
    case 2:
        return {
            {At(s.Right, Sub(cy, d)), At(s.Right, s.Bottom), At(s.Left, s.Bottom), At(s.Left, Sub(cy, d))}};
    case 3:
        return {{At(s.Right, Sub(cy, d)), At(s.Right, s.Top), At(s.Left, s.Top), At(s.Left, Sub(cy, d))}};
    case 4:
        return {{At(s.Left, Add(cy, d)), At(s.Left, s.Top), At(s.Right, s.Top), At(s.Right, Add(cy, d))}};
    case 5:
        return {
            {At(s.Left, Add(cy, d)), At(s.Left, s.Bottom), At(s.Right, s.Bottom), At(s.Right, Add(cy, d))}};
    case 6:
        return {{At(Sub(cx, d), s.Top), At(s.Right, s.Top), At(s.Right, s.Bottom), At(Sub(cx, d), s.Bottom)}};
    case 7:
        return {{At(Sub(cx, d), s.Top), At(s.Left, s.Top), At(s.Left, s.Bottom), At(Sub(cx, d), s.Bottom)}};
    case 8:
        return {{At(Add(cx, d), s.Bottom), At(s.Left, s.Bottom), At(s.Left, s.Top), At(Add(cx, d), s.Top)}};
    case 9:
        return {{At(Add(cx, d), s.Bottom), At(s.Right, s.Bottom), At(s.Right, s.Top), At(Add(cx, d), s.Top)}};
    default:
        return {{}, false};
    }
}

// GDI draws an arc counter-clockwise by default, from start to end; equal points give the full
// circle.
void HoleArc(Gdi::Surface& surface, const DrillingRecord& hole, Gdi::Point start, Gdi::Point end) {
    surface.Arc(PixelX(hole.Left), PixelY(hole.Top), PixelX(hole.Right), PixelY(hole.Bottom), start.X,
                start.Y, end.X, end.Y);
}

// Holes with indents or notches: each flagged hole outlined with its sides.
void OutlineIndentedOrNotched(Gdi::Surface& surface, const LabelRecord& label,
                              const LabelOutputFlags& flags) {
    const std::vector<DrillingRecord>& drillings = label.Drillings;
    const size_t n = label.TagPositions.size();
    const size_t m = drillings.size();
    const bool indents = drillings.at(0).FrameType == FrameTypes::DrillIndented;
    // The radius is taken from hole 0 and the side's width from entry n, and both serve for each
    // tag, so a label's holes and sides are taken to be of one size.
    const int32_t r = CheckedMath::Round(Sub(drillings.at(0).Bottom, drillings.at(0).Top) / 2.0);
    const DrillingRecord& side = drillings.at(n);
    // Kinds above 5 lie left or right of the hole, where the extent across the side is its height.
    const double s = side.FrameType > 5 ? Sub(side.Bottom, side.Top) : Sub(side.Right, side.Left);
    // By Pythagoras, d is the distance from the centre line at which a side of width s meets the
    // circle. Radius 500 and width 600 give 250000 - 90000 = 160000, so d is 400. Doubles keep the
    // squares from overflowing int32_t.
    const double square = static_cast<double>(r) * r - (s / 2) * (s / 2);
    if (square < 0)
        throw AppError(ErrInvalidProcedureCall,
                       "Invalid procedure call: the indent or notch is wider than its hole");
    const int32_t d = CheckedMath::Round(std::sqrt(square));
    // DrawDrillings has run before and throws for a label without tags, so n is not 0 here.
    const bool fourPerHole =
        static_cast<double>(m) / static_cast<double>(n) == static_cast<double>(FrameTypes::FourPartEntries);
    // The sides in the order left, bottom, right, top: counter-clockwise from the top.
    const std::array<int16_t, 4> rows =
        indents ? std::array<int16_t, 4>{7, 5, 9, 3} : std::array<int16_t, 4>{6, 4, 8, 2};
    // The entry groups that belong to rows, position by position: left is group 3, bottom 2, right
    // 4, top 1. The two lists have to be changed together.
    const std::array<size_t, 4> groups{3, 2, 4, 1};
    for (size_t t = 0; t < n; ++t) {
        // One flag covers a hole with its sides; flags past the first n are not looked at.
        if (!IsSet(flags.Drillings.at(t)))
            continue;
        const DrillingRecord& hole = drillings.at(t);
        const int32_t cx = Add(hole.Left, r);
        const int32_t cy = Add(hole.Top, r);
        if (!fourPerHole) {
            // The kind comes from the first side entry for each tag, but the position from the
            // tag's own entry.
            const SidePoints p = PointsOf(side.FrameType, drillings.at(n + t), cx, cy, d);
            if (!p.known) {
                // A side of no known kind: the hole alone, as a full circle.
                const Gdi::Point start{PixelX(hole.Right), PixelY(cy)};
                HoleArc(surface, hole, start, start);
                continue;
            }
            // The rest of the circle, from the side's last point round to its first, so that the
            // stretch between the side's ends stays open.
            HoleArc(surface, hole, p.q[3], p.q[0]);
            surface.Polyline(p.q);
            continue;
        }
        // The left end of the top side, which is also where the last round of the loop ends, so
        // the outline closes.
        Gdi::Point start = At(drillings.at(n + t).Left, Sub(cy, d));
        for (size_t g = 0; g < groups.size(); ++g) {
            // With 3 tags, the left side of tag 1 is entry 3 * 3 + 1 = 10.
            const SidePoints p = PointsOf(rows[g], drillings.at(groups[g] * n + t), cx, cy, d);
            HoleArc(surface, hole, start, p.q[0]);
            surface.Polyline(p.q);
            start = p.q[3];
        }
    }
}

void OutlineByKind(Gdi::Surface& surface, const DrillingRecord& d) {
    switch (d.FrameType) {
    case FrameTypes::DrillRectangle:
        DrawRectangleOutline(surface, d.Left, d.Top, d.Right, d.Bottom);
        break;
    case FrameTypes::DrillHole: {
        // int64_t keeps the sum of the edges from overflowing. The right end of the centre line
        // serves as both start and end of the arc.
        const int32_t y = CheckedMath::Round(
            (static_cast<double>(static_cast<int64_t>(d.Top) + d.Bottom) / 2 + ViewOffsetY) * ViewZoom);
        const Gdi::Point start{PixelX(d.Right), y};
        HoleArc(surface, d, start, start);
        break;
    }
    case FrameTypes::DrillSlotHorizontal: {
        // The outline runs counter-clockwise: bottom line, right arc, top line, left arc. A slot
        // 1000 wide and 400 high from 0, 0 has lines from 200 to 800 and arc boxes at 0 to 400 and
        // 600 to 1000.
        const int32_t h = Sub(d.Bottom, d.Top);
        const int32_t e = CheckedMath::Round(h / 2.0);
        const Gdi::Point p0 = At(Add(d.Left, e), d.Bottom), p1 = At(Sub(d.Right, e), d.Bottom);
        const Gdi::Point p2 = At(Sub(d.Right, e), d.Top), p3 = At(Add(d.Left, e), d.Top);
        Line(surface, p0, p1);
        surface.Arc(PixelX(Sub(d.Right, h)), PixelY(d.Top), PixelX(d.Right), PixelY(d.Bottom), p1.X, p1.Y,
                    p2.X, p2.Y);
        Line(surface, p2, p3);
        surface.Arc(PixelX(d.Left), PixelY(d.Top), PixelX(Add(d.Left, h)), PixelY(d.Bottom), p3.X, p3.Y, p0.X,
                    p0.Y);
        break;
    }
    case FrameTypes::DrillSlotVertical: {
        // Also counter-clockwise, beginning down the left line; the arc boxes are w high and give
        // the rounded ends.
        const int32_t w = Sub(d.Right, d.Left);
        const int32_t e = CheckedMath::Round(w / 2.0);
        const Gdi::Point p0 = At(d.Left, Add(d.Top, e)), p1 = At(d.Left, Sub(d.Bottom, e));
        const Gdi::Point p2 = At(d.Right, Sub(d.Bottom, e)), p3 = At(d.Right, Add(d.Top, e));
        Line(surface, p0, p1);
        surface.Arc(PixelX(d.Left), PixelY(Sub(d.Bottom, w)), PixelX(d.Right), PixelY(d.Bottom), p1.X, p1.Y,
                    p2.X, p2.Y);
        Line(surface, p2, p3);
        surface.Arc(PixelX(d.Left), PixelY(d.Top), PixelX(d.Right), PixelY(Add(d.Top, w)), p3.X, p3.Y, p0.X,
                    p0.Y);
        break;
    }
    default:
        break;
    }
}

void DrawDrillingsOutput(Gdi::Surface& surface, const LabelRecord& label, const LabelOutputFlags& flags,
                         const Options& options) {
    // The grey figures come first, under the output lines. The fixed colour equals the tag fill of
    // DrawTags, so a notch looks like the tag without reading a pixel that may already show an
    // output line.
    DrawDrillings(surface, label, FixedColors.DarkGrey, FixedColors.LightGrey,
                  {NotchPaint::Source::Fixed, FixedColors.LightGrey});
    Gdi::SelectedObject pen(surface,
                            surface.CreatePen(Gdi::kSolidPen, options.lineWidth, ColorSettings.Output));
    const int16_t k0 = label.Drillings.at(0).FrameType;
    if (k0 == FrameTypes::DrillIndented || k0 == FrameTypes::DrillNotched) {
        OutlineIndentedOrNotched(surface, label, flags);
        return;
    }
    // Here each entry has its own flag, unlike holes with sides, where one flag counts per tag.
    for (size_t i = 0; i < label.Drillings.size(); ++i) {
        if (IsSet(flags.Drillings.at(i)))
            OutlineByKind(surface, label.Drillings[i]);
    }
}

void DrawStripOutlines(Gdi::Surface& surface, const SegmentRecord& segment, size_t s,
                       const Options& options) {
    Gdi::SelectedObject pen(surface,
                            surface.CreatePen(Gdi::kSolidPen, options.lineWidth, ColorSettings.Output));
    const int32_t rows = OutputRowCounts.at(s);
    const auto last = static_cast<int32_t>(segment.Labels.size()) - 1;
    const bool alongX = segment.Labels.at(0).Orientation == 1;
    const auto first = [&](int32_t k) -> const TagPosition& {
        return segment.Labels.at(static_cast<size_t>(k)).TagPositions.at(0);
    };
    // A full block holds rows + 1 strips with rows lines between them. With rows 3 the blocks
    // start at strips 0, 4, 8 and so on, and the first has lines after strips 0, 1 and 2.
    for (int32_t n = 0; n <= last; n = Add(n, Add(rows, 1))) {
        int32_t position = 0;
        // The call sets position, which is used below as the block's right edge for Orientation 1
        // and as its top edge otherwise. Where it returns false, the block is left out.
        if (!Common::GetNextOutputRow(static_cast<int32_t>(s), n, position))
            continue;
        // A last block shorter than the others ends at the last strip.
        const int32_t blockEnd = std::min(Add(n, rows), last);
        const int32_t linesEnd = std::min(Add(n, rows - 1), last);
        if (alongX) {
            if (options.withOutlines)
                surface.Rectangle(PixelX(first(n).Left), PixelY(first(n).Top), PixelX(position),
                                  PixelY(first(blockEnd).Bottom));
            if (options.graphics) {
                for (int32_t k = n; k <= linesEnd; ++k)
                    Line(surface, At(first(k).Left, first(k).Bottom), At(position, first(k).Bottom));
            }
        } else {
            if (options.withOutlines)
                surface.Rectangle(PixelX(first(n).Left), PixelY(position), PixelX(first(blockEnd).Right),
                                  PixelY(first(n).Bottom));
            // The joint lines go out with the graphic pass only.
            if (options.graphics) {
                for (int32_t k = n; k <= linesEnd; ++k)
                    Line(surface, At(first(k).Right, position), At(first(k).Right, first(k).Bottom));
            }
        }
    }
}

} // namespace

void ShowBasePlateOutput(bool withOutlines, bool graphics, bool asPoints, int32_t cornerRadius) {
    RedrawAndAnnounce("Win32ApiCalls.ShowBasePlateOutput", [&](Gdi::Surface& surface, Visu::ViewHost&) {
        const Options options{withOutlines, graphics, asPoints, cornerRadius, OutputLineWidth()};
        const auto& segments = CurrentBasePlateRecord().Segments;
        for (size_t s = 0; s < segments.size(); ++s) {
            const SegmentRecord& segment = segments[s];
            DrawVisibleArea(surface, segment, false);
            if (segment.ElementName.empty())
                continue;
            const bool strips = !segment.Labels.empty() && segment.Labels.at(0).LabelType == "Strip";
            for (size_t l = 0; l < segment.Labels.size(); ++l) {
                const LabelRecord& label = segment.Labels[l];
                // The table is addressed by segment and label position, so it must have been
                // filled for this base plate; at throws where an entry is lacking.
                const LabelOutputFlags& flags = OutputFlagTable.at(s).at(l);
                DrawTags(surface, label, flags, options);
                // Shapes and separators go out with the graphic pass, a strip's separators only when
                // the strip has output; a dot only on strips (the other separators are lines).
                if (graphics)
                    DrawShapesAndSeparators(surface, label,
                                            {options.lineWidth, ColorSettings.Output, &flags,
                                             !strips || Common::StripProduced(s, l), strips && asPoints});
                if (IsSet(label.HasDrillings))
                    DrawDrillingsOutput(surface, label, flags, options);
            }
            // Comes after the labels, whose tag fills would otherwise cover the frames and lines.
            if (strips && (withOutlines || graphics))
                DrawStripOutlines(surface, segment, s, options);
        }
    });
}

} // namespace Win32Api
