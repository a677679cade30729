/*
 * Computes where the plotter library is to start each line or character. Model y grows downwards
 * and device y upwards, so a model y is turned over by taking it from BedHeight. A straight
 * marking goes through Anchor once and then LinePoint for each line; a radial one uses
 * CharacterPoint alone. Both add the device calibration last, in device axes, so it does not turn
 * with the text.
 */
#include "output/plot/TextPlacement.h"

#include "data/CheckedMath.h"
#include "platform/error/AppError.h"

#include <cmath>
#include <string>

namespace TextPlacement {

using OutputCoordinates::BedHeight;
using OutputCoordinates::DeviceOffset;
using OutputCoordinates::Point;
using namespace CheckedMath;

namespace {

// An integer value less or plus half a length, rounded.
int32_t LessHalf(int32_t value, int32_t length) {
    // Halving in double keeps the half: 101 less half of 25 is 88.5, which rounds to the even 88,
    // where integer division would give 89.
    return Round(static_cast<double>(value) - static_cast<double>(length) / 2.0);
}

} // namespace

Point Anchor(const OutputCoordinates::LabelMapping& mapping, const MarkingRecord& marking,
             std::size_t markingIndex) {
    return mapping.Model(Add(marking.Left, marking.Format.OriginX),
                         Sub(marking.Bottom, marking.Format.OriginY), markingIndex);
}

TextPoint LinePoint(Point anchor, int32_t line, const MarkingFormat& format, int32_t length, bool inverse,
                    DeviceOffset calibration) {
    const int32_t x0 = anchor.X;
    const int32_t y0 = anchor.Y;
    const int32_t step = Mul(line, format.LinePitch);
    const int32_t lift = Mul(5, format.FontHeight);
    Point at;
    // The sum names both choices at once: 902 is rotation 900 with alignment 2. Alignment 0 starts
    // the text at the anchor, 2 ends it there and 6 centres it.
    switch (Add(format.Rotation, format.Alignment)) {
    case 0:
    case 2:
    case 6: {
        const int32_t y = Add(Sub(BedHeight, Add(y0, step)), lift);
        const int32_t x = format.Alignment == 0   ? x0
                          : format.Alignment == 2 ? Sub(x0, length)
                                                  : LessHalf(x0, length);
        at = {x, y};
        break;
    }
    case 900:
    case 902:
    case 906: {
        // The text runs up the bed here, so lines follow each other to the right and the length
        // acts on y.
        const int32_t x = Sub(Add(x0, step), lift);
        const int32_t y = format.Alignment == 0 ? Sub(BedHeight, y0)
                          : format.Alignment == 2
                              ? Sub(BedHeight, Add(y0, length))
                              : Round(static_cast<double>(BedHeight) -
                                      (static_cast<double>(y0) + static_cast<double>(length) / 2.0));
        at = {x, y};
        break;
    }
    case 1800:
    case 1802:
    case 1806: {
        // Upside down, the text runs to the left: ending at the anchor means starting a length to
        // its right.
        const int32_t y = Sub(Sub(BedHeight, Sub(y0, step)), lift);
        const int32_t x = format.Alignment == 0 ? x0
                          : format.Alignment == 2
                              ? Add(x0, length)
                              : Round(static_cast<double>(x0) + static_cast<double>(length) / 2.0);
        at = {x, y};
        break;
    }
    case 2700:
    case 2702:
    case 2706: {
        // The text runs down the bed, so lines follow to the left and an earlier start means a
        // larger device y.
        const int32_t x = Add(Sub(x0, step), lift);
        const int32_t y =
            format.Alignment == 0 ? Sub(BedHeight, y0)
            : format.Alignment == 2
                ? Add(Sub(BedHeight, y0), length)
                : Round(static_cast<double>(Sub(BedHeight, y0)) + static_cast<double>(length) / 2.0);
        at = {x, y};
        break;
    }
    default:
        throw AppError(ErrInvalidProcedureCall, "Text placement: rotation " +
                                                    std::to_string(format.Rotation) + " with alignment " +
                                                    std::to_string(format.Alignment));
    }
    // The start moves to the far end of the line after the alignment has been applied: at rotation
    // 0 with alignment 2, x0 - length + length is the anchor again.
    if (inverse) {
        switch (format.Rotation) {
        case 0:
            at.X = Add(at.X, length);
            break;
        case 900:
            at.Y = Add(at.Y, length);
            break;
        case 1800:
            at.X = Sub(at.X, length);
            break;
        case 2700:
            at.Y = Sub(at.Y, length);
            break;
        default:
            break;
        }
    }
    return {{Add(at.X, calibration.X), Add(at.Y, calibration.Y)}, Round(format.Rotation / 10.0)};
}

TextPoint CharacterPoint(int32_t centerX, int32_t centerY, int32_t offsetX, int32_t offsetY, int32_t angle,
                         int32_t length, DeviceOffset calibration) {
    // Tenths of a degree to radians: 900 gives Pi / 2.
    const double theta = angle * Pi / 1800.0;
    const double half = static_cast<double>(length) / 2.0;
    const int32_t x =
        Round(static_cast<double>(centerX) + static_cast<double>(offsetX) - half * std::cos(theta));
    // At angle 900 and length 400 the cosine is 0 and the sine 1, so the start lies 200 below the
    // reference point on the bed and the character runs up through it.
    const int32_t modelY =
        Round(static_cast<double>(centerY) - static_cast<double>(offsetY) + half * std::sin(theta));
    return {{Add(x, calibration.X), Add(Sub(BedHeight, modelY), calibration.Y)}, Round(angle / 10.0)};
}

} // namespace TextPlacement
