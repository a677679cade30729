/*
 * Draws the text of markings onto a recording surface and checks the logged TextOut calls: their
 * text, position, colour, alignment and font. A test fills the labels of the fixture's segment,
 * passes one drawing routine to Run, then reads the log through Texts and the reported faults
 * through ErrorTitles. Both cover the latest Run alone, so they have to be read before the next
 * one. Texts come out tag by tag and line by line, which is how the tests index them. The last
 * test needs no fixture and checks how character sets turn bytes into UTF-8.
 */
#include "tests/view/ViewTestSupport.h"

#include "data/LookupLists.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewState.h"
#include "view/Win32ApiMarkings.h"
#include "view/Win32ApiView.h"

#include <functional>

namespace {

using RecordedCall = Gdi::RecordingSurface::Call;

class MarkingTextTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        UseProject("Plotter TX 300");
        // Points into the project's own record, so labels assigned through it are the ones the
        // drawing routine reads.
        segment = &AddSegment("E", 0, 0, 200000, 100000);
    }
    // Sets the view state for the current plate, then runs the routine alone on a clean log.
    void Run(const std::function<void()>& routine) {
        // The view is refreshed before the log is cleared, so that whatever the refresh draws does
        // not count as output of the routine.
        Win32Api::RefreshView();
        surface.ClearLog();
        // Assigning alone would construct the new dialogs while the old ones still exist; the
        // reset makes sure that one set is gone before the next begins.
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        // The surface's font counters run on from one call to the next, so a test that counts
        // fonts subtracts these starting values.
        fontsCreated = surface.Created(Gdi::ObjectKind::Font);
        fontsDeleted = surface.Deleted(Gdi::ObjectKind::Font);
        routine();
        EXPECT_EQ(surface.LeftOver(), "");
    }
    std::vector<RecordedCall> Texts() const { return surface.CallsNamed("TextOut"); }
    // A label of tags 20 mm square, each with one filled marking of the lines, 4 mm apart.
    static LabelRecord LinedLabel(int tags, int16_t lineCount, const MarkingLines& lines) {
        LabelRecord label = MakeLabel("E\\1", tags, 0, 0, 20000, 20000);
        for (MarkingRecord& marking : label.Markings) {
            marking.Filled = FlagTrue;
            // LineCount says how many of the five entries in Lines are in use; the rest stay
            // empty.
            marking.Format.LineCount = lineCount;
            // 4000 um at the test zoom of 0.002 px/um is the 8 pixel step the tests expect.
            marking.Format.LinePitch = 4000;
            marking.Lines = lines;
        }
        return label;
    }

    SegmentRecord* segment = nullptr;
    int32_t fontsCreated = 0;
    int32_t fontsDeleted = 0;
};

TEST_F(MarkingTextTest, LinesStepDownwardsOrRightwardsByTheLineDistance) {
    LabelRecord label = LinedLabel(2, 3, {"a", "b", "c", "", ""});
    // Rotations are tenths of a degree, so 900 is a quarter turn.
    label.Markings[1].Format.Rotation = 900;
    segment->Labels = {label};
    Run(Win32Api::ShowBasePlateMarking);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 6U);
    // The text starts 1000 um in from the tag's left edge and 1000 um short of its 20000 um
    // height.
    const int32_t x0 = Win32Api::PixelX(1000), y0 = Win32Api::PixelY(19000);
    EXPECT_EQ(texts[0].args, (std::vector<int32_t>{x0, y0}));
    EXPECT_EQ(texts[1].args, (std::vector<int32_t>{x0, y0 + 8}));
    EXPECT_EQ(texts[2].args, (std::vector<int32_t>{x0, y0 + 16}));
    // The second tag begins at 20000 um, which puts its text at 21000.
    const int32_t x1 = Win32Api::PixelX(21000);
    // Three lines per tag make texts[4] the second line of the second tag. Turned by 90 degrees,
    // its lines step 8 pixels to the right and keep their y.
    EXPECT_EQ(texts[4].args, (std::vector<int32_t>{x1 + 8, y0}));
    EXPECT_EQ(texts[4].font.font.Escapement, 900);
    // Left on the baseline, from the ink of the first character as the pen places it.
    EXPECT_EQ(texts[0].textAlign, Gdi::kAlignLeft | Gdi::kAlignBaseline | Gdi::kAlignInk);
    EXPECT_EQ(texts[0].textColor, FixedColors.Black);
    // Height 30/10 mm at 0.002 px/um: 6 px em height, 3 px average width.
    EXPECT_NEAR(texts[0].font.font.Height, -6, 1e-4);
    EXPECT_NEAR(texts[0].font.font.Width, 3, 1e-4);
    EXPECT_EQ(texts[0].font.font.FaceName, "DejaVu Sans");
}

// A redraw lays out again only the lines that changed since the one before: none of an unchanged
// plate, a changed text or format's lines alone; every line is written each time.
TEST_F(MarkingTextTest, ARedrawLaysOutOnlyTheLinesThatChanged) {
    segment->Labels = {LinedLabel(3, 2, {"a", "b", "", "", ""})};
    // Gets the lines laid out ahead of the first count, which is therefore expected to be 0.
    Win32Api::RefreshView();
    const auto laidOut = [&] {
        // Taken before Run, because the refresh inside Run may already lay out lines and those
        // have to be counted too.
        const int32_t before = surface.PreparedTexts();
        Run(Win32Api::ShowBasePlateMarking);
        EXPECT_EQ(Texts().size(), 6U);
        return surface.PreparedTexts() - before;
    };
    EXPECT_EQ(laidOut(), 0);
    std::vector<MarkingRecord>& markings = segment->Labels[0].Markings;
    markings[1].Lines[0] = "x";
    // One text of the second tag changed, so one layout is new. With two lines per tag it is
    // written as texts[2].
    EXPECT_EQ(laidOut(), 1);
    EXPECT_EQ(Texts()[2].text, "x");
    // A format applies to the whole marking, so both lines of the third tag need a new layout. The
    // height goes from 3 mm to 4 mm, or from 6 to 8 pixels.
    markings[2].Format.CellHeight = 40;
    EXPECT_EQ(laidOut(), 2);
    EXPECT_NEAR(Texts()[4].font.font.Height, -8, 1e-4);
    // Nothing changed since the last run, so the layouts made there are found again.
    EXPECT_EQ(laidOut(), 0);
}

// Tags that repeat a line in one font share its layout; the same line in another font, or in
// another character set, is laid out and written on its own.
TEST_F(MarkingTextTest, TagsRepeatingALineInOneFontShareItsLayout) {
    // Lines no other case writes: the view keeps its layouts from one redraw to the next.
    segment->Labels = {LinedLabel(4, 2, {"shared", "\xC4 shared", "", "", ""})};
    std::vector<MarkingRecord>& markings = segment->Labels[0].Markings;
    markings[2].Format.CellHeight = 40;
    // In the Cyrillic set the byte C4 is a different letter than in the Western set, so the same
    // stored line gives another text.
    markings[3].Format.CharSet = 204;
    const int32_t before = surface.PreparedTexts();
    Run(Win32Api::ShowBasePlateMarking);
    // Both lines in the first font, both in the taller one, and both in the Cyrillic set (its first
    // the same text: the set is part of the line's layout).
    EXPECT_EQ(surface.PreparedTexts() - before, 6);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 8U);
    const std::string umlaut = "\xC3\x84 shared";
    const std::vector<std::string> written{"shared", umlaut, "shared", umlaut,
                                           "shared", umlaut, "shared", "\xD0\x94 shared"};
    // There are two lines per tag, so i / 2 is the tag. Texts 4 and 5 belong to the third tag, the
    // one with the cell height of 40.
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, written[i]) << i;
        EXPECT_NEAR(texts[i].font.font.Height, i / 2 == 2 ? -8 : -6, 1e-4) << i;
    }
}

TEST_F(MarkingTextTest, AnOddRotationKeepsTheStepBefore) {
    LabelRecord label = LinedLabel(2, 2, {"a", "b", "", "", ""});
    // 450 is not one of the rotations that set a line step. With no marking before it in the call,
    // the step is still zero and both lines land on one point.
    label.Markings[0].Format.Rotation = 450;
    segment->Labels = {label};
    Run(Win32Api::ShowBasePlateMarking);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_EQ(texts[0].args, texts[1].args) << "the first marking of a call stacks its lines";

    // Now the first marking sets a step of 8 pixels downwards, and the second, at 450, takes it
    // over for texts[2] and texts[3].
    segment->Labels[0].Markings[0].Format.Rotation = 0;
    segment->Labels[0].Markings[1].Format.Rotation = 450;
    Run(Win32Api::ShowBasePlateMarking);
    texts = Texts();
    EXPECT_EQ(texts[3].args[1] - texts[2].args[1], 8) << "the odd rotation reuses rotation 0's step";
}

// A zoom that leaves a text less than a pixel keeps it that small: an em height of 0 would draw it at
// the default size.
TEST_F(MarkingTextTest, EmptyLinesKeepTheirPlaceAndTinyZoomsGiveATinyHeight) {
    LabelRecord label = LinedLabel(1, 3, {"first", "", "third", "", ""});
    segment->Labels = {label};
    Run(Win32Api::ShowBasePlateMarking);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[1].text, "third");
    // The empty second line is not written but still uses up its step, so the third line lies 2 x
    // 8 pixels below the first.
    EXPECT_EQ(texts[1].args[1] - texts[0].args[1], 16);

    CurrentBasePlateRecord().Zoom = 0.00001F;
    Run(Win32Api::ShowBasePlateMarking);
    texts = Texts();
    ASSERT_FALSE(texts.empty());
    // A negative font height means the em height, so a tiny text has to stay between -1 and 0
    // without reaching 0.
    EXPECT_LT(texts[0].font.font.Height, 0);
    EXPECT_GT(texts[0].font.font.Height, -1);
}

TEST_F(MarkingTextTest, AMissingFaceShowsOneBoxAndWritesNothingAfterIt) {
    LabelRecord label = MakeLabel("E\\1", 3, 0, 0, 20000, 20000);
    for (size_t e = 0; e < 3; ++e) {
        FillMarking(label, e, "T" + std::to_string(e));
    }
    // The first tag is written before the fault is met. The third has a usable face but is still
    // not written, because the fault ends the whole routine.
    label.Markings[1].Format.FontName = "Gone";
    segment->Labels = {label};
    Run(Win32Api::ShowBasePlateMarking);
    ASSERT_EQ(Texts().size(), 1U);
    EXPECT_EQ(Texts()[0].text, "T0");
    ASSERT_EQ(ErrorTitles().size(), 1U);
    EXPECT_NE(ErrorTitles()[0].find("Win32ApiCalls.ShowBasePlateMarking"), std::string::npos);
}

// Far outside the picture the marking is not drawn, but its faults are reported all the same.
TEST_F(MarkingTextTest, AMissingFaceOrLineCountOutsideThePictureIsReported) {
    for (const bool face : {true, false}) {
        LabelRecord label = MakeLabel("E\\1", 1, 0, 0, 20000, 20000);
        FillMarking(label, 0, "far");
        // 90000000 um is 90 m, or 180000 pixels at 0.002 px/um, far beyond the picture.
        label.Markings[0].Left = label.Markings[0].Right = 90000000;
        // Each pass plants one fault, and Run starts with fresh dialogs, so each pass has to
        // report exactly one error.
        if (face)
            label.Markings[0].Format.FontName = "Gone";
        else
            label.Markings[0].Format.LineCount = 6;
        segment->Labels = {label};
        Run(Win32Api::ShowBasePlateMarking);
        EXPECT_TRUE(Texts().empty());
        EXPECT_EQ(ErrorTitles().size(), 1U) << (face ? "missing face" : "six lines");
    }
}

TEST_F(MarkingTextTest, FailuresReleaseTheFontsToo) {
    LabelRecord label = MakeLabel("E\\1", 2, 0, 0, 20000, 20000);
    FillMarking(label, 0, "ok");
    FillMarking(label, 1, "six");
    // Six lines are one more than the five entries given in Lines.
    label.Markings[1].Format.LineCount = 6;
    label.Markings[1].Lines = {"1", "2", "3", "4", "5"};
    segment->Labels = {label};
    Run(Win32Api::ShowBasePlateMarking);
    EXPECT_EQ(ErrorTitles().size(), 1U);
    EXPECT_EQ(Texts().size(), 1U) << "the marking of six lines is refused before its first line";

    segment->Labels[0].Markings[1].Format.LineCount = 1;
    // A position next to the largest 32-bit value takes the place of the line count fault. Neither
    // texts nor errors are checked for it, just that as many fonts were deleted as created.
    segment->Labels[0].Markings[1].Left = INT32_MAX - 10;
    Run(Win32Api::ShowBasePlateMarking);
    EXPECT_EQ(surface.Created(Gdi::ObjectKind::Font), surface.Deleted(Gdi::ObjectKind::Font));
}

TEST_F(MarkingTextTest, TheOutputPreviewWritesFlaggedMarkingsInItsColours) {
    LabelRecord label = MakeLabel("E\\1", 3, 0, 0, 20000, 20000);
    FillMarking(label, 0, "flagged");
    FillMarking(label, 1, "unflagged");
    // This marking is flagged but not filled, and being inverse is enough to have it written, in
    // light cyan. The second is filled but unflagged and is left out, so two texts remain.
    label.Markings[2].Lines[0] = "inverse, not filled";
    label.Markings[2].Format.Inverse = -1;
    segment->Labels = {label};
    LabelOutputFlags flags;
    flags.Markings = {FlagTrue, FlagFalse, FlagTrue};
    OutputFlagTable = {{flags}};
    Run(Win32Api::ShowBasePlateMarkingOutput);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0].text, "flagged");
    EXPECT_EQ(texts[0].textColor, ColorSettings.Output);
    EXPECT_EQ(texts[1].textColor, FixedColors.LightCyan);
}

TEST_F(MarkingTextTest, SheetMarkingsSwitchColourAtEveryChangeAndEndBlack) {
    CurrentProjectRecord().DeviceType = "Printer A4";
    LabelRecord label = MakeLabel("E\\1", 3, 0, 0, 20000, 20000);
    for (size_t e = 0; e < 3; ++e) {
        FillMarking(label, e, "T");
        label.Markings[e].Format.FontName = "Arial";
        // The pen field holds a colour value here. Red, black, red forces a change at each tag and
        // leaves red as the last colour used, so the black found at the end must have been set
        // back.
        label.Markings[e].Format.PlotterPen =
            static_cast<int32_t>(e == 1 ? FixedColors.Black : FixedColors.Red);
    }
    segment->Labels = {label};
    Run(Win32Api::ShowSheetMarking);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(texts[0].textColor, FixedColors.Red);
    EXPECT_EQ(texts[1].textColor, FixedColors.Black);
    EXPECT_EQ(texts[2].textColor, FixedColors.Red);
    EXPECT_EQ(surface.TextColor(), FixedColors.Black);
}

TEST_F(MarkingTextTest, RadialMarkingsMakeOneFontPerCharacter) {
    LabelRecord label = MakeLabel("E\\1", 1, 0, 0, 40000, 40000);
    label.HasMarkings = FlagFalse;
    label.HasRadialMarkings = FlagTrue;
    RadialMarkingRecord radial;
    radial.Filled = FlagTrue;
    radial.CenterX = 20000;
    radial.CenterY = 20000;
    radial.Lines = {"ABCDE", "FGHIJ", "", "", ""};
    radial.Format.LineCount = 2;
    radial.Format.FontName = "HP_2";
    radial.Format.CellHeight = 30;
    // One row per line and one column per character: the lists give the x offset from the centre,
    // the y offset and the angle in tenths of a degree.
    for (auto* table : {&radial.Format.ValueList1, &radial.Format.ValueList2, &radial.Format.ValueList5}) {
        table->Resize(2, 5);
    }
    for (int32_t j = 0; j < 5; ++j) {
        radial.Format.ValueList1(1, j) = 1000 * j;
        radial.Format.ValueList2(1, j) = 5000;
        radial.Format.ValueList5(1, j) = 100 * j;
    }
    label.RadialMarkings = {radial};
    segment->Labels = {label};
    Run(Win32Api::ShowBasePlateMarking);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 10U);
    EXPECT_EQ(surface.Created(Gdi::ObjectKind::Font) - fontsCreated, 10);
    EXPECT_EQ(surface.Deleted(Gdi::ObjectKind::Font) - fontsDeleted, 10);
    // Five characters per line make texts[8] row 1, column 3. That gives x = 20000 + 3000, y =
    // 20000 - 5000 and an angle of 3 x 100.
    EXPECT_EQ(texts[8].text, "I");
    EXPECT_EQ(texts[8].font.font.Escapement, 300);
    EXPECT_EQ(texts[8].textAlign, Gdi::kAlignCenter | Gdi::kAlignBaseline | Gdi::kAlignInk);
    EXPECT_EQ(texts[8].args, (std::vector<int32_t>{Win32Api::PixelX(23000), Win32Api::PixelY(15000)}));

    // The sixth character has no column in tables that are five wide, which has to end in a single
    // error.
    segment->Labels[0].RadialMarkings[0].Lines[1] = "FGHIJK";
    Run(Win32Api::ShowBasePlateMarking);
    EXPECT_EQ(ErrorTitles().size(), 1U) << "a line longer than its tables";
}

TEST_F(MarkingTextTest, TheEndlessWebWritesItsTagWindowOnly) {
    CurrentProjectRecord().DeviceType = "Printer Endless";
    LabelRecord label = MakeLabel("E\\1", 10, 0, 0, 10000, 10000);
    label.LabelType = "Endless";
    // A zero-based last index, so the window is three tags wide: scrolled to 3 it shows T3 to T5,
    // scrolled to 8 just T8 and T9.
    label.LastTagInUse = 2;
    for (size_t e = 0; e < 10; ++e) {
        FillMarking(label, e, "T" + std::to_string(e));
        label.Markings[e].Format.FontName = "Arial";
    }
    segment->Labels = {label};
    EndlessScroll = 3;
    Run(Win32Api::ShowEndlessMarking);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(texts[0].text, "T3");
    EXPECT_EQ(texts[2].text, "T5");

    EndlessScroll = 8;
    Run(Win32Api::ShowEndlessMarking);
    EXPECT_EQ(Texts().size(), 2U) << "the window ends at the last tag";
    // Ten tags end at index 9, so this window lies wholly past them. It writes nothing, and that
    // is no error.
    EndlessScroll = 12;
    Run(Win32Api::ShowEndlessMarking);
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(ErrorTitles().empty());
}

TEST(ScreenTextTest, CharacterSetsChooseTheCodePage) {
    EXPECT_EQ(Win32Api::CodePageOfCharSet(0), 1252);
    EXPECT_EQ(Win32Api::CodePageOfCharSet(204), 1251);
    EXPECT_EQ(Win32Api::CodePageOfCharSet(238), 1250);
    EXPECT_EQ(Win32Api::CodePageOfCharSet(1), 1252) << "no AnsiCodePage setting here";
    // The expected values are UTF-8: the byte E4 is U+00E4 in code page 1252, and C4 is U+0414 in
    // 1251.
    EXPECT_EQ(Win32Api::ScreenText("\xE4", 0), "\xC3\xA4");
    EXPECT_EQ(Win32Api::ScreenText("\xC4", 204), "\xD0\x94");
    EXPECT_EQ(Win32Api::ScreenText("\xB7", 2), "\xC2\xB7") << "a symbol byte is its own code point";
}

} // namespace
