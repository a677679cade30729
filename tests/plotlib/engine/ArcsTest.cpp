/*
 * Draws arcs in a geometry session and checks both the pen position they end at and the relative
 * moves in the HPGL they produce. A drawing test starts a job, lowers the pen, sets a centre and
 * then an end point or a sweep, and draws; DevicePoints turns the finished stream back into
 * absolute points. Pen positions count 25600 units to the millimetre on the default device, and
 * 256 units make one device step, so 5 mm is 128000 units or 500 steps. Direction 1 turns
 * counter-clockwise and -1 clockwise, with y pointing up.
 */
#include "plotlib/engine/Arcs.h"

#include "plotlib/engine/EngineMath.h"
#include "tests/plotlib/engine/GeometrySession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int32_t Degree = EngineMath::UnitsPerDegree;

// The device positions the relative moves of a stream reach, from the origin.
std::vector<IntVector> DevicePoints(const std::string& hpgl) {
    std::vector<IntVector> points;
    IntVector at;
    // The position is carried from one PR to the next, so "PR5,0,0,-3;" gives (5,0) and (5,-3),
    // and a later PR goes on from there.
    for (std::size_t pr = hpgl.find("PR"); pr != std::string::npos; pr = hpgl.find("PR", pr + 2)) {
        const char* p = hpgl.c_str() + pr + 2;
        while (true) {
            char* next = nullptr;
            const long dx = std::strtol(p, &next, 10);
            // No comma after the first number means that the PR holds no pair, as in "PR;", and it
            // adds no point.
            if (*next != ',') {
                break;
            }
            const long dy = std::strtol(next + 1, &next, 10);
            at = {at.x + int32_t(dx), at.y + int32_t(dy)};
            points.push_back(at);
            if (*next != ',') {
                break;
            }
            p = next + 1;
        }
    }
    return points;
}

struct StepCase {
    int32_t radius;
    int32_t step;
};

class ChordSteps : public testing::TestWithParam<StepCase> {};

TEST_P(ChordSteps, FollowTheRadius) {
    EXPECT_EQ(Arcs::ChordStepForRadius(GetParam().radius), GetParam().step);
}

// The pairs 5119 and 5120, and 586751 and 586752, sit on either side of a limit: the step changes
// exactly at the larger radius. Half degrees are written as 5 * Degree / 2, multiplied first,
// because 5 / 2 alone would become 2 in integers.
INSTANTIATE_TEST_SUITE_P(Table, ChordSteps,
                         testing::Values(StepCase{0, 30 * Degree}, StepCase{5119, 30 * Degree},
                                         StepCase{5120, 10 * Degree}, StepCase{25600, 3 * Degree},
                                         StepCase{117248, 5 * Degree / 2}, StepCase{133888, 2 * Degree},
                                         StepCase{195584, 3 * Degree / 2}, StepCase{293376, Degree},
                                         StepCase{586751, Degree}, StepCase{586752, Degree / 2}));

class ArcDrawing : public testing::Test {
protected:
    void SetUp() override {
        session.StartJob();
        Geometry::SetPenState(3);
    }
    GeometrySession session;
};

TEST_F(ArcDrawing, FullCircleEndsOnItsStart) {
    Arcs::SetArcCentre({5.0, 0.0});
    // An end point equal to the start asks for a whole turn, not for an empty arc.
    Arcs::SetArcEnd({0.0, 0.0});
    Arcs::DrawArc(1, Transforms::Graphics());
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{0, 0}));
    EXPECT_EQ(Arcs::Parameters().AbsoluteCentre, (IntVector{128000, 0}));
    const std::vector<IntVector> points = DevicePoints(session.Finish());
    // From 180 degrees in steps of 2.5 degrees: 143 chord points and the closing chord.
    ASSERT_EQ(points.size(), 144u);
    EXPECT_EQ(points.back(), (IntVector{0, 0}));
    // Index 35 is the 36th chord point: 180 + 36 * 2.5 = 270 degrees, straight below the centre at
    // (500, 0).
    EXPECT_EQ(points[35], (IntVector{500, -500})); // 270 degrees
}

TEST_F(ArcDrawing, SmallCircleUsesThirtyDegreeChordsFromTheQuarterDegreeGrid) {
    Arcs::SetArcCentre({0.1, 0.05});
    Arcs::SetArcEnd({0.0, 0.0});
    Arcs::DrawArc(1, Transforms::Graphics());
    const std::vector<IntVector> points = DevicePoints(session.Finish());
    // The radius of 2862 units lies below 5120, so the step is 30 degrees and a full turn takes
    // 360 / 30 = 12 chords.
    ASSERT_EQ(points.size(), 12u);
    // a0 = 180 + atan(0.5) = 206.57 degrees; the first point lies at 236.5 degrees.
    const double r = std::trunc(std::hypot(2560.0, 1280.0));
    const double a = 236.5 * EngineMath::RadiansPerDegree;
    // The offset is cut to whole units before the centre is added, and only the sum is rounded to
    // device steps. In x this gives -1579 + 2560 = 981, or step 4; in y -2386 + 1280 = -1106, or
    // step -4. Another order of rounding could move the point by a step.
    const IntVector first = {int32_t(std::lround((std::trunc(r * std::cos(a)) + 2560) / 256)),
                             int32_t(std::lround((std::trunc(r * std::sin(a)) + 1280) / 256))};
    EXPECT_EQ(points.front(), first);
    EXPECT_EQ(points.back(), (IntVector{0, 0}));
}

TEST_F(ArcDrawing, ArcToAnEndPointTakesItsRadiusFromTheEndPoint) {
    Arcs::SetArcCentre({5.0, 0.0});
    // The end lies hypot(500, 100) = 509.9 steps from the centre but the start only 500, so the
    // two points cannot share one circle.
    Arcs::SetArcEnd({10.0, 1.0});
    Arcs::DrawArc(-1, Transforms::Graphics());
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{256000, 25600}));
    const std::vector<IntVector> points = DevicePoints(session.Finish());
    ASSERT_FALSE(points.empty());
    // The first chord already reaches the end point's circle, clockwise above the centre.
    EXPECT_NEAR(std::hypot(points.front().x - 500.0, points.front().y), std::hypot(500.0, 100.0), 1.0);
    EXPECT_GT(points.front().y, 0);
}

TEST_F(ArcDrawing, SecondArcContinuesAroundTheSameCentre) {
    Arcs::SetArcCentre({5.0, 0.0});
    Arcs::SetArcSweep(90.0);
    Arcs::DrawArc(1, Transforms::Graphics());
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{128000, -128000}));
    // Neither centre nor sweep is set again: the centre is held as an absolute position and the
    // sweep remains, so the second quarter runs from 270 to 360 degrees.
    Arcs::DrawArc(1, Transforms::Graphics());
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{256000, 0}));
}

TEST_F(ArcDrawing, CentreSetBeforeAPenMoveStaysWhereItWasSet) {
    Arcs::SetArcCentre({5.0, 0.0});
    Arcs::SetArcSweep(180.0);
    Geometry::SetPenState(0);
    GeometrySession::Move(0.0, 5.0);
    Geometry::SetPenState(3);
    Arcs::DrawArc(-1, Transforms::Graphics());
    // The pen move must not carry the centre along, or the half turn would end 5 mm further up.
    EXPECT_EQ(Arcs::Parameters().AbsoluteCentre, (IntVector{128000, 0}));
    // Half a turn clockwise from (0, 5) mm around (5, 0) mm.
    EXPECT_NEAR(Geometry::GetPenPosition().x, 256000, 2);
    EXPECT_NEAR(Geometry::GetPenPosition().y, -128000, 2);
}

TEST_F(ArcDrawing, MirroredCounterClockwiseArcTurnsClockwise) {
    session.graphics.Mirror = 1;
    session.Build();
    Arcs::SetArcCentre({5.0, 0.0});
    Arcs::SetArcSweep(90.0);
    Arcs::DrawArc(1, Transforms::Graphics());
    // Mirroring puts the centre at x = -128000, so the pen starts to its right and a quarter turn
    // clockwise ends straight below it.
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{-128000, -128000}));
}

TEST_F(ArcDrawing, ZeroRadiusDrawsNothing) {
    Arcs::SetArcCentre({0.0, 0.0});
    Arcs::SetArcEnd({0.0, 0.0});
    Arcs::DrawArc(1, Transforms::Graphics());
    // The pen still goes down, but the stream holds no PR.
    EXPECT_EQ(session.Finish(), "\n;PD");
}

TEST(ArcSweep, FoldsIntoOneTurn) {
    GeometrySession session;
    // A negative sweep is lifted by a turn, so -90 becomes 270, while positive multiples of 360
    // stay a full turn and -360 becomes 0. Only a plain 0 also sets FullCircle. The last two
    // values fit no int32_t and must give 0.
    const struct {
        double degrees;
        int32_t sweep;
        uint16_t mode;
    } cases[] = {
        {-90.0, 270 * Degree, ArcModes::BySweep}, {0.0, 0, ArcModes::FullCircle | ArcModes::BySweep},
        {720.0, 360 * Degree, ArcModes::BySweep}, {360.0, 360 * Degree, ArcModes::BySweep},
        {-360.0, 0, ArcModes::BySweep},           {45.5, 45 * Degree + Degree / 2, ArcModes::BySweep},
        {-1e300, 0, ArcModes::BySweep},           {std::nan(""), 0, ArcModes::BySweep}};
    for (const auto& c : cases) {
        Arcs::SetArcSweep(c.degrees);
        EXPECT_EQ(Arcs::Parameters().Sweep, c.sweep) << c.degrees;
        EXPECT_EQ(Arcs::Parameters().Mode, c.mode) << c.degrees;
    }
}

// With different x and y factors the arc is drawn in user space and mapped; on a device type with
// its own scale the chords and the centre must agree.
TEST(MappedArc, AnisotropicHalfCircleEndsOppositeItsStartOnAScaledDevice) {
    GeometrySession session(4);
    session.graphics.XFactor = 2.0;
    session.Build();
    session.StartJob();
    Geometry::SetPenState(3);
    Arcs::SetArcCentre({5.0, 0.0});
    Arcs::SetArcSweep(180.0);
    Arcs::DrawArc(1, Transforms::Graphics());
    const IntVector end = Geometry::GetPenPosition();
    // A half turn from the origin ends at twice the centre, here 204800, give or take one device
    // step of 256 units.
    EXPECT_NEAR(end.x, 2 * Arcs::Parameters().AbsoluteCentre.x, 256);
    EXPECT_NEAR(end.y, 0, 256);
    EXPECT_EQ(Arcs::Parameters().AbsoluteCentre, (IntVector{102400, 0}));
}

} // namespace
