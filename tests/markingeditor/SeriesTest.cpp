// Numbering series: validation, parsing, the generated texts in each number system, two series
// nested, the limits, the editor's run with Cancel during the generation, and the ascender checks of
// typed texts.

#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

#include <cstdio>

namespace {

using MarkingEditorRules::Numbering;
using MarkingEditorRules::NumberingSeries;
using MarkingEditorRules::SeriesControls;
using Texts = std::vector<std::string>;

// Both series in line 1, their number systems listed, decimal shown.
void StartSeries(NumberingSeries& series) {
    WorkingMarkingFormat = TextFormat(1, 10);
    for (SeriesControls* numbering : {&series.series1, &series.series2}) {
        numbering->numbering.entries = {"Decimal", "Alphabetic", "Hexadecimal", "Octal"};
        numbering->numbering.shown = 0;
    }
    series.seriesLine = 1;
}

void Set(SeriesControls& series, Numbering numbering, const std::string& from, const std::string& to,
         const std::string& step = "1", bool zeroes = false) {
    series.numbering.shown = static_cast<int32_t>(numbering);
    series.from.text = from;
    series.to.text = to;
    series.step.text = step;
    series.zeroes.checked = zeroes;
}

// The texts printf gives for first to last with the format.
Texts Printed(const char* format, int64_t first, int64_t last) {
    Texts texts;
    for (int64_t v = first; v <= last; ++v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, format, static_cast<int32_t>(v));
        texts.emplace_back(buffer);
    }
    return texts;
}

// The series on their own: their rows counted and their texts written into a grid.
class NumberingSeriesTest : public MarkingRulesTest {
protected:
    void SetUp() override {
        MarkingRulesTest::SetUp();
        StartSeries(series);
    }
    Texts Run() {
        grid.Clear();
        if (series.CountRows(txtRepetitions))
            series.GenerateSeries(grid, runs);
        return ColumnOf(grid);
    }

    NumberingSeries series;
    MarkingEditorRules::MarkingGrid grid;
    MarkingEditorRules::LongRuns runs;
    MarkingEditorRules::TextControl txtRepetitions{"1"};
};

// The editor's series run: the fixed texts, blank tags and repetitions around it, Cancel, the series
// line's box, and the ascender checks of typed texts.
class SeriesTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        StartSeries(editor.series);
        editor.working.markingWidth = 30000;
        editor.working.markingHeight = 9000;
        editor.working.fontLimits = {100, 100, 100, 100};
        editor.eventsEnabled = true;
    }
    Texts Run() {
        editor.RunSeries();
        return Column();
    }
};

TEST_F(NumberingSeriesTest, EachNumberSystemCountsFromTheStartToTheEnd) {
    Set(series.series1, Numbering::Decimal, "1", "100", "1", true);
    EXPECT_EQ(Run(), Printed("%03d", 1, 100)); // seq -w 1 100
    EXPECT_EQ(series.rowCount, 100);
    Set(series.series1, Numbering::Decimal, "10", "1", "3");
    EXPECT_EQ(Run(), (Texts{"10", "7", "4", "1"}));
    EXPECT_EQ(series.series1.sum.text, "4");
    Set(series.series1, Numbering::Alphabetic, "a", "e", "2");
    EXPECT_EQ(Run(), (Texts{"a", "c", "e"}));
    Set(series.series1, Numbering::Alphabetic, "Z", "A");
    const Texts down = Run();
    ASSERT_EQ(down.size(), 26U);
    EXPECT_EQ(down.front() + down.back(), "ZA");
    Set(series.series1, Numbering::Hexadecimal, "0", "ff", "1", true);
    EXPECT_EQ(Run(), Printed("%02X", 0, 255));
    Set(series.series1, Numbering::Octal, "0", "17", "1", true);
    EXPECT_EQ(Run(), Printed("%02o", 0, 15));
    // A hexadecimal width follows the longer bound like a decimal one.
    Set(series.series1, Numbering::Hexadecimal, "0", "100", "ff", true);
    EXPECT_EQ(Run(), (Texts{"000", "0FF"}));
}

TEST_F(SeriesTest, RefusedSeriesMakeNoRows) {
    editor.txtSingle[0].text = "fixed";
    for (const auto& [numbering, from, to] : {std::tuple{Numbering::Alphabetic, "a", "Z"},
                                              {Numbering::Hexadecimal, "0", "80000000"},
                                              {Numbering::Decimal, "0", "2147483648"},
                                              {Numbering::Decimal, "", "5"}}) {
        Set(editor.series.series1, numbering, from, to);
        EXPECT_EQ(Run(), Texts{"fixed"}) << from << " " << to;
        EXPECT_EQ(editor.series.rowCount, 0);
    }
    EXPECT_FALSE(NumberingSeries::IsValidSeriesValue("0", Numbering::Decimal, false));
    EXPECT_TRUE(NumberingSeries::IsValidSeriesValue("0", Numbering::Octal, true));
    EXPECT_FALSE(NumberingSeries::IsValidSeriesValue("8", Numbering::Octal, true));
    EXPECT_FALSE(NumberingSeries::IsValidSeriesValue("ab", Numbering::Alphabetic, true));
    EXPECT_TRUE(NumberingSeries::IsValidSeriesValue("7FFFFFFF", Numbering::Hexadecimal, true));
    // A step of 0 becomes 1.
    editor.series.StepChanged(editor.series.series1, "0");
    EXPECT_EQ(editor.series.series1.step.text, "1");
}

TEST_F(NumberingSeriesTest, TheLastValuesBeforeThe32BitBoundEndCleanly) {
    Set(series.series1, Numbering::Decimal, "2147483640", "2147483647");
    EXPECT_EQ(Run(), Printed("%d", 2147483640, 2147483647));
}

TEST_F(NumberingSeriesTest, TwoSeriesNestWithTheirTextsAndRepetitions) {
    series.txtPrefix.text = "X";
    series.txtSeparator.text = "-";
    series.txtSuffix.text = "+";
    Set(series.series1, Numbering::Decimal, "1", "2");
    Set(series.series2, Numbering::Alphabetic, "a", "c");
    const Texts six = {"X1-a+", "X1-b+", "X1-c+", "X2-a+", "X2-b+", "X2-c+"};
    EXPECT_EQ(Run(), six);
    series.SeriesRepetitionsChanged(series.series1, "2", txtRepetitions);
    const Texts twelve = Run();
    ASSERT_EQ(twelve.size(), 12U);
    EXPECT_EQ(Texts(twelve.begin(), twelve.begin() + 6),
              (Texts{"X1-a+", "X1-b+", "X1-c+", "X1-a+", "X1-b+", "X1-c+"}));
    // Series 2 left empty: prefix, value and suffix.
    series.SeriesRepetitionsChanged(series.series1, "1", txtRepetitions);
    Set(series.series2, Numbering::Decimal, "", "");
    EXPECT_EQ(Run(), (Texts{"X1+", "X2+"}));
    EXPECT_EQ(series.series2.sum.text, "0");
}

TEST_F(SeriesTest, BlankTagsAndRepetitionsSurroundTheSeries) {
    Set(editor.series.series1, Numbering::Decimal, "1", "5");
    editor.chkAfter1.checked = true;
    editor.txtRepetitions.text = "2";
    const Texts rows = Run();
    ASSERT_EQ(editor.grid.fgdPreview.Rows(), 21);
    EXPECT_EQ(Texts(rows.begin(), rows.begin() + 4), (Texts{"1", "", "2", ""}));
    EXPECT_EQ(rows[10], "1");
}

TEST_F(NumberingSeriesTest, ARepetitionCountUnderOneIsNotApplied) {
    Set(series.series1, Numbering::Decimal, "1", "3");
    series.SeriesRepetitionsChanged(series.series1, "2", txtRepetitions);
    for (const char* typed : {"0", "", "-1", "x"}) {
        series.SeriesRepetitionsChanged(series.series1, typed, txtRepetitions);
        EXPECT_EQ(series.series1.repetitions.text, typed) << "the box keeps what was typed";
        EXPECT_EQ(Run(), (Texts{"1", "1", "2", "2", "3", "3"})) << typed;
    }
}

TEST_F(NumberingSeriesTest, ASeriesPastTheGridLimitIsRefusedWithAMessage) {
    Set(series.series1, Numbering::Decimal, "1", "100001");
    EXPECT_EQ(Run(), Texts{""});
    EXPECT_EQ(series.rowCount, 0);
    EXPECT_EQ(BoxTexts(), Texts{"msgSeriesLimit 100000"});
    // The count that would take a series past it is refused like an invalid one.
    Set(series.series1, Numbering::Decimal, "1", "50000");
    Run();
    MarkingEditorRules::TextControl repetitions{"3"};
    EXPECT_FALSE(series.ValidateRepetitions(repetitions, txtRepetitions));
    repetitions.text = "02";
    EXPECT_TRUE(series.ValidateRepetitions(repetitions, txtRepetitions));
    EXPECT_EQ(repetitions.text, "2");
}

// Affix boxes that hold long texts together make texts longer than a marking line: the prefix gives
// way so that the number and the suffix stay, and the box says so, naming the row of the first, once
// for the series.
TEST_F(NumberingSeriesTest, ATextLongerThanAMarkingLineCutsItsPrefixAndTheFirstRowIsNamed) {
    MessageTexts.Add("msgSeriesPrefixCut", "msgSeriesPrefixCut *");
    MessageTexts.Add("msgSeriesTextsCut", "msgSeriesTextsCut");
    for (const char* key : {"msgImportCutLength", "msgImportCutCount", "msgCutRow"})
        MessageTexts.Add(key, std::string(key) + " *");
    series.txtPrefix.text = std::string(MaxMarkingTextLength / 2, 'P');
    series.txtSuffix.text = std::string(MaxMarkingTextLength / 2 - 1, 'S');
    const std::string suffix = series.txtSuffix.text;
    Set(series.series1, Numbering::Decimal, "9", "11");
    const Texts rows = Run();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0], series.txtPrefix.text + "9" + suffix) << "one digit fits";
    EXPECT_EQ(rows[1], std::string(MaxMarkingTextLength / 2 - 1, 'P') + "10" + suffix);
    EXPECT_EQ(rows[2], std::string(MaxMarkingTextLength / 2 - 1, 'P') + "11" + suffix);
    const std::string said = "msgSeriesPrefixCut 1024 msgImportCutCount 2 msgCutRow 2";
    EXPECT_EQ(BoxTexts(), Texts{said});
    // The same series run again (Apply, the first tab) has nothing new to say; another that cuts
    // says so, and the first again once a run cut nothing in between.
    EXPECT_EQ(Run(), rows);
    EXPECT_EQ(BoxTexts(), Texts{said});
    Set(series.series1, Numbering::Decimal, "9", "12");
    Run();
    const std::string more = "msgSeriesPrefixCut 1024 msgImportCutCount 3 msgCutRow 2";
    EXPECT_EQ(BoxTexts(), (Texts{said, more}));
    Set(series.series1, Numbering::Decimal, "1", "9");
    Run();
    EXPECT_EQ(BoxTexts(), (Texts{said, more})) << "one digit fits every row";
    Set(series.series1, Numbering::Decimal, "9", "12");
    Run();
    EXPECT_EQ(BoxTexts(), (Texts{said, more, more}));
}

// A prefix that fills the line alone leaves room for every number; a suffix that does so leaves
// the number and the suffix's start, and the box says that the texts were cut.
TEST_F(NumberingSeriesTest, APrefixAsLongAsALineStillLeavesTheNumbers) {
    MessageTexts.Add("msgSeriesPrefixCut", "msgSeriesPrefixCut *");
    MessageTexts.Add("msgSeriesTextsCut", "msgSeriesTextsCut");
    for (const char* key : {"msgImportCutLength", "msgImportCutCount", "msgCutRow"})
        MessageTexts.Add(key, std::string(key) + " *");
    series.txtPrefix.text = std::string(MaxMarkingTextLength, 'P');
    Set(series.series1, Numbering::Decimal, "1", "6");
    Texts rows = Run();
    ASSERT_EQ(rows.size(), 6U);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], std::string(MaxMarkingTextLength - 1, 'P') + std::to_string(i + 1));
    EXPECT_EQ(BoxTexts(), Texts{"msgSeriesPrefixCut 1024 msgImportCutCount 6 msgCutRow 1"});
    series.txtPrefix.text = "P";
    series.txtSuffix.text = std::string(MaxMarkingTextLength, 'S');
    Set(series.series1, Numbering::Decimal, "1", "2");
    rows = Run();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0], "1" + std::string(MaxMarkingTextLength - 1, 'S'));
    EXPECT_EQ(BoxTexts().back(), "msgSeriesTextsCut msgImportCutLength 1024 msgImportCutCount 2 msgCutRow 1");
}

TEST_F(SeriesTest, CancelDuringTheGenerationLeavesOneEmptyRow) {
    Set(editor.series.series1, Numbering::Decimal, "1", "100");
    pump->At(50, [&] { editor.runs.stopRequested = true; });
    EXPECT_EQ(Run(), Texts{""});
    EXPECT_EQ(editor.grid.matchingFlags, (std::vector<bool>{true, true}));
    EXPECT_TRUE(editor.grid.gridVisible);
}

TEST_F(SeriesTest, TickingASeriesLineMovesToTheSeriesTabAndUntickingBack) {
    WorkingMarkingFormat.LineCount = 2;
    editor.series.seriesLine = 0;
    editor.txtSingle[0].text = "gone";
    editor.symbols.lastFocusedField = &editor.txtSingle[0];
    Set(editor.series.series1, Numbering::Decimal, "1", "3");
    editor.chkSeries[0].checked = true;
    editor.SeriesLineClicked(0);
    EXPECT_EQ(editor.sstMarking.shown, 1);
    EXPECT_TRUE(editor.sstMarking.enabled[1]);
    EXPECT_EQ(editor.series.seriesLine, 1);
    EXPECT_EQ(editor.symbols.lastFocusedField, nullptr);
    EXPECT_FALSE(editor.chkSeries[1].enabled);
    EXPECT_EQ(Column(), (Texts{"1", "2", "3"}));

    // Fewer lines than the series line gives the series up.
    editor.SetLineCount(0);
    EXPECT_EQ(editor.series.seriesLine, 0);
    EXPECT_FALSE(editor.sstMarking.enabled[1]);
    EXPECT_EQ(editor.series.series1.from.text, "");
    EXPECT_EQ(editor.series.series1.sum.text, "0");
    EXPECT_EQ(editor.sstMarking.shown, 0);
}

// The fixture assigns the editor afresh: the series' handlers must still ask this editor, its event
// guard, its grid, its focus and its block repetitions, not the one it was assigned from.
TEST_F(SeriesTest, TheSeriesTabsHandlersAskTheEditorThatHoldsThem) {
    editor.eventsEnabled = false;
    EXPECT_TRUE(editor.series.SeriesBoundChanged(editor.series.series1, editor.series.series1.from, "x"));
    EXPECT_EQ(editor.series.series1.from.text, "x"); // taken as typed while the guard is down
    editor.eventsEnabled = true;
    EXPECT_TRUE(editor.series.SeriesBoundChanged(editor.series.series1, editor.series.series1.from, "x"));
    EXPECT_EQ(editor.series.series1.from.text, ""); // no decimal bound
    Set(editor.series.series1, Numbering::Decimal, "1", "2");
    editor.series.series1.repetitions.text = "2";
    editor.txtRepetitions.text = "3";
    editor.series.SeriesEnterPressed(editor.series.series1.repetitions);
    EXPECT_EQ(Column(), (Texts{"1", "1", "2", "2", "1", "1", "2", "2", "1", "1", "2", "2"}));
    EXPECT_EQ(editor.focusRequest, "txtSeparator");
}

class AscDescTest : public SeriesTest {
protected:
    void SetUp() override {
        SeriesTest::SetUp();
        AscDescFlags.Resize(1);
        AscDescFlags.Set(0, 'g', true);
        AscDescFlags.Set(0, 'j', true);
        FontProperties.FontFound = true;
        FontProperties.FontIndex = 0;
        editor.working.fontLimits = {100, 20, 100, 20}; // ascenders fit up to 2.0 mm
        WorkingMarkingFormat = TextFormat(2, 30);
        editor.working.versalHeightsOption = true;
    }
};

TEST_F(AscDescTest, ATypedTextWithDescendersAboveTheLimitIsRefused) {
    EXPECT_FALSE(editor.SingleTextChanged(0, "ag"));
    EXPECT_EQ(editor.txtSingle[0].text, "");
    EXPECT_EQ(BoxTexts(), Texts{}) << "the status line says it";
    EXPECT_EQ(editor.warnings.sbrWarnings[0].text, "msg065 *");
    EXPECT_TRUE(editor.working.versalHeightsOption);
    // At the limit the text stands, and the heights are no longer capital heights.
    WorkingMarkingFormat.FontHeight = 20;
    EXPECT_TRUE(editor.SingleTextChanged(0, "ag"));
    EXPECT_FALSE(editor.working.versalHeightsOption);
    // "A" in line 2 does not turn capital heights back on over the "g" in line 1.
    EXPECT_TRUE(editor.SingleTextChanged(1, "A"));
    EXPECT_FALSE(editor.working.versalHeightsOption);
    // Once line 1 holds none, they come back.
    EXPECT_TRUE(editor.SingleTextChanged(0, "a"));
    EXPECT_TRUE(editor.working.versalHeightsOption);
}

TEST_F(AscDescTest, LetterRangesAreScannedOnlyInLowerCase) {
    EXPECT_FALSE(editor.series.CheckRangeAscDesc("k", "a", "k", 1)); // runs over g and j
    EXPECT_TRUE(editor.series.CheckRangeAscDesc("f", "a", "f", 1));
    EXPECT_TRUE(editor.series.CheckRangeAscDesc("K", "A", "K", 1));
    EXPECT_TRUE(editor.series.CheckRangeAscDesc("k", "a", "k", 7)); // a, h: no descender
    EXPECT_FALSE(editor.series.CheckRangeAscDesc("g", "g", "", 1));
    EXPECT_TRUE(editor.series.CheckRangeAscDesc("", "a", "z", 1));
    editor.series.series1.numbering.shown = 1;
    editor.series.series1.from.text = "a";
    EXPECT_FALSE(editor.series.SeriesBoundChanged(editor.series.series1, editor.series.series1.to, "z"));
    EXPECT_EQ(editor.series.series1.to.text, "");
    EXPECT_TRUE(editor.series.SeriesBoundChanged(editor.series.series1, editor.series.series1.to,
                                                 "9")); // not a letter: emptied
    EXPECT_EQ(editor.series.series1.to.text, "");
}

} // namespace
