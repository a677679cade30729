#pragma once
// The view of a layout editor's canvas, the same in both editors: the zoom (pixels per 1/100 mm)
// with its limits and steps, the vertical scroll position, the label's margin, and where the label
// stands on the canvas; the mapping between canvas pixels and the layout's 1/100 mm; the window's
// width and scroll range. What differs between the editors is their design, given as data.
//
// Canvas positions in pixels of the window's client area; window geometry in twips.

#include "data/LabelLayout.h"
#include "layouteditors/ScreenMetrics.h"

#include <cstdint>

namespace LayoutEditors {

// An editor's design: the label's greatest height on the canvas (pixels), the canvas' vertical
// middle and the design height of its client area (twips).
struct ViewDesign {
    double fitHeightPixels;
    double canvasMiddleTwips;
    double clientHeightTwips;
};

inline constexpr double ZoomStep = 0.01;

// Twips the editors' control columns are higher than designed: the zoom and undo frames, half the
// column wide, hold their two buttons one above the other, as no two of their captions fit side by
// side; what stands below them stands that much lower and the client area is that much higher.
inline constexpr int SecondButtonRow = 420;

struct ZoomButtons {
    bool enlarge = false;
    bool reduce = false;
    bool operator==(const ZoomButtons&) const = default;
};

class LayoutView {
public:
    LayoutView(const ScreenMetrics& metrics, ViewDesign design) : metrics_(metrics), design_(design) {}

    // The zoom limits for a label of that size (1/100 mm, neither 0: the caller checks) and the
    // opening zoom within them.
    void FitLabel(float labelWidth, float labelHeight);
    // The layout's frame rectangle at the zoom and scroll position, and its outline geometry.
    void Place(LabelLayout& layout) const;
    // A step of the zoom; buttons then says whether another step either way stays within the limits.
    void Enlarge();
    void Reduce();
    // The scroll bar moved.
    void ScrollTo(int32_t position);

    // Canvas pixels and layout units of the placed layout.
    float CanvasX(const LabelLayout& layout, double u) const {
        return static_cast<float>(layout.FrameLeft + u * zoom);
    }
    float CanvasY(const LabelLayout& layout, double v) const {
        return static_cast<float>(layout.FrameTop + v * zoom);
    }
    double LayoutX(const LabelLayout& layout, double x) const { return (x - layout.FrameLeft) / zoom; }
    double LayoutY(const LabelLayout& layout, double y) const { return (y - layout.FrameTop) / zoom; }

    // The window's width for a label that wide (1/100 mm), twips.
    int32_t WindowWidthTwips(float labelWidth) const;
    // The scroll bar's maximum for a client area of that height, pixels; never below 0.
    int32_t ScrollMaximum(int32_t clientHeight) const;
    // The line between the control column and the canvas, pixels.
    double LineSeparatorX() const;
    // The control strip's height, pixels (its design height over the horizontal twips per pixel);
    // it reaches across to the line.
    double StripHeight() const;

    const ScreenMetrics& Metrics() const { return metrics_; }

    int32_t margin = 30; // 1/100 mm
    double zoom = 0.05;
    double maxZoom = 0;
    double minZoom = 0.01;
    int32_t scroll = 0; // pixels
    // The zoom buttons' enabled state; the editors set it on opening.
    ZoomButtons buttons;

private:
    void Step(double by);

    ScreenMetrics metrics_;
    ViewDesign design_;
};

} // namespace LayoutEditors
