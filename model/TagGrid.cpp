/*
 * Builds a label's tag grid and turns it into the order in which its tags are walked. GridOf gives
 * the unturned grid; TransformByOrientation picks the start corner, swaps the axes for the even
 * orientations and negates the pitch of a direction walked backwards.
 */
#include "model/TagGrid.h"

#include "data/CheckedMath.h"

namespace Common {

namespace {

using CheckedMath::Add;
using CheckedMath::Mul;

// The start of a run that goes backwards from the far end: start + (count - 1) * pitch.
int32_t FarEnd(int32_t start, int16_t count, int32_t pitch) {
    // Five tags at pitch 100 from 0 end at 400, since there is one step fewer than tags.
    return Add(start, Mul(count - 1, pitch));
}

int32_t Negated(int32_t value) {
    // The checked subtraction catches the lowest 32-bit value, which has no positive counterpart.
    return CheckedMath::Sub(0, value);
}

} // namespace

TagGrid TransformByOrientation(const TagGrid& grid, int16_t orientation) {
    const int32_t L = grid.Left;
    const int32_t T = grid.Top;
    const int16_t H = grid.HCount;
    const int16_t V = grid.VCount;
    const int32_t h = grid.HPitch;
    const int32_t v = grid.VPitch;
    TagGrid out;
    out.TagWidth = grid.TagWidth;
    out.TagHeight = grid.TagHeight;
    // The grid from (left, top) at the pitches given; turned, its rows become columns.
    const auto place = [&](bool turned, int32_t left, int32_t top, int32_t hPitch, int32_t vPitch) {
        out.Left = left;
        out.Top = top;
        // Left and HCount describe the inner run, so in a turned grid Left is a y coordinate and
        // HCount the number of rows. The tag size is not swapped.
        out.HCount = turned ? V : H;
        out.VCount = turned ? H : V;
        out.HPitch = hPitch;
        out.VPitch = vPitch;
        out.Turned = ToFlag(turned);
    };
    const auto rows = [&](int32_t left, int32_t top, int32_t hPitch, int32_t vPitch) {
        place(false, left, top, hPitch, vPitch);
    };
    const auto columns = [&](int32_t left, int32_t top, int32_t hPitch, int32_t vPitch) {
        place(true, left, top, hPitch, vPitch);
    };
    switch (orientation) {
    case 1:
        rows(L, T, h, v);
        break;
    case 2:
        columns(T, L, v, h);
        break;
    case 3:
        rows(FarEnd(L, H, h), T, Negated(h), v);
        break;
    case 4:
        // With L 10, T 20, three columns at pitch 50 and two rows at pitch 30, Left becomes 20,
        // Top 110, HPitch 30 and VPitch -50: the walk takes x 110 at y 20 and 50, then x 60, then
        // x 10.
        columns(T, FarEnd(L, H, h), v, Negated(h));
        break;
    case 5:
        rows(L, FarEnd(T, V, v), h, Negated(v));
        break;
    case 6:
        columns(FarEnd(T, V, v), L, Negated(v), h);
        break;
    case 7:
        rows(FarEnd(L, H, h), FarEnd(T, V, v), Negated(h), Negated(v));
        break;
    case 8:
        columns(FarEnd(T, V, v), FarEnd(L, H, h), Negated(v), Negated(h));
        break;
    default:
        // Both counts stay 0 here, though the tag size is already filled in.
        break;
    }
    return out;
}

TagGrid GridOf(const SegmentRecord& segment, const LabelRows::ElementLabel& row) {
    TagGrid grid;
    grid.Left = Add(segment.Left, row.Left);
    grid.Top = Add(segment.Top, row.Top);
    grid.TagWidth = row.Width;
    grid.TagHeight = row.Height;
    grid.HCount = row.HCount;
    grid.VCount = row.VCount;
    grid.HPitch = row.HDistance;
    grid.VPitch = row.VDistance;
    return grid;
}

} // namespace Common
