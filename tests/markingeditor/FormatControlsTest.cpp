// The format controls showing the working format: toolbar buttons by kind and device, values that no
// list offers brought back into range, a failing step skipping to the next, the code-page variants of
// a font group, the margin box, and the per-line controls.

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

using Entries = std::vector<std::string>;
using MarkingEditorRules::Background;
using MarkingEditorRules::TextControl;
using MarkingEditorRules::WorkingFormat;
namespace Button = MarkingEditorRules::FormatButton;

// The fonts, widths and format both fixtures start from, on a marking of 20 x 10 mm.
void StartFormat(WorkingFormat& working) {
    AscDescFactor = 1.5;
    PlotterFontChoiceList = {"ISO_3098", "Group"};
    FontWidthRange = {"80", "100", "120"};
    PlotterTtfFaceList.TryAdd("ISO_3098", "DejaVu Sans");
    FontFaceList.TryAdd("ISO_3098", "DejaVu Sans");
    // "Unlisted" has a face but no place in PlotterFontChoiceList, which lets the failing-step
    // test ask for a font the list cannot show.
    FontFaceList.TryAdd("Unlisted", "DejaVu Sans");
    // Lengths come in two units: font heights in tenths of a millimetre, so 30 is 3.0 mm, and
    // margins, pitches and marking sizes in thousandths, so 20000 is 20 mm.
    WorkingMarkingFormat = TextFormat(1, 30);
    WorkingMarkingFormat.FontWidth = 100;
    WorkingMarkingFormat.Alignment = 0;
    working.markingWidth = 20000;
    working.markingHeight = 10000;
}

bool Pressed(const WorkingFormat& working, int32_t button) {
    return working.tlbFormToolbar[static_cast<size_t>(button)].pressed;
}

bool Enabled(const WorkingFormat& working, int32_t button) {
    return working.tlbFormToolbar[static_cast<size_t>(button)].enabled;
}

// The working format's controls on their own.
class WorkingFormatControlsTest : public MarkingRulesTest {
protected:
    void SetUp() override {
        MarkingRulesTest::SetUp();
        StartFormat(working);
        ASSERT_TRUE(Database::GetFontProperties("ISO_3098"));
    }
    bool Pressed(int32_t button) const { return ::Pressed(working, button); }
    bool Enabled(int32_t button) const { return ::Enabled(working, button); }

    WorkingFormat working;
};

// The editor's set-up of them, with the per-line controls and no handler running meanwhile.
class FormatControlsTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        StartFormat(editor.working);
        ASSERT_TRUE(Database::GetFontProperties("ISO_3098"));
    }
    bool Pressed(int32_t button) const { return ::Pressed(editor.working, button); }
    bool Enabled(int32_t button) const { return ::Enabled(editor.working, button); }
};

TEST_F(FormatControlsTest, TheFormatIsShownInEveryControl) {
    MarkingFormat& f = WorkingMarkingFormat;
    f.Bold = 700;
    f.Rotation = 900;
    f.Margin = 1500;
    // Rotation counts in tenths of a degree, so 900 presses Angle090, and a margin of 1500 is
    // shown as "1.5". With a single line the gap shown is "0.0".
    editor.SetupFormatControls();
    EXPECT_TRUE(editor.eventsEnabled);
    EXPECT_EQ(editor.working.cmbFontName.Text(), "ISO_3098");
    EXPECT_EQ(editor.working.cmbFontWidth.Text(), "100");
    EXPECT_EQ(editor.working.cmbFontHeight.Text(), "3.0");
    EXPECT_EQ(editor.working.cmbLine.Text(), "1");
    EXPECT_EQ(editor.working.cmbLineDistance.Text(), "0.0");
    // Pressed follows the format's weight and enabled follows the device: on the plotter Bold is
    // shown pressed although the button is disabled.
    EXPECT_TRUE(Pressed(Button::Bold));
    EXPECT_TRUE(Pressed(Button::AlignLeft));
    EXPECT_FALSE(Pressed(Button::AlignCenter));
    EXPECT_TRUE(Pressed(Button::Angle090));
    EXPECT_FALSE(Pressed(Button::Angle000));
    EXPECT_EQ(editor.working.txtMargin.text, "1.5");
    EXPECT_TRUE(editor.working.txtMargin.enabled);
    // A plotter offers neither bold nor italic, a straight marking no reading direction.
    EXPECT_FALSE(Enabled(Button::Bold));
    EXPECT_FALSE(Enabled(Button::Italic));
    EXPECT_FALSE(Enabled(Button::Clockwise));

    f.Bold = 400;
    f.Alignment = 6;
    DeviceState.CurrentDeviceType = "Printer A4";
    // A new editor drops the sizes StartFormat put into the old one, so they are set again. The
    // format is a global, so f and its values outlast the replacement.
    editor = MarkingEditorRules::MarkingEditor();
    editor.working.markingWidth = 20000;
    editor.working.markingHeight = 10000;
    editor.working.numbers.decimalSeparator = ',';
    editor.SetupFormatControls();
    EXPECT_FALSE(Pressed(Button::Bold));
    EXPECT_TRUE(Enabled(Button::Bold));
    EXPECT_TRUE(Pressed(Button::AlignCenter));
    // The format came in with a margin of 1500, but centred text shows none: the box is emptied,
    // disabled and greyed.
    EXPECT_EQ(editor.working.txtMargin, (TextControl{"", false, Background::ButtonFace}));
}

TEST_F(WorkingFormatControlsTest, ValuesNoListOffersComeBackIntoRange) {
    MarkingFormat& f = WorkingMarkingFormat;
    // A margin of at least half the reading length goes.
    f.Margin = 10000;
    // The reading length is the 20000 width, so 10000 is exactly half and the smallest margin that
    // must go; the 4000 used further down stays.
    working.LoadFormat();
    EXPECT_EQ(f.Margin, 0);

    // 8.0 mm against a list ending at 6.5: the height, its pitch and a gap list of "0.0" alone.
    FontHeightList = {"10", "20", "50", "65"};
    f = TextFormat(1, 80);
    f.FontWidth = 100;
    f.Margin = 4000; // below half of 20000
    working.LoadFormat();
    // The height 80 drops to the last entry, 65, and the pitch follows as 65 * 100 = 6500, since
    // one line has no gap to add.
    EXPECT_EQ(f.FontHeight, 65);
    EXPECT_EQ(f.LinePitch, 6500);
    EXPECT_EQ(f.CellHeight, 130);
    EXPECT_EQ(working.cmbFontHeight.Text(), "6.5");
    EXPECT_EQ(working.cmbLineDistance.entries, Entries{"0.0"});
    EXPECT_EQ(f.Margin, 4000);

    // Four lines where two fit across the height.
    f = TextFormat(4, 10);
    f.FontWidth = 100;
    working.markingHeight = 2500;
    working.LoadFormat();
    // Each line is 1.0 mm high and the marking 2.5 mm, so two lines fit and the four asked for
    // come down to two.
    EXPECT_EQ(f.LineCount, 2);
    EXPECT_EQ(working.cmbLine.Text(), "2");
    // A pitch above the largest gap comes down to it.
    f.LinePitch = 9000;
    working.LoadFormat();
    EXPECT_EQ(working.cmbLineDistance.Text(), working.cmbLineDistance.entries.back());
    // The chosen gap is turned back into a pitch: tenths times 100 on top of the line height, so a
    // gap of "0.5" would give 1000 + 5 * 100 = 1500.
    EXPECT_EQ(f.LinePitch, 1000 + working.numbers.ReadTenths(working.cmbLineDistance.Text()).value() * 100);
}

TEST_F(FormatControlsTest, AFailingStepLeavesItsControlAndTheOthersRun) {
    // This first pass must come before the bad values, because the font name and width expected
    // below are the ones it leaves in the controls.
    editor.SetupFormatControls();
    WorkingMarkingFormat.FontName = "Unlisted";
    WorkingMarkingFormat.FontWidth = 90;
    WorkingMarkingFormat.Rotation = 1800;
    // Neither "Unlisted" nor the width 90 is in its list, so those two controls keep their old
    // text. The rotation is still applied, and events are on again at the end.
    editor.LoadFormat();
    EXPECT_EQ(editor.working.cmbFontName.Text(), "ISO_3098");
    EXPECT_EQ(editor.working.cmbFontWidth.Text(), "100");
    EXPECT_TRUE(Pressed(Button::Angle180));
    EXPECT_EQ(editor.working.cmbFontHeight.Text(), "3.0");
    EXPECT_TRUE(editor.eventsEnabled);
}

TEST_F(WorkingFormatControlsTest, RadialMarkingsHaveDirectionsInsteadOfStylesAndAngles) {
    RadialMarkingMode = FlagTrue;
    auto& f = WorkingRadialMarkingFormat;
    f.FontName = "ISO_3098";
    f.LineCount = 5;
    f.FontHeight = 30;
    f.FontWidth = 100;
    f.LinePitch = 3000;
    f.Direction = 1;
    f.Alignment = 6;
    working.ringWidth = 4000;
    working.SetupFormatControls();
    for (const int32_t button :
         {Button::Bold, Button::Italic, Button::Underline, Button::Angle000, Button::Angle270})
        EXPECT_FALSE(Enabled(button)) << button;
    EXPECT_TRUE(Pressed(Button::Anticlockwise));
    EXPECT_FALSE(Pressed(Button::Clockwise));
    EXPECT_FALSE(working.txtMargin.enabled);
    EXPECT_EQ(f.LineCount, TagMarking::GetHeightRatios(0, 4000).AcrossHeight); // across the ring
    // Without this check the test would also pass if five lines fitted and nothing had been
    // reduced.
    EXPECT_LT(f.LineCount, 5);
    EXPECT_EQ(working.cmbLine.Text(), std::to_string(f.LineCount));
}

TEST_F(WorkingFormatControlsTest, CodePagesListTheVariantsOfTheShownGroup) {
    for (const auto& [key, text] : {std::pair{"codePage1250", "Central European"},
                                    {"codePage1251", "Cyrillic"},
                                    {"codePage1252", "Western"},
                                    {"codePage65536", "Composite"}})
        Others.Add(key, text);
    // Each entry gives the variant's font name, its group and its code page. 65537 is 65536 + 1,
    // shown as the text for 65536 followed by "01"; "Other" is in a different group and must not
    // appear.
    FontGroupList = {{"Group_ce", "Group", 1250},
                     {"Group_cyr", "Group", 1251},
                     {"Other", "Else", 1252},
                     {"Group", "Group", 1252},
                     {"Group_x", "Group", 65537}};
    working.LoadFontNames();
    // The group is taken from the font shown in the list, so it has to be selected before
    // LoadCodePages; the argument decides which variant is shown.
    working.cmbFontName.Select("Group");
    working.LoadCodePages("Group_cyr");
    EXPECT_EQ(working.cmbCodePage.entries,
              (Entries{"Central European", "Cyrillic", "Western", "Composite 01"}));
    EXPECT_EQ(working.cmbCodePage.Text(), "Cyrillic");
    EXPECT_TRUE(working.cmbCodePage.enabled);

    // A font that is its own name in the list belongs to no group.
    working.cmbFontName.Select("ISO_3098");
    working.LoadCodePages("ISO_3098");
    EXPECT_TRUE(working.cmbCodePage.entries.empty());
    EXPECT_FALSE(working.cmbCodePage.enabled);
}

TEST_F(WorkingFormatControlsTest, TheMarginBoxTakesTenthsOfMillimetres) {
    // 1.26 mm is rounded to the nearest tenth, so 1300 is stored and the box is rewritten to
    // match.
    EXPECT_TRUE(working.TakeMargin("1.26"));
    EXPECT_EQ(WorkingMarkingFormat.Margin, 1300);
    EXPECT_EQ(working.txtMargin.text, "1.3");
    for (const char* text : {"-1", "abc", "1e12", ""})
        EXPECT_FALSE(working.TakeMargin(text)) << text;
    EXPECT_EQ(WorkingMarkingFormat.Margin, 1300);
}

TEST_F(FormatControlsTest, LinesBeyondTheCountAreEmptiedAndTheSeriesLineIsFedByTheSeries) {
    editor.txtSingle[3].text = "gone";
    editor.series.seriesLine = 2;
    editor.working.cmbLineDistance.entries = {"0.0", "0.5"};
    editor.working.mixedValueFlags.linePitchMixed = true;
    // Lines are counted from one but the arrays from zero, so with three lines index 3 is the
    // first one beyond the count.
    editor.SetLineCount(3);
    EXPECT_EQ(editor.working.cmbLineDistance.background, Background::DefaultsBackground);
    EXPECT_EQ(editor.txtSingle[3], (TextControl{"", false, Background::ButtonFace}));
    EXPECT_FALSE(editor.chkSeries[3].enabled);
    // seriesLine 2 is index 1: its text comes from the series, so its box is disabled, while its
    // check box stays enabled so the series can be taken off again.
    EXPECT_FALSE(editor.txtSingle[1].enabled);
    EXPECT_TRUE(editor.chkSeries[1].enabled);
    EXPECT_FALSE(editor.chkSeries[0].enabled); // another line already carries the series
    EXPECT_TRUE(editor.txtEdit[2].enabled);
    editor.SetLineCount(1);
    EXPECT_FALSE(editor.working.cmbLineDistance.enabled);
}

} // namespace
