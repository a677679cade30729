/*
 * Turns the drawing settings and the active device type into four 2x2 matrices with their
 * inverses, and maps vectors through such matrices. BuildTransforms makes the rotation first,
 * because the graphics transform is derived from its unit matrix and flags; the text and glyph
 * transforms come straight from the turn and the text settings. All four stand in one shared
 * array, which BuildSnapshot copies out and back as bytes so that a build from equal settings can
 * be replaced by a copy. The vector functions below work on integers in internal units and doubles
 * in millimetres.
 */
#include "plotlib/engine/Transform.h"

#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/LineType.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

using EngineMath::TruncToInt32;

namespace Transforms {
namespace {

// Side by side, so that a snapshot compares them in one go.
std::array<Transform, 4> built;
// These are references into the array, so a change made through a name is also in the bytes a
// snapshot copies. Assign to them as a whole or by field; the array must stay their only storage.
Transform& rotation = built[0];
Transform& graphics = built[1];
Transform& text = built[2];
Transform& glyph = built[3];

struct Turn {
    double Cos = 1.0;
    double Sin = 0.0;
    uint16_t Flags = 0;
};

// Exact quarter turns give exact matrices; anything else is a free rotation.
Turn TurnOf(double degrees) {
    // Works in hundredths of a degree; the 0.001 lifts a product that came out just below a whole
    // number. 450 degrees gives 45000, and the remainder 9000 is one quarter turn; 90.004 also
    // gives 9000 and counts as exact.
    int32_t q = TruncToInt32(degrees * 100.0 + 0.001) % 36000;
    // The remainder keeps the sign of the dividend, so negative angles are brought into 0 to 35999
    // here.
    if (q < 0) {
        q += 36000;
    }
    // The flags of the exact cases are the number of quarter turns. Literal 0 and 1 are used
    // because a computed cosine of 90 degrees is not quite zero.
    switch (q) {
    case 0:
        return {1.0, 0.0, 0};
    case 9000:
        return {0.0, 1.0, 1};
    case 18000:
        return {-1.0, 0.0, 2};
    case 27000:
        return {0.0, -1.0, 3};
    default:
        // Uses the angle as given, not q, so that digits beyond the hundredths still count.
        return {std::cos(degrees * EngineMath::RadiansPerDegree),
                std::sin(degrees * EngineMath::RadiansPerDegree), TransformFlags::FreeRotation};
    }
}

// sx scales the row that yields x' and sy the row that yields y', so this scaling acts after the
// matrix, along the device axes.
Matrix Scaled(const Matrix& u, double sx, double sy) {
    return {u[0] * sx, u[1] * sx, u[2] * sy, u[3] * sy};
}

// A degenerate matrix keeps an inverse with determinant factor 1.
Matrix InverseOf(const Matrix& m, bool degenerate) {
    // Swapped diagonal and negated off-diagonal over the determinant: {2, 0, 0, 4} has determinant
    // 8 and gives {0.5, 0, 0, 0.25}. The factor 1 avoids a division by zero.
    const double det = m[0] * m[3] - m[1] * m[2];
    const double d = (degenerate || det == 0.0) ? 1.0 : 1.0 / det;
    return {m[3] * d, -m[1] * d, -m[2] * d, m[0] * d};
}

// Mirroring negates the first column, so user x flips before the turn: unrotated, (1, 0) goes to
// (-1, 0). The drawing scale is left out on purpose of the matrices, which is why the inverse
// yields plain millimetres.
void BuildRotation(const Turn& turn, bool mirror, double sxd, double syd) {
    const double c = mirror ? -turn.Cos : turn.Cos;
    const double s = mirror ? -turn.Sin : turn.Sin;
    rotation = Transform{};
    rotation.Flags = turn.Flags | (mirror ? TransformFlags::Mirrored : 0);
    rotation.MirrorSign = mirror ? -1.0 : 1.0;
    rotation.Unit = {c, -turn.Sin, s, turn.Cos};
    rotation.Main = {c * sxd, -turn.Sin * sxd, s * syd, turn.Cos * syd};
    rotation.Inverse = InverseOf(rotation.Main, false);
}

void BuildGraphics(const GraphicsState& g, double characterScale, const DeviceTypeParams& device, double sxd,
                   double syd) {
    const double ys = g.Scale * g.YFactor;
    const double xs = g.Scale * g.XFactor * characterScale;
    const Matrix& r = rotation.Unit;
    // Here the columns are scaled, not the rows: the factors act along the user axes before the
    // rotation, while Scaled then applies the device factors after it. characterScale is part of
    // xs only.
    const Matrix unit = {xs * r[0], ys * r[1], xs * r[2], ys * r[3]};
    graphics = Transform{};
    graphics.Flags = rotation.Flags;
    if (g.YFactor != g.XFactor || characterScale != 1.0) {
        graphics.Flags |= TransformFlags::Anisotropic;
    }
    graphics.Main = Scaled(unit, sxd, syd);
    graphics.Unit = Scaled(unit, device.XFactor, device.YFactor);
    graphics.XScale = xs;
    graphics.YScale = ys;
    graphics.SmallerScale = std::min(xs, ys);
    graphics.Inverse = InverseOf(graphics.Main, xs == 0.0 || ys == 0.0);
}

// Composes scale, slant, rotation and mirroring in one matrix; xs and ys already hold the
// character size. Only the cosine and sine of the turn are used, so its rotation flags do not
// appear in the result.
Transform BuildTextLike(const Turn& turn, const GraphicsState& g, const TextState& t, double xs, double ys,
                        double characterScale, const DeviceTypeParams& device, double sxd, double syd) {
    Transform result;
    if (t.WidthFactor != 1.0 || characterScale != 1.0 || std::fabs(t.GlyphUnitX - t.GlyphUnitY) > 0.001) {
        result.Flags |= TransformFlags::Anisotropic;
    }
    double slant = 0.0;
    // The slant is an angle in hundredths of a degree, with 9000 upright. 7500 gives tan(15
    // degrees), about 0.268, so a point moves 0.268 of its height along the base line.
    if (t.Slant != 9000) {
        // TA stores a negative slant as its 16-bit pattern.
        const int32_t hundredths = static_cast<int16_t>(t.Slant);
        slant = std::tan((9000 - hundredths) / 100.0 * EngineMath::RadiansPerDegree);
        // The first column is negated further down; the slant must change sign too, or mirrored
        // characters would lean the wrong way.
        if (g.Mirror) {
            slant = -slant;
        }
        result.Flags |= TransformFlags::Slanted;
    }
    const double c = turn.Cos;
    const double s = turn.Sin;
    Matrix unit = {xs * c, ys * (c * slant - s), xs * s, ys * (s * slant + c)};
    if (g.Mirror) {
        unit[0] = -unit[0];
        unit[2] = -unit[2];
        result.Flags |= TransformFlags::Mirrored;
    }
    result.Main = Scaled(unit, sxd, syd);
    result.Unit = Scaled(unit, device.XFactor, device.YFactor);
    result.XScale = xs;
    result.YScale = ys;
    result.SmallerScale = std::min(xs, ys);
    result.Slant = slant;
    result.Inverse = InverseOf(result.Main, xs == 0.0 || ys == 0.0);
    return result;
}

} // namespace

Transform& Rotation() {
    return rotation;
}
Transform& Graphics() {
    return graphics;
}
Transform& Text() {
    return text;
}
Transform& Glyph() {
    return glyph;
}

int16_t BuildTransforms(const GraphicsState& g, const TextState& t, const LineTypeState& lineType,
                        double characterScale) {
    const DeviceTypeParams& device = DeviceTypes::ActiveParams();
    const double sxd = device.XFactor * EngineMath::UnitsPerMm;
    const double syd = device.YFactor * EngineMath::UnitsPerMm;
    const Turn turn = TurnOf(g.Rotation);

    // The order matters: BuildGraphics reads the rotation built here.
    BuildRotation(turn, g.Mirror != 0, sxd, syd);
    BuildGraphics(g, characterScale, device, sxd, syd);

    const double xs = g.Scale * t.CharacterHeight * t.GlyphUnitX * t.WidthFactor * characterScale;
    const double ys = g.Scale * t.CharacterHeight * t.GlyphUnitY;
    text = BuildTextLike(turn, g, t, xs, ys, characterScale, device, sxd, syd);
    glyph = BuildTextLike(turn, g, t, xs / 100.0, ys / 100.0, characterScale, device, sxd, syd);

    // For line type 1 nothing is needed, since the flags were just rebuilt without Dashed.
    // Otherwise ApplyLineType decides the bit, which goes to the rotation and graphics transforms
    // but not to the text ones.
    if (lineType.LineType != 1) {
        const double f = g.Scale * t.CharacterHeight * g.YFactor;
        const bool dashed = LineType::ApplyLineType(lineType, sxd, f);
        const uint16_t bit = dashed ? TransformFlags::Dashed : 0;
        rotation.Flags = (rotation.Flags & ~TransformFlags::Dashed) | bit;
        graphics.Flags = (graphics.Flags & ~TransformFlags::Dashed) | bit;
    }
    return 0;
}

// Must list each setting that BuildTransforms reads: one left out would let an outdated snapshot
// match. Comparing bit patterns is stricter than comparing doubles, as 0.0 and -0.0 differ.
BuildSnapshot::Settings BuildSnapshot::Read(const GraphicsState& g, const TextState& t,
                                            double characterScale) {
    const DeviceTypeParams& device = DeviceTypes::ActiveParams();
    const auto bits = [](double value) { return std::bit_cast<uint64_t>(value); };
    return {{bits(g.Rotation), bits(g.Scale), bits(g.XFactor), bits(g.YFactor), bits(t.CharacterHeight),
             bits(t.GlyphUnitX), bits(t.GlyphUnitY), bits(t.WidthFactor), bits(characterScale),
             bits(device.XFactor), bits(device.YFactor)},
            t.Slant,
            g.Mirror};
}

void BuildSnapshot::Take(const GraphicsState& g, const TextState& t, const LineTypeState& lineType,
                         double characterScale) {
    static_assert(std::is_trivially_copyable_v<Transform>);
    // With another line type the snapshot is marked as not taken, so neither form of TakenFrom
    // matches it.
    taken_ = lineType.LineType == 1;
    settings_ = Read(g, t, characterScale);
    std::memcpy(built_.data(), built.data(), sizeof built);
}

bool BuildSnapshot::TakenFrom(const GraphicsState& g, const TextState& t, const LineTypeState& lineType,
                              double characterScale) const {
    return taken_ && lineType.LineType == 1 && Read(g, t, characterScale) == settings_;
}

bool BuildSnapshot::TakenFrom(const Settings& settings, const LineTypeState& lineType) const {
    return taken_ && lineType.LineType == 1 && settings == settings_;
}

// Does not check taken_ itself; call it only after TakenFrom has returned true, because built_ has
// no contents before the first Take.
void BuildSnapshot::PutBack() const {
    std::memcpy(built.data(), built_.data(), sizeof built);
}

// Adds the products before it truncates, whereas TransformIntVector truncates each one: products
// of 1.6 and 1.6 give 3 here and 2 there. The two are therefore not interchangeable.
IntVector TransformVector(UserVector v, const Transform& t) {
    const Matrix& m = t.Main;
    return {TruncToInt32(v.x * m[0] + v.y * m[1]), TruncToInt32(v.x * m[2] + v.y * m[3])};
}

IntVector TransformIntVector(IntVector v, const Matrix& m) {
    // Two 32-bit values can add up to more than 32 bits hold, so the sum is made in 64 bits and
    // then saturated.
    const int64_t x = int64_t{TruncToInt32(v.x * m[0])} + TruncToInt32(v.y * m[1]);
    const int64_t y = int64_t{TruncToInt32(v.x * m[2])} + TruncToInt32(v.y * m[3]);
    return {EngineMath::SaturateToInt32(x), EngineMath::SaturateToInt32(y)};
}

UserVector InverseTransformVector(IntVector v, const Matrix& inverse) {
    return {v.x * inverse[0] + v.y * inverse[1], v.x * inverse[2] + v.y * inverse[3]};
}

UserVector InternalToUser(IntVector v) {
    return InverseTransformVector(v, rotation.Inverse);
}

VectorPolar VectorAngleAndLength(int32_t dx, int32_t dy, bool wantLength) {
    if (dx == 0 && dy == 0) {
        return {};
    }
    // Widened first, because the magnitude of the smallest 32-bit integer does not fit in 32 bits.
    const int64_t ax = std::llabs(int64_t{dx});
    const int64_t ay = std::llabs(int64_t{dy});
    int64_t big = 0;
    int64_t small = 0;
    int32_t base = 0;
    int32_t sign = 1;
    if (ay <= ax) {
        big = ax;
        small = ay;
        if (dx < 0) {
            base = 180;
            sign = dy < 1 ? 1 : -1;
        } else if (dy < 1) {
            // Includes dy == 0, so a vector along positive x has the angle 360 degrees, not 0.
            base = 360;
            sign = -1;
        }
    } else {
        big = ay;
        small = ax;
        if (dy >= 1) {
            base = 90;
            sign = dx < 1 ? 1 : -1;
        } else {
            base = 270;
            sign = dx < 0 ? -1 : 1;
        }
    }
    const int32_t a = EngineMath::AtanInUnits(static_cast<double>(small) / static_cast<double>(big));
    VectorPolar result;
    result.Angle = base * EngineMath::UnitsPerDegree + sign * a;
    if (wantLength) {
        // The angle is at most 45 degrees, so the cosine stays well away from zero.
        result.Length = TruncToInt32(std::fabs(static_cast<double>(big) / EngineMath::CosOfUnits(a)));
    }
    return result;
}

} // namespace Transforms
