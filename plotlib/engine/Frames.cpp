/*
 * Measures the text written while a frame is open and draws a rectangle, rounded box or circle
 * around it. DrawFrame opens and ends the frame; in between, TrackCharacterFrame adds character
 * cells to the frame box in Extents, where drawn lines grow a separate drawn box. Ending joins
 * both boxes, adds a margin and draws the outline through Geometry. One file-level record holds
 * the open frame, so frames cannot nest.
 */
#include "plotlib/engine/Frames.h"

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Extents.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

#include <algorithm>
#include <cmath>

namespace Frames {
namespace {

constexpr double MarginFactor = 0.1;          // of the character height, around the drawn box
// Counted in margins: at character height 5 and scale 1 the margin is 0.5 mm, so a frame box under
// 9.5 mm is widened.
constexpr int32_t NarrowestFrameMargins = 19; // a narrower frame box is widened

struct FrameRecord {
    FrameKind Kind = FrameKind::None;
    IntVector Start;
};

FrameRecord frame;
// The rotation fixed when tracking started, as a transform the moves can take.
Transform outlineTransform;

// Relies on the order of FrameKind: None and MeasuringOnly must stay outside this range.
bool IsDrawingKind(FrameKind kind) {
    return kind >= FrameKind::Rectangle && kind <= FrameKind::CircleAroundLines;
}

bool KindOfLetter(uint8_t letter, FrameKind& kind) {
    switch (letter) {
    case 'R':
        kind = FrameKind::Rectangle;
        return true;
    case 'B':
        kind = FrameKind::RoundedBox;
        return true;
    case 'C':
        kind = FrameKind::Circle;
        return true;
    case 'M':
        kind = FrameKind::MeasuringOnly;
        return true;
    default:
        return false;
    }
}

double TextScale() {
    const TextState& text = *Engine::Settings.Text;
    return text.CharacterHeight * text.WidthFactor * Engine::CurrentGraphicsState().Scale;
}

void StartFrame(FrameKind kind) {
    // With a drawing frame already open only the kind changes: its start and boxes go on, and M
    // turns it into a frame that ends undrawn.
    if (IsDrawingKind(frame.Kind)) {
        frame.Kind = kind;
        TrackCharacterFrame(BeforeCharacter);
        return;
    }
    if (kind != FrameKind::MeasuringOnly) {
        Underline::DrawPendingUnderlineIfOn();
        // Leaves room for the left side of the outline: at a text scale of 5 the pen goes 2 mm
        // down and 2.5 mm right, or 4.75 mm for the rounded box with its arc.
        const double startX = kind == FrameKind::RoundedBox ? 0.95 : 0.5;
        const double s = TextScale();
        Geometry::MoveByUserVector({startX * s, -0.4 * s}, &Transforms::Rotation());
        TextPlacement::CompensateSlant();
        frame.Start = Geometry::GetPenPosition();
        TextPlacement::TrackTextLine(*Engine::Settings.Text, TextPlacement::Reanchor);
    } else {
        frame.Start = Geometry::GetPenPosition();
    }
    Extents::SetFrameTracking(true, frame.Start);
    frame.Kind = kind;
    TrackCharacterFrame(BeforeCharacter);
}

Box Enlarged(Box b, IntVector m) {
    return {EngineMath::SubtractSaturated(b.Left, m.x), EngineMath::SubtractSaturated(b.Bottom, m.y),
            EngineMath::AddSaturated(b.Right, m.x), EngineMath::AddSaturated(b.Top, m.y)};
}

Box Union(const Box& a, const Box& b) {
    return {std::min(a.Left, b.Left), std::min(a.Bottom, b.Bottom), std::max(a.Right, b.Right),
            std::max(a.Top, b.Top)};
}

void Move(double x, double y) {
    // The pen state keeps the address of this transform after the call, so it must not be a local
    // variable of EndFrame.
    Geometry::MoveByUserVector({x, y}, &outlineTransform);
}

void Arc(UserVector centre, UserVector end) {
    Arcs::SetArcCentre(centre);
    Arcs::SetArcEnd(end);
    Arcs::DrawArc(1, outlineTransform);
}

// Drawn counter-clockwise from the lower right corner of the outline (w x h mm).
void DrawOutline(FrameKind kind, double w, double h) {
    // Each outline starts at the lower right corner and leaves the pen lifted at its rightmost
    // point, half way up.
    switch (kind) {
    case FrameKind::Rectangle:
        Geometry::SetPenState(3);
        Move(0, h);
        Move(-w, 0);
        Move(0, -h);
        Move(w, 0);
        Geometry::SetPenState(0);
        Move(0, h / 2);
        break;
    case FrameKind::RoundedBox:
        Geometry::SetPenState(3);
        Arc({0, h / 2}, {0, h});
        Move(-w, 0);
        Arc({0, -h / 2}, {0, -h});
        Move(w, 0);
        Geometry::SetPenState(0);
        Move(h / 2, h / 2);
        break;
    case FrameKind::Circle: {
        // For w = 10 and h = 16 the pen goes 3 right and 8 up, and r = 8 then puts the centre in
        // the middle of the box. An arc that ends where it starts is a full circle.
        Move(h > w ? (h - w) / 2 : 0.0, h / 2);
        const double r = w / 2 <= h / 2 ? h / 2 : w / 2;
        Geometry::SetPenState(3);
        Arc({-r, 0}, {0, 0});
        Geometry::SetPenState(0);
        break;
    }
    case FrameKind::CircleAroundLines:
        Geometry::SetPenState(3);
        // Passes through all four corners: w = 6 and h = 8 give radius 5, and the closing move
        // goes 2 right and 4 up.
        Arc({-w / 2, h / 2}, {0, 0});
        Geometry::SetPenState(0);
        Move(std::hypot(w / 2, h / 2) - w / 2, h / 2);
        break;
    default:
        break;
    }
}

void EndFrame() {
    if (frame.Kind == FrameKind::None) {
        return;
    }
    IntVector origin;
    Extents::SetFrameTracking(false, origin);
    const TextState& text = *Engine::Settings.Text;
    // Once the line start has moved away from the frame start, a circle sized by the longer side
    // alone gives way to one through the corners.
    if (frame.Kind == FrameKind::Circle && !(frame.Start == IntVector{text.LineStartX, text.LineStartY})) {
        frame.Kind = FrameKind::CircleAroundLines;
    }
    if (IsDrawingKind(frame.Kind)) {
        // The boxes are internal units of the device-scaled system; margins and outline moves are
        // millimetres.
        const DeviceTypeParams& device = DeviceTypes::ActiveParams();
        const double perMmX = device.XFactor * EngineMath::UnitsPerMm;
        const double perMmY = device.YFactor * EngineMath::UnitsPerMm;
        const double margin = MarginFactor * text.CharacterHeight * Engine::CurrentGraphicsState().Scale;
        const IntVector m = {EngineMath::TruncToInt32(margin * perMmX),
                             EngineMath::TruncToInt32(margin * perMmY)};
        Underline::DrawPendingUnderlineIfOn();
        const Box drawn = Enlarged(Extents::GetDrawnBox(), m);
        Box framed = Extents::GetFrameBox();
        // Compared in 64 bits, since the width of a very large box can exceed int32.
        if (int64_t{framed.Right} - framed.Left < int64_t{NarrowestFrameMargins} * m.x) {
            TrackCharacterFrame(Widen);
            framed = Extents::GetFrameBox();
        }
        const Box outline = Union(drawn, framed);
        const double left = outline.Left / perMmX;
        const double bottom = outline.Bottom / perMmY;
        const double right = outline.Right / perMmX;
        const double top = outline.Top / perMmY;
        outlineTransform = Extents::FrameTransform();
        Geometry::SetPenState(0);
        // The origin comes first because right and bottom are measured from it, along the frame's
        // rotation.
        Geometry::MoveAbsolute(origin);
        Move(right, bottom);
        DrawOutline(frame.Kind, right - left, top - bottom);
    }
    frame.Kind = FrameKind::None;
    TextPlacement::TrackTextLine(*Engine::Settings.Text, TextPlacement::Reanchor);
}

} // namespace

int16_t DrawFrame(uint8_t option) {
    if (option == '0') {
        EndFrame();
        return Engine::MsgOk;
    }
    FrameKind kind = FrameKind::None;
    if (!KindOfLetter(option, kind)) {
        return Engine::MsgSyntaxError;
    }
    StartFrame(kind);
    return Engine::MsgOk;
}

// The cell of a character (1/gx wide, from 0.5/gy below the base line to 1.4/gy above it) walked
// round in measuring mode; its corners enter the frame box.
void TrackCharacterFrame(uint16_t mode) {
    if (frame.Kind == FrameKind::None) {
        return;
    }
    const TextState& text = *Engine::Settings.Text;
    const double gx = text.GlyphUnitX;
    const double gy = text.GlyphUnitY;
    // With glyph units of 0.1 the cell reaches 14 above and 5 below the base line; before a
    // character it covers the 5 to the left of the pen.
    const double a = 1.0 / gy;
    const double b = 0.5 / gy;
    const double c = 0.4 / gy;
    double d = -0.5 / gx;
    double e = 0.0;
    const UserVector lastTextVector = Geometry::GetLastTextVector();
    if (mode == AfterCharacter) {
        d = 0.5 / gx - Underline::GetTrailingDistance();
        if (text.TextFlags & TextFlag::TableSpacing) {
            d -= lastTextVector.x;
        }
    } else if (mode == Widen) {
        // With glyph units of 0.1 the walk goes 14 right and then 19 back, ending 5 left of the
        // frame start.
        d = frame.Kind == FrameKind::RoundedBox ? 0.0 : 1.4 / gx;
        e = 0.5 / gx;
    }
    const IntVector start = mode == Widen ? frame.Start : Geometry::GetCurrentPosition();
    // Measuring keeps the walk away from the real pen and the device. The measured position,
    // transform and last text vector that it overwrites are put back below.
    const uint16_t wasMeasuring = Geometry::SetMeasuring(1);
    const IntVector measured = Geometry::GetMeasuredPosition();
    Transform* const current = Geometry::State().Current;
    Geometry::MoveAbsolute(start);
    const UserVector walk[] = {{0, a + c}, {d, 0}, {0, -a - c - b}, {-d - e, 0}};
    for (const UserVector& step : walk) {
        Geometry::MoveByUserVector(step, &Transforms::Text());
        Extents::TrackFrameExtent(Geometry::GetMeasuredPosition());
    }
    // Has to come while measuring is still on; after the switch back it would move the real pen.
    Geometry::MoveAbsolute(measured);
    Geometry::SetMeasuring(wasMeasuring);
    Geometry::State().Current = current;
    Geometry::State().LastTextVector = lastTextVector;
}

bool IsDrawingFrameOpen() {
    return IsDrawingKind(frame.Kind);
}

bool IsFrameOpen() {
    return frame.Kind != FrameKind::None;
}

FrameKind CurrentFrameKind() {
    return frame.Kind;
}

IntVector FrameStart() {
    return frame.Start;
}

UserVector FrameCorner(Corner corner) {
    const Box drawn = Extents::GetDrawnBox();
    IntVector c =
        corner == Corner::High ? IntVector{drawn.Right, drawn.Top} : IntVector{drawn.Left, drawn.Bottom};
    // A measuring frame answers from the drawn box alone. The margin that EndFrame adds is not
    // included.
    if (IsDrawingFrameOpen()) {
        const Box framed = Extents::GetFrameBox();
        c = corner == Corner::High
                ? IntVector{std::max(drawn.Right, framed.Right), std::max(drawn.Top, framed.Top)}
                : IntVector{std::min(drawn.Left, framed.Left), std::min(drawn.Bottom, framed.Bottom)};
    }
    const IntVector origin = Extents::GetFrameOrigin();
    // The corner is turned out of the frame's rotation, placed at the origin and then taken
    // relative to the pen; 64-bit sums keep far positions from overflowing.
    const IntVector turned = Transforms::TransformIntVector(c, Extents::FrameTransform().Unit);
    const IntVector position = Geometry::GetCurrentPosition();
    const IntVector offset = {EngineMath::SaturateToInt32(int64_t{origin.x} + turned.x - position.x),
                              EngineMath::SaturateToInt32(int64_t{origin.y} + turned.y - position.y)};
    return Transforms::InverseTransformVector(offset, Transforms::Graphics().Inverse);
}

void ResetFrames() {
    // An open frame is dropped undrawn; the boxes and tracking in Extents are not touched here.
    frame = FrameRecord{};
}

} // namespace Frames
