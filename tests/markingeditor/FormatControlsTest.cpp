// The format controls showing the working format: toolbar buttons by kind and device, values that no
// list offers brought back into range, a failing step skipping to the next, the code-page variants of
// a font group, and the grid's columns and per-line controls.

#include "data/DatabaseFontProperties.h"
#include "data/LookupLists.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

using Entries = std::vector<std::string>;
using MarkingEditorRules::Background;
using MarkingEditorRules::TextControl;
namespace Button = MarkingEditorRules::FormatButton;

class FormatControlsTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        AscDescFactor = 1.5;
        PlotterFontChoiceList = {"ISO_3098", "Group"};
        FontWidthRange = {"80", "100", "120"};
        PlotterTtfFaceList.TryAdd("ISO_3098", "DejaVu Sans");
        FontFaceList.TryAdd("ISO_3098", "DejaVu Sans");
        FontFaceList.TryAdd("Unlisted", "DejaVu Sans");
        WorkingMarkingFormat = TextFormat(1, 30);
        WorkingMarkingFormat.FontWidth = 100;
        WorkingMarkingFormat.Alignment = 0;
        editor.markingWidth = 20000;
        editor.markingHeight = 10000;
        ASSERT_TRUE(Database::GetFontProperties("ISO_3098"));
    }
    bool Pressed(int32_t button) const { return editor.tlbFormToolbar[static_cast<size_t>(button)].pressed; }
    bool Enabled(int32_t button) const { return editor.tlbFormToolbar[static_cast<size_t>(button)].enabled; }
};

TEST_F(FormatControlsTest, TheFormatIsShownInEveryControl) {
    MarkingFormat& f = WorkingMarkingFormat;
    f.Bold = 700;
    f.Rotation = 900;
    f.Margin = 1500;
    editor.SetupFormatControls();
    EXPECT_TRUE(editor.eventsEnabled);
    EXPECT_EQ(editor.cmbFontName.Text(), "ISO_3098");
    EXPECT_EQ(editor.cmbFontWidth.Text(), "100");
    EXPECT_EQ(editor.cmbFontHeight.Text(), "3.0");
    EXPECT_EQ(editor.cmbLine.Text(), "1");
    EXPECT_EQ(editor.cmbLineDistance.Text(), "0.0");
    EXPECT_TRUE(Pressed(Button::Bold));
    EXPECT_TRUE(Pressed(Button::AlignLeft));
    EXPECT_FALSE(Pressed(Button::AlignCenter));
    EXPECT_TRUE(Pressed(Button::Angle090));
    EXPECT_FALSE(Pressed(Button::Angle000));
    EXPECT_EQ(editor.txtMargin.text, "1.5");
    EXPECT_TRUE(editor.txtMargin.enabled);
    // A plotter offers neither bold nor italic, a straight marking no reading direction.
    EXPECT_FALSE(Enabled(Button::Bold));
    EXPECT_FALSE(Enabled(Button::Italic));
    EXPECT_FALSE(Enabled(Button::Clockwise));

    f.Bold = 400;
    f.Alignment = 6;
    DeviceState.CurrentDeviceType = "Printer A4";
    editor = MarkingEditorRules::MarkingEditor();
    editor.markingWidth = 20000;
    editor.markingHeight = 10000;
    editor.numbers.decimalSeparator = ',';
    editor.SetupFormatControls();
    EXPECT_FALSE(Pressed(Button::Bold));
    EXPECT_TRUE(Enabled(Button::Bold));
    EXPECT_TRUE(Pressed(Button::AlignCenter));
    EXPECT_EQ(editor.txtMargin, (TextControl{"", false, Background::ButtonFace}));
}

TEST_F(FormatControlsTest, ValuesNoListOffersComeBackIntoRange) {
    MarkingFormat& f = WorkingMarkingFormat;
    // A margin of at least half the reading length goes.
    f.Margin = 10000;
    editor.LoadFormat();
    EXPECT_EQ(f.Margin, 0);

    // 8.0 mm against a list ending at 6.5: the height, its pitch and a gap list of "0.0" alone.
    FontHeightList = {"10", "20", "50", "65"};
    f = TextFormat(1, 80);
    f.FontWidth = 100;
    f.Margin = 4000; // below half of 20000
    editor.LoadFormat();
    EXPECT_EQ(f.FontHeight, 65);
    EXPECT_EQ(f.LinePitch, 6500);
    EXPECT_EQ(f.CellHeight, 130);
    EXPECT_EQ(editor.cmbFontHeight.Text(), "6.5");
    EXPECT_EQ(editor.cmbLineDistance.entries, Entries{"0.0"});
    EXPECT_EQ(f.Margin, 4000);

    // Four lines where two fit across the height.
    f = TextFormat(4, 10);
    f.FontWidth = 100;
    editor.markingHeight = 2500;
    editor.LoadFormat();
    EXPECT_EQ(f.LineCount, 2);
    EXPECT_EQ(editor.cmbLine.Text(), "2");
    // A pitch above the largest gap comes down to it.
    f.LinePitch = 9000;
    editor.LoadFormat();
    EXPECT_EQ(editor.cmbLineDistance.Text(), editor.cmbLineDistance.entries.back());
    EXPECT_EQ(f.LinePitch, 1000 + editor.numbers.ReadTenths(editor.cmbLineDistance.Text()).value() * 100);
}

TEST_F(FormatControlsTest, AFailingStepLeavesItsControlAndTheOthersRun) {
    editor.SetupFormatControls();
    WorkingMarkingFormat.FontName = "Unlisted";
    WorkingMarkingFormat.FontWidth = 90;
    WorkingMarkingFormat.Rotation = 1800;
    editor.LoadFormat();
    EXPECT_EQ(editor.cmbFontName.Text(), "ISO_3098");
    EXPECT_EQ(editor.cmbFontWidth.Text(), "100");
    EXPECT_TRUE(Pressed(Button::Angle180));
    EXPECT_EQ(editor.cmbFontHeight.Text(), "3.0");
    EXPECT_TRUE(editor.eventsEnabled);
}

TEST_F(FormatControlsTest, RadialMarkingsHaveDirectionsInsteadOfStylesAndAngles) {
    RadialMarkingMode = FlagTrue;
    auto& f = WorkingRadialMarkingFormat;
    f.FontName = "ISO_3098";
    f.LineCount = 5;
    f.FontHeight = 30;
    f.FontWidth = 100;
    f.LinePitch = 3000;
    f.Direction = 1;
    f.Alignment = 6;
    editor.ringWidth = 4000;
    editor.SetupFormatControls();
    for (const int32_t button :
         {Button::Bold, Button::Italic, Button::Underline, Button::Angle000, Button::Angle270})
        EXPECT_FALSE(Enabled(button)) << button;
    EXPECT_TRUE(Pressed(Button::Anticlockwise));
    EXPECT_FALSE(Pressed(Button::Clockwise));
    EXPECT_FALSE(editor.txtMargin.enabled);
    EXPECT_EQ(f.LineCount, TagMarking::GetHeightRatios(0, 4000).AcrossHeight); // across the ring
    EXPECT_LT(f.LineCount, 5);
    EXPECT_EQ(editor.cmbLine.Text(), std::to_string(f.LineCount));
}

TEST_F(FormatControlsTest, CodePagesListTheVariantsOfTheShownGroup) {
    for (const auto& [key, text] : {std::pair{"codePage1250", "Central European"},
                                    {"codePage1251", "Cyrillic"},
                                    {"codePage1252", "Western"},
                                    {"codePage65536", "Composite"}})
        Others.Add(key, text);
    FontGroupList = {{"Group_ce", "Group", 1250},
                     {"Group_cyr", "Group", 1251},
                     {"Other", "Else", 1252},
                     {"Group", "Group", 1252},
                     {"Group_x", "Group", 65537}};
    editor.LoadFontNames();
    editor.cmbFontName.Select("Group");
    editor.LoadCodePages("Group_cyr");
    EXPECT_EQ(editor.cmbCodePage.entries,
              (Entries{"Central European", "Cyrillic", "Western", "Composite 01"}));
    EXPECT_EQ(editor.cmbCodePage.Text(), "Cyrillic");
    EXPECT_TRUE(editor.cmbCodePage.enabled);

    // A font that is its own name in the list belongs to no group.
    editor.cmbFontName.Select("ISO_3098");
    editor.LoadCodePages("ISO_3098");
    EXPECT_TRUE(editor.cmbCodePage.entries.empty());
    EXPECT_FALSE(editor.cmbCodePage.enabled);
}

TEST_F(FormatControlsTest, LinesBeyondTheCountAreEmptiedAndTheSeriesLineIsFedByTheSeries) {
    editor.txtSingle[3].text = "gone";
    editor.seriesLine = 2;
    editor.cmbLineDistance.entries = {"0.0", "0.5"};
    editor.mixedValueFlags.linePitchMixed = true;
    editor.SetLineCount(3);
    EXPECT_EQ(editor.cmbLineDistance.background, Background::DefaultsBackground);
    EXPECT_EQ(editor.txtSingle[3], (TextControl{"", false, Background::ButtonFace}));
    EXPECT_FALSE(editor.chkSeries[3].enabled);
    EXPECT_FALSE(editor.txtSingle[1].enabled);
    EXPECT_TRUE(editor.chkSeries[1].enabled);
    EXPECT_FALSE(editor.chkSeries[0].enabled); // another line already carries the series
    EXPECT_TRUE(editor.txtEdit[2].enabled);
    editor.SetLineCount(1);
    EXPECT_FALSE(editor.cmbLineDistance.enabled);
}

} // namespace
