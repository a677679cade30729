#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The pen-down strokes of the HP-GL the plotter library writes (PU, PD, PA and PR statements with
// their coordinate pairs; every other statement is passed over), in micrometres.

namespace FaceStrokes {

// Micrometres per user unit of the library's HP-GL (its scaling: 10000 units over 100 mm).
inline constexpr int32_t kMicrometresPerUnit = 10;

struct Point {
    int32_t x;
    int32_t y;
    bool operator==(const Point&) const = default;
};

using Stroke = std::vector<Point>;

// Each stroke from the point where the pen went down, relative to (origin, origin) micrometres. A pen
// put down and lifted without moving is a stroke of one point.
std::vector<Stroke> PenDownStrokes(std::string_view hpgl, int32_t origin);

} // namespace FaceStrokes
