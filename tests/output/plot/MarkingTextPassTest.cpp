// The text pass: selection by pen or tool, speeds and underline on change, straight lines and radial
// characters at their points, the failure order, stops at the pump turns and run-time errors.

#include "output/plot/MarkingTextPass.h"

#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "tests/output/plot/PassFixture.h"

#include <gtest/gtest.h>

namespace {

using OutputPass::Device;
using Strings = std::vector<std::string>;

// One line of the font at the height, at full width, with the pen, speed and underline.
template <class Format>
void OneLine(Format& format, const std::string& font, int32_t height, int32_t pen, int32_t speed,
             int32_t underline) {
    // Filled for straight and radial formats alike, hence the template; both must have these
    // fields under the same names.
    format.LineCount = 1;
    format.FontName = font;
    format.FontHeight = height;
    format.FontWidth = 100;
    format.PlotterPen = pen;
    format.PlotterSpeed = speed;
    format.Underline = underline;
}

// A single-line marking that the pen number selects on either device, since it is stored as the
// engraving tool too. At height 30 its text comes out at x 1000 and y 296000 - 20000 + 150 =
// 276150 when no offset applies.
MarkingRecord Marking(const std::string& text, int32_t pen = 1, int32_t speed = 10, int32_t underline = 0) {
    MarkingRecord marking;
    marking.Left = 1000;
    marking.Bottom = 20000;
    OneLine(marking.Format, "F", 30, pen, speed, underline);
    marking.Format.EngravingTool = pen;
    marking.Lines[0] = text;
    return marking;
}

// Two characters at (10000, 20000) around the centre, at angle 0 and 900.
RadialMarkingRecord Radial(const std::string& text, int32_t pen = 1) {
    RadialMarkingRecord marking;
    marking.CenterX = 50000;
    marking.CenterY = 60000;
    OneLine(marking.Format, "R", 20, pen, 10, 1);
    // One row with two columns, a column per character. A text of three characters therefore has
    // no values for its last one, which the run-time error test relies on.
    for (auto* values : {&marking.Format.ValueList1, &marking.Format.ValueList2, &marking.Format.ValueList5})
        values->Resize(1, 2);
    marking.Format.ValueList1(0, 0) = 1000;
    marking.Format.ValueList2(0, 0) = 2000;
    marking.Format.ValueList1(0, 1) = 3000;
    marking.Format.ValueList2(0, 1) = 4000;
    // In tenths of a degree: 900 is sent to the library as 90. The first character keeps the angle
    // 0.
    marking.Format.ValueList5(0, 1) = 900;
    marking.Lines[0] = text;
    return marking;
}

class MarkingTextPassTest : public PassFixture {
protected:
    // Adds a label with output flagged for it. Pass the segment added last, because FlagAll is
    // given the index of the last segment whatever the argument is.
    LabelRecord& AddLabel(SegmentRecord& segment, std::vector<MarkingRecord> markings,
                          std::vector<RadialMarkingRecord> radials = {}, const std::string& name = "L") {
        LabelRecord label;
        label.LabelName = name;
        // One tag per straight marking, and at least one, so that a label with radial markings
        // alone still has a tag.
        label.TagPositions.assign(std::max<std::size_t>(markings.size(), 1), TagPosition{});
        // Both flags are taken before the lists are moved into the label; afterwards the
        // parameters would no longer hold the markings.
        label.HasMarkings = ToFlag(!markings.empty());
        label.HasRadialMarkings = ToFlag(!radials.empty());
        label.Markings = std::move(markings);
        label.RadialMarkings = std::move(radials);
        segment.Labels.push_back(std::move(label));
        FlagAll(Segments().size() - 1, segment.Labels.size() - 1);
        return segment.Labels.back();
    }
    // The place is an index into options.PlacePens, and the pen found there selects the markings
    // unless UseCurrentPen or AnyPen is set.
    bool Plot(int32_t place = 0, OutputCoordinates::DeviceOffset offset = {}) {
        return MarkingTextPass::Run(Device::Plotter, place, offset, options, hooks, calibration);
    }
    // The tool index counts from zero: index 2 selects the markings whose EngravingTool is 3.
    bool Engrave(int32_t toolIndex) {
        return MarkingTextPass::Run(Device::Engraver, toolIndex, {}, options, hooks, calibration);
    }
    // Keeps these five calls in logged order and drops the others, so the expected lists do not
    // depend on the rest of the log.
    static Strings TextCalls() {
        return CallsOf({"Plotter_Geschwindigkeit", "SetUnderline", "Plotter_Text_ausgeben",
                        "Plotter_Text_ausgeben_invers", "Plot_abbrechen"});
    }
};

// Speed 10 is not repeated for "CD", which changes only the underline. The empty marking still
// changes the speed to 0, so the radial one has to send 10 again. A radial character is 20 x 100 =
// 2000 long and starts half of that before its point: "x" at 50000 + 1000 - 1000 - 150 = 49850. At
// 90 degrees the half length is taken from y instead, giving 239250 for "y".
TEST_F(MarkingTextPassTest, SpeedAndUnderlineGoOutOnChangeAndTheFirstUnderlineAlways) {
    options.PlacePens = {1, 0, 0, 0};
    MarkingRecord second = Marking("CD", 1, 10, 1);
    second.Bottom = 30000;
    MarkingRecord empty = Marking("", 1, 0, 1);
    AddLabel(AddSegment(), {Marking("AB"), second, empty}, {Radial("xy")});
    ASSERT_TRUE(Plot(0, {-150, 250}));
    EXPECT_EQ(TextCalls(), (Strings{
                               "Plotter_Geschwindigkeit 10 = 0",
                               "SetUnderline 0 = 0",
                               "Plotter_Text_ausgeben \"AB\" \"F\" 30 100 850 276400 0 = 0",
                               "SetUnderline 1 = 0",
                               "Plotter_Text_ausgeben \"CD\" \"F\" 30 100 850 266400 0 = 0",
                               "Plotter_Geschwindigkeit 0 = 0", // the empty marking: speed, no text
                               "Plotter_Geschwindigkeit 10 = 0",
                               // radial: no underline of its own, one byte at a time, each centred
                               "Plotter_Text_ausgeben \"x\" \"R\" 20 100 49850 238250 0 = 0",
                               "Plotter_Text_ausgeben \"y\" \"R\" 20 100 52850 239250 90 = 0",
                           }));
    EXPECT_EQ(pump->Steps(), 3) << "two turns for the one label, one between its two texts";
}

TEST_F(MarkingTextPassTest, SelectionByPenPlaceAndTheTwoBoxes) {
    AddLabel(AddSegment(), {Marking("P1", 1), Marking("P5", 5)});
    // Place 1 holds pen 5 and so yields P5 alone, while pens 2 and 3 match neither marking. Either
    // box alone selects both markings, whatever pen the place holds.
    const struct {
        bool useCurrent, anyPen;
        std::array<int32_t, 4> places;
        int32_t place;
        Strings texts;
    } cases[] = {
        {false, false, {1, 5, 0, 0}, 1, {"\"P5\""}},
        {false, false, {1, 5, 0, 0}, 0, {"\"P1\""}},
        {false, false, {2, 3, 0, 0}, 0, {}},
        {true, false, {2, 3, 0, 0}, 0, {"\"P1\"", "\"P5\""}},
        {false, true, {2, 3, 0, 0}, 3, {"\"P1\"", "\"P5\""}},
    };
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        options.UseCurrentPen = c.useCurrent;
        options.AnyPen = c.anyPen;
        options.PlacePens = c.places;
        ASSERT_TRUE(Plot(c.place));
        Strings texts;
        // The function name has 21 characters and a space follows it, so the quoted text begins at
        // position 22.
        for (const std::string& line : CallsOf({"Plotter_Text_ausgeben"}))
            texts.push_back(line.substr(22, 4));
        EXPECT_EQ(texts, c.texts) << "place " << c.place;
    }
    ScriptedPlot::Reset();
    // AnyPen is still true from the last case, so both markings are selected and the missing speed
    // calls are due to this option alone.
    options.FixedSpeed = true;
    ASSERT_TRUE(Plot(0));
    EXPECT_TRUE(CallsOf({"Plotter_Geschwindigkeit"}).empty()) << "the run sent the one speed";
}

// Lines go out one by one, and the first failure ends the marking: "A" and "B" are sent, "C" fails
// and "D" is never tried. The pass ends before its first pump turn, hence zero steps.
TEST_F(MarkingTextPassTest, AFailedThirdLineAbortsAfterTheFirstTwo) {
    options.PlacePens = {1, 0, 0, 0};
    MarkingRecord marking = Marking("A");
    marking.Format.LineCount = 4;
    marking.Lines = {"A", "B", "C", "D", ""};
    AddLabel(AddSegment(), {marking});
    ScriptedPlot::Result("Plotter_Text_ausgeben", 3, -4);
    EXPECT_FALSE(Plot());
    const Strings calls = CallsOf({"Plotter_Text_ausgeben", "Plot_abbrechen"});
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].substr(0, 25), "Plotter_Text_ausgeben \"C\"");
    EXPECT_EQ(calls[3], "Plot_abbrechen = 0");
    // The abort is the last log entry, so its index equals the number of calls before it. The same
    // number in both journal entries proves that the messages came first.
    const std::size_t abort = ScriptedPlot::Log().size() - 1;
    EXPECT_EQ(journal, (Strings{"status errPlotter04 @" + std::to_string(abort),
                                "box errPlotter04 @" + std::to_string(abort)}))
        << "status line, then the box, then the abort";
    EXPECT_EQ(LastPlotterResult, 0) << "the box clears it";
    EXPECT_EQ(pump->Steps(), 0);
}

TEST_F(MarkingTextPassTest, ACodeWithoutItsTextStillShowsTheBoxAndAborts) {
    AddLabel(AddSegment(), {Marking("A")});
    // Only the general text is added, none for code 77. The status line then falls back on it and
    // appends the number, giving "Plotter error -77".
    MessageTexts.Add("errPlotter", "Plotter error");
    options.AnyPen = true;
    ScriptedPlot::Result("Plotter_Text_ausgeben", 1, -77);
    EXPECT_FALSE(Plot());
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "status Plotter error -77 @4");
    EXPECT_EQ(ScriptedPlot::Calls().back(), "Plot_abbrechen");
}

TEST_F(MarkingTextPassTest, ACancelAfterTheStraightMarkingsKeepsTheRadialOnesAndTheJob) {
    options.AnyPen = true;
    AddLabel(AddSegment(), {Marking("AB")}, {Radial("xy")});
    // With one straight text there is no turn between texts, so turn 1 is the one after the
    // straight markings and before the radial ones.
    pump->At(1, [] { OutputStopRequested = true; });
    EXPECT_FALSE(Plot());
    const Strings texts = CallsOf({"Plotter_Text_ausgeben"});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].substr(0, 26), "Plotter_Text_ausgeben \"AB\"");
    EXPECT_TRUE(CallsOf({"Plot_abbrechen"}).empty());
    EXPECT_TRUE(journal.empty());
}

// A stop asked at the turn between two texts of one label (a long strip is one label) ends the pass
// after the text that was being sent; what went out is counted, and the job stays.
TEST_F(MarkingTextPassTest, AStopBetweenTextsOfOneLabelEndsThePassAfterTheTextBeingSent) {
    options.AnyPen = true;
    AddLabel(AddSegment(), {Marking("T1"), Marking(""), Marking("T2"), Marking("T3")});
    const struct {
        int stopAt; // the pump turn
        Strings texts;
    } cases[] = {
        {1, {"T1"}},             // between T1 and T2: the empty marking sends no text and has no turn
        {2, {"T1", "T2"}},       // between T2 and T3
        {3, {"T1", "T2", "T3"}}, // after the label's straight markings
    };
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        // Each case installs a new pump so that its turns count from 1 again.
        auto scripted = std::make_unique<Pump::ScriptedPump>();
        scripted->At(c.stopAt, [] { OutputStopRequested = true; });
        Pump::Install(std::move(scripted));
        // The flag is global and the previous case left it set; without this line the next pass
        // would start with a stop already requested.
        OutputStopRequested = false;
        OutputPass::SentItems sent;
        // The counters belong to one iteration, so the hook has to be pointed at the new object
        // before each Plot call.
        hooks.Sent = &sent;
        EXPECT_FALSE(Plot()) << c.stopAt;
        Strings texts;
        for (const std::string& line : CallsOf({"Plotter_Text_ausgeben"}))
            texts.push_back(line.substr(23, 2));
        EXPECT_EQ(texts, c.texts) << "stopped at turn " << c.stopAt;
        EXPECT_EQ(sent.Texts, static_cast<int32_t>(c.texts.size())) << c.stopAt;
        EXPECT_TRUE(CallsOf({"Plot_abbrechen"}).empty()) << "the job keeps what went out";
    }
    // The last case leaves the global flag set, so it is cleared before the test ends.
    OutputStopRequested = false;
}

// A text the library refuses as a value (over its length limit) sent nothing: the pass names its tag
// in the status line, counts it refused and goes on with the rest, without the error box or an abort.
// Any other failure still ends the pass.
TEST_F(MarkingTextPassTest, ARefusedTextIsNamedAndThePassGoesOnWithTheRest) {
    // The asterisk is where the pass inserts a value: "msgPlaceTag *" becomes "msgPlaceTag 2" in
    // the expected status line.
    for (const char* key : {"msgTextRefused", "msgPlaceTag", "msgPlaceElement", "msgPlaceSegment"})
        MessageTexts.Add(key, std::string(key) + " *");
    options.AnyPen = true;
    RadialMarkingRecord radial = Radial("xy");
    AddLabel(AddSegment(), {Marking("T1"), Marking("LONG"), Marking("T3")}, {radial});
    // The scripted numbers count text calls, not markings. Call 2 is "LONG", and call 4 is "x",
    // the first radial character, because T3 takes call 3.
    ScriptedPlot::Result("Plotter_Text_ausgeben", 2, OutputPass::RefusedValue);
    ScriptedPlot::Result("Plotter_Text_ausgeben", 4, OutputPass::RefusedValue);
    OutputPass::SentItems sent;
    hooks.Sent = &sent;
    EXPECT_TRUE(Plot());
    EXPECT_EQ(CallsOf({"Plotter_Text_ausgeben"}).size(), 5u) << "T1, LONG, T3, x, y";
    EXPECT_TRUE(CallsOf({"Plot_abbrechen"}).empty());
    EXPECT_EQ(sent.Texts, 2) << "T1 and T3; the radial marking lost its first character";
    // The second entry stands for the radial marking as a whole: it counts as refused although its
    // "y" was still sent. Indexes here start at zero, while the status line counts from one, so
    // marking 1 is reported as tag 2.
    EXPECT_EQ(sent.Refused, (std::vector<OutputPass::RefusedText>{{0, 0, 1, false}, {0, 0, 0, true}}));
    ASSERT_EQ(journal.size(), 2u) << testing::PrintToString(journal);
    EXPECT_EQ(journal[0].substr(0, journal[0].find(" @")),
              "status msgTextRefused msgPlaceTag 2 msgPlaceElement \"E\" msgPlaceSegment 1 errPlotter01");
    EXPECT_EQ(LastPlotterResult, 0);

    ScriptedPlot::Reset();
    // The same marking fails again, this time with a device code, and that alone turns the skipped
    // text into an aborted pass.
    ScriptedPlot::Result("Plotter_Text_ausgeben", 2, -4);
    EXPECT_FALSE(Plot()) << "a device failure is no refusal";
    EXPECT_EQ(CallsOf({"Plot_abbrechen"}).size(), 1u);
}

// A segment without an element name is free and is passed over, as is an unselected one when
// AllSegments is off. The single offset query and the two pump turns both belong to the chosen
// segment's label, so skipped segments cost neither.
TEST_F(MarkingTextPassTest, FreeAndUnselectedSegmentsAreNotVisited) {
    options.AnyPen = true;
    options.AllSegments = false;
    AddLabel(AddSegment(0, 0, ""), {Marking("free")});
    AddLabel(AddSegment(), {Marking("off")});
    SegmentRecord& chosen = AddSegment();
    chosen.Selected = FlagTrue;
    AddLabel(chosen, {Marking("on")});
    ASSERT_TRUE(Plot());
    EXPECT_EQ(CallsOf({"Plotter_Text_ausgeben"}).size(), 1u);
    EXPECT_EQ(calibration.offsetQueries, 1);
    EXPECT_EQ(pump->Steps(), 2);
}

TEST_F(MarkingTextPassTest, RunTimeErrorsShowTheBoxUnderTheLocationWithoutAbort) {
    options.AnyPen = true;
    MarkingRecord six = Marking("A");
    // Four lines are accepted in the failed third line test; six end in a run-time error.
    six.Format.LineCount = 6;
    RadialMarkingRecord long_ = Radial("xyz");
    MarkingRecord overflow = Marking("A");
    overflow.Left = 2147483000;
    // The sum 2147483000 + 1000 exceeds the 32-bit limit of 2147483647, although each value fits
    // by itself.
    overflow.Format.OriginX = 1000;
    const struct {
        std::vector<MarkingRecord> markings;
        std::vector<RadialMarkingRecord> radials;
    } cases[] = {{{six}, {}}, {{}, {long_}}, {{overflow}, {}}};
    for (const auto& c : cases) {
        // Segments and flags are cleared together, because AddLabel flags by index and each case
        // must again be segment 0, label 0.
        Segments().clear();
        OutputFlagTable.clear();
        journal.clear();
        ScriptedPlot::Reset();
        AddLabel(AddSegment(), c.markings, c.radials);
        EXPECT_FALSE(Plot());
        ASSERT_EQ(journal.size(), 1u);
        // The box is the only entry: unlike a plotter error code, a run-time error writes no
        // status line.
        EXPECT_EQ(journal[0].substr(0, 4), "box ") << journal[0];
        EXPECT_EQ(boxTitles, (Strings{"Error in PlotProject.PlotTexts"}));
        boxTitles.clear();
        EXPECT_TRUE(CallsOf({"Plot_abbrechen"}).empty());
    }
}

// Tool index 2 leaves out T1, whose tool is 1. Speeds come from EngravingSpeed, not PlotterSpeed,
// so T3 reports 0 although its plotter speed is 10, and they go to the hook instead of
// Plotter_Geschwindigkeit.
TEST_F(MarkingTextPassTest, TheEngraverSelectsByToolCallsItsSpeedHookAndSendsInverseLines) {
    MarkingRecord inverse = Marking("IN", 3);
    inverse.Format.Inverse = 1;
    inverse.Format.EngravingSpeed = 7;
    AddLabel(AddSegment(), {Marking("T1", 1), inverse, Marking("T3", 3)});
    std::vector<int32_t> speeds;
    hooks.SetTextSpeeds = [&](int32_t speed, int32_t, int32_t) { speeds.push_back(speed); };
    ASSERT_TRUE(Engrave(2));
    EXPECT_EQ(CallsOf({"Plotter_Text_ausgeben", "Plotter_Text_ausgeben_invers"}),
              (Strings{"Plotter_Text_ausgeben_invers \"IN\" \"F\" 30 100 7000 276150 0 = 0",
                       "Plotter_Text_ausgeben \"T3\" \"F\" 30 100 1000 276150 0 = 0"}))
        << "the inverse line starts a length (2 x 30 x 100) further";
    EXPECT_EQ(speeds, (std::vector<int32_t>{7, 0})) << "every selected marking, no comparison";
    EXPECT_TRUE(CallsOf({"Plotter_Geschwindigkeit"}).empty());
}

} // namespace
