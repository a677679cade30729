// The underline, the FR frames and the tab stops of the drawing layer.

#include "plotlib/engine/Frames.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/TabStops.h"
#include "plotlib/engine/Underline.h"
#include "tests/plotlib/engine/DrawingSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Underline, OneLineBelowTheTextEndingOneExtensionBeforeThePen) {
    DrawingSession session;
    session.Draw("P\rBX0Y0\rUL1\rE\r");
    Underline::StartUnderline();
    Geometry::MoveByUserVector({10.0, 0.0}, nullptr);
    // 0.3 x 3.5 mm below the start; 10 mm less 2 glyph units of 0.35 mm; back to the pen.
    EXPECT_EQ(session.Draw("UL0\rE\r"), "PA0,-105;\n\n;PDPR930,0;\nPUPA1000,0;\nPA1000,0;\n");
    // Drawing the line clears the pending mark; if it stayed set, the next step would draw the
    // underline again.
    EXPECT_FALSE(Underline::State().Flags & UnderlineFlags::Pending);
}

// Suspending holds the underline back without dropping it. SX5 moves with the pen up, so the
// single stroke after the release is the underline started before the suspension.
TEST(Underline, AStepDrawsThePendingUnderlineFirst) {
    DrawingSession session;
    session.Draw("UL1\rE\r");
    Underline::StartUnderline();
    Underline::SuspendUnderline(1);
    EXPECT_EQ(PenDownStrokes(session.Draw("SX5\rE\r")).size(), 0u);
    Underline::SuspendUnderline(0);
    EXPECT_EQ(PenDownStrokes(session.Draw("SX5\rE\r")).size(), 1u);
}

TEST(Underline, RotationEndsItAtTheOldRotation) {
    DrawingSession session;
    session.Draw("P\rBX0Y0\rUL1\rE\r");
    Underline::StartUnderline();
    Geometry::MoveByUserVector({10.0, 0.0}, nullptr);
    const std::vector<Stroke> strokes = PenDownStrokes(session.Draw("RT90\rE\r"));
    ASSERT_EQ(strokes.size(), 1u);
    // The stroke is level, with the same bottom and top. Had the new rotation been applied first,
    // the line would stand upright.
    EXPECT_EQ(StrokeBox(strokes), (Box{0, -105, 930, -105}));
    EXPECT_EQ(Engine::Settings.Text->TextFlags & 0x20, 0x20);
}

// Two strokes are expected: the line drawn inside the frame, and the outline, which comes only
// when FR0 closes it.
TEST(Frames, RectangleAroundWhatWasDrawn) {
    DrawingSession session;
    const std::vector<Stroke> strokes = PenDownStrokes(session.Draw("FRR\rP3\rSX10\rP\rFR0\rE\r"));
    ASSERT_EQ(strokes.size(), 2u);
    // The frame starts 0.5 and -0.4 heights from the pen; the line runs from there.
    EXPECT_EQ(strokes[0].points.front(), (IntVector{175, -140}));
    // 0.1 heights around the line, or the cell of a character of 1.4 heights above and 0.5 below.
    EXPECT_EQ(StrokeBox({strokes[1]}), (Box{0, -315, 1210, 350}));
    // Four corners and the return to the first, which is the lower right one.
    EXPECT_EQ(strokes[1].points.size(), 5u);
    EXPECT_EQ(strokes[1].points.front(), (IntVector{1210, -315}));
    EXPECT_FALSE(Frames::IsFrameOpen());
}

// The device of type 4 takes 0.4 of a step per 1/100 mm: the frame shrinks with what it surrounds.
TEST(Frames, RectangleOnAScaledDevice) {
    DrawingSession session(4);
    const std::vector<Stroke> strokes = PenDownStrokes(session.Draw("FRR\rP3\rSX10\rP\rFR0\rE\r"));
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(StrokeBox({strokes[0]}).Right - StrokeBox({strokes[0]}).Left, 400);
    const Box outline = StrokeBox({strokes[1]});
    // The sizes of the unscaled outline times 0.4: 1210 gives 484, and 350 + 315 = 665 gives 266.
    // One step is allowed for rounding the corners.
    EXPECT_NEAR(outline.Right - outline.Left, 484, 1);
    EXPECT_NEAR(outline.Top - outline.Bottom, 266, 1);
}

TEST(Frames, CircleAndRoundedBoxCloseOnThemselves) {
    for (const char* kind : {"C", "B"}) {
        // A new session for each kind starts the pen at the origin with no frame left over from
        // the kind before.
        DrawingSession session;
        const std::vector<Stroke> strokes =
            PenDownStrokes(session.Draw(std::string("FR") + kind + "\rP3\rSX10\rP\rFR0\rE\r"));
        ASSERT_EQ(strokes.size(), 2u) << kind;
        const Box box = StrokeBox({strokes[1]});
        EXPECT_GT(box.Right - box.Left, 1000) << kind;
        EXPECT_NEAR(strokes[1].points.front().x, strokes[1].points.back().x, 1) << kind;
        EXPECT_NEAR(strokes[1].points.front().y, strokes[1].points.back().y, 1) << kind;
    }
}

// The frame is still open here, as no FR0 was run. Corners are in millimetres from the present
// pen, which stands at the end of the line: low.x is -(1.75 + 10) = -11.75, high.y is 1.4 * 3.5 =
// 4.9 and low.y is -0.5 * 3.5 = -1.75.
TEST(Frames, CornersRelativeToThePen) {
    DrawingSession session;
    session.Draw("FRR\rP3\rSX10\rP\rE\r");
    const UserVector high = Frames::FrameCorner(Frames::Corner::High);
    const UserVector low = Frames::FrameCorner(Frames::Corner::Low);
    EXPECT_NEAR(high.x, 0.0, 1e-9);
    EXPECT_NEAR(high.y, 4.9, 1e-9);
    EXPECT_NEAR(low.x, -11.75, 1e-9);
    EXPECT_NEAR(low.y, -1.75, 1e-9);
    // FRYH and FRXL read the same corners inside a host program, the letters choosing the axis and
    // the high or low corner.
    session.Draw("H=FRYH\rL=FRXL\rE\r");
    EXPECT_NEAR(EngineTest::NumberOf("H"), 4.9, 1e-9);
    EXPECT_NEAR(EngineTest::NumberOf("L"), -11.75, 1e-9);
}

TEST(Frames, OtherLettersAreRefusedAndAnEndWithoutFrameDoesNothing) {
    DrawingSession session;
    int16_t result = 0;
    session.Draw("FRX\rE\r", &result);
    EXPECT_EQ(result, Engine::MsgSyntaxError);
    EXPECT_EQ(session.Draw("FR0\rE\r"), "");
    // Kind M draws no outline and does not shift the pen at its start: only the line of 1 mm is
    // written.
    EXPECT_EQ(session.Draw("FRM\rP3\rSX1\rP\rFR0\rE\r"), "\n;PDPR100,0;\nPU");
}

TEST(TabStops, TheListStartsFree) {
    DrawingSession session;
    for (uint16_t stop : Tabs::Stops()) {
        EXPECT_EQ(stop, FreeStop);
    }
}

TEST(TabStops, LimitsOfTheList) {
    DrawingSession session;
    int16_t result = 0;
    session.Draw("TB200\rE\r", &result);
    EXPECT_EQ(result, Engine::MsgTabMarginTooLarge);
    // The pen stands at the origin, left of the line start below the field corner.
    session.Draw("TB\rE\r", &result);
    EXPECT_EQ(result, Engine::MsgTabLeftOfLineStart);
    std::string program;
    // The stops are entered from the largest down, yet the list must come out ascending. It holds
    // tenths of a millimetre, so TB+1 is stored as 10 and TB+40 as 400.
    for (int i = 1; i <= TabStopCount; ++i) {
        program += "TB+" + std::to_string(TabStopCount + 1 - i) + "\r";
    }
    session.Draw(program + "E\r");
    EXPECT_EQ(Tabs::Stops().front(), 10);
    EXPECT_EQ(Tabs::Stops().back(), 400);
    session.Draw("TB+50\rE\r", &result);
    EXPECT_EQ(result, Engine::MsgTabListFull);
    // TB-- empties the whole list, where TB- with a number names one stop.
    session.Draw("TB--\rE\r");
    EXPECT_EQ(Tabs::Stops().front(), FreeStop);
}

TEST(TabStops, WithoutSignAStopIsToggled) {
    DrawingSession session;
    // 12.34 mm is cut to 123 tenths. Removing a stop that is not there, 99, leaves the list alone.
    session.Draw("TB12.34\rTB-99\rE\r");
    EXPECT_EQ(Tabs::Stops()[0], 123);
    // 12.3 also comes to 123 tenths, so it meets the stored stop and removes it.
    session.Draw("TB12.3\rE\r");
    EXPECT_EQ(Tabs::Stops()[0], FreeStop);
}

TEST(TabStops, AdvanceGoesToTheNextStopAlongTheLine) {
    DrawingSession session;
    session.Draw("BX0Y0\rBT1\rTB+10\rTB+20\rSX5\rE\r");
    // From 5 mm the pen takes the two stops in turn; with none left ahead it goes to 200 mm. Its y
    // stays on the line.
    const struct { int32_t x; } expected[] = {{10 * 25600}, {20 * 25600}, {200 * 25600}};
    for (const auto& e : expected) {
        Tabs::AdvanceToNextTab(Tabs::Stops());
        EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{e.x, 0}));
    }
}

} // namespace
