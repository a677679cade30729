#pragma once

#include "plotlib/engine/GraphicsState.h"
#include "plotlib/engine/Vectors.h"

#include <array>
#include <cstdint>

// The four transforms of the geometry engine, from user millimetres to internal units.

using Matrix = std::array<double, 4>; // x' = x*a0 + y*a1, y' = x*a2 + y*a3

struct Transform {
    Matrix Main{}; // user mm to internal units
    Matrix Unit{}; // internal units of the untransformed user space to internal units
    double MirrorSign = 0.0;
    Matrix Inverse{}; // internal units back to mm
    double Slant = 0.0;
    double XScale = 1.0;
    double YScale = 1.0;
    double SmallerScale = 1.0;
    uint16_t Flags = 0;
};

namespace TransformFlags {
inline constexpr uint16_t QuarterTurns = 0x0003;
inline constexpr uint16_t Mirrored = 0x0004;
inline constexpr uint16_t FreeRotation = 0x0008; // not an exact quarter turn
inline constexpr uint16_t Anisotropic = 0x0010;
inline constexpr uint16_t Slanted = 0x0020;
inline constexpr uint16_t Dashed = 0x0040; // software line type active
} // namespace TransformFlags

struct VectorPolar {
    int32_t Length = 0;
    int32_t Angle = 0; // 1/65536 degree, 0 < angle <= 360 degrees for a non-zero vector
};

namespace Transforms {

Transform& Rotation();
Transform& Graphics();
Transform& Text();
Transform& Glyph(); // HP-GL glyphs: the text transform in 1/100 of its units

// Rebuilds the four transforms and the software line type from the settings and the active device
// type. The graphics transform's unit matrix carries the device scale, like the text transforms',
// so that vectors mapped by it agree with points mapped by its main matrix.
int16_t BuildTransforms(const GraphicsState& graphics, const TextState& text, const LineTypeState& lineType,
                        double characterScale);

// The settings a build of the transforms reads and the transforms it left, byte for byte. A build
// depends on nothing but these settings: one from settings equal to the snapshot's leaves what
// putting the snapshot back leaves. A software line type (which a build restarts) is never taken.
class BuildSnapshot {
public:
    // The settings a build reads, the doubles as their bit patterns.
    struct Settings {
        std::array<uint64_t, 11> values;
        uint16_t slant;
        uint8_t mirror;
        bool operator==(const Settings&) const = default;
    };
    static Settings Read(const GraphicsState& graphics, const TextState& text, double characterScale);

    // Taken right after BuildTransforms from these settings.
    void Take(const GraphicsState& graphics, const TextState& text, const LineTypeState& lineType,
              double characterScale);
    // Whether it was taken after a build from these settings.
    bool TakenFrom(const GraphicsState& graphics, const TextState& text, const LineTypeState& lineType,
                   double characterScale) const;
    // The same for settings read before (Read), for a look through several snapshots.
    bool TakenFrom(const Settings& settings, const LineTypeState& lineType) const;
    // The transforms as the build left them.
    void PutBack() const;

private:
    Settings settings_;
    std::array<unsigned char, 4 * sizeof(Transform)> built_; // the four transforms, byte for byte
    bool taken_ = false;
};

IntVector TransformVector(UserVector v, const Transform& t);
IntVector TransformIntVector(IntVector v, const Matrix& m);
UserVector InverseTransformVector(IntVector v, const Matrix& inverse);
// An internal vector in millimetres of the unrotated user system (through the rotation transform).
UserVector InternalToUser(IntVector v);
VectorPolar VectorAngleAndLength(int32_t dx, int32_t dy, bool wantLength);

} // namespace Transforms
