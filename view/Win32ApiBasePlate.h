#pragma once
// The figures of a base plate's layout: tag outlines, drillings and the outlines of shapes and
// separators, in model coordinates through the view's transform. They take their pens and colours as
// arguments, so that the layout, the output previews and the designer canvas draw the same figures.
// Each creates what it needs and releases it before it returns, on every path.

#include "data/ProjectRecords.h"
#include "model/OutputFlags.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <functional>

namespace Win32Api {

// The pens and fill of a label's tag frames.
struct TagFrameStyle {
    Gdi::Color fill = 0;      // the tag fill, and the pen of an arched tag's fill pass
    Gdi::Color outline = 0;   // the outline pen
    int32_t outlineWidth = 1; // in pixels; also the width of the arched fill pass
    int32_t radius = -1;      // micrometres in place of the label's Radius on rectangular tags; -1 keeps it
    // When given, whether a plain colour is filled over the tag's whole inside after the frames: a
    // rectangle of such a tag with a one-pixel outline is filled in the outline's colour instead, which
    // the surface fills at once, and the pixels come out the same.
    std::function<bool(size_t tag)> insidePaintedOver;
};

// Draws the frames of the label's tags, each filled and outlined: arched (FrameType 1), ellipses (-1),
// rectangles, or rounded rectangles when the label has a radius. drawTag, when given, picks the tags.
void DrawTagFrames(Gdi::Surface& surface, const LabelRecord& label, const TagFrameStyle& style,
                   const std::function<bool(size_t tag)>& drawTag = {});

// One tag with the selected pen and brush: an ellipse for circular labels (FrameType -1) whatever
// their radius, else a rectangle, rounded by cornerRadius (micrometres) when it is not 0, else by the
// label's Radius.
void DrawTagShape(Gdi::Surface& surface, const LabelRecord& label, const TagPosition& tag,
                  int32_t cornerRadius);

// The outline of one shape with the selected pen: an ellipse for FrameType -1, else a rectangle.
void DrawShapeOutline(Gdi::Surface& surface, const ShapeRecord& shape);
// One separator line with the selected pen.
void DrawSeparator(Gdi::Surface& surface, const SeparatorRecord& separator);
// The separator as its line, or asPoint as a 400 x 400 micrometre square around its midpoint.
void DrawSeparatorMark(Gdi::Surface& surface, const SeparatorRecord& separator, bool asPoint);
// How a label's shapes and separators are stroked: with one pen of `width` and `color`; all of them, or
// only those that `flags` marks for output; the separators as lines, as marks (`asPoints`), or left out.
// `walk`, when given, visits the entries to draw (the endless web's tag window); else every entry.
using EntryWalk =
    std::function<void(const LabelRecord& label, size_t entries, const std::function<void(size_t)>&)>;
struct ShapeStroke {
    int32_t width = 0;
    Gdi::Color color{};
    const LabelOutputFlags* flags = nullptr;
    bool separators = true;
    bool asPoints = false;
    const EntryWalk* walk = nullptr;
};
void DrawShapesAndSeparators(Gdi::Surface& surface, const LabelRecord& label, const ShapeStroke& stroke);
// The closed five-point outline of a model rectangle with the selected pen.
void DrawRectangleOutline(Gdi::Surface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The segment's visible area filled dark grey; when framed, the segment's outline around it in the
// Borders colour, 3 pixels wide.
void DrawVisibleArea(Gdi::Surface& surface, const SegmentRecord& segment, bool framed);

// Where the notches of holes with notches take their colour: the pixel under each tag's notch (a
// black one keeps the colour before it), the pixel under each group's notch of tag 0 read once before
// the holes are drawn (black included), or one fixed colour.
struct NotchPaint {
    enum class Source { UnderEachTag, UnderTagZero, Fixed };
    Source source = Source::UnderEachTag;
    Gdi::Color fixed = 0;
};

// The label's drillings in one colour (pen and brush): holes with indents (entry 0 of kind -3), holes
// with notches (-2) painted as `notches` says, or every entry by its own kind. A notch centre outside
// the surface takes offSurface.
void DrawDrillings(Gdi::Surface& surface, const LabelRecord& label, Gdi::Color color, Gdi::Color offSurface,
                   NotchPaint notches = {});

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
