// The designer canvas: the design base plate drawn whole, at its own zoom where it fits the drawing
// area, with fixed pen widths.

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "data/FrameTypes.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/Win32ApiBasePlate.h"
#include "view/Win32ApiLayouts.h"
#include "view/Win32ApiRedraw.h"

#include <algorithm>
#include <array>

namespace Win32Api {

namespace {

// Pen widths in pixels, handed to the pens as they are and not multiplied by the zoom, so lines
// stay equally thick at every plate scale.
constexpr int32_t kFrameWidth = 3;
constexpr int32_t kShapeWidth = 2;

// The transform of the figure routines at the canvas zoom for the length of one call; the view's
// zoom is given back on every path out.
class CanvasZoomScope {
public:
    // Saves the zoom before overwriting it. Create the scope before the first drawing call, since
    // DrawDesignFrames reads ViewZoom directly.
    explicit CanvasZoomScope(float canvasZoom) : saved_(ViewZoom) { ViewZoom = canvasZoom; }
    ~CanvasZoomScope() { ViewZoom = saved_; }
    CanvasZoomScope(const CanvasZoomScope&) = delete;
    CanvasZoomScope& operator=(const CanvasZoomScope&) = delete;

private:
    float saved_;
};

// The plate's own zoom, or less where the whole plate with its margins would not fit the drawing
// area at it: the designer canvas does not scroll, so a plate wider or higher than the area (the
// metre-wide endless web, an A3 sheet) is shown whole at a smaller scale.
float CanvasZoomOf(const BasePlateRecord& basePlate, const Visu::ViewHost& host, int32_t margin) {
    // Collects the furthest right and bottom edge, counting both the segment's own and its visible
    // one. A plate without segments leaves both at 0, so neither limit below applies and the plate
    // keeps its own zoom.
    int64_t right = 0;
    int64_t bottom = 0;
    for (const SegmentRecord& segment : basePlate.Segments) {
        right = std::max<int64_t>({right, segment.Right, segment.VisibleRight});
        bottom = std::max<int64_t>({bottom, segment.Bottom, segment.VisibleBottom});
    }
    const double width = host.RightBottomLeft();
    const double height = static_cast<double>(host.RightBottomTop()) - host.ViewTop();
    double zoom = basePlate.Zoom;
    // The margin counts on both sides. With an area 600 wide, right 1000 and margin 100, the limit
    // is 600 / 1200 = 0.5, so a plate zoom of 0.8 drops to 0.5 and one of 0.3 stays. The
    // conditions keep out a division by zero and a zero or negative zoom; the 64-bit sum cannot
    // overflow.
    if (right > 0 && width > 0)
        zoom = std::min(zoom, width / static_cast<double>(right + 2 * int64_t{margin}));
    if (bottom > 0 && height > 0)
        zoom = std::min(zoom, height / static_cast<double>(bottom + 2 * int64_t{margin}));
    return static_cast<float>(zoom);
}

// Draws VCount equal frames below each other, at least one even when VCount is 0. At zoom 2 with
// y0 10, Height 30 and VScale 40, the first runs from 10 to 70 and the second from 90 to 150.
void DrawDesignFrames(Gdi::Surface& surface, const SegmentRecord& segment) {
    Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, kFrameWidth, ColorSettings.Borders));
    const DesignRect& area = CurrentDesignRect;
    const int32_t x0 = PixelX(CheckedMath::Add(segment.Left, area.LeftOffset));
    int32_t y0 = PixelY(CheckedMath::Add(segment.Top, area.TopOffset));
    const int32_t x1 = CheckedMath::Round(static_cast<double>(ViewZoom) * area.Width + x0);
    for (int32_t frame = 0; frame < std::max(area.VCount, 1); ++frame) {
        if (frame > 0)
            y0 = CheckedMath::Round(static_cast<double>(ViewZoom) * area.VScale + y0);
        const int32_t y1 = CheckedMath::Round(static_cast<double>(ViewZoom) * area.Height + y0);
        // The first corner is repeated at the end because Polyline does not close a figure. It
        // does not fill either, so the plate stays visible inside the frame.
        const std::array<Gdi::Point, 5> outline{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}};
        surface.Polyline(outline);
    }
}

// Paints from back to front: tags, straight fields, radial fields, shapes and separators, then
// drillings. The fills cover what lies beneath them, so moving the tags later would hide the
// fields.
void DrawLabel(Gdi::Surface& surface, const LabelRecord& label) {
    {
        Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, 1, FixedColors.LightGrey));
        Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.LightGrey));
        const bool arched = label.FrameType == FrameTypes::Arched;
        // The arch is worked out once from the label and used for all its tags; for other frame
        // types the empty Arch is never read.
        const Arch arch = arched ? ArchOf(label) : Arch{};
        for (const TagPosition& tag : label.TagPositions) {
            if (arched)
                FillArch(surface, arch, tag);
            else
                DrawTagShape(surface, label, tag, 0);
        }
    }
    const Gdi::Color field =
        IsSet(label.DesignerHighlight) ? ColorSettings.LabelBackground : FixedColors.White;
    if (IsSet(label.HasMarkings)) {
        // This brush is handed to FillRect directly and needs no selecting; FillRect draws no
        // outline, so the current pen does not matter here.
        Gdi::CreatedObject brush(surface, surface.CreateSolidBrush(field));
        for (const MarkingRecord& marking : label.Markings) {
            surface.FillRect(
                {PixelX(marking.Left), PixelY(marking.Top), PixelX(marking.Right), PixelY(marking.Bottom)},
                brush.Object());
        }
    }
    if (IsSet(label.HasRadialMarkings)) {
        for (const RadialMarkingRecord& radial : label.RadialMarkings) {
            // Both pies use the same start and end points, so their straight sides fall on the
            // same rays.
            const int32_t sx = PixelX(radial.StartX), sy = PixelY(radial.StartY);
            const int32_t ex = PixelX(radial.EndX), ey = PixelY(radial.EndY);
            {
                // The outer pie is painted in the field colour, then the inner one in the tag's
                // grey over it, which leaves a ring section. An outer box 100 wide around a
                // centred inner box 60 wide leaves a band 20 wide. The pens match their brushes,
                // so no edge shows.
                Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, 0, field));
                Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(field));
                surface.Pie(PixelX(radial.OuterLeft), PixelY(radial.OuterTop), PixelX(radial.OuterRight),
                            PixelY(radial.OuterBottom), sx, sy, ex, ey);
            }
            Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, 0, FixedColors.LightGrey));
            Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.LightGrey));
            surface.Pie(PixelX(radial.InnerLeft), PixelY(radial.InnerTop), PixelX(radial.InnerRight),
                        PixelY(radial.InnerBottom), sx, sy, ex, ey);
        }
    }
    DrawShapesAndSeparators(surface, label, {kShapeWidth, FixedColors.Black});
    if (IsSet(label.HasDrillings))
        DrawDrillings(surface, label, FixedColors.DarkGrey, FixedColors.LightGrey,
                      {NotchPaint::Source::UnderTagZero, 0});
}

} // namespace

void ShowDesignBasePlate() {
    RedrawAndAnnounce("Win32ApiCalls.ShowDesignBasePlate", [&](Gdi::Surface& surface, Visu::ViewHost& host) {
        const BasePlateRecord& basePlate = CurrentBasePlateRecord();
        const bool endless = CurrentProjectRecord().DeviceType == "Printer Endless";
        // The zoom has to be known before the offsets, because the vertical offset below is
        // divided by it.
        const float canvasZoom = CanvasZoomOf(basePlate, host, endless ? kEndlessMargin : 0);
        if (endless) {
            ViewOffsetX = CheckedMath::Add(basePlate.ViewX, kEndlessMargin);
            ViewOffsetY = CheckedMath::Add(basePlate.ViewY, kEndlessMargin);
        } else {
            // ViewTop is in pixels while the offset is in plate units, hence the division: a
            // ViewTop of 40 at zoom 0.5 becomes 80 units, which scale back to 40 pixels.
            ViewOffsetX = basePlate.ViewX;
            ViewOffsetY =
                CheckedMath::Round(host.ViewTop() / static_cast<double>(canvasZoom) + basePlate.ViewY);
        }
        // From here to the end of the drawing step the figures use the canvas zoom. Only the zoom
        // is put back; the offsets set above remain for whatever reads them next.
        CanvasZoomScope zoom(canvasZoom);
        for (const SegmentRecord& segment : basePlate.Segments) {
            // The area and the selection frames come before the element check, so a segment
            // without an element is still shown and can be framed; it only has no labels drawn.
            DrawVisibleArea(surface, segment, false);
            if (IsSet(segment.Selected))
                DrawDesignFrames(surface, segment);
            if (segment.ElementName.empty())
                continue;
            for (const LabelRecord& label : segment.Labels)
                DrawLabel(surface, label);
        }
    });
}

void ClearDesignCanvas() {
    // The drawing step is empty on purpose: the surface stays as the redraw cleared it.
    RedrawAndAnnounce("Win32ApiCalls.ClearDesignCanvas", [](Gdi::Surface&, Visu::ViewHost&) {});
}

} // namespace Win32Api
