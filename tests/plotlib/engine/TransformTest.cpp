/*
 * Checks the matrices the engine builds from its graphics, text and line type settings, the
 * integer arithmetic that applies them, and the angle, speed and conversion helpers next to them.
 * A GeometrySession holds the settings; a test changes them, calls Build, and then reads the
 * shared transforms through Transforms. A changed setting has no effect on those transforms until
 * Build runs, which the snapshot test relies on. Expected vectors are in user units, 25600 to the
 * millimetre on the default device.
 */
#include "plotlib/engine/Transform.h"

#include "plotlib/engine/EngineMath.h"
#include "tests/plotlib/engine/GeometrySession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace {

constexpr int32_t Degree = EngineMath::UnitsPerDegree;

// A matrix is stored by rows: x' = m0*x + m1*y and y' = m2*x + m3*y. At 90 degrees the vector (1,
// 0) therefore gives (0, 25600). The entries are compared with ==, so a sine or cosine that leaves
// a tiny remainder instead of 0.0 fails here.
TEST(Transform, QuarterTurnsAreExact) {
    GeometrySession session;
    session.graphics.Rotation = 90;
    session.Build();
    const Transform& r = Transforms::Rotation();
    EXPECT_EQ(r.Main, (Matrix{0.0, -25600.0, 25600.0, 0.0}));
    // The low four bits number the quarter turn, 1 for 90 and 3 for 270 degrees; an angle between
    // quarter turns puts FreeRotation there instead.
    EXPECT_EQ(r.Flags & 0xF, 1);
    EXPECT_EQ(Transforms::Graphics().Main, r.Main);

    session.graphics.Rotation = 270;
    session.Build();
    EXPECT_EQ(Transforms::Rotation().Main, (Matrix{0.0, 25600.0, -25600.0, 0.0}));
    EXPECT_EQ(Transforms::Rotation().Flags & 0xF, 3);

    session.graphics.Rotation = 45;
    session.Build();
    EXPECT_EQ(Transforms::Rotation().Flags & 0xF, TransformFlags::FreeRotation);
}

TEST(Transform, MirrorNegatesXBeforeRotating) {
    GeometrySession session;
    session.graphics.Mirror = 1;
    session.Build();
    EXPECT_EQ(Transforms::TransformVector({1.0, 2.0}, Transforms::Graphics()), (IntVector{-25600, 51200}));
    EXPECT_EQ(Transforms::Rotation().Flags & TransformFlags::Mirrored, TransformFlags::Mirrored);
    EXPECT_EQ(Transforms::Rotation().MirrorSign, -1.0);

    session.graphics.Rotation = 90;
    session.Build();
    // This pins the order: (1, 0) is mirrored to (-1, 0) and then turned to (0, -1). Turning first
    // would give (0, 1), which a mirrored x leaves alone, and the sign would be positive.
    EXPECT_EQ(Transforms::TransformVector({1.0, 0.0}, Transforms::Graphics()), (IntVector{0, -25600}));
}

TEST(Transform, TextTransformIsotropyAndSlant) {
    GeometrySession session;
    EXPECT_EQ(Transforms::Text().Flags & TransformFlags::Anisotropic, 0);
    // 3.5 mm characters of 0.1 glyph units: a glyph unit is 0.35 mm.
    EXPECT_EQ(Transforms::TransformVector({10.0, 10.0}, Transforms::Text()), (IntVector{89600, 89600}));
    // The glyph transform takes hundredths of a glyph unit: 1000 of them are 10 units of 0.35 mm,
    // the same 89600 as above.
    EXPECT_EQ(Transforms::TransformVector({1000.0, 0.0}, Transforms::Glyph()), (IntVector{89600, 0}));

    session.text.WidthFactor = 0.8;
    session.text.Slant = 8000;
    session.Build();
    const Transform& t = Transforms::Text();
    EXPECT_EQ(t.Flags & (TransformFlags::Anisotropic | TransformFlags::Slanted),
              TransformFlags::Anisotropic | TransformFlags::Slanted);
    // Slant is the angle to the baseline in hundredths of a degree, so 8000 leans 90 - 80 = 10
    // degrees from upright and 9000 is upright.
    EXPECT_NEAR(t.Slant, std::tan(10.0 * EngineMath::RadiansPerDegree), 1e-12);
    EXPECT_DOUBLE_EQ(t.SmallerScale, 0.35 * 0.8);
}

TEST(Transform, GraphicsUnitMatrixCarriesTheDeviceScale) {
    GeometrySession session(4);
    session.graphics.XFactor = 2.0;
    session.Build();
    const Transform& g = Transforms::Graphics();
    EXPECT_EQ(g.Flags & TransformFlags::Anisotropic, TransformFlags::Anisotropic);
    // One millimetre in user units mapped as a vector agrees with the main matrix.
    EXPECT_EQ(Transforms::TransformIntVector({25600, 25600}, g.Unit),
              Transforms::TransformVector({1.0, 1.0}, g));
    // The device of type 4 scales by 0.4: 25600 * 0.4 = 10240 in y, and twice that in x through
    // XFactor.
    EXPECT_EQ(Transforms::TransformVector({1.0, 1.0}, g), (IntVector{20480, 10240}));
}

// A scale of 0 makes the determinant 0, and dividing by it would fill the inverse with infinities
// or NaN.
TEST(Transform, DegenerateScaleKeepsAUnitDeterminantInverse) {
    GeometrySession session;
    session.graphics.Scale = 0.0;
    session.Build();
    const Matrix& inverse = Transforms::Graphics().Inverse;
    for (double v : inverse) {
        EXPECT_TRUE(std::isfinite(v));
    }
}

// A snapshot is taken from exactly the settings a build reads, and putting it back leaves the
// transforms as a build from them does, whatever was written to them meanwhile.
TEST(Transform, BuildSnapshotIsTakenFromTheSettingsTheBuildReads) {
    GeometrySession session;
    // Copies the four transforms byte by byte, so the comparison covers every field without naming
    // them and a field added later is included.
    const auto transforms = [] {
        std::vector<unsigned char> bytes;
        for (const Transform* t :
             {&Transforms::Rotation(), &Transforms::Graphics(), &Transforms::Text(), &Transforms::Glyph()}) {
            const auto* p = reinterpret_cast<const unsigned char*>(t);
            bytes.insert(bytes.end(), p, p + sizeof(Transform));
        }
        return bytes;
    };
    // Each entry changes one setting after the snapshot was taken. Negative zero is listed because
    // it equals 0.0 under ==, yet the snapshot has to treat it as a change.
    const struct {
        const char* change;
        void (*apply)(GeometrySession&);
    } changes[] = {
        {"nothing", [](GeometrySession&) {}},
        {"rotation", [](GeometrySession& s) { s.graphics.Rotation = 0.5; }},
        {"negative zero rotation", [](GeometrySession& s) { s.graphics.Rotation = -0.0; }},
        {"scale", [](GeometrySession& s) { s.graphics.Scale = 2.0; }},
        {"y factor", [](GeometrySession& s) { s.graphics.YFactor = 0.5; }},
        {"mirror", [](GeometrySession& s) { s.graphics.Mirror = 1; }},
        {"height", [](GeometrySession& s) { s.text.CharacterHeight = 3.15; }},
        {"width", [](GeometrySession& s) { s.text.WidthFactor = 1.0; }},
        {"glyph unit", [](GeometrySession& s) { s.text.GlyphUnitY = 0.2; }},
        {"slant", [](GeometrySession& s) { s.text.Slant = 7000; }},
        {"dashed line", [](GeometrySession& s) { s.lineType.LineType = 2; }},
    };
    for (const auto& c : changes) {
        // The base values differ from those in the table, such as width 0.8 against 1.0 and slant
        // 9000 against 7000; with equal values a change would alter nothing and the expectation
        // would fail.
        session.graphics = GraphicsState{};
        session.text.CharacterHeight = 3.5;
        session.text.WidthFactor = 0.8;
        session.text.GlyphUnitY = 0.1;
        session.text.Slant = 9000;
        session.lineType = LineTypeState{};
        session.Build();
        const std::vector<unsigned char> built = transforms();
        Transforms::BuildSnapshot snapshot;
        // A snapshot that has taken nothing matches no settings, so a caller cannot put back an
        // empty one by mistake.
        EXPECT_FALSE(snapshot.TakenFrom(session.graphics, session.text, session.lineType, 1.0));
        snapshot.Take(session.graphics, session.text, session.lineType, 1.0);
        // No Build follows the change, so the transforms still belong to the old settings while
        // TakenFrom is asked about the new ones.
        c.apply(session);
        const bool same = std::string_view(c.change) == "nothing";
        EXPECT_EQ(snapshot.TakenFrom(session.graphics, session.text, session.lineType, 1.0), same)
            << c.change;
        // The last argument belongs to the match as well: 1.5 against the 1.0 taken is refused
        // even where no setting changed.
        EXPECT_FALSE(snapshot.TakenFrom(session.graphics, session.text, session.lineType, 1.5)) << c.change;
        // Damages one transform on purpose, so that PutBack has something to restore.
        Transforms::Glyph().Slant = 0.25;
        snapshot.PutBack();
        EXPECT_EQ(transforms(), built) << c.change;
    }
    // Settings the build does not read leave it standing.
    session.graphics = GraphicsState{};
    session.lineType = LineTypeState{};
    session.text.BaseX = 0;
    session.Build();
    Transforms::BuildSnapshot snapshot;
    snapshot.Take(session.graphics, session.text, session.lineType, 1.0);
    session.text.BaseX = 12345;
    session.text.TableMark = 1;
    EXPECT_TRUE(snapshot.TakenFrom(session.graphics, session.text, session.lineType, 1.0));
    // A snapshot taken with a software line type is taken from no settings.
    LineTypeState dashed;
    dashed.LineType = 2;
    // Taking again replaces the earlier match: the default settings accepted just above are now
    // refused.
    snapshot.Take(session.graphics, session.text, dashed, 1.0);
    EXPECT_FALSE(snapshot.TakenFrom(session.graphics, session.text, session.lineType, 1.0));
}

// Each product is cut before the sum: 1.5 + 1.5 gives 1 + 1 = 2, not 3. The sum then saturates, as
// 4000000000 does not fit in 32 bits and would otherwise wrap.
TEST(Transform, IntVectorTruncatesEachProduct) {
    EXPECT_EQ(Transforms::TransformIntVector({3, 3}, {0.5, 0.5, -0.5, 0.5}), (IntVector{2, 0}));
    EXPECT_EQ(Transforms::TransformIntVector({2000000000, 2000000000}, {1.0, 1.0, -1.0, -1.0}),
              (IntVector{std::numeric_limits<int32_t>::max(), -2147483647 - 1}));
}

struct PolarCase {
    int32_t dx;
    int32_t dy;
    int32_t angle;
    int32_t length;
};

class VectorAngle : public testing::TestWithParam<PolarCase> {};

// A vector along positive x has the angle 360 degrees, not 0; 0 is left to the vector without
// length.
TEST_P(VectorAngle, AnglesRunAboveZeroUpToAFullTurn) {
    const PolarCase& c = GetParam();
    const VectorPolar p = Transforms::VectorAngleAndLength(c.dx, c.dy, true);
    EXPECT_EQ(p.Angle, c.angle);
    EXPECT_EQ(p.Length, c.length);
}

// Lengths are cut, 141.42 to 141, and 30, 40 gives 49 rather than the exact 50, so they must not
// be compared with an exact root. In the last row the magnitude is one more than int32_t holds and
// saturates.
INSTANTIATE_TEST_SUITE_P(
    Directions, VectorAngle,
    testing::Values(PolarCase{0, 0, 0, 0}, PolarCase{100, 0, 360 * Degree, 100},
                    PolarCase{-100, 0, 180 * Degree, 100}, PolarCase{0, 100, 90 * Degree, 100},
                    PolarCase{0, -100, 270 * Degree, 100}, PolarCase{100, 100, 45 * Degree, 141},
                    PolarCase{-100, 100, 135 * Degree, 141}, PolarCase{-100, -100, 225 * Degree, 141},
                    PolarCase{100, -100, 315 * Degree, 141}, PolarCase{30, 40, 3481935, 49},
                    PolarCase{-2147483647 - 1, 0, 180 * Degree, 2147483647}));

// The code is twice the speed, held between 1 and 24: 2.5 gives 5, while 30 would give 60 and ends
// at 24. NaN and negative speeds fall to 1.
TEST(Velocity, CodesAreHalfCentimetresPerSecondFrom1To24) {
    EXPECT_EQ(Geometry::VelocityCode(0.0), 1);
    EXPECT_EQ(Geometry::VelocityCode(30.0), 24);
    EXPECT_EQ(Geometry::VelocityCode(2.5), 5);
    EXPECT_EQ(Geometry::VelocityCode(-3.0), 1);
    EXPECT_EQ(Geometry::VelocityCode(std::nan("")), 1);
    GeometrySession session;
    Geometry::SetVelocity(4.0);
    EXPECT_EQ(PenLayer::SpeedCode(), 8);
}

// In C++ a plain cast of NaN or of a double out of range to an integer is undefined, so these
// results have to come from checks made before the cast.
TEST(EngineNumbers, ConversionsSaturate) {
    EXPECT_EQ(EngineMath::TruncToInt32(std::nan("")), 0);
    EXPECT_EQ(EngineMath::TruncToInt32(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(EngineMath::TruncToInt32(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(EngineMath::TruncToInt32(-2.9), -2);
    EXPECT_EQ(EngineMath::AddSaturated(2147483000, 1000), std::numeric_limits<int32_t>::max());
}

} // namespace
