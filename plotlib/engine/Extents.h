#pragma once

#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Vectors.h"

#include <cstdint>

// What has been drawn while frame tracking is on: the drawn box (pen positions) and the frame box
// (the outline of characters), both relative to the frame origin in the unrotated system fixed when
// tracking started.

namespace Extents {

// On: starts tracking at origin with both boxes empty. Off: stops and returns the stored origin.
void SetFrameTracking(bool on, IntVector& origin);
void TrackDrawnExtent(IntVector point);
void TrackFrameExtent(IntVector point);

// All four 0 while the box is empty.
Box GetDrawnBox();
Box GetFrameBox();
IntVector GetFrameOrigin();
// The rotation transform as it was when tracking started; frames are drawn through it.
const Transform& FrameTransform();

} // namespace Extents
