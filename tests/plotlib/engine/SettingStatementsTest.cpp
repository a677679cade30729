// The graphics, line-type and text settings: when they change, what they store, and what they move.

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/Transform.h"
#include "tests/plotlib/engine/DrawingSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Engine::CurrentGraphicsState;
using Engine::Settings;

// A program that turns the drawing, and the angle in degrees expected in the state, from 0 up to
// but not including 360.
struct RotationCase {
    const char* program;
    double stored;
};

class Rotation : public testing::TestWithParam<RotationCase> {};

TEST_P(Rotation, IsFoldedIntoOneTurn) {
    DrawingSession session;
    session.Draw(GetParam().program);
    EXPECT_DOUBLE_EQ(CurrentGraphicsState().Rotation, GetParam().stored);
}

// Whole turns are added or taken off until the angle fits: 405.5 - 360 is 45.5, and -720.25 + 3 x
// 360 is 359.75. A full turn is stored as 0, not 360.
INSTANTIATE_TEST_SUITE_P(Angles, Rotation,
                         testing::Values(RotationCase{"RT-90\rE\r", 270.0}, RotationCase{"RT720\rE\r", 0.0},
                                         RotationCase{"RT360\rE\r", 0.0}, RotationCase{"RT405.5\rE\r", 45.5},
                                         RotationCase{"RT-720.25\rE\r", 359.75}));

TEST(Rotation, InsideAGlyphAddsTheParentsRotation) {
    DrawingSession session;
    Settings.Graphics[0].Rotation = 30.0;
    // Level 1 starts as a copy of its parent at level 0, and RT then stores parent plus argument,
    // 30 + 10, in level 1.
    Settings.Graphics[1] = Settings.Graphics[0];
    Settings.GraphicsLevel = 1;
    session.Draw("RT10\rE\r");
    EXPECT_DOUBLE_EQ(Settings.Graphics[1].Rotation, 40.0);
    // Settings is global, so the level is put back for whatever runs next.
    Settings.GraphicsLevel = 0;
}

// The step of 1 mm along x comes out as 100 device steps along y.
TEST(Rotation, QuarterTurnRotatesTheSteps) {
    DrawingSession session;
    EXPECT_EQ(session.Draw("RT90\rP3\rSX1\rP\rE\r"), "\n;PDPR0,100;\nPU");
}

TEST(Settings, AValueWithinATolerancePointChangesNothing) {
    DrawingSession session;
    session.Draw("TH3.5\rE\r");
    // Marker values in place of the real matrix: they survive as long as the statement is taken as
    // no change, and a rebuild overwrites them. A difference of 0.0005 leaves them alone, one of
    // 0.002 does not.
    Transforms::Text().Main = {1.0, 2.0, 3.0, 4.0};
    session.Draw("TH3.5005\rE\r");
    EXPECT_DOUBLE_EQ(Settings.Text->CharacterHeight, 3.5);
    EXPECT_EQ(Transforms::Text().Main, (Matrix{1.0, 2.0, 3.0, 4.0}));
    session.Draw("TH3.502\rE\r");
    EXPECT_DOUBLE_EQ(Settings.Text->CharacterHeight, 3.502);
    EXPECT_NE(Transforms::Text().Main, (Matrix{1.0, 2.0, 3.0, 4.0}));
}

TEST(Settings, ScaleAndFactorsEnterTheGraphicsTransform) {
    DrawingSession session;
    // Scale and axis factor multiply: x is 1 x 2 x 1.5 = 3 mm or 300 steps, y is 1 x 2 x 0.5 = 1
    // mm or 100 steps.
    EXPECT_EQ(session.Draw("SC2\rTRX1.5Y0.5\rP3\rSX1Y1\rP\rE\r"), "\n;PDPR300,100;\nPU");
    EXPECT_DOUBLE_EQ(CurrentGraphicsState().Scale, 2.0);
    EXPECT_DOUBLE_EQ(CurrentGraphicsState().XFactor, 1.5);
    EXPECT_DOUBLE_EQ(CurrentGraphicsState().YFactor, 0.5);
}

TEST(Settings, InsideAGlyphScaleFactorsAndMirrorFollowTheParent) {
    DrawingSession session;
    // The parent has rotation 0, scale 2, factors 3 and 0.5, and is mirrored. The glyph's values
    // multiply these, 2 x 1.5 = 3, 3 x 2 = 6 and 0.5 x 2 = 1, and mirroring a mirrored parent
    // cancels out to 0.
    Settings.Graphics[0] = {0.0, 2.0, 3.0, 0.5, 1};
    Settings.Graphics[1] = Settings.Graphics[0];
    Settings.GraphicsLevel = 1;
    session.Draw("SC1.5\rTRX2Y2\rMI1\rE\r");
    EXPECT_DOUBLE_EQ(Settings.Graphics[1].Scale, 3.0);
    EXPECT_DOUBLE_EQ(Settings.Graphics[1].XFactor, 6.0);
    EXPECT_DOUBLE_EQ(Settings.Graphics[1].YFactor, 1.0);
    EXPECT_EQ(Settings.Graphics[1].Mirror, 0);
    Settings.GraphicsLevel = 0;
}

TEST(Settings, MirrorNegatesX) {
    DrawingSession session;
    EXPECT_EQ(session.Draw("MI1\rP3\rSX1Y1\rP\rE\r"), "\n;PDPR-100,100;\nPU");
}

TEST(Settings, FactorsOfAGlyphProgramSetTheGlyphUnitsInTableScale) {
    DrawingSession session;
    Engine::CharacterTables::Memory().ScaleX = 0.2;
    Engine::CharacterTables::Memory().ScaleY = 0.3;
    // In this context TR sets the glyph units, 2 x 0.2 and 3 x 0.3, and leaves the factors of the
    // graphics state at 1.
    EXPECT_EQ(EngineTest::Run("TRX2Y3\rE\r", Engine::RunFlag::MemoryMode, Engine::Context::StartupOrGlyph),
              0);
    EXPECT_DOUBLE_EQ(Settings.Text->GlyphUnitX, 0.4);
    EXPECT_DOUBLE_EQ(Settings.Text->GlyphUnitY, 0.9);
    EXPECT_DOUBLE_EQ(CurrentGraphicsState().XFactor, 1.0);
    // The table memory is shared, so the changed scales are cleared again.
    Engine::CharacterTables::Memory() = Engine::CharacterTableMemory{};
}

TEST(Settings, LineTypeDashesTheLines) {
    DrawingSession session;
    const std::string written = session.Draw("LA2\rLW0.2\rLS0.2\rP3\rSX3\rP\rE\r");
    EXPECT_EQ(Settings.LineType.LineType, 2);
    // An undashed line would be a single pen-down stroke.
    EXPECT_EQ(PenDownStrokes(written).size(), 4u);
}

TEST(TextSettings, HeightWidthAndFlagsAreStored) {
    DrawingSession session;
    session.Draw("TH5\rTW0.8\rTD-12\rLDA7.5\rCP1\rSP0\rPR1\rUL1\rE\r");
    // A reference, so the values of the second run below are seen through it as well.
    const TextState& text = *Settings.Text;
    EXPECT_DOUBLE_EQ(text.CharacterHeight, 5.0);
    EXPECT_DOUBLE_EQ(text.WidthFactor, 0.8);
    EXPECT_EQ(text.CharacterDistance, -12);
    EXPECT_DOUBLE_EQ(text.LineDistance, 7.5);
    EXPECT_EQ(text.TextFlags, 0x01 | 0x08 | 0x10 | 0x20);
    // LDA sets the distance and LDR the factor, each in its own field. CP0, PR0 and UL0 together
    // clear all four flag bits set above.
    session.Draw("LDR2\rCP0\rPR0\rUL0\rE\r");
    EXPECT_DOUBLE_EQ(text.LineFactor, 2.0);
    EXPECT_EQ(text.TextFlags, 0);
}

TEST(TextSettings, BoldCountIsStoredLessOne) {
    DrawingSession session;
    const struct {
        const char* program;
        // The expected count is the argument less one, but 0 stays 0 and does not wrap round to
        // 65535.
        uint16_t count;
    } cases[] = {{"BN0:X0Y0\rE\r", 0}, {"BN1:X0Y0\rE\r", 0}, {"BN5:X3Y-2\rE\r", 4}};
    for (const auto& c : cases) {
        session.Draw(c.program);
        EXPECT_EQ(Settings.Text->BnCount, c.count) << c.program;
    }
    EXPECT_EQ(Settings.Text->BnX, 3);
    EXPECT_EQ(Settings.Text->BnY, -2);
}

TEST(TextSettings, ASteeperSlantMovesThePenRight) {
    DrawingSession session;
    session.Draw("TA100\rE\r");
    // 10 degrees past upright over the 3.5 mm character height gives about 0.617 mm, or 15799
    // internal units.
    const double shift = std::tan(10.0 * M_PI / 180.0) * 3.5;
    EXPECT_NEAR(Geometry::GetPenPosition().x, shift * 25600, 1.0);
    EXPECT_EQ(Geometry::GetPenPosition().y, 0);
    const IntVector after = Geometry::GetPenPosition();
    session.Draw("TA90\rE\r");
    // Returning to upright does not take the shift back: the pen stays where the steeper slant put
    // it.
    EXPECT_EQ(Geometry::GetPenPosition(), after);
    // The slant is kept in hundredths of a degree.
    EXPECT_EQ(Settings.Text->Slant, 9000);
}

TEST(TextSettings, NegativeSlantLeansLikeItsSupplement) {
    DrawingSession session;
    session.Draw("TA-45\rE\r");
    // The cast reads the stored slant as a signed number of hundredths.
    EXPECT_EQ(static_cast<int16_t>(Settings.Text->Slant), -4500);
    EXPECT_NEAR(Transforms::Text().Slant, -1.0, 1e-12);
    // TA reads the slant back as signed whole degrees, rounded the same way on both sides.
    session.Draw("A=TA\rTA-1\rB=TA\rTA1\rC=TA\rE\r");
    EXPECT_EQ(EngineTest::NumberOf("A"), -45.0);
    EXPECT_EQ(EngineTest::NumberOf("B"), -1.0);
    EXPECT_EQ(EngineTest::NumberOf("C"), 1.0);
}

// BT1 takes the text base from the pen, here 20 and 30 mm at 25600 units each, and starts the line
// there. BT0 gives it back to the text field, whose height of 1152000 units is 45 mm.
TEST(TextSettings, BaseFromThePenAndBackToTheField) {
    DrawingSession session;
    session.Draw("BX20Y30\rBT1\rE\r");
    EXPECT_EQ(Settings.Text->BaseX, 20 * 25600);
    EXPECT_EQ(Settings.Text->BaseY, 30 * 25600);
    EXPECT_EQ(Settings.Text->LineStartX, 20 * 25600);
    session.Draw("BT0\rE\r");
    // The upper left corner of the text field, 4.6 mm in and 1.3 heights down.
    EXPECT_NEAR(Settings.Text->BaseX, 117760, 1);
    EXPECT_NEAR(Settings.Text->BaseY, 1152000 - 116480, 1);
}

TEST(TextLine, StartIsTheBaseProjectedOntoThePensLine) {
    DrawingSession session;
    session.Draw("BX20Y30\rBT1\rRT90\rBX15Y35\rE\r");
    TextState& text = *Settings.Text;
    // Rotated by 90 degrees the line runs upwards: its start lies beside the base at the pen's x.
    TextPlacement::TrackTextLine(text, TextPlacement::FollowPen);
    EXPECT_EQ((IntVector{text.LineStartX, text.LineStartY}), (IntVector{15 * 25600, 30 * 25600}));
    // A move of less than half a device step across the line keeps the old start.
    session.Draw("BX15.004Y35\rE\r");
    // The pen is 0.004 mm or about 102 units off the line, below the 128 units of half a device
    // step.
    TextPlacement::TrackTextLine(text, TextPlacement::FollowPen);
    EXPECT_EQ((IntVector{text.LineStartX, text.LineStartY}), (IntVector{15 * 25600, 30 * 25600}));
    session.Draw("BX15.006Y35\rE\r");
    TextPlacement::TrackTextLine(text, TextPlacement::FollowPen);
    // Now it is 0.006 mm or about 154 units off, so the start follows the pen: 15.006 x 25600 is
    // 384153.6, kept as 384153. The y stays that of the base.
    EXPECT_EQ((IntVector{text.LineStartX, text.LineStartY}), (IntVector{384153, 30 * 25600}));
}

struct FieldCase {
    double rotation;
    IntVector base;
};

// With y pointing up, the corner goes round with the text: upper left at 0 degrees, lower left at
// 90, lower right at 180 and upper right at 270.
class TextBase : public testing::TestWithParam<FieldCase> {};

TEST_P(TextBase, StandsAtTheFieldCornerOfTheRotation) {
    DrawingSession session;
    session.Draw("RT" + std::to_string(GetParam().rotation) + "\rE\r");
    EXPECT_NEAR(Settings.Text->BaseX, GetParam().base.x, 1);
    EXPECT_NEAR(Settings.Text->BaseY, GetParam().base.y, 1);
}

// 4.6 mm = 117760 and 1.3 x 3.5 mm = 116480 internal units from the corner, along the rotated axes.
INSTANTIATE_TEST_SUITE_P(Rotations, TextBase,
                         testing::Values(FieldCase{0.0, {117760, 1152000 - 116480}},
                                         FieldCase{90.0, {116480, 117760}},
                                         FieldCase{180.0, {4963840 - 117760, 116480}},
                                         FieldCase{270.0, {4963840 - 116480, 1152000 - 117760}}));

TEST(TextBase, MirroredTextOutsideTheClipWindowStandsAtTheFieldCentre) {
    DrawingSession session;
    // A window far outside the field of 4963840 by 1152000 units. The base then falls on the
    // field's centre, half of each.
    const ClipWindow far = {100000000, 100000000, 100000100, 100000100};
    Clipping::SetClipWindow(&far);
    session.Draw("MI1\rE\r");
    EXPECT_EQ((IntVector{Settings.Text->BaseX, Settings.Text->BaseY}), (IntVector{2481920, 576000}));
    // The window is set outside the session, so it is removed before the next test.
    Clipping::SetClipWindow(nullptr);
}

TEST(TextSettings, UnderlineStaysAcrossAHeightChange) {
    DrawingSession session;
    session.Draw("UL1\rE\r");
    Underline::StartUnderline();
    // A new height keeps the started underline pending, while a rotation ends it.
    session.Draw("TH5\rE\r");
    EXPECT_TRUE(Underline::State().Flags & UnderlineFlags::Pending);
    session.Draw("RT90\rE\r");
    EXPECT_FALSE(Underline::State().Flags & UnderlineFlags::Pending);
}

TEST(MemoryStatements, BlockCountOutsideAMemoryRunIsRefused) {
    DrawingSession session;
    int16_t result = 0;
    session.Draw("IN5\rE\r", &result);
    EXPECT_EQ(result, Engine::MsgMissingTypeSymbols);
    // The same program succeeds once it runs in memory mode in the start-up or glyph context.
    EXPECT_EQ(EngineTest::Run("IN5\rE\r", Engine::RunFlag::MemoryMode, Engine::Context::StartupOrGlyph), 0);
}

} // namespace
