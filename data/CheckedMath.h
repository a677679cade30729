#pragma once
// 32- and 16-bit arithmetic of the project model and the data access: a result outside the type is an
// overflow error, never a wrap.

#include "platform/error/AppError.h"

#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CheckedMath {

// The value of pi the stored geometry and the plotter's arcs were computed with.
inline constexpr double Pi = 3.14159265358979;

[[noreturn]] inline void Overflow() {
    throw AppError(ErrOverflow, "Overflow");
}

inline int32_t Add(int32_t a, int32_t b) {
    int32_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        Overflow();
    return result;
}

inline int32_t Sub(int32_t a, int32_t b) {
    int32_t result = 0;
    if (__builtin_sub_overflow(a, b, &result))
        Overflow();
    return result;
}

inline int32_t Mul(int32_t a, int32_t b) {
    int32_t result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        Overflow();
    return result;
}

inline int16_t To16(int64_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        Overflow();
    return static_cast<int16_t>(value);
}

// The nearest whole number, a half to the even neighbour (in the current rounding mode). A value
// within 32 bits is converted by the processor's own rounding conversion, which rounds in that mode:
// a redraw rounds every corner of every tag, and a call into the maths library costs more.
inline int32_t Round(double value) {
#if defined(__SSE2__)
    if (std::abs(value) <= 2147483647.0)
        return _mm_cvtsd_si32(_mm_set_sd(value));
#endif
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
        Overflow();
    return static_cast<int32_t>(rounded);
}

// The whole number at or below the value.
inline int32_t Floor(double value) {
    const double whole = std::floor(value);
    if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
        Overflow();
    return static_cast<int32_t>(whole);
}

} // namespace CheckedMath
