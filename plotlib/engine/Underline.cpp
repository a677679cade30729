/*
 * Remembers where underlined text began and later draws one line below it. StartUnderline records
 * the start and refreshes the measures, and the draw functions use that record when the line is
 * due. The shared state is idle, pending or parked: a pending line can be drawn, a parked one
 * waits until SuspendUnderline makes it pending again.
 */
#include "plotlib/engine/Underline.h"

#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/Transform.h"

namespace Underline {
namespace {

UnderlineState underline;

// Sizes follow the text settings of the moment: a character height of 5 at scale 2 gives a depth
// of 0.3 * 5 * 2 = 3. Later changes have no effect on a pending line until StartUnderline runs
// again.
void UpdateMeasures() {
    const TextState& text = *Engine::Settings.Text;
    const double scale = Engine::CurrentGraphicsState().Scale;
    underline.Extension =
        underline.TrailingDistance * text.CharacterHeight * text.WidthFactor * text.GlyphUnitX * scale;
    underline.Depth = DepthFactor * text.CharacterHeight * scale;
}

// True if at least one of the given bits is set.
bool Has(uint16_t bits) {
    return (underline.Flags & bits) != 0;
}

} // namespace

bool IsUnderlineOn() {
    return (Engine::Settings.Text->TextFlags & TextFlag::Underline) != 0;
}

void StartUnderline() {
    // Later calls for the same underline keep its first start, rotation and mirroring, also while
    // it is parked; just the measures are refreshed.
    if (!Has(UnderlineFlags::Pending | UnderlineFlags::Parked)) {
        const GraphicsState& graphics = Engine::CurrentGraphicsState();
        underline.Flags = UnderlineFlags::Pending | (graphics.Mirror ? UnderlineFlags::StartedMirrored : 0);
        underline.StartRotation = graphics.Rotation;
        underline.Start = Geometry::GetPenPosition();
    }
    UpdateMeasures();
}

// From below the start to below the pen, ending one extension short of it; the pen returns to where
// it stood, in the state it had.
void DrawPendingUnderline() {
    if (!Has(UnderlineFlags::Pending)) {
        return;
    }
    const bool wasDown = (Geometry::State().Flags & EngineFlags::PenDown) != 0;
    Geometry::SetPenState(0);
    const IntVector pen = Geometry::GetPenPosition();
    // Saturated, because the difference of two far apart positions may not fit in 32 bits.
    const IntVector back = {EngineMath::SubtractSaturated(underline.Start.x, pen.x),
                            EngineMath::SubtractSaturated(underline.Start.y, pen.y)};
    UserVector v = Transforms::InternalToUser(back);
    // The vertical part of the way back is replaced, so the line runs parallel to the base line at
    // the pen. With the start 30 mm to the left and an extension of 2, the pen goes to (-30,
    // -Depth) and then draws 30 - 2 = 28 mm.
    v.y = -underline.Depth;
    Geometry::MoveByUserVector(v, &Transforms::Rotation());
    Geometry::SetPenState(3);
    Geometry::MoveByUserVector({-v.x - underline.Extension, 0.0}, &Transforms::Rotation());
    Geometry::SetPenState(0);
    // Returns to the saved position instead of undoing the moves, so their rounding cannot shift
    // the text that follows.
    Geometry::MoveAbsolute(pen);
    if (wasDown) {
        Geometry::SetPenState(2);
    }
    underline.Flags &= ~UnderlineFlags::Pending;
}

void DrawPendingUnderlineIfOn() {
    if (IsUnderlineOn()) {
        DrawPendingUnderline();
    }
}

void EndUnderline() {
    if (!Has(UnderlineFlags::Pending)) {
        return;
    }
    const GraphicsState& graphics = Engine::CurrentGraphicsState();
    const bool mirrored = graphics.Mirror != 0;
    const bool continues = IsUnderlineOn() && graphics.Rotation == underline.StartRotation &&
                           mirrored == Has(UnderlineFlags::StartedMirrored);
    if (!continues) {
        DrawPendingUnderline();
    }
}

// Start, rotation and mirroring survive parking. Without a line in the matching state the call
// does nothing.
void SuspendUnderline(uint8_t park) {
    if (park != 0 && Has(UnderlineFlags::Pending)) {
        underline.Flags = (underline.Flags & ~UnderlineFlags::Pending) | UnderlineFlags::Parked;
    } else if (park == 0 && Has(UnderlineFlags::Parked)) {
        underline.Flags = (underline.Flags & ~UnderlineFlags::Parked) | UnderlineFlags::Pending;
    }
}

void SetTrailingDistance(double distance) {
    underline.TrailingDistance = distance;
}

double GetTrailingDistance() {
    return underline.TrailingDistance;
}

const UnderlineState& State() {
    return underline;
}

// Drops a pending or parked line without drawing it and restores the default trailing distance as
// well.
void ResetUnderline() {
    underline = UnderlineState{};
}

} // namespace Underline
