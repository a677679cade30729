/*
 * Collects two bounding boxes in the coordinates of a frame: each point has the frame origin
 * subtracted and the frame rotation undone before it widens a box. Switching tracking on empties
 * both boxes and copies the origin and rotation into one shared record, so later changes of the
 * current rotation do not affect them. The tracking functions do not look at the flag themselves.
 */
#include "plotlib/engine/Extents.h"

#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"

#include <limits>

namespace Extents {
namespace {

// The limits are inverted so that the first point included sets all four edges.
constexpr Box EmptyBox = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                          std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};

struct FrameRecord {
    IntVector Origin;
    Transform Rotation;
    Matrix InverseRotation{1.0, 0.0, 0.0, 1.0};
    Box Drawn = EmptyBox;
    Box Frame = EmptyBox;
};

FrameRecord frame;

// The tests are independent, not else-if, because the first point has to move opposite edges at
// once.
void Include(Box& box, IntVector p) {
    if (p.x > box.Right) {
        box.Right = p.x;
    }
    if (p.y > box.Top) {
        box.Top = p.y;
    }
    if (p.x < box.Left) {
        box.Left = p.x;
    }
    if (p.y < box.Bottom) {
        box.Bottom = p.y;
    }
}

Box Read(const Box& box) {
    return box == EmptyBox ? Box{} : box;
}

// Widened first, since the negative of the smallest 32-bit value does not fit; it becomes
// 2147483647.
int32_t Negated(int32_t v) {
    return EngineMath::SaturateToInt32(-int64_t{v});
}

// Undoes an exact quarter turn (bits 0-1) and mirror (bit 2) without rounding.
IntVector Unturned(IntVector d, uint16_t code) {
    // Code 1, for example, takes (3, 4) back to (4, -3).
    switch (code) {
    case 1:
        return {d.y, Negated(d.x)};
    case 2:
        return {Negated(d.x), Negated(d.y)};
    case 3:
        return {Negated(d.y), d.x};
    case 4:
        return {Negated(d.x), d.y};
    case 5:
        return {Negated(d.y), Negated(d.x)};
    case 6:
        return {d.x, Negated(d.y)};
    case 7:
        return {d.y, d.x};
    default:
        return d;
    }
}

IntVector FromOrigin(IntVector p) {
    return {EngineMath::SubtractSaturated(p.x, frame.Origin.x),
            EngineMath::SubtractSaturated(p.y, frame.Origin.y)};
}

} // namespace

void SetFrameTracking(bool on, IntVector& origin) {
    uint16_t& flags = Geometry::State().Flags;
    if (!on) {
        flags &= ~EngineFlags::FrameTracking;
        // The boxes are left alone, so they can still be read after tracking stops.
        origin = frame.Origin;
        return;
    }
    flags |= EngineFlags::FrameTracking;
    const Transform& rotation = Transforms::Rotation();
    const Matrix& u = rotation.Unit;
    const double s = rotation.MirrorSign;
    frame.Drawn = EmptyBox;
    frame.Frame = EmptyBox;
    frame.Origin = origin;
    frame.Rotation = rotation;
    // The adjugate times the mirror sign is the inverse without a division, because the
    // determinant of a unit rotation is 1, or -1 when mirrored.
    frame.InverseRotation = {s * u[3], -s * u[1], -s * u[2], s * u[0]};
}

void TrackDrawnExtent(IntVector point) {
    const IntVector d = FromOrigin(point);
    if (frame.Rotation.Flags & TransformFlags::FreeRotation) {
        Include(frame.Drawn, Transforms::TransformIntVector(d, frame.InverseRotation));
    } else {
        Include(frame.Drawn, Unturned(d, frame.Rotation.Flags & 7));
    }
}

void TrackFrameExtent(IntVector point) {
    Include(frame.Frame, Transforms::TransformIntVector(FromOrigin(point), frame.InverseRotation));
}

Box GetDrawnBox() {
    return Read(frame.Drawn);
}

Box GetFrameBox() {
    return Read(frame.Frame);
}

IntVector GetFrameOrigin() {
    return frame.Origin;
}

const Transform& FrameTransform() {
    return frame.Rotation;
}

} // namespace Extents
