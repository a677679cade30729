/*
 * Checks how a line type becomes a dash table and how moves then consume it. Build() fills the
 * shared table, and the walk state carries what is left of the current dash or gap from one move
 * to the next. Lengths are internal units, 25600 to the millimetre, while the HP-GL output counts
 * steps of 256 units, so 0.9 mm is 23040 units and 90 in the output. Drawing tests call StartJob()
 * before moving.
 */
#include "plotlib/engine/LineType.h"

#include "plotlib/engine/Clipping.h"
#include "tests/plotlib/engine/GeometrySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pattern unit and length of 1 mm: a character height of 1 makes the factor 1.
class DashSession : public GeometrySession {
public:
    explicit DashSession(uint16_t type, double unit = 1.0, double length = 1.0) {
        text.CharacterHeight = 1.0;
        lineType = {unit, length, type};
        Build();
    }
};

struct DashCase {
    uint16_t type;
    bool solid;
    std::vector<DashElement> elements;
};

class DashTableCases : public testing::TestWithParam<DashCase> {};

TEST_P(DashTableCases, FillsThePatternFromUnitAndLength) {
    const DashCase& c = GetParam();
    DashSession session(c.type);
    EXPECT_EQ(LineType::CurrentLineType(), c.solid ? 1 : c.type);
    EXPECT_EQ((Transforms::Graphics().Flags & TransformFlags::Dashed) != 0, !c.solid);
    const LineType::DashTable& table = LineType::Table();
    for (std::size_t i = 0; i < LineType::DashSlots; ++i) {
        // Slots past the listed elements must equal a default element, so leftovers of a longer
        // pattern would show.
        const DashElement expected = i < c.elements.size() ? c.elements[i] : DashElement{};
        EXPECT_EQ(table[i].DashLength, expected.DashLength) << "slot " << i;
        EXPECT_EQ(table[i].GapLength, expected.GapLength) << "slot " << i;
        EXPECT_EQ(table[i].RepeatCount, expected.RepeatCount) << "slot " << i;
    }
}

// The solid pattern has no dash and the largest 32-bit gap; the Dashed flag is cleared along with
// it.
constexpr DashElement Solid = {0, 0x7fffffff, 1};

// Type 2 is 0.9 and 0.3 of 25600. Types 5 and 16 repeat their dot type minus 2 times, and a dot
// with its gap, 512 + 7168, is again 7680. The pieces of types 257 to 262 add up to exactly 25600,
// while 0, 17 and 263 fall back to solid.
INSTANTIATE_TEST_SUITE_P(
    Types, DashTableCases,
    testing::Values(DashCase{0, true, {Solid}}, DashCase{2, false, {{23040, 7680, 1}}},
                    DashCase{5, false, {{35840, 7680, 1}, {512, 7168, 3}}},
                    DashCase{16, false, {{35840, 7680, 1}, {512, 7168, 14}}}, DashCase{17, true, {Solid}},
                    DashCase{257, false, {{512, 25088, 1}}}, DashCase{258, false, {{12800, 12800, 1}}},
                    DashCase{259, false, {{17920, 7680, 1}}},
                    DashCase{260, false, {{20480, 2560, 1}, {512, 2048, 1}}},
                    DashCase{261, false, {{17920, 2560, 1}, {2560, 2560, 1}}},
                    DashCase{262, false, {{12800, 2560, 1}, {2560, 2560, 1}, {2560, 2560, 1}}},
                    DashCase{263, true, {Solid}}));

TEST(LineTypeDrawing, DashesAndGapsOfType2) {
    DashSession session(2);
    session.StartJob();
    Geometry::SetPenState(3);
    GeometrySession::Move(4, 0);
    EXPECT_EQ(session.Finish(),
              "\n;PDPR90,0;\nPUPR30,0;\n;PDPR90,0;\nPUPR30,0;\n;PDPR90,0;\nPUPR30,0;\n;PDPR40,0;");
    // 4 mm is 102400 units: three periods of 30720 leave 10240, which the fourth dash has used.
    EXPECT_EQ(LineType::Walk().Remaining, 23040 - 10240);
}

TEST(LineTypeDrawing, Type5DrawsADashAndThreeDotsPerPeriod) {
    DashSession session(5);
    session.StartJob();
    Geometry::SetPenState(3);
    // Exactly one period: the dash, its gap and three dots that take 7680 each with their gaps.
    Geometry::MoveRelative({35840 + 4 * 7680, 0});
    const std::string hpgl = session.Finish();
    std::size_t downs = 0;
    for (std::size_t at = hpgl.find(";PD"); at != std::string::npos; at = hpgl.find(";PD", at + 1)) {
        ++downs;
    }
    EXPECT_EQ(downs, 4u);
    EXPECT_NE(hpgl.find(";PDPR140,0;"), std::string::npos);
    EXPECT_NE(hpgl.find(";PDPR2,0;"), std::string::npos);
}

// The tick runs along x even on the vertical segment, so the pen-up move after it goes back by 2
// to reach the segment's end.
TEST(LineTypeDrawing, Type256BeginsEverySegmentWithATick) {
    DashSession session(256);
    session.StartJob();
    Geometry::SetPenState(3);
    GeometrySession::Move(1, 0);
    GeometrySession::Move(0, 1);
    EXPECT_EQ(session.Finish(), "\n;PDPR2,0;\nPUPR98,0;\n;PDPR2,0;\nPUPR-2,100;");
}

TEST(LineTypeDrawing, PatternWithoutLengthDrawsSolid) {
    DashSession session(2, 0.0, 0.0);
    EXPECT_EQ(LineType::CurrentLineType(), 1);
    session.StartJob();
    Geometry::SetPenState(3);
    GeometrySession::Move(4, 0);
    EXPECT_EQ(session.Finish(), "\n;PDPR400,0;");
}

TEST(LineTypeDrawing, NegativePiecesAreEmpty) {
    // 0.3 of a pattern unit shorter than a dot leaves no gap after the dots.
    DashSession session(3, 0.01, 1.0);
    // 0.3 x 0.01 mm is about 77 units, which less the 512 of a dot would be negative.
    EXPECT_EQ(LineType::Table()[1].GapLength, 0);
}

TEST(LineTypeDrawing, WalkAdvancesOverClippedAwaySegments) {
    DashSession session(2);
    session.StartJob();
    const ClipWindow right = {0, -0x1fffffff, 0x1fffffff, 0x1fffffff};
    Clipping::SetClipWindow(&right);
    GeometrySession::Move(-5, 0);
    Geometry::SetPenState(2);
    GeometrySession::Move(1, 0);
    EXPECT_EQ(session.sink.Data(), "");
    EXPECT_TRUE(LineType::Walk().InGap);
    // The hidden millimetre uses up the dash of 23040 and 2560 of the gap's 7680.
    EXPECT_EQ(LineType::Walk().Remaining, 5120);
}

TEST(LineTypeDrawing, ChangedFactorRescalesTheRemainingPiece) {
    DashSession session(2);
    session.StartJob();
    Geometry::SetPenState(3);
    GeometrySession::Move(0.4, 0);
    EXPECT_EQ(LineType::Walk().Remaining, 12800);
    session.text.CharacterHeight = 2.0;
    session.Build();
    // Rebuilding in mid-dash doubles the rest along with the table, so the walk stays at the same
    // fraction of the dash.
    EXPECT_EQ(LineType::Walk().Remaining, 25600);
    EXPECT_EQ(LineType::Table()[0].DashLength, 46080);
}

TEST(LineTypeDrawing, TextTransformIsNeverDashed) {
    DashSession session(2);
    EXPECT_EQ(Transforms::Text().Flags & TransformFlags::Dashed, 0);
    session.StartJob();
    Geometry::SetPenState(3);
    Geometry::MoveByUserVector({20.0, 0.0}, &Transforms::Text());
    EXPECT_EQ(session.Finish(), "\n;PDPR200,0;");
}

} // namespace
