#pragma once
// The text origin of a straight marking's format as a pure function: from rotation, alignment,
// margin, font height, lines and the block width, the anchor of the text block (OriginX/OriginY) and
// the start point of its text (TextX/TextY) in a box of the given size. TagMarking::SetTextOrigin
// applies it to the working format with the current font's block width; the reader of old text
// projects applies it with each format's own. Header-only, so that readers without the model use it.

#include "data/CheckedMath.h"
#include "data/MarkingFormats.h"

#include <cstdint>

namespace TagMarking {

// Sets OriginX/OriginY and TextX/TextY of format for a box of width x height and a text block blockWidth
// wide (the font's character width times its character distance). A code Rotation + Alignment that
// is none of the twelve placed ones changes nothing; an overflow throws AppError and keeps the fields
// written before it.
inline void PlaceTextOrigin(MarkingFormat& f, int32_t width, int32_t height, int32_t blockWidth) {
    using CheckedMath::Add;
    using CheckedMath::Mul;
    using CheckedMath::Sub;
    // value / 2 to the nearest whole number, a half to the even one.
    const auto half = [](int32_t value) { return CheckedMath::Round(value / 2.0); };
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
    const int32_t G = blockWidth;
    // Each field is written as soon as it is known, so an overflow keeps what came before it.
    switch (rotation) {
    case 0:
        f.OriginX = alignment == 0 ? M : alignment == 2 ? Sub(W, M) : half(W);
        f.OriginY = half(Sub(H, B));
        break;
    case 900:
        f.OriginX = half(Add(W, B));
        f.OriginY = alignment == 0 ? M : alignment == 2 ? Sub(H, M) : half(H);
        break;
    case 1800:
        f.OriginX = alignment == 0 ? Sub(W, M) : alignment == 2 ? M : half(W);
        f.OriginY = half(Add(H, B));
        break;
    default: // 2700
        f.OriginX = half(Sub(W, B));
        f.OriginY = alignment == 0 ? Sub(H, M) : alignment == 2 ? M : half(H);
        break;
    }
    // The start point: the origin moved along the reading direction by G (right alignment) or by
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
