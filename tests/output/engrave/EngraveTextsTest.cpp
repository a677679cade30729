// The engraver's text pass: selection by tool, speeds through the dialog, underline, inverse lines,
// radial characters, and how a refusal, a stop and a run-time error end it.

#include "output/engrave/EngraveTexts.h"

#include "tests/output/engrave/EngraveFixture.h"
#include "tests/output/engrave/EngraveTestRecords.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using EngraveProject::EngraveTexts;

// Runs the pass with the fixture's options, dialog and calibration, then compares the library's
// log, the dialog's records and the pump's turns. True means the pass went through to its end,
// even if it had nothing to send; a refusal, a stop and a run-time error all give false.
class EngraveTextsTest : public EngraveFixture {
protected:
    bool Run(int32_t toolIndex, OutputCoordinates::DeviceOffset offset = {}) {
        return EngraveTexts(toolIndex, offset, options, dialog, calibration);
    }
    // Plain and inverse calls are read together, so a line sent by the wrong one of the two shows
    // up as well.
    static Strings Texts() { return LogOf({"Plotter_Text_ausgeben", "Plotter_Text_ausgeben_invers"}); }
};

TEST_F(EngraveTextsTest, AMarkingBelongsToThePassOfItsToolUnlessOneToolEngravesAll) {
    struct Case {
        int32_t toolIndex;
        bool oneTool;
        Strings sent;
    };
    // The tool index counts from 0 and a marking's tool from 1: index 2 takes tool 3, which is
    // "B". Index 1 finds no marking and still succeeds. With one tool for all, index 5 takes both
    // markings although neither has tool 6.
    const Case cases[] = {
        {2, false, {"\"B\""}}, {0, false, {"\"A\""}}, {1, false, {}}, {5, true, {"\"A\"", "\"B\""}}};
    for (const Case& c : cases) {
        // The cases share one fixture, so the segments and output flags of the case before have to
        // go first, or its markings would be in the next pass too.
        Plate().Segments.clear();
        OutputFlagTable.clear();
        AddSegment({TagLabel({TextMarking(1000, 5000, {"A"}, 1), TextMarking(1000, 9000, {"B"}, 3)})});
        ScriptedPlot::Reset();
        options.OneTool = c.oneTool;
        EXPECT_TRUE(Run(c.toolIndex));
        Strings sent;
        for (const std::string& line : Texts())
            sent.push_back(line.substr(line.find(' ') + 1, 3));
        EXPECT_EQ(sent, c.sent) << "tool index " << c.toolIndex;
    }
}

TEST_F(EngraveTextsTest, InverseLinesStartAtTheOtherEndOfTheirLength) {
    struct Case {
        int32_t alignment;
        int16_t inverse;
        std::string expected;
    };
    // "AB" measures 200; the lift is 5 x height 1; the calibration (10, 20) comes on top.
    const Case cases[] = {
        {0, 1, "Plotter_Text_ausgeben_invers \"AB\" \"ISO_3098\" 1 100 1210 291025 0 = 0"},
        {0, 0, "Plotter_Text_ausgeben \"AB\" \"ISO_3098\" 1 100 1010 291025 0 = 0"},
        {2, 1, "Plotter_Text_ausgeben_invers \"AB\" \"ISO_3098\" 1 100 1010 291025 0 = 0"},
    };
    // At alignment 0 the plain line starts at 1000 + 10 = 1010 and the inverse one its length
    // further, at 1210. At alignment 2 the line starts 200 before 1000, so its inverse start is
    // 1010 again. The y value is 291000 for a Bottom of 5000, plus lift 5 and calibration 20.
    for (const Case& c : cases) {
        Plate().Segments.clear();
        OutputFlagTable.clear();
        MarkingRecord marking = TextMarking(1000, 5000, {"AB"});
        marking.Format.Alignment = c.alignment;
        marking.Format.Inverse = c.inverse;
        AddSegment({TagLabel({marking})});
        ScriptedPlot::Reset();
        EXPECT_TRUE(Run(0, {10, 20}));
        EXPECT_EQ(Texts(), Strings{c.expected});
    }
}

TEST_F(EngraveTextsTest, UnderlineGoesOutOnChangeAndRadialCharactersGoOneByOne) {
    MarkingRecord underlined = TextMarking(1000, 5000, {"A"});
    underlined.Format.Underline = 1;
    // Two lines without text: the marking is selected and sets its speeds, but has nothing to
    // engrave and so must not switch the underline.
    MarkingRecord empty = TextMarking(1000, 9000, {"", ""});
    empty.Format.Underline = 1;
    AddSegment({TagLabel({underlined, empty}, {RadialText("XY")})});
    EXPECT_TRUE(Run(0));
    // A radial character starts half its width of 100 before its point, along its own direction.
    // "X" at angle 0 moves in x, from 50000 to 49950. "Y" has the offset 1000 and the angle 900,
    // sent as 90 degrees, so x stays 51000 and y drops by 50.
    EXPECT_EQ(
        LogOf({"SetUnderline", "Plotter_Text_ausgeben"}),
        (Strings{"SetUnderline 1 = 0", "Plotter_Text_ausgeben \"A\" \"ISO_3098\" 1 100 1000 291005 0 = 0",
                 "Plotter_Text_ausgeben \"X\" \"ISO_3098\" 1 100 49950 246000 0 = 0",
                 "Plotter_Text_ausgeben \"Y\" \"ISO_3098\" 1 100 51000 245950 90 = 0"}))
        << "the empty marking and the radial one send no underline";
    EXPECT_EQ(dialog.speedCalls, 3) << "every selected marking sets its speeds, the empty one too";
    // Three markings but two turns, so the turns do not follow the number of markings.
    EXPECT_EQ(pump->Steps(), 2);
    EXPECT_EQ(dialog.pointerChanges, (std::vector<bool>{true, false}));
}

TEST_F(EngraveTextsTest, ARefusedLineAbortsAfterTheLinesBeforeIt) {
    struct Case {
        int32_t code;
        std::string status;
    };
    // Code -4 has a message of its own, -7 falls back to the general text with the number in it.
    const Case cases[] = {{-4, "errPlotter04 [red]"}, {-7, "Plotter error -7 [red]"}};
    for (const Case& c : cases) {
        Plate().Segments.clear();
        OutputFlagTable.clear();
        dialog.statusLines.clear();
        AddSegment(
            {TagLabel({TextMarking(1000, 5000, {"A", "B", "C", "D"}), TextMarking(1000, 9000, {"E"})})});
        ScriptedPlot::Reset();
        // The third text call is refused: "A" and "B" are out, "C" fails, and neither "D" nor the
        // second marking may follow.
        ScriptedPlot::Result("Plotter_Text_ausgeben", 3, c.code);
        // The boxes are not cleared between the cases, so the new one is counted from here.
        const std::size_t boxesBefore = Boxes().size();
        EXPECT_FALSE(Run(0));
        const Strings calls = ScriptedPlot::Calls();
        EXPECT_EQ(Texts().size(), 3u) << "lines 0 and 1, then the refused one";
        EXPECT_EQ(calls.back(), "Plot_abbrechen");
        EXPECT_EQ(dialog.statusLines, Strings{c.status});
        ASSERT_EQ(Boxes().size(), boxesBefore + 1) << "the error box follows also without a text of its own";
        // The failed result must not outlast the pass, or later code that reads it would see an
        // error already reported.
        EXPECT_EQ(LastPlotterResult, 0);
        EXPECT_FALSE(dialog.busy);
    }
}

TEST_F(EngraveTextsTest, AStopAfterAStraightMarkingSkipsTheRadialOnesWithoutAborting) {
    AddSegment({TagLabel({TextMarking(1000, 5000, {"A"})}, {RadialText("XY")})});
    // The first turn comes after the straight marking and before the radial one. The flag alone
    // ends the pass there with false, and the pass sends no abort of its own.
    pump->At(1, [] { OutputStopRequested = true; });
    EXPECT_FALSE(Run(0));
    EXPECT_EQ(Texts().size(), 1u);
    const Strings calls = ScriptedPlot::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Plot_abbrechen"), 0);
    EXPECT_FALSE(dialog.busy);
}

TEST_F(EngraveTextsTest, RunTimeErrorsAreReportedUnderThePassWithoutAnAbort) {
    // Four records that fail inside the pass and not in the library: a line count of 6; a third
    // radial character where the value lists hold two; a rotation of 450; and a left edge of
    // 2147483000 + 1000, beyond the largest int32_t, 2147483647.
    MarkingRecord tooManyLines = TextMarking(1000, 5000, {"A"});
    tooManyLines.Format.LineCount = 6;
    RadialMarkingRecord shortOffsets = RadialText("XY");
    shortOffsets.Lines[0] = "XYZ";
    MarkingRecord unknownCode = TextMarking(1000, 5000, {"A"});
    unknownCode.Format.Rotation = 450;
    MarkingRecord overflow = TextMarking(2147483000, 5000, {"A"});
    overflow.Format.OriginX = 1000;
    const LabelRecord labels[] = {TagLabel({tooManyLines}), TagLabel({}, {shortOffsets}),
                                  TagLabel({unknownCode}), TagLabel({overflow})};
    for (const LabelRecord& label : labels) {
        Plate().Segments.clear();
        OutputFlagTable.clear();
        AddSegment({label});
        ScriptedPlot::Reset();
        const std::size_t boxesBefore = Boxes().size();
        EXPECT_FALSE(Run(0));
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_NE(Boxes().back().title.find("EngraveProject.EngraveTexts"), std::string::npos);
        const Strings calls = ScriptedPlot::Calls();
        // Unlike a refused line, an error of the program leaves the job alone: a box but neither
        // an abort nor a status line, and the dialog is no longer busy.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Plot_abbrechen"), 0);
        EXPECT_TRUE(dialog.statusLines.empty());
        EXPECT_FALSE(dialog.busy);
    }
}

TEST_F(EngraveTextsTest, FreeAndUnhighlightedSegmentsArePassedWithoutTurns) {
    AddSegment({TagLabel({TextMarking(1000, 5000, {"A"})})}, "");
    AddSegment({TagLabel({TextMarking(1000, 5000, {"B"})})});
    // AddSegment returns the segment it added, so the selection can be set on it here. With
    // AllSegments off this is the one segment in scope.
    AddSegment({TagLabel({TextMarking(1000, 5000, {"C"})})}).Selected = FlagTrue;
    options.AllSegments = false;
    EXPECT_TRUE(Run(0));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find("\"C\""), std::string::npos);
    // Both turns belong to the segment of "C"; the two that are passed over add none.
    EXPECT_EQ(pump->Steps(), 2);
}

} // namespace
