// The drawing surface's keys and typing into the selected tag, driven through a recording window, on
// copies of the built data files, measured by the scripted plotter library (a character is 1 mm at
// height 10 and width 100).

#include "mainwindow/SurfaceKeys.h"
#include "data/DataState.h"
#include "mainwindow/SurfaceTyping.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"
#include "tests/support/WindowApplication.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace MainWindow;

// Sends keys and typed text to the drawing surface's handlers and checks what they leave in the
// project, the selection and the recorded window calls. The fixture builds one project in the
// global model state, Select chooses a marking there, and Type and Key pass the recording window
// and one typing state to SurfaceKeyPress and SurfaceKeyDown. A few tests call TypeIntoMarking
// directly with a character code. Because the handlers work on globals, a marking must be selected
// before a key is sent, and the recorded calls must be cleared before a single key's effect is
// checked.
class RecordingSurface : public SurfaceWindow {
public:
    int32_t ViewLeft() const override { return 0; }
    int32_t ViewTop() const override { return 30; }
    int32_t ViewRight() const override { return 800; }
    int32_t ViewBottom() const override { return 600; }
    // Answers from the field, so a test can take the focus away between two keys.
    bool DummyHasFocus() const override { return focus; }
    void FocusDummy() override {}
    void SelectCurrentNode(int32_t segment) override {
        // The argument is recorded along with the name, so the plate key test can tell that the
        // segment was already reset to -1 when the call came.
        calls.push_back("SelectCurrentNode " + std::to_string(segment));
    }
    void ShowSelectionFormat() override { calls.push_back("ShowSelectionFormat"); }
    void DisableToolbar() override {}
    void EnableMenuItems() override { calls.push_back("EnableMenuItems"); }
    bool CheckEditedVersalHeights() override { return true; }
    void ClearDisplayedFormat() override {}
    std::array<int32_t, 4> FontLimits() const override { return limits; }
    void CheckTypedVersalHeights() override { calls.push_back("CheckTypedVersalHeights"); }
    void ShowPopupMenu() override {}
    void DoEvents() override {}

    bool focus = true;
    // Height limits in tenths of a millimetre: a limit of 30 is shown as "3.0 mm". Index 1 bounds
    // text at rotation 0 and index 3 text at rotation 900, as the cases of the refusal test show.
    std::array<int32_t, 4> limits{100, 30, 100, 20};
    std::vector<std::string> calls;
};

class SurfaceKeysTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureWindowApplication();
        ScriptedPlot::Reset();
        files = std::make_unique<TemporaryDataFiles>(
            TemporaryDataFiles::Copies{bin / "Norvane.mdb", bin / "User.mdb"});
        // Three base plates; in the element of segment 0 two labels "L" of three tags 10 mm wide with
        // two marking lines, then a label "M".
        ProjectRecord& project = AddProjectWithPlate("Plotter A3", 1);
        CurrentSegment = 0;
        CurrentSegmentRecord().ElementName = "E";
        CurrentSegmentRecord().Labels = {Label("L", "Tag", 3, 2), Label("L", "Tag", 3, 2),
                                         Label("M", "Tag", 3, 2)};
        // Copies plate 0 after its labels are filled in, so the three plates carry the same
        // labels. Select(0, 0) below runs on plate 1 and would find no label there if the copy
        // were made earlier.
        project.BasePlates.resize(3, project.BasePlates[0]);
        // An index, not a count: three plates give 2.
        project.LastBasePlate = 2;
        // The middle plate, so there is a plate on either side of it.
        CurrentBasePlate = 1;
        DeviceState.CurrentDeviceType = "Plotter A3";
        // Starts with no valid undo step, which lets the first test show that typing records none.
        UndoRedo::InitUndo();
        Select(0, 0);
        WorkingMarkingFormat = MarkingFormat();
        WorkingMarkingFormat.FontName = "ISO_3098";
        WorkingMarkingFormat.FontHeight = 10;
        WorkingMarkingFormat.FontWidth = 100;
        // Three lines make the line break run 0, 1, 2 and back to 0.
        WorkingMarkingFormat.LineCount = 3;
        FontProperties.FontIndex = 0;
        AscDescFlags.Resize(1);
        // Of the characters typed here just 'g' is flagged for font 0, so a 'g' can be refused for
        // its height while an 'A' of the same height is typed.
        AscDescFlags.Set(0, 'g', true);
        Captions.Add("lblMillimeter", "mm");
        // The star is replaced by the limit and the unit caption above, as in "at most 3.0 mm".
        MessageTexts.Add("msg066", "at most *");
        MessageTexts.Add("msgAscDescNoRoom", "no height");
    }
    void TearDown() override {
        // These globals outlive the fixture object, so what a test changed is put back here; a
        // ZoomMode left on would make the next test's typing do nothing.
        ZoomMode = false;
        DesignerOpen = false;
        DefaultZoom = defaultZoom;
        MaxZoom = maxZoom;
        AscDescFlags.Resize(0);
        FontProperties = FontPropertiesRecord();
        files.reset();
        ModelTest::TearDown();
    }
    // Builds one row of tags, each 10000 units (10 mm) wide, and one marking per tag and marking
    // line. Tags and markings are left unfilled, so the first character typed into one counts as
    // its first.
    static LabelRecord Label(const std::string& name, const std::string& type, int tags, int markingLines) {
        LabelRecord label;
        label.LabelName = name;
        label.LabelType = type;
        label.HasMarkings = FlagTrue;
        label.Orientation = 1;
        label.VCount = 1;
        label.HCount = static_cast<int16_t>(tags);
        label.HPitch = 10000;
        for (int t = 0; t < tags; ++t) {
            TagPosition tag;
            tag.Left = t * 10000;
            tag.Right = tag.Left + 10000;
            tag.Bottom = 9000;
            label.TagPositions.push_back(tag);
        }
        for (int k = 0; k < markingLines; ++k)
            for (int t = 0; t < tags; ++t) {
                MarkingRecord marking;
                marking.MarkingNo = static_cast<int16_t>(k);
                marking.Left = t * 10000;
                marking.Right = marking.Left + 10000;
                marking.Bottom = 9000;
                label.Markings.push_back(marking);
            }
        return label;
    }
    // Makes marking m of label l alone the selection, as a click does.
    void Select(int l, int m) {
        // Clears the former selection before the indices change; otherwise its marking would stay
        // selected beside the new one.
        Highlighting::ResetHighlighting();
        CurrentLabel = l;
        const LabelRecord& label = CurrentLabelRecord();
        CurrentMarking = m;
        // On a strip the marking index is the tag index. Elsewhere the remainder gives the tag:
        // marking 5 of three tags is tag 5 % 3 = 2. The lower bound of 1 avoids a division by zero
        // for a label without tags.
        CurrentTag = label.LabelType == "Strip"
                         ? m
                         : m % static_cast<int>(std::max<size_t>(label.TagPositions.size(), 1));
        Highlighting::Highlight(true);
    }
    // Looks the marking up on the current plate and segment at each call and returns a reference
    // into the project's vectors. Writing through it changes the project, and the reference must
    // not be kept across a call that adds markings to that label.
    MarkingRecord& Marking(int l, int m) {
        return CurrentSegmentRecord().Labels[static_cast<size_t>(l)].Markings[static_cast<size_t>(m)];
    }
    // Hands over the whole string as one key press, so several characters can arrive at once and a
    // message shown once a key appears once for the string.
    void Type(const std::string& text) { SurfaceKeyPress(surface, typing, text); }
    void Key(int16_t code, int16_t shift = kNoModifier) { SurfaceKeyDown(surface, typing, code, shift); }
    // Searches the calls recorded since the list was last cleared, not those of the last key
    // alone.
    bool Redrawn() const {
        return std::find(neighbours->calls.begin(), neighbours->calls.end(), "RefreshView") !=
               neighbours->calls.end();
    }

    const std::filesystem::path bin = NORVANE_BIN_DIR;
    // Read when the fixture is constructed, before SetUp and the test body, so TearDown can
    // restore the values the zoom test overwrites.
    const float defaultZoom = DefaultZoom;
    const float maxZoom = MaxZoom;
    std::unique_ptr<TemporaryDataFiles> files;
    RecordingSurface surface;
    // Shared by the keys of one test, so what one key leaves in it is there for the next.
    SurfaceTypingState typing;
};

TEST_F(SurfaceKeysTest, TheFirstCharacterGivesTheTagTheWorkingFormatWithoutAnUndoStep) {
    Type("A");
    const MarkingRecord& m = Marking(0, 0);
    EXPECT_EQ(m.Lines[0], "A");
    EXPECT_EQ(m.Filled, FlagTrue);
    EXPECT_EQ(m.Format, WorkingMarkingFormat);
    EXPECT_TRUE(Highlighting::SelectionEditable);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
    EXPECT_TRUE(Redrawn());
    // No step may be valid, although the text, the format and the Modified flag have all changed.
    EXPECT_TRUE(std::none_of(UndoRedo::projectUndo.begin(), UndoRedo::projectUndo.end(),
                             [](const ProjectUndoStep& step) { return step.Valid != FlagFalse; }));
    // A later working format does not reach the tag through typing.
    WorkingMarkingFormat.FontHeight = 20;
    // The tag is filled by now, so it keeps its own format: its height stays 10 although the
    // working format says 20.
    Type("b");
    EXPECT_EQ(Marking(0, 0).Lines[0], "Ab");
    EXPECT_EQ(Marking(0, 0).Format.FontHeight, 10);
}

TEST_F(SurfaceKeysTest, TypingNeedsTheFocusOneSelectedTagNoZoomToolAndNoDesigner) {
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const std::vector<Case> cases{
        {"no focus", [this] { surface.focus = false; }},
        {"two tags", [] { SelectedTagCount = 2; }},
        {"zoom tool", [] { ZoomMode = true; }},
        {"designer", [] { DesignerOpen = true; }},
    };
    for (const Case& c : cases) {
        Select(0, 0);
        surface.focus = true;
        c.set();
        Type("A");
        // Let through, Alt+Enter would raise CurrentLine to 1, so the check below covers line
        // breaks as well as characters.
        Key(kKeyEnter, kAltModifier);
        EXPECT_EQ(Marking(0, 0).Lines[0], "") << c.name;
        EXPECT_EQ(CurrentLine, 0) << c.name;
        EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse) << c.name;
        // Select and the focus assignment undo the first two cases, but not these flags. Left on,
        // they would block the keys of the next case and hide whether its own condition does.
        ZoomMode = false;
        DesignerOpen = false;
    }
}

TEST_F(SurfaceKeysTest, ALineBreakCyclesThroughTheWorkingFormatsLinesWithoutARedraw) {
    for (const int expected : {1, 2, 0}) {
        Key(kKeyEnter, kAltModifier);
        EXPECT_EQ(CurrentLine, expected);
    }
    EXPECT_FALSE(Redrawn());
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);
    // Enter alone is no line break: it moves to the next tag, and its text types nothing.
    Type("\r");
    EXPECT_EQ(CurrentLine, 0);
    Key(kKeyEnter);
    EXPECT_EQ(CurrentMarking, 1);
}

TEST_F(SurfaceKeysTest, ACharacterTooTallForTheTagIsRefusedWithTheLimit) {
    struct Case {
        int32_t rotation;
        int32_t fontHeight;
        const char* text;
        const char* box; // empty: typed
        // The default equals the fixture's fourth limit, so a case that leaves it out also undoes
        // a 0 set by another case.
        int32_t acrossLimit = 20;
    };
    const Case cases[] = {
        {0, 40, "g", "at most 3.0 mm"},   // along the width: the second limit
        {900, 25, "g", "at most 2.0 mm"}, // across it: the fourth
        {0, 30, "g", ""},                 // at the limit
        {0, 40, "A", ""},                 // no ascender or descender
        {900, 10, "g", "no height", 0},   // no height leaves room: none is named
    };
    for (const Case& c : cases) {
        Select(0, 0);
        // Puts an empty marking in place of the one typed into before. A filled one would keep its
        // old format, and the rotation and height set below would not be tried.
        Marking(0, 0) = Label("L", "Tag", 3, 2).Markings[0];
        // Message texts pile up over the cases, so the comparison below starts at this count and
        // sees just the texts of the current case.
        const size_t asked = BoxTexts().size();
        WorkingMarkingFormat.Rotation = c.rotation;
        WorkingMarkingFormat.FontHeight = c.fontHeight;
        surface.limits[3] = c.acrossLimit;
        Type(c.text);
        const std::string box = c.box;
        EXPECT_EQ(Marking(0, 0).Lines[0], box.empty() ? c.text : "") << c.rotation << " " << c.text;
        const std::vector<std::string> texts = BoxTexts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(asked), texts.end()),
                  box.empty() ? std::vector<std::string>{} : std::vector<std::string>{box});
    }
}

// Input arrives as UTF-8, but a line stores one byte per character: the two bytes C3 A9 become the
// single byte E9. The other two keys leave the line as it is.
TEST_F(SurfaceKeysTest, TheTextIsTypedInTheFontsCodePage) {
    Type("\xC3\xA9"); // é is 233 in Windows-1252
    Type("\xC5\x82"); // ł is not there
    Type("\x01");     // no control character either
    EXPECT_EQ(Marking(0, 0).Lines[0], "\xE9");
}

TEST_F(SurfaceKeysTest, HebrewLettersGoInFrontAndBackspaceTakesThemFromThere) {
    WorkingMarkingFormat.FontName = "ISO_3098_heb";
    // The codes go straight in as code page values. After '1', 224 (E0) is put in front of it and
    // 225 (E1) in front of that, which gives E1 E0 '1'.
    for (const int16_t code : {int16_t{'1'}, int16_t{224}, int16_t{225}})
        TypeIntoMarking(surface, typing, code);
    // The literal is split because a hex escape takes every hex digit that follows; written
    // together, the '1' would become part of the escape.
    EXPECT_EQ(Marking(0, 0).Lines[0], "\xE1\xE0"
                                      "1");
    // Directly after a Hebrew letter, Backspace removes the first byte, E1, the one typed last.
    TypeIntoMarking(surface, typing, kKeyBackspace);
    EXPECT_EQ(Marking(0, 0).Lines[0], "\xE0"
                                      "1");
    TypeIntoMarking(surface, typing, '2');
    TypeIntoMarking(surface, typing, kKeyBackspace);
    EXPECT_EQ(Marking(0, 0).Lines[0], "\xE0"
                                      "1");
    // Back on the line after another one, Backspace takes the last character.
    TypeIntoMarking(surface, typing, 226);
    Key(kKeyEnter, kAltModifier);
    TypeIntoMarking(surface, typing, 'x');
    Key(kKeyEnter, kAltModifier);
    Key(kKeyEnter, kAltModifier);
    TypeIntoMarking(surface, typing, kKeyBackspace);
    EXPECT_EQ(Marking(0, 0).Lines[0], "\xE2\xE0");
}

TEST_F(SurfaceKeysTest, TheLastBackspaceEmptiesTheTagAndAnEmptyLineIgnoresIt) {
    Type("AB");
    Key(kKeyEnter, kAltModifier);
    TypeIntoMarking(surface, typing, kKeyBackspace);
    EXPECT_EQ(Marking(0, 0).Lines[0], "AB") << "the empty line 1";
    // Returns to the line with text directly, without the two line breaks the keys would need.
    CurrentLine = 0;
    // Both Backspaces come in one key press. The first leaves "A"; the second removes the tag's
    // last character, which resets the whole marking, its format included.
    Type("\b\b");
    const MarkingRecord& m = Marking(0, 0);
    EXPECT_EQ(m.Filled, FlagFalse);
    EXPECT_EQ(m.Matching, FlagTrue);
    MarkingFormat reset;
    // The expected format comes from the model's own reset function, so the test does not repeat
    // its values.
    TagMarking::InitMarkingFormat(reset);
    EXPECT_EQ(m.Format, reset);
    EXPECT_FALSE(Highlighting::SelectionEditable);
}

TEST_F(SurfaceKeysTest, ATooLongLineStaysNotFittingUntilBackspaceMeasuresEveryLine) {
    // Text that is too wide is still typed; just the flags of the marking and its segment record
    // that it does not fit.
    Type("ABCDEFGHIJK"); // 11 mm in a 10 mm tag
    EXPECT_EQ(Marking(0, 0).Matching, FlagFalse);
    EXPECT_EQ(CurrentSegmentRecord().Matching, FlagFalse);
    Key(kKeyEnter, kAltModifier);
    Type("A");
    EXPECT_EQ(Marking(0, 0).Matching, FlagFalse) << "the next line fits, the flag stays";
    Type("\b");
    EXPECT_EQ(Marking(0, 0).Matching, FlagFalse) << "line 0 is still too long";
    CurrentLine = 0;
    Type("\b");
    EXPECT_EQ(Marking(0, 0).Matching, FlagTrue);
    EXPECT_EQ(CurrentSegmentRecord().Matching, FlagTrue);
}

// A line as long as the output takes no further character: the key is refused with the bound,
// and the project stays one that can be saved.
TEST_F(SurfaceKeysTest, AFullLineRefusesTheNextCharacterWithTheBound) {
    MessageTexts.Add("msgTypedLineFull", "at most * characters");
    // A typed character first, so that the marking is filled and has its format before the line is
    // lengthened by hand.
    Type("A");
    Marking(0, 0).Lines[0].resize(MaxMarkingTextLength - 1, 'A');
    // The line holds 1023 characters: 'B' fills it to 1024 and 'C' is refused with the box.
    Type("BC");
    const std::string& line = Marking(0, 0).Lines[0];
    EXPECT_EQ(line.size(), MaxMarkingTextLength);
    EXPECT_EQ(line.back(), 'B');
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"at most 1024 characters"});
    Type("\b");
    EXPECT_EQ(Marking(0, 0).Lines[0].size(), MaxMarkingTextLength - 1) << "Backspace still takes one";
}

// A key whose character the font's code page lacks types nothing of it and says so, once a key; the
// characters the code page has are typed.
TEST_F(SurfaceKeysTest, ACharacterTheCodePageLacksIsLeftOutAndSaid) {
    MessageTexts.Add("msgTypedCharsLeftOut", "left out");
    Type("A");
    Type("\xF0\x9F\x98\x80");
    // One key with three characters: 'B' is typed, the second is missing from the code page, and
    // the euro sign becomes byte 80. The one missing character brings one box, the second of the
    // test.
    Type("B\xE6\xBC\xA2\xE2\x82\xAC");
    EXPECT_EQ(Marking(0, 0).Lines[0], "AB\x80");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"left out", "left out"}));
}

TEST_F(SurfaceKeysTest, TheFirstCharacterInTheLastTagOfAnEndlessLabelAddsAColumn) {
    CurrentSegmentRecord().Labels = {Label("W", "Endless", 4, 1)};
    // Stays valid while the label grows, because the tags and markings are added inside this
    // record and the Labels vector is not resized.
    LabelRecord& label = CurrentSegmentRecord().Labels[0];
    // Two rows, so one added column means two tags, from 4 to 6.
    label.VCount = 2;
    label.HCount = 10;
    Select(0, 1);
    Type("A");
    EXPECT_EQ(label.TagPositions.size(), 4U) << "not the last tag";
    Select(0, 3);
    Type("A");
    EXPECT_EQ(label.TagPositions.size(), 6U);
    EXPECT_EQ(label.Markings.size(), 6U);
    EXPECT_EQ(label.Markings[3].Lines[0], "A");
    EXPECT_EQ(SelectedTagCount, 1) << "the new column is not selected";
    Type("B");
    EXPECT_EQ(label.Markings[3].Lines[0], "AB");
    EXPECT_EQ(label.TagPositions.size(), 6U) << "the tag holds text";
}

TEST_F(SurfaceKeysTest, ARadialTagTakesTheWorkingRadialFormatAndEmptiesAgain) {
    LabelRecord& label = CurrentSegmentRecord().Labels[0];
    // Label fills Markings but no radial ones, and marking 0 is looked up in both lists, so they
    // are given the same length.
    label.RadialMarkings.resize(label.Markings.size());
    RadialMarkingMode = FlagTrue;
    WorkingRadialMarkingFormat = RadialMarkingFormat();
    WorkingRadialMarkingFormat.FontName = "ISO_3098";
    WorkingRadialMarkingFormat.FontHeight = 10;
    WorkingRadialMarkingFormat.LineCount = 2;
    Type("A");
    const RadialMarkingRecord& m = label.RadialMarkings[0];
    EXPECT_EQ(m.Lines[0], "A");
    EXPECT_EQ(m.Format.FontName, "ISO_3098");
    EXPECT_EQ(m.Format.LineCount, 2);
    EXPECT_EQ(label.Markings[0].Filled, FlagFalse);
    Type("\b");
    EXPECT_EQ(m.Filled, FlagFalse);
    EXPECT_EQ(m.Matching, FlagTrue);
    EXPECT_EQ(m.Format.FontName, "");
    // TearDown does not touch this mode, so the test switches it off itself; otherwise later tests
    // would type into radial markings.
    RadialMarkingMode = FlagFalse;
}

TEST_F(SurfaceKeysTest, TabStepsThroughTheLabelsOfOneNameOnTheSameMarkingLine) {
    Select(0, 5); // tag 2 of the second marking line
    Key(kKeyTab);
    EXPECT_EQ(CurrentLabel, 1);
    EXPECT_EQ(CurrentTag, 0);
    EXPECT_EQ(CurrentMarking, 3);
    EXPECT_EQ(Marking(1, 3).Selected, FlagTrue);
    EXPECT_EQ(SelectedTagCount, 1);
    EXPECT_NE(std::find(surface.calls.begin(), surface.calls.end(), "ShowSelectionFormat"),
              surface.calls.end());
    Key(kKeyTab, kShiftModifier);
    EXPECT_EQ(CurrentLabel, 0);
    EXPECT_EQ(CurrentMarking, 5);
    // The last tag of the last "L" goes nowhere, and nothing is redrawn.
    for (const int16_t key : {kKeyTab, kKeyRight}) {
        // Label 1 is the last one named "L"; label 2 is named "M", so the step finds no target.
        Select(1, 2);
        surface.calls.clear();
        neighbours->calls.clear();
        Key(key);
        EXPECT_EQ(CurrentLabel, 1) << key;
        EXPECT_EQ(CurrentMarking, 2) << key;
        EXPECT_TRUE(surface.calls.empty()) << key;
        EXPECT_FALSE(Redrawn()) << key;
    }
    // Two selected tags take no step.
    Select(0, 0);
    // Sets just the count, without a second highlighted marking: the count alone blocks the step.
    SelectedTagCount = 2;
    Key(kKeyTab);
    EXPECT_EQ(CurrentMarking, 0);
}

TEST_F(SurfaceKeysTest, OnAStripTheKeysStepOnlyIntoALabelWithTheSameSeparators) {
    CurrentSegmentRecord().Labels = {Label("S", "Strip", 3, 1), Label("S", "Strip", 3, 1),
                                     Label("S", "Strip", 3, 1)};
    // Label 1 now differs from its neighbours, so Tab passes over it from label 0 to label 2, and
    // Left passes over it on the way back.
    CurrentSegmentRecord().Labels[1].HasSeparators = FlagTrue;
    Select(0, 2);
    Key(kKeyTab);
    EXPECT_EQ(CurrentLabel, 2);
    EXPECT_EQ(CurrentMarking, 0);
    Key(kKeyLeft);
    EXPECT_EQ(CurrentLabel, 0);
    EXPECT_EQ(CurrentMarking, 2);
}

TEST_F(SurfaceKeysTest, ThePlateKeysClearTheSelectionAndRebuildTheViewsAlsoAtTheEnd) {
    struct Case {
        int16_t key;
        int32_t from;
        int32_t to;
    };
    const Case cases[] = {{kKeyPageDown, 2, 2}, {kKeyPageDown, 1, 2}, {kKeyPageUp, 0, 0},
                          {kKeyPageUp, 2, 1},   {kKeyHome, 2, 0},     {kKeyEnd, 0, 2}};
    for (const Case& c : cases) {
        CurrentBasePlate = c.from;
        // The key of the previous case left the segment at -1, and Select needs a real one to find
        // its label.
        CurrentSegment = 0;
        Select(0, 0);
        neighbours->calls.clear();
        surface.calls.clear();
        Key(c.key);
        EXPECT_EQ(CurrentBasePlate, c.to) << c.key << " from " << c.from;
        EXPECT_EQ(SelectedTagCount, 0);
        EXPECT_EQ(CurrentSegment, -1) << "InitViews";
        EXPECT_TRUE(Redrawn());
        // The tree node is set first among the recorded calls, with the segment already cleared.
        EXPECT_EQ(surface.calls.front(), "SelectCurrentNode -1");
    }
}

TEST_F(SurfaceKeysTest, TheKeypadZoomsOnlyWithTheZoomToolAndAltWithAnotherKeyDoesNothing) {
    DefaultZoom = 0.01F;
    MaxZoom = 0.1F;
    BasePlateRecord& plate = CurrentBasePlateRecord();
    plate.Zoom = DefaultZoom;
    DeviceState.WorkAreaWidth = 400000;
    DeviceState.WorkAreaHeight = 300000;
    Key(kKeyAdd);
    // Without the zoom tool the keypad key must leave the zoom alone.
    EXPECT_EQ(plate.Zoom, DefaultZoom);
    Key(kKeyTab, kAltModifier);
    EXPECT_EQ(CurrentMarking, 0);
    // The drawing area's left edge lies in the margin left of segment 0: the zoom keeps the
    // segment's corner (1 mm, 2 mm) in place, 10 pixels in.
    ZoomMode = true;
    Key(kKeyAdd);
    // One step multiplies the zoom by 1.2, from 0.01 to 0.012, and the step back divides by it.
    EXPECT_FLOAT_EQ(plate.Zoom, 0.012F);
    // At zoom 0.01 the corner at 1000 lies 10 pixels in. At 0.012 it would move to 12, so ViewX
    // has to become about -167: (1000 - 167) * 0.012 is about 10.
    EXPECT_NEAR((1000 + plate.ViewX) * plate.Zoom, 10.0, 0.5);
    Key(kKeySubtract);
    EXPECT_FLOAT_EQ(plate.Zoom, DefaultZoom);
}

} // namespace
