// The format controls' handlers: rotation and alignment with the margin, the height rules at the
// ascender limit, style buttons, the chain one rotation click runs, and the label's defaults saved
// from the editor.

#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

using MarkingEditorRules::Background;
using Texts = std::vector<std::string>;
namespace Button = MarkingEditorRules::FormatButton;

class FormatHandlersTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        // The asterisk marks where the height is put in, as in "msg078 3.5 mm".
        MessageTexts.Add("msg068", "msg068 *");
        MessageTexts.Add("msg078", "msg078 *");
        PlotterTtfFaceList.TryAdd("ISO_3098", "DejaVu Sans");
        FontFaceList.TryAdd("ISO_3098", "DejaVu Sans");
        PlotterFontChoiceList = {"ISO_3098"};
        FontWidthRange = {"100"};
        ASSERT_TRUE(Database::GetFontProperties("ISO_3098"));
        auto& label = AddLabel(0, "Tag", 1, 1);
        // The label's marking is made as wide as the working width set below, so code reading
        // either one works with 30 mm.
        label.Markings[0].Right = label.Markings[0].Left + 30000;
        Select(0, 0, 0, 0);
        WorkingMarkingFormat = TextFormat(1, 30);
        WorkingMarkingFormat.FontWidth = 100;
        WorkingMarkingFormat.Alignment = 0;
        editor.working.markingWidth = 30000;
        editor.working.markingHeight = 10000;
        editor.SetupFormatControls();
    }
    // The button's state is set before the handler runs, because the result depends on it: Bold
    // gives 700 when pressed and 400 when released.
    void Press(int32_t button, bool pressed = true) {
        editor.working.tlbFormToolbar[static_cast<size_t>(button)].pressed = pressed;
        editor.working.ToolbarClicked(button);
    }
    void ChooseHeight(const std::string& entry) {
        // The entries are replaced so that both heights can be selected whatever the earlier
        // handlers left in the list.
        editor.working.cmbFontHeight.entries = {"3.0", "4.0"};
        editor.working.cmbFontHeight.Select(entry);
        editor.working.FontHeightChosen();
    }
};

TEST_F(FormatHandlersTest, RotationsKeepTheMarginOnTheSameAxisOnly) {
    WorkingMarkingFormat.Margin = 2000;
    Press(Button::Angle180);
    EXPECT_EQ(WorkingMarkingFormat.Rotation, 1800);
    EXPECT_EQ(WorkingMarkingFormat.Margin, 2000);
    EXPECT_EQ(editor.working.txtMargin.text, "2.0");
    Press(Button::Angle090);
    EXPECT_EQ(WorkingMarkingFormat.Margin, 0);
    // The chain of one click: the lines for the new direction, the height, the gap and the origin.
    EXPECT_EQ(editor.working.cmbLine.Text(), "1");
    EXPECT_EQ(editor.working.cmbFontHeight.Text(), "3.0");
    EXPECT_EQ(WorkingMarkingFormat.LinePitch, 3000);
    // Placing the text again with the same sizes must change nothing, which shows that the click
    // had already set the origin for the new rotation.
    MarkingFormat expected = WorkingMarkingFormat;
    TagMarking::SetTextOrigin(30000, 10000);
    EXPECT_EQ(WorkingMarkingFormat, expected);
}

TEST_F(FormatHandlersTest, ARotationKeepsTheMarginOnlyAlongTheSameAxis) {
    const struct {
        int32_t from, button;
        bool kept;
    } cases[] = {
        {0, Button::Angle180, true},   {0, Button::Angle090, false},   {1800, Button::Angle000, true},
        {900, Button::Angle270, true}, {2700, Button::Angle090, true}, {2700, Button::Angle000, false},
        {0, Button::Angle000, true},   {900, Button::Angle090, true}, // the pressed rotation again
    };
    // A margin survives when old and new rotation differ by 0 or 1800 tenths of a degree: 2700 to
    // 900 keeps it, 2700 to 0 clears it. The rotation is written directly so each case starts from
    // its own angle, not from the previous click.
    for (const auto& c : cases) {
        WorkingMarkingFormat.Rotation = c.from;
        WorkingMarkingFormat.Margin = 2000;
        Press(c.button);
        EXPECT_EQ(WorkingMarkingFormat.Margin, c.kept ? 2000 : 0) << c.from << " button " << c.button;
    }
}

TEST_F(FormatHandlersTest, CentredTextHasNoMargin) {
    WorkingMarkingFormat.Margin = 1500;
    Press(Button::AlignCenter);
    EXPECT_EQ(WorkingMarkingFormat.Margin, 0);
    EXPECT_EQ(editor.working.txtMargin, (MarkingEditorRules::TextControl{"", false, Background::ButtonFace}));
    // Going back to left alignment opens the box again at "0.0": the 1500 from before the centring
    // is gone, not kept aside.
    Press(Button::AlignLeft);
    EXPECT_EQ(WorkingMarkingFormat.Alignment, 0);
    EXPECT_EQ(editor.working.txtMargin, (MarkingEditorRules::TextControl{"0.0", true, Background::Window}));
    Press(Button::Bold);
    EXPECT_EQ(WorkingMarkingFormat.Bold, 700);
    Press(Button::Bold, false);
    EXPECT_EQ(WorkingMarkingFormat.Bold, 400);
}

TEST_F(FormatHandlersTest, AHeightCrossingTheAscenderLimitNeedsCapitalHeights) {
    editor.working.fontLimits = {100, 35, 100, 35};
    editor.working.tlbFormToolbar[Button::Underline].pressed = true;
    // The limit of 35 is 3.5 mm, so 4.0 mm crosses it. With underline pressed the choice is
    // refused, and both the list and the format stand at 3.0 mm again.
    ChooseHeight("4.0");
    EXPECT_EQ(BoxTexts(), Texts{"msg078 3.5 mm"});
    EXPECT_EQ(editor.working.cmbFontHeight.Text(), "3.0");
    EXPECT_EQ(WorkingMarkingFormat.FontHeight, 30);
    editor.working.versalHeightsOption = true; // capital heights do not lift the underline's limit
    ChooseHeight("4.0");
    EXPECT_EQ(BoxTexts(), (Texts{"msg078 3.5 mm", "msg078 3.5 mm"}));
    EXPECT_EQ(WorkingMarkingFormat.FontHeight, 30);
    editor.working.versalHeightsOption = false;

    editor.working.tlbFormToolbar[Button::Underline].pressed = false;
    editor.working.cmbFontHeight.Select("3.0");
    ChooseHeight("4.0");
    // Without underline the refusal has another message, which names the height asked for, 4.0 mm,
    // and not the limit.
    EXPECT_EQ(BoxTexts().back(), "msg068 4.0 mm");
    EXPECT_EQ(WorkingMarkingFormat.FontHeight, 30);

    editor.working.versalHeightsOption = true;
    // Capital heights now let 4.0 mm through, with the pitch following as 40 * 100. Underline is
    // disabled while the height is above the limit, with a warning naming 3.5 mm; choosing 3.0 mm
    // lifts both.
    ChooseHeight("4.0");
    EXPECT_EQ(WorkingMarkingFormat.FontHeight, 40);
    EXPECT_EQ(WorkingMarkingFormat.LinePitch, 4000);
    EXPECT_FALSE(editor.working.tlbFormToolbar[Button::Underline].enabled);
    EXPECT_EQ(editor.warnings.sbrWarnings[0].text, "msg066 3.5 mm");
    ChooseHeight("3.0");
    EXPECT_TRUE(editor.working.tlbFormToolbar[Button::Underline].enabled);
    EXPECT_EQ(editor.warnings.sbrWarnings[0].text, "");
}

TEST_F(FormatHandlersTest, SavedRadialDefaultsStartTheLabelsNextMarking) {
    auto& label = AddLabel(1, "Tag", 1, 1, true);
    label.LabelName = "Ring";
    RadialMarkingMode = FlagTrue;
    WorkingRadialMarkingFormat.FontHeight = 20;
    WorkingRadialMarkingFormat.Direction = 1;
    editor.working.ToolbarClicked(Button::SaveAsDefault);
    const RadialMarkingFormat saved = WorkingRadialMarkingFormat;
    // The working format is reset between saving and loading, so the values checked below have to
    // come from the saved defaults; the copy keeps what was saved for the comparison.
    WorkingRadialMarkingFormat = RadialMarkingFormat();
    ASSERT_TRUE(editor.working.GetMarkingSettings(editor.editOption, editor.preview));
    EXPECT_EQ(WorkingRadialMarkingFormat.FontHeight, saved.FontHeight);
    EXPECT_EQ(WorkingRadialMarkingFormat.Direction, 1);
}

} // namespace
