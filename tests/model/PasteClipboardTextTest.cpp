// Filling markings from the system clipboard's text: cutting it into pieces, handing them out by
// the working format's line count, and the code page of the working font.

#include "model/PasteClipboardText.h"
#include "model/ClipboardText.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ClipboardTestSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"

namespace {

using Lines = std::vector<std::string>;

// A break ends a piece and does not open a new one, so a final break adds nothing, while two in a
// row give an empty piece. CR LF counts as one break, empty text still gives one empty piece, and
// other control characters are dropped without splitting.
TEST(SplitClipboardText, LinesEndAtEveryLineBreakAndTab) {
    struct Case {
        const char* text;
        Lines pieces;
    };
    // The literal with the control characters is split before B because a hex escape takes in
    // every hex digit that follows, and B is one.
    const Case cases[] = {
        {"A\tB\tC", {"A", "B", "C"}},
        {"A", {"A"}},
        {"A\r\n\r\n", {"A", ""}},
        {"A\nB\rC\r\n", {"A", "B", "C"}},
        {"", {""}},
        {"A\x01"
         "B\x1F\r\n",
         {"AB"}},
        {"\t", {""}},
    };
    for (const Case& c : cases) {
        project::MarkingLineCuts cuts;
        EXPECT_EQ(project::SplitClipboardText(c.text, 1252, cuts), c.pieces) << c.text;
        EXPECT_FALSE(cuts.Any());
    }
}

// A character the code page lacks is dropped, not replaced by a similar one or a question mark.
// That is why the arrow between A and B leaves no trace.
TEST(ClipboardCodePages, UnicodeIsConvertedWithoutTransliteration) {
    EXPECT_EQ(project::Utf8ToCodePage("Müller €", 1252), "M\xFC"
                                                         "ller \x80");
    EXPECT_EQ(project::Utf8ToCodePage("A\xE2\x86\x92"
                                      "B",
                                      1252),
              "AB"); // no arrow in 1252
    EXPECT_EQ(project::Utf8ToCodePage("Ωμ", 1253), "\xD9\xEC");
    EXPECT_EQ(project::CodePageToUtf8("\xD9", 1253), "Ω");
}

// The tests set the clipboard text and the working format, then compare the pasted markings with
// the old content that Targets wrote.
class PasteClipboardTextTest : public ClipboardTest {
protected:
    // Each marking starts with two lines and a font height of 99. These make it visible which
    // lines and formats the paste has replaced and which it has left alone.
    LabelRecord& Targets(int32_t tags, int32_t selected, const std::string& type = "Tag") {
        auto& label = AddLabel(0, type, tags, 1);
        for (auto& marking : label.Markings) {
            Fill(marking, "old", 2);
            marking.Lines[1] = "old 2";
            marking.Format.FontHeight = 99;
        }
        Select(0, 0, 0, selected - 1);
        return label;
    }
};

// Three pieces at two lines each need two tags. Marking 1 gets only "C", so its second line keeps
// the old text, although its format is replaced as a whole. Marking 2 is not selected and keeps
// height 99.
TEST_F(PasteClipboardTextTest, TabsSplitCellsOverTheWorkingLineCount) {
    clipboard->SetText("A\tB\tC");
    WorkingMarkingFormat.LineCount = 2;
    auto& label = Targets(3, 2);
    project::PasteMarkingFromClipboard();
    EXPECT_EQ(label.Markings[0].Lines[0], "A");
    EXPECT_EQ(label.Markings[0].Lines[1], "B");
    EXPECT_EQ(label.Markings[1].Lines[0], "C");
    EXPECT_EQ(label.Markings[1].Lines[1], "old 2");
    EXPECT_EQ(label.Markings[1].Format, WorkingMarkingFormat);
    EXPECT_EQ(label.Markings[2].Format.FontHeight, 99);
    EXPECT_EQ(NewestUndoKey(), "mnuUndoPasteFromClipboard");
    EXPECT_EQ(Projects[0].Modified, FlagTrue);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// The text gives the pieces "", "" and "X". The first marking would receive only the two empty
// ones and is skipped, but they are still used up, so "X" goes to the second marking.
TEST_F(PasteClipboardTextTest, TargetWithOnlyEmptyPiecesIsLeftAsItWas) {
    clipboard->SetText("\r\n\r\nX");
    WorkingMarkingFormat.LineCount = 2;
    auto& label = Targets(2, 2);
    // The flag is set to a value that a paste could reset, so the comparison also shows that the
    // fit is not worked out again.
    label.Markings[0].Matching = FlagFalse;
    const MarkingRecord before = label.Markings[0];
    project::PasteMarkingFromClipboard();
    EXPECT_EQ(label.Markings[0], before);
    EXPECT_EQ(label.Markings[1].Lines[0], "X");
}

// Five pieces at two lines each need three tags. The plain label has three, but only two are
// selected, so it is refused: the selection counts, not the size of the label.
TEST_F(PasteClipboardTextTest, TooFewTagsIsRefusedUnlessTheEndlessLabelGrows) {
    clipboard->SetText("1\n2\n3\n4\n5");
    WorkingMarkingFormat.LineCount = 2;
    auto& tags = Targets(3, 2);
    const LabelRecord before = tags;
    project::PasteMarkingFromClipboard();
    EXPECT_EQ(BoxTexts(), Lines{"msg077"});
    EXPECT_EQ(tags, before);
    EXPECT_EQ(UndoSteps(), 0);

    TearDown();
    SetUp();
    clipboard->SetText("1\n2\n3\n4\n5");
    WorkingMarkingFormat.LineCount = 2;
    auto& endless = Targets(2, 2, "Endless");
    endless.HCount = 10;
    project::PasteMarkingFromClipboard();
    // The grown label is looked up again in the segment instead of being read through the
    // reference taken before the paste.
    const auto& grown = CurrentBasePlateRecord().Segments[0].Labels[0];
    // One tag short: raised to whole columns of one tag, and a whole number gains one more.
    ASSERT_EQ(grown.TagPositions.size(), 4U);
    EXPECT_EQ(grown.Markings[2].Lines[0], "5");
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// The working font decides the code page, so the stored line holds one byte per Greek letter
// instead of UTF-8.
TEST_F(PasteClipboardTextTest, TextIsConvertedToTheWorkingFontsCodePage) {
    clipboard->SetText("Ωμ");
    WorkingMarkingFormat.FontName = "Greek_3098";
    auto& label = Targets(1, 1);
    project::PasteMarkingFromClipboard();
    EXPECT_EQ(label.Markings[0].Lines[0], "\xD9\xEC");
}

TEST_F(PasteClipboardTextTest, LongerLineThanTheMarkingDoesNotFit) {
    clipboard->SetText("long\tshort");
    WorkingMarkingFormat.LineCount = 2;
    auto& label = Targets(1, 1);
    // The scripted plot reports a line length of 10001, one more than the marking's width of
    // 10000.
    ScriptedPlot::Answer(10001);
    project::PasteMarkingFromClipboard();
    EXPECT_EQ(label.Markings[0].Matching, FlagFalse);
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Matching, FlagFalse);
}

// A cell of the clipboard's text longer than a marking line takes for output is cut before it is
// pasted, characters the font's code page lacks are left out, and one box names the row and column of
// the first of each.
TEST_F(PasteClipboardTextTest, ACellLongerThanAMarkingLineIsCutCharactersLackingAreLeftOutBothNamed) {
    for (const char* key : {"msgClipboardTextsCut", "msgClipboardCharsLeftOut"})
        MessageTexts.Add(key, key);
    // The star in each of these texts is where the number goes, so the box shows, for example,
    // "msgImportCutRow 2".
    for (const char* key : {"msgImportCutLength", "msgImportCutCount", "msgImportCutRow",
                            "msgImportCutColumn", "msgCharsLeftOutCount"})
        MessageTexts.Add(key, std::string(key) + " *");
    const std::string longText(MaxMarkingTextLength + 1, 'W');
    // The three rows hold two, three and two cells, which fill the seven tags at one line each.
    // Both overlong cells are in row 2, the first in column 2. The two characters left out are in
    // the same cell, row 3 column 1, and are counted separately.
    clipboard->SetText("A\tB\r\nC\t" + longText + "\t" + longText +
                       "\nD\xF0\x9F\x98\x80"
                       "E\xE6\xBC\xA2\tF");
    WorkingMarkingFormat.LineCount = 1;
    auto& label = Targets(7, 7);
    project::PasteMarkingFromClipboard();
    EXPECT_EQ(BoxTexts(), Lines{"msgClipboardTextsCut msgImportCutLength 1024 msgImportCutCount 2 "
                                "msgImportCutRow 2 msgImportCutColumn 2 msgClipboardCharsLeftOut "
                                "msgCharsLeftOutCount 2 msgImportCutRow 3 msgImportCutColumn 1"});
    EXPECT_EQ(label.Markings[2].Lines[0], "C");
    EXPECT_EQ(label.Markings[3].Lines[0], std::string(MaxMarkingTextLength, 'W'));
    EXPECT_EQ(label.Markings[4].Lines[0].size(), MaxMarkingTextLength);
    EXPECT_EQ(label.Markings[5].Lines[0], "DE");
    EXPECT_EQ(label.Markings[6].Lines[0], "F");
}

// The text cannot be read while the clipboard is held, so the paste must end before it changes a
// marking or stores an undo step.
TEST_F(PasteClipboardTextTest, BusyClipboardEndsWithMsg152AndNoChange) {
    clipboard->SetText("A");
    clipboard->HoldFor(12);
    auto& label = Targets(1, 1);
    const LabelRecord before = label;
    project::PasteMarkingFromClipboard();
    EXPECT_EQ(BoxTexts(), Lines{"msg152"});
    EXPECT_EQ(label, before);
    EXPECT_EQ(UndoSteps(), 0);
}

// The middle piece is empty, so the second ring keeps its old text and its height of 99, while "C"
// still goes to the third ring and does not move up.
TEST_F(PasteClipboardTextTest, RadialTargetsGetTheWorkingFormatAndTheirLayout) {
    clipboard->SetText("A\t\tC");
    auto& label = AddLabel(0, "Tag", 3, 1, true);
    for (auto& marking : label.RadialMarkings) {
        marking.Filled = FlagTrue;
        marking.Lines[0] = "old";
        marking.Format.FontHeight = 99;
    }
    Select(0, 0, 0, 2, true);
    // An "A" wider than the quarter ring it is pasted into.
    ScriptedPlot::Reset();
    ScriptedPlot::Advance('A', 100000);
    ScriptedPlot::Answer(100000);
    project::PasteRadialMarkingFromClipboard();
    ScriptedPlot::Reset();
    EXPECT_EQ(label.RadialMarkings[0].Lines[0], "A");
    // This is a copy, so its layout values can be erased below without changing the label.
    RadialMarkingFormat laidOut = label.RadialMarkings[0].Format;
    EXPECT_EQ(laidOut.ValueList5.Lines(), 1);
    EXPECT_EQ(laidOut.ValueList5.Characters(), 1);
    // The five value lists hold the layout worked out for this ring. Once they are erased, the
    // rest of the format has to equal the working format exactly.
    for (auto* values : {&laidOut.ValueList1, &laidOut.ValueList2, &laidOut.ValueList3, &laidOut.ValueList4,
                         &laidOut.ValueList5})
        values->Erase();
    EXPECT_EQ(laidOut, WorkingRadialMarkingFormat);
    EXPECT_EQ(label.RadialMarkings[0].Matching, FlagFalse);
    EXPECT_EQ(label.RadialMarkings[1].Lines[0], "old");
    EXPECT_EQ(label.RadialMarkings[1].Format.FontHeight, 99);
    EXPECT_EQ(label.RadialMarkings[2].Lines[0], "C");
    EXPECT_EQ(CheckProjectInvariants(), "");
}

} // namespace
