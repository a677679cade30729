#include "model/TagMarking.h"

#include "data/CheckedMath.h"
#include "data/DatabaseFontProperties.h"
#include "model/FontsWorkingFormats.h"

namespace TagMarking {

namespace {

// value / 2 to the nearest whole number, a half to the even one.
int32_t Half(int32_t value) {
    return CheckedMath::Round(value / 2.0);
}

} // namespace

void InitMarkingFormat(MarkingFormat& format) {
    format = MarkingFormat();
    format.CharSet = 1;
}

void InitRadialMarkingFormat(RadialMarkingFormat& format) {
    RadialMarkingFormat reset;
    reset.ValueList3 = std::move(format.ValueList3);
    reset.ValueList4 = std::move(format.ValueList4);
    reset.CharSet = 1;
    format = std::move(reset);
}

void SetTextOrigin(int32_t width, int32_t height) {
    using CheckedMath::Add;
    using CheckedMath::Mul;
    using CheckedMath::Sub;
    MarkingFormat& f = WorkingMarkingFormat;
    const int32_t code = Add(f.Rotation, f.Alignment);
    // The code read back as the rotation and alignment it stands for; twelve codes are placed.
    const int32_t alignment = code % 900;
    const int32_t rotation = code - alignment;
    if (code < 0 || rotation > 2700 || (alignment != 0 && alignment != 2 && alignment != 6))
        return;
    const int32_t W = width;
    const int32_t H = height;
    const int32_t M = f.Margin;
    const int32_t B = Sub(Mul(f.FontHeight, 100), Mul(Sub(f.LineCount, 1), f.LinePitch));
    const int32_t G = Mul(f.CharWidth, FontProperties.CharDistance);
    // Each field is written as soon as it is known, so an overflow keeps what came before it.
    switch (rotation) {
    case 0:
        f.OriginX = alignment == 0 ? M : alignment == 2 ? Sub(W, M) : Half(W);
        f.OriginY = Half(Sub(H, B));
        break;
    case 900:
        f.OriginX = Half(Add(W, B));
        f.OriginY = alignment == 0 ? M : alignment == 2 ? Sub(H, M) : Half(H);
        break;
    case 1800:
        f.OriginX = alignment == 0 ? Sub(W, M) : alignment == 2 ? M : Half(W);
        f.OriginY = Half(Add(H, B));
        break;
    default: // 2700
        f.OriginX = Half(Sub(W, B));
        f.OriginY = alignment == 0 ? Sub(H, M) : alignment == 2 ? M : Half(H);
        break;
    }
    // The screen point: the origin moved along the reading direction by G (right alignment) or by
    // G / 2 (centred), the half added in double to the rounded origin and rounded once.
    const auto moved = [&](int32_t value, int32_t sign) {
        if (alignment == 2)
            return sign > 0 ? Add(value, G) : Sub(value, G);
        return CheckedMath::Round(value + sign * (G / 2.0));
    };
    const bool shifts = alignment != 0;
    f.TextX = shifts && rotation == 0      ? moved(f.OriginX, 1)
              : shifts && rotation == 1800 ? moved(f.OriginX, -1)
                                           : f.OriginX;
    f.TextY = shifts && rotation == 900    ? moved(f.OriginY, 1)
              : shifts && rotation == 2700 ? moved(f.OriginY, -1)
                                           : f.OriginY;
}

} // namespace TagMarking
