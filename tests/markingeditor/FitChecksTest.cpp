// The text-fit checks of straight markings (the scripted library measures a text as characters x
// height x width per cent) and of radial markings (per-character advances), their spreading over
// series rows, and Cancel during a long check.

#include "data/DatabaseFontProperties.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"

namespace {

using MarkingEditorRules::StatusPanel;

// The checks on their own: the grid, the status bars, the working format and the long runs they
// work on, and the rows' shape.
class FitTest : public MarkingRulesTest {
protected:
    void SetUp() override {
        MarkingRulesTest::SetUp();
        grid = MarkingEditorRules::MarkingGrid();
        warnings = MarkingEditorRules::StatusWarnings();
        working = MarkingEditorRules::WorkingFormat();
        runs = MarkingEditorRules::LongRuns();
        fits = MarkingEditorRules::FitChecks();
        before = after = rowCount = seriesLine = 0;
    }
    void Rows(int32_t n, const std::vector<std::string>& texts = {}) { FillRows(grid, n, texts); }
    MarkingEditorRules::FitScope Scope() {
        return {grid, warnings, working, runs, before, after, rowCount, seriesLine};
    }

    MarkingEditorRules::MarkingGrid grid;
    MarkingEditorRules::StatusWarnings warnings;
    MarkingEditorRules::WorkingFormat working;
    MarkingEditorRules::LongRuns runs;
    MarkingEditorRules::FitChecks fits;
    int32_t before = 0;
    int32_t after = 0;
    int32_t rowCount = 0;
    int32_t seriesLine = 0;
};

class FitChecksTest : public FitTest {
protected:
    void SetUp() override {
        FitTest::SetUp();
        // One character measures 1 x 10 x 100 = 1000 micrometres; the room is 3000 wide.
        WorkingMarkingFormat = TextFormat(1, 10);
        working.markingWidth = 3000;
        working.markingHeight = 9000;
        working.fontLimits = {100, 100, 100, 100};
    }
    std::vector<bool> Flags(std::initializer_list<int32_t> rows) const {
        std::vector<bool> flags;
        for (const int32_t r : rows)
            flags.push_back(grid.matchingFlags.at(static_cast<size_t>(r)));
        return flags;
    }
};

TEST_F(FitChecksTest, ALineFitsTheRoomLessTheMarginAlongTheReadingDirection) {
    Rows(4, {"abc", "abcd", "", "ab"});
    EXPECT_EQ(fits.CheckImportedTexts(Scope()), 2);
    EXPECT_EQ(Flags({1, 2, 3, 4}), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(warnings.sbrWarnings[0], (StatusPanel{"msg084 *", false}));
    EXPECT_EQ(CurrentPlotterFont, "ISO_3098");

    WorkingMarkingFormat.Margin = 1000;
    EXPECT_EQ(fits.CheckGridTexts(Scope(), 0), 1);
    EXPECT_EQ(Flags({1, 2, 3, 4}), (std::vector<bool>{false, false, true, true}));
    WorkingMarkingFormat.Rotation = 900; // along the height now: 8000
    EXPECT_EQ(fits.CheckGridTexts(Scope(), 2), 1);
    EXPECT_EQ(Flags({1, 2}), (std::vector<bool>{false, true}));
    // -1 measures nothing and judges the stored flags again.
    EXPECT_EQ(fits.CheckGridTexts(Scope(), -1), 1);
    grid.matchingFlags[1] = true;
    EXPECT_EQ(fits.CheckGridTexts(Scope(), -1), 1);
    EXPECT_EQ(warnings.sbrWarnings[0].text, "");
}

TEST_F(FitChecksTest, LinesThatOverlapDoNotFit) {
    // Capital heights of 1 mm at a pitch of 1 mm touch; "g" needs 1.5 mm (AscDescFactor) from its
    // neighbours, which two pitches give.
    WorkingMarkingFormat = TextFormat(3, 10, 1000);
    Rows(4);
    const std::vector<std::vector<std::string>> texts = {
        {"A", "B", ""}, {"A", "g", ""}, {"g", "", "g"}, {"g"}};
    for (size_t r = 0; r < texts.size(); ++r)
        for (size_t c = 0; c < texts[r].size(); ++c)
            grid.fgdPreview.SetCell(static_cast<int32_t>(r) + 1, static_cast<int32_t>(c) + 1, texts[r][c]);
    EXPECT_EQ(fits.CheckGridTexts(Scope(), 0), 2);
    EXPECT_EQ(Flags({1, 2, 3, 4}), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(warnings.sbrWarnings[0].text, "msg084 *");
    WorkingMarkingFormat.LinePitch = 999;
    EXPECT_EQ(fits.CheckGridTexts(Scope(), 0), 1);
    EXPECT_EQ(Flags({1, 2, 3, 4}), (std::vector<bool>{false, false, true, true}));
    // A row edited after a check keeps apart by its new characters.
    WorkingMarkingFormat.LinePitch = 1000;
    grid.fgdPreview.SetCell(1, 2, "g");
    EXPECT_EQ(fits.CheckGridTexts(Scope(), 1), 1);
    EXPECT_EQ(Flags({1, 2}), (std::vector<bool>{false, false}));
    grid.fgdPreview.SetCell(2, 2, "C");
    EXPECT_EQ(fits.CheckGridTexts(Scope(), 2), 1);
    EXPECT_EQ(Flags({1, 2}), (std::vector<bool>{false, true}));
}

TEST_F(FitChecksTest, ACheckMeasuresEachDistinctTextOnce) {
    Rows(5, {"ab", "abcd", "ab", "abcd", "ab"});
    EXPECT_EQ(fits.CheckImportedTexts(Scope()), 2);
    EXPECT_EQ(Flags({1, 2, 3, 4, 5}), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(ScriptedPlot::Calls(), (std::vector<std::string>{"Plotter_Textlaenge", "Plotter_Textlaenge"}));
    // The next check measures anew: the format may have changed in between.
    WorkingMarkingFormat.FontWidth = 200;
    EXPECT_EQ(fits.CheckImportedTexts(Scope()), 1);
    EXPECT_EQ(ScriptedPlot::Calls().size(), 4U);
}

// Where the selected markings have rooms of their own (a strip's fields of two lengths), each row is
// judged in its own marking's room, whichever check ran and wherever it spread its verdict: the
// common room (3000) holds no four characters, the wider one (6000) holds them.
TEST_F(FitChecksTest, EachRowOfAMarkingWithARoomOfItsOwnIsJudgedInIt) {
    working.ownAreas = {{3000, 9000}, {6000, 9000}, {3000, 9000}, {6000, 9000}};
    const std::vector<std::string> texts = {"abcd", "abcd", "ab", "abcdefg"};
    const std::vector<std::pair<const char*, std::function<int32_t()>>> checks = {
        {"import", [&] { return fits.CheckImportedTexts(Scope()); }},
        {"every row", [&] { return fits.CheckGridTexts(Scope(), 0); }},
        {"one row", [&] { return fits.CheckGridTexts(Scope(), 2); }},
        {"stored flags", [&] { return fits.CheckGridTexts(Scope(), -1); }},
        {"series",
         [&] {
             rowCount = 4;
             seriesLine = 1;
             return fits.CheckSeriesTexts(Scope(), 1);
         }},
    };
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        Rows(4, texts);
        grid.matchingFlags.assign(grid.matchingFlags.size(), true);
        rowCount = seriesLine = 0;
        EXPECT_EQ(check(), 1);
        EXPECT_EQ(Flags({1, 2, 3, 4}), (std::vector<bool>{false, true, true, false}));
        EXPECT_EQ(warnings.sbrWarnings[0].text, "msg084 *");
    }
    // One fixed text spread over the rows fits the wide rooms only.
    Rows(4, {"abcd", "abcd", "abcd", "abcd"});
    fits.CheckSingleText(Scope(), 1);
    EXPECT_EQ(Flags({1, 2, 3, 4}), (std::vector<bool>{false, true, false, true}));
    // Rows that stand for no selected marking keep the common room's verdict.
    Rows(5, {"ab", "ab", "ab", "ab", "abcd"});
    EXPECT_EQ(fits.CheckGridTexts(Scope(), 0), 5);
    EXPECT_EQ(Flags({4, 5}), (std::vector<bool>{true, false}));
}

// The paste catalogue with the symbol panel's character codes: ISO_3098 draws "&", "A", "B" and "È"
// only; Greek_3098 the "A" and "Á" of its code page's column; Plotter_Symbols is a symbol font.
class GlyphChecksTest : public FitChecksTest {
protected:
    void SetUp() override {
        FitChecksTest::SetUp();
        const std::filesystem::path fixtures(NORVANE_FIXTURES);
        files.reset();
        files =
            std::make_unique<TemporaryDataFiles>(std::vector{fixtures / "model" / "paste_catalogue.sql",
                                                             fixtures / "markingeditor" / "symbol_codes.sql"},
                                                 std::vector<std::filesystem::path>{});
    }
    // Every straight check of the texts in the font, each with the warning it leaves.
    std::vector<std::string> Warnings(const std::string& font, const std::vector<std::string>& texts) {
        WorkingMarkingFormat.FontName = font;
        EXPECT_TRUE(Database::GetFontProperties(font));
        std::vector<std::string> left;
        for (const std::function<void()>& check : std::vector<std::function<void()>>{
                 [&] { fits.CheckImportedTexts(Scope()); }, [&] { fits.CheckGridTexts(Scope(), 0); },
                 [&] { fits.CheckGridTexts(Scope(), -1); }, [&] { fits.CheckSingleText(Scope(), 1); }}) {
            Rows(static_cast<int32_t>(texts.size()), texts);
            check();
            left.push_back(warnings.sbrWarnings[0].text);
        }
        return left;
    }
};

TEST_F(GlyphChecksTest, EveryCheckNamesTheFirstTagWithACharacterTheFontHasNoGlyphFor) {
    struct Case {
        std::string font;
        std::vector<std::string> texts;
        std::string warning;
    };
    const Case cases[] = {
        {"ISO_3098", {"AB", "A B", "&\xC8"}, ""}, // blanks need no glyph of their own
        {"ISO_3098", {"AB", "ABC", "BC"}, "msgNoGlyph 2 (\"C\")"},
        {"ISO_3098", {"A\x81"}, "msgNoGlyph 1 (129)"},        // a byte its code page leaves undefined
        {"ISO_3098", {"AB", "abcd"}, "msgNoGlyph 2 (\"a\")"}, // before the text's misfit
        {"Greek_3098", {"A\xC1", "AB"}, "msgNoGlyph 2 (\"B\")"},
        {"Plotter_Symbols", {"ABC"}, ""}, // a symbol font is not judged
        {"Nowhere", {"ABC"}, ""},         // nor a font the catalogue does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font + " " + testing::PrintToString(c.texts));
        for (const std::string& warning : Warnings(c.font, c.texts))
            EXPECT_EQ(warning, c.warning);
    }
    // The verdicts stay the fit's: "abcd" is too long for the room, "ABC" fits it.
    WorkingMarkingFormat.FontName = "ISO_3098";
    ASSERT_TRUE(Database::GetFontProperties("ISO_3098"));
    Rows(2, {"ABC", "abcd"});
    fits.CheckGridTexts(Scope(), 0);
    EXPECT_EQ(Flags({1, 2}), (std::vector<bool>{true, false}));
    // A line beyond the format's lines is not judged; within them it is.
    Rows(1, {"AB"});
    grid.fgdPreview.SetCell(1, 2, "C");
    fits.CheckGridTexts(Scope(), 0);
    EXPECT_EQ(warnings.sbrWarnings[0].text, "");
    WorkingMarkingFormat.LineCount = 2;
    fits.CheckGridTexts(Scope(), 0);
    EXPECT_EQ(warnings.sbrWarnings[0].text, "msgNoGlyph 1 (\"C\")");
}

// A check looks again only at the rows the grid changed since the check before, and still names the
// first tag with a character the font has no glyph for, whatever changed in between.
TEST_F(GlyphChecksTest, TheGlyphWarningFollowsTheGridFromOneCheckToTheNext) {
    WorkingMarkingFormat.FontName = "ISO_3098";
    ASSERT_TRUE(Database::GetFontProperties("ISO_3098"));
    Rows(3, {"AB", "AB", "AB"});
    fits.CheckGridTexts(Scope(), 0);
    ASSERT_EQ(warnings.sbrWarnings[0].text, "");
    struct Step {
        const char* change;
        std::function<void()> make;
        std::string warning;
    };
    const Step steps[] = {
        {"a row edited", [&] { grid.fgdPreview.SetCell(2, 1, "AC"); }, "msgNoGlyph 2 (\"C\")"},
        {"a tag row inserted before it",
         [&] {
             grid.currentRow = 1;
             grid.InsertRow(1);
         },
         "msgNoGlyph 3 (\"C\")"},
        {"the tag row before it deleted", [&] { grid.DeleteRow(1); }, "msgNoGlyph 2 (\"C\")"},
        {"the row edited back", [&] { grid.fgdPreview.SetCell(2, 1, "AB"); }, ""},
        {"a line the format does not have", [&] { grid.fgdPreview.SetCell(3, 2, "&C"); }, ""},
        {"the format given that line", [&] { WorkingMarkingFormat.LineCount = 2; }, "msgNoGlyph 3 (\"C\")"},
        {"the last row taken away", [&] { grid.SetRows(3); }, ""},
        {"the grid filled anew",
         [&] {
             Rows(2, {"B", "a"});
         },
         "msgNoGlyph 2 (\"a\")"},
        {"a symbol font", [&] { ASSERT_TRUE(Database::GetFontProperties("Plotter_Symbols")); }, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        fits.CheckGridTexts(Scope(), grid.currentRow);
        EXPECT_EQ(warnings.sbrWarnings[0].text, step.warning);
    }
}

TEST_F(FitChecksTest, OverlongLinesFailUnmeasuredOnlyAfterAnImport) {
    WorkingMarkingFormat = TextFormat(1, 1, 0);
    WorkingMarkingFormat.FontWidth = 1;
    working.markingWidth = 5000;
    Rows(2, {std::string(1024, 'x'), std::string(1025, 'x')});
    ScriptedPlot::Answer(9999); // the first measurement; the long line would take the second
    EXPECT_EQ(fits.CheckImportedTexts(Scope()), 1);
    EXPECT_EQ(Flags({1, 2}), (std::vector<bool>{false, false}));
    EXPECT_EQ(fits.CheckGridTexts(Scope(), 0), 1);
    EXPECT_EQ(Flags({1, 2}), (std::vector<bool>{true, true}));
}

TEST_F(FitChecksTest, SeriesMeasuresTheSeriesLineOncePerTextAndCopiesItsRepetitions) {
    before = after = 1;
    rowCount = 4;
    seriesLine = 1;
    // Text rows 2, 5, 8, 11; the third text is too long.
    Rows(30);
    for (int32_t r = 2; r <= 29; r += 3)
        grid.fgdPreview.SetCell(r, 1, r % 12 == 8 ? "toolong" : "ok");
    grid.matchingFlags[26] = false;
    grid.matchingFlags[29] = true;
    EXPECT_EQ(fits.CheckSeriesTexts(Scope(), 2), 8);
    EXPECT_FALSE(fits.seriesAllFit);
    EXPECT_EQ(Flags({2, 5, 8, 11, 14, 17, 20, 23}),
              (std::vector<bool>{true, true, false, true, true, true, false, true}));
    EXPECT_EQ(Flags({26, 29}), (std::vector<bool>{false, true}));
    EXPECT_EQ(warnings.sbrWarnings[0].text, "msg084 *");

    // Found fitting before: only the first row is measured and spread.
    fits.seriesAllFit = true;
    EXPECT_EQ(fits.CheckSeriesTexts(Scope(), 2), 2);
    EXPECT_TRUE(Flags({8, 29})[0]);
    // A failing first row flags every text row without measuring the others.
    fits.seriesAllFit = false;
    grid.fgdPreview.SetCell(2, 1, "toolong");
    EXPECT_EQ(fits.CheckSeriesTexts(Scope(), 2), 2);
    EXPECT_EQ(Flags({2, 5, 29, 3}), (std::vector<bool>{false, false, false, true}));
}

TEST_F(FitChecksTest, TheNextSeriesCheckKeepsTheVerdictsWhileTheMeasureStays) {
    rowCount = 6;
    seriesLine = 1;
    Rows(6, {"a1", "a2", "abcd", "a4", "a5", "abcdefgh"});
    EXPECT_EQ(fits.CheckSeriesTexts(Scope(), 1), 3);
    const size_t measured = ScriptedPlot::Calls().size();
    EXPECT_EQ(measured, 6U);
    // Another line typed: the series line's texts are judged from the check before.
    fits.seriesAllFit = false;
    EXPECT_EQ(fits.CheckSeriesTexts(Scope(), 1), 3);
    EXPECT_EQ(ScriptedPlot::Calls().size(), measured + 1) << "the first row's lines only";
    EXPECT_EQ(Flags({1, 3, 6}), (std::vector<bool>{true, false, false}));
    // A new width measures every text again.
    WorkingMarkingFormat.FontWidth = 50;
    fits.seriesAllFit = false;
    EXPECT_EQ(fits.CheckSeriesTexts(Scope(), 1), 6);
    EXPECT_EQ(ScriptedPlot::Calls().size(), measured + 1 + 6);
    EXPECT_EQ(Flags({1, 3, 6}), (std::vector<bool>{true, true, false}));
}

TEST_F(FitChecksTest, AMarginAboveTheExtentFailsEvenAnEmptySeriesCell) {
    WorkingMarkingFormat.Margin = 4000;
    rowCount = 2;
    seriesLine = 2;
    WorkingMarkingFormat.LineCount = 2;
    Rows(2);
    EXPECT_EQ(fits.CheckSeriesTexts(Scope(), 1), 1); // the first row has no text and fits
    EXPECT_EQ(Flags({1, 2}), (std::vector<bool>{false, false}));
}

TEST_F(FitChecksTest, CancelDuringTheSeriesLeavesOneEmptyRow) {
    rowCount = 10;
    seriesLine = 1;
    // Texts of their own: events run after each measured one.
    Rows(10, {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"});
    pump->At(3, [&] { runs.stopRequested = true; });
    grid.gridVisible = false;
    EXPECT_EQ(fits.CheckSeriesTexts(Scope(), 1), 1);
    EXPECT_EQ(grid.fgdPreview.Rows(), 2);
    EXPECT_EQ(grid.matchingFlags, (std::vector<bool>{true, true}));
    EXPECT_TRUE(grid.gridVisible);
    EXPECT_EQ(warnings.sbrWarnings[0].text, "");
}

class RadialChecksTest : public FitTest {
protected:
    // The ring of radii 15000 and 25000 of a radial marking from begin to end degrees; one line of
    // 3 mm; "A" advances 2400 and "B" 2200, and "B" alone is 2000 long.
    void Ring(int32_t begin, int32_t end, int32_t alignment = 0, int32_t margin = 0) {
        auto& label = AddLabel(0, "Tag", 1, 1, true);
        auto& marking = label.RadialMarkings[0];
        marking.InnerRight = marking.CenterX + 15000;
        marking.OuterRight = marking.CenterX + 25000;
        marking.DegreesBegin = begin;
        marking.DegreesEnd = end;
        RadialMarkingMode = FlagTrue;
        auto& f = WorkingRadialMarkingFormat;
        f.LineCount = 1;
        f.LinePitch = 3000;
        f.FontHeight = 30;
        f.FontWidth = 100;
        f.Alignment = alignment;
        f.Margin = margin;
        ScriptedPlot::Reset();
        ScriptedPlot::Advance('A', 2400);
        ScriptedPlot::Advance('B', 2200);
        for (int i = 0; i < 4; ++i)
            ScriptedPlot::Answer(2000);
        Rows(1, {"AB"});
    }
};

TEST_F(RadialChecksTest, TheWorkedExampleTakes139TenthsOr153WithAMargin) {
    struct Case {
        int32_t begin, end, alignment, margin;
        bool fits;
    };
    const Case cases[] = {
        {30, 44, 0, 0, true},    {30, 43, 0, 0, false},    // 139
        {30, 46, 0, 1000, true}, {30, 45, 0, 1000, false}, // 153 on the left
        {30, 46, 2, 1000, true}, {30, 45, 2, 1000, false}, // 153 on the right
        {300, 60, 0, 0, true},                             // a span over 0 degrees is 120 degrees
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Ring(c.begin, c.end, c.alignment, c.margin);
        fits.CheckSingleTextRadial(Scope(), 1);
        EXPECT_EQ(grid.isMatching(1), c.fits)
            << c.begin << "-" << c.end << " " << c.alignment << " " << c.margin;
    }
}

TEST_F(RadialChecksTest, LinesSwapRadiiWithTheDirection) {
    Ring(30, 44);
    auto& f = WorkingRadialMarkingFormat;
    f.LineCount = 3;
    f.FontHeight = 10;
    f.LinePitch = 4000; // radii 15500, 19500 and 23500
    // "AB" on 15500 takes more than 14 degrees; on 23500 less.
    Rows(1);
    grid.fgdPreview.SetCell(1, 1, "AB");
    fits.CheckSingleTextRadial(Scope(), 1);
    EXPECT_TRUE(grid.isMatching(1)); // clockwise: line 1 outermost
    for (int i = 0; i < 4; ++i)
        ScriptedPlot::Answer(2000);
    f.Direction = 1;
    fits.CheckSingleTextRadial(Scope(), 1);
    EXPECT_FALSE(grid.isMatching(1));
}

TEST_F(RadialChecksTest, OverlongAndUnmeasurableLinesNeverCrash) {
    Ring(0, 359);
    Rows(1, {std::string(1025, 'A')});
    EXPECT_EQ(fits.CheckImportedTextsRadial(Scope()), 1);
    EXPECT_FALSE(grid.isMatching(1));
    ScriptedPlot::Advance('A', 1);
    EXPECT_EQ(fits.CheckGridTextsRadial(Scope(), 0), 1);
    EXPECT_TRUE(grid.isMatching(1)); // measured character by character
    ScriptedPlot::Advance('A', -2);
    EXPECT_EQ(fits.CheckGridTextsRadial(Scope(), 0), 1);
    EXPECT_FALSE(grid.isMatching(1));
    auto& ring = CurrentBasePlateRecord().Segments[0].Labels[0].RadialMarkings[0];
    ring.InnerRight = ring.CenterX;
    ring.OuterRight = ring.CenterX + 1000; // the 3 mm block has no radius
    ScriptedPlot::Advance('A', 2400);
    Rows(1, {"AB"});
    fits.CheckSingleTextRadial(Scope(), 1);
    EXPECT_FALSE(grid.isMatching(1));
}

} // namespace
