#pragma once

#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/HpglReaderState.h"
#include "plotlib/engine/Vectors.h"

#include <cmath>

// Scaling of the HP-GL reader: P1/P2, SC and the file's scale, offset and angle become the current
// graphics state, the direction and size of labels the label graphics state and the text state.

namespace HpglReader {

// Coordinates beyond this many internal units (about 41943 mm, twice the default clip limit) are
// brought back along the line they lie on, before they become integers.
inline constexpr double CoordinateLimit = 1073741824.0; // 2^30

// IN: pen up, absolute mode, the HP-GL defaults, the default clip window, settings applied.
void InitializeHpglState();
// DF: the HP-GL defaults except P1 and P2, terminator ETX, absolute mode; settings applied.
void SetDefaultValues();
void ApplyHpglScaling();
void ApplyInputWindow();

// An absolute user position in internal units: through the drawing transform, plus the offsets.
// Returned as doubles; see LimitAlong. Inline: it runs for every point of a file.
inline UserVector MapAbsolute(double x, double y) {
    const ReaderVariables& r = Reader();
    const Matrix& m = r.Drawing->Main;
    return {x * m[0] + y * m[1] + r.OffsetX, x * m[2] + y * m[3] + r.OffsetY};
}
// The point where the line from `from` towards `to` leaves the square of CoordinateLimit, or `to`
// when it lies inside; then truncated. The common case, a point inside, is inline.
IntVector LimitAlongOutside(IntVector from, UserVector to);
inline IntVector LimitAlong(IntVector from, UserVector to) {
    // Inside the square (which no NaN is) a coordinate truncates as it stands.
    if (std::fabs(to.x) <= CoordinateLimit && std::fabs(to.y) <= CoordinateLimit) {
        return {static_cast<int32_t>(to.x), static_cast<int32_t>(to.y)};
    }
    return LimitAlongOutside(from, to);
}

} // namespace HpglReader
