#pragma once
// The figures of a base plate's layout: tag outlines, drillings and the outlines of shapes and
// separators, in model coordinates through the view's transform. They take their pens and colours as
// arguments, so that the layout, the output previews and the designer canvas draw the same figures.
// Each creates what it needs and releases it before it returns, on every path.

#include "data/ProjectRecords.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Win32Api {

// The pens and fill of a label's tag frames.
struct TagFrameStyle {
    Gdi::Color fill = 0;      // the tag fill, and the pen of an arched tag's fill pass
    Gdi::Color outline = 0;   // the outline pen
    int32_t outlineWidth = 1; // in pixels; also the width of the arched fill pass
    int32_t radius = -1;      // micrometres in place of the label's Radius on rectangular tags; -1 keeps it
};

// Draws the frames of the label's tags, each filled and outlined: arched (FrameType 1), ellipses (-1),
// rectangles, or rounded rectangles when the label has a radius. drawTag, when given, picks the tags.
void DrawTagFrames(Gdi::Surface& surface, const LabelRecord& label, const TagFrameStyle& style,
                   const std::function<bool(size_t tag)>& drawTag = {});

// The outline of one shape with the selected pen: an ellipse for FrameType -1, else a rectangle.
void DrawShapeOutline(Gdi::Surface& surface, const ShapeRecord& shape);
// One separator line with the selected pen.
void DrawSeparator(Gdi::Surface& surface, const SeparatorRecord& separator);
// The separator as its line, or asPoint as a 400 x 400 micrometre square around its midpoint.
void DrawSeparatorMark(Gdi::Surface& surface, const SeparatorRecord& separator, bool asPoint);
// The closed five-point outline of a model rectangle with the selected pen.
void DrawRectangleOutline(Gdi::Surface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom);

// The label's drillings in one colour (pen and brush): holes with indents (entry 0 of kind -3), holes
// with notches painted in the colour found under each notch (-2), or every entry by its own kind. A
// notch centre outside the surface takes offSurface; with notchColor every notch takes that colour.
void DrawDrillings(Gdi::Surface& surface, const LabelRecord& label, Gdi::Color color, Gdi::Color offSurface,
                   std::optional<Gdi::Color> notchColor = std::nullopt);

// An arched tag's top (FrameType 1), chosen once per label from tag 0: a half disc of tag 0's half
// width on every tag when tag 0 is less than twice as wide as high, else a half ellipse as high as
// each tag itself.
struct Arch {
    bool halfDisc = true;
    int32_t radius = 0;
};
Arch ArchOf(const LabelRecord& label);
// The tag's arch filled (with the half disc's rectangle below it), and its closed outline.
void FillArch(Gdi::Surface& surface, const Arch& arch, const TagPosition& tag);
void OutlineArch(Gdi::Surface& surface, const Arch& arch, const TagPosition& tag);

} // namespace Win32Api
