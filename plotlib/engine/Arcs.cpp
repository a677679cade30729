/*
 * Turns a stored arc description into a chain of relative pen moves. The setters fill one shared
 * parameter record, and drawing resolves the centre against the current pen position, works out
 * start angle, end angle and radius, and walks the circle in steps that shrink as the radius
 * grows. Transforms that keep circles round are applied to the vectors before the walk;
 * anisotropic or slanted ones are applied to each chord instead. The centre, end or sweep must
 * therefore be set before the arc is drawn, and the record persists between arcs.
 */
#include "plotlib/engine/Arcs.h"

#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"

#include <array>
#include <cmath>

using EngineMath::AddSaturated;
using EngineMath::SubtractSaturated;
using EngineMath::TruncToInt32;
using EngineMath::UnitsPerDegree;

namespace Arcs {
namespace {

// Clears the low 14 bits, which rounds an angle down to a multiple of 16384 units, a quarter
// degree.
constexpr int32_t QuarterDegreeMask = ~0x3FFF;

struct ChordStep {
    int32_t RadiusBelow;
    int32_t Step;
};

// Rows must stay in ascending radius order because the first match wins: radius 200000 passes the
// 195584 row and gets 1.5 degrees. Each step is a multiple of a quarter degree, so angles stay on
// the grid once the first one is rounded.
constexpr std::array<ChordStep, 7> ChordSteps = {{
    {5120, 30 * UnitsPerDegree},
    {25600, 10 * UnitsPerDegree},
    {117248, 3 * UnitsPerDegree},
    {133888, 5 * UnitsPerDegree / 2},
    {195584, 2 * UnitsPerDegree},
    {293376, 3 * UnitsPerDegree / 2},
    {586752, 1 * UnitsPerDegree},
}};
constexpr int32_t FinestStep = UnitsPerDegree / 2;

ArcParameters arc;
// A centre set since the last arc stays where it was set, even when the pen moves before the arc.
bool centreFresh = false;

IntVector OnCircle(int32_t r, int32_t angle) {
    return {TruncToInt32(r * EngineMath::CosOfUnits(angle)), TruncToInt32(r * EngineMath::SinOfUnits(angle))};
}

// The chord loop from the start vector to the end vector around the centre; mapped chords go
// through the unit matrix first.
void DrawChords(IntVector start, IntVector end, int32_t r, int32_t a0, int32_t a1, bool counterClockwise,
                int32_t step, const Matrix* unit) {
    auto move = [unit](IntVector v) {
        Geometry::MoveRelative(unit ? Transforms::TransformIntVector(v, *unit) : v);
    };
    IntVector previous = start;
    if (counterClockwise) {
        // An end angle behind the start is moved one turn on: from 350 to 10 degrees becomes 350
        // to 370. Equal angles are left alone and give a single closing move.
        if (a1 < a0) {
            a1 += EngineMath::FullTurn;
        }
        // With a start of 10.1 degrees and a step of 3, the first point falls at 13.0 and the next
        // at 16.0. The 64-bit counter keeps the last addition from overflowing.
        for (int64_t a = (int64_t{a0} + step) & QuarterDegreeMask; a < a1; a += step) {
            const IntVector p = OnCircle(r, static_cast<int32_t>(a));
            // Each move is the difference of two rounded circle points, so rounding errors do not
            // add up along the arc.
            move(EngineMath::SubtractSaturated(p, previous));
            previous = p;
        }
    } else {
        if (a1 > a0) {
            a1 -= EngineMath::FullTurn;
        }
        for (int64_t a = (int64_t{a0} - step) & QuarterDegreeMask; a > a1; a -= step) {
            const IntVector p = OnCircle(r, static_cast<int32_t>(a));
            move(EngineMath::SubtractSaturated(p, previous));
            previous = p;
        }
    }
    // The closing chord goes to the given end vector itself, not to a computed angle, so the pen
    // lands there whatever the rounding was.
    move(EngineMath::SubtractSaturated(end, previous));
}

struct ArcShape {
    IntVector End;
    int32_t Radius = 0;
    int32_t A0 = 0;
    int32_t A1 = 0;
};

// Full circle, arc by sweep or arc to the end vector, all from the start vector s.
ArcShape ShapeOf(IntVector s, IntVector endVector, bool counterClockwise) {
    ArcShape shape;
    const VectorPolar start = Transforms::VectorAngleAndLength(s.x, s.y, true);
    shape.A0 = start.Angle;
    // Must be tested before the sweep bit, because a sweep of 0 sets both.
    if (arc.Mode & ArcModes::FullCircle) {
        shape.Radius = start.Length;
        shape.End = s;
        shape.A1 = counterClockwise ? start.Angle + EngineMath::FullTurn : start.Angle - EngineMath::FullTurn;
    } else if (arc.Mode & ArcModes::BySweep) {
        shape.Radius = start.Length;
        // The angle is not folded back: 350 plus a sweep of 90 gives 440, which the chord loop
        // takes as it is.
        shape.A1 = counterClockwise ? start.Angle + arc.Sweep : start.Angle - arc.Sweep;
        shape.End = OnCircle(start.Length, shape.A1);
    } else {
        const VectorPolar end = Transforms::VectorAngleAndLength(endVector.x, endVector.y, true);
        shape.End = endVector;
        // The radius comes from the end vector; if the start lies at another distance from the
        // centre, the first chord absorbs the difference.
        shape.Radius = end.Length;
        shape.A1 = end.Angle;
    }
    return shape;
}

void DrawCircular(Transform& t, IntVector c) {
    bool counterClockwise = arc.Direction == 1;
    // The vectors here are already transformed, and a mirror reverses the sense of rotation.
    if (t.Flags & TransformFlags::Mirrored) {
        counterClockwise = !counterClockwise;
    }
    // Seen from the centre, the pen stands at minus the centre offset. Negating in 64 bits avoids
    // overflow at the lowest 32-bit value.
    const IntVector s = {EngineMath::SaturateToInt32(-int64_t{c.x}),
                         EngineMath::SaturateToInt32(-int64_t{c.y})};
    const IntVector endVector =
        EngineMath::SubtractSaturated(Transforms::TransformVector(arc.EndOffset, t), c);
    const ArcShape shape = ShapeOf(s, endVector, counterClockwise);
    if (shape.Radius == 0) {
        Geometry::SyncPenState();
        return;
    }
    DrawChords(s, shape.End, shape.Radius, shape.A0, shape.A1, counterClockwise,
               ChordStepForRadius(shape.Radius), nullptr);
}

// In untransformed user space; each chord is mapped by the unit matrix, which holds the mirror.
void DrawMapped(Transform& t) {
    const bool counterClockwise = arc.Direction == 1;
    const IntVector s = {TruncToInt32(-arc.CentreOffset.x * EngineMath::UnitsPerMm),
                         TruncToInt32(-arc.CentreOffset.y * EngineMath::UnitsPerMm)};
    const IntVector endVector = {AddSaturated(TruncToInt32(arc.EndOffset.x * EngineMath::UnitsPerMm), s.x),
                                 AddSaturated(TruncToInt32(arc.EndOffset.y * EngineMath::UnitsPerMm), s.y)};
    const ArcShape shape = ShapeOf(s, endVector, counterClockwise);
    if (shape.Radius == 0) {
        Geometry::SyncPenState();
        return;
    }
    // The step follows the radius after scaling, because that is the size at which the chords are
    // drawn.
    const int32_t step = ChordStepForRadius(TruncToInt32(shape.Radius * t.SmallerScale));
    DrawChords(s, shape.End, shape.Radius, shape.A0, shape.A1, counterClockwise, step, &t.Unit);
}

} // namespace

int16_t SetArcCentre(UserVector centre) {
    // The offset counts from the pen position at this moment, so both are stored together.
    arc.CentreOffset = centre;
    arc.PenAtSetup = Geometry::GetPenPosition();
    centreFresh = true;
    return 0;
}

int16_t SetArcEnd(UserVector end) {
    arc.EndOffset = end;
    arc.Mode = (end.x == 0.0 && end.y == 0.0) ? ArcModes::FullCircle : 0;
    return 0;
}

// Examples: -90 becomes 270, 450 becomes 90, and 720 becomes 360 rather than 0.
int16_t SetArcSweep(double degrees) {
    arc.Mode = ArcModes::FullCircle | ArcModes::BySweep;
    if (degrees != 0.0) {
        arc.Mode &= ~ArcModes::FullCircle;
        if (degrees < 0.0) {
            degrees = std::fmod(degrees, 360.0);
            if (degrees < 0.0) {
                degrees += 360.0;
            }
        } else if (degrees > 360.0) {
            degrees = std::fmod(degrees, 360.0);
            if (degrees == 0.0) {
                degrees = 360.0;
            }
        }
    }
    // The small addition keeps a product that fell just short of a whole unit from being truncated
    // to the one below.
    arc.Sweep = TruncToInt32(degrees * UnitsPerDegree + 0.001);
    return 0;
}

int16_t DrawArc(int16_t direction, Transform& t) {
    arc.Direction = direction;
    Geometry::State().Current = &t;
    const IntVector pen = Geometry::GetPenPosition();
    // A fresh centre is fixed in absolute units from the pen position at set-up, not from where
    // the pen is now.
    if (centreFresh) {
        const IntVector c = Transforms::TransformVector(arc.CentreOffset, t);
        arc.AbsoluteCentre = {AddSaturated(arc.PenAtSetup.x, c.x), AddSaturated(arc.PenAtSetup.y, c.y)};
        centreFresh = false;
    }
    // With the pen away from the set-up point, the offset is rebuilt from the absolute centre.
    // This lets a following arc continue round the same centre without setting it again.
    if (!(pen == arc.PenAtSetup)) {
        arc.CentreOffset = Transforms::InverseTransformVector(
            EngineMath::SubtractSaturated(arc.AbsoluteCentre, pen), t.Inverse);
    }
    const IntVector c = Transforms::TransformVector(arc.CentreOffset, t);
    arc.AbsoluteCentre = {AddSaturated(pen.x, c.x), AddSaturated(pen.y, c.y)};
    if (t.Flags & (TransformFlags::Anisotropic | TransformFlags::Slanted)) {
        DrawMapped(t);
    } else {
        DrawCircular(t, c);
    }
    return 0;
}

int32_t ChordStepForRadius(int32_t radius) {
    for (const ChordStep& row : ChordSteps) {
        if (radius < row.RadiusBelow) {
            return row.Step;
        }
    }
    return FinestStep;
}

const ArcParameters& Parameters() {
    return arc;
}

void ResetArcs() {
    arc = ArcParameters{};
    centreFresh = false;
}

} // namespace Arcs
