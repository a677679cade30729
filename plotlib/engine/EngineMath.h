#pragma once

#include "plotlib/engine/Vectors.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Units and number conversions of the plot language engine. Lengths are 1/25600 mm internally, a
// device step (the HP-GL user unit after the job header) is 1/100 mm, angles are 1/65536 degree.
// The engine reports no errors, so every real-to-integer conversion saturates (NaN gives 0) and sums
// of positions are taken in 64 bits and saturated. Inline: these sit on the path of every move.

namespace EngineMath {

inline constexpr int32_t UnitsPerMm = 25600;
inline constexpr int32_t UnitsPerDeviceStep = 256;
inline constexpr int32_t UnitsPerDegree = 65536;
inline constexpr int32_t FullTurn = 360 * UnitsPerDegree; // 0x1680000
inline constexpr double RadiansPerDegree = 0.017453292519943295;
inline constexpr double DegreesPerRadian = 57.29577951308232;
inline constexpr double RadiansPerUnit = 2.663161090079238e-07; // pi / 180 / 65536

// Truncation toward zero, saturated to the int32 range; NaN gives 0.
inline int32_t TruncToInt32(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

inline int32_t SaturateToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

inline int32_t AddSaturated(int32_t a, int32_t b) {
    return SaturateToInt32(int64_t{a} + b);
}
inline int32_t SubtractSaturated(int32_t a, int32_t b) {
    return SaturateToInt32(int64_t{a} - b);
}
inline IntVector AddSaturated(IntVector a, IntVector b) {
    return {AddSaturated(a.x, b.x), AddSaturated(a.y, b.y)};
}
inline IntVector SubtractSaturated(IntVector a, IntVector b) {
    return {SubtractSaturated(a.x, b.x), SubtractSaturated(a.y, b.y)};
}

// atan(x) in internal angle units, truncated.
inline int32_t AtanInUnits(double x) {
    return TruncToInt32(std::atan(x) * DegreesPerRadian * UnitsPerDegree);
}
inline double SinOfUnits(int32_t angle) {
    return std::sin(angle * RadiansPerUnit);
}
inline double CosOfUnits(int32_t angle) {
    return std::cos(angle * RadiansPerUnit);
}

} // namespace EngineMath
