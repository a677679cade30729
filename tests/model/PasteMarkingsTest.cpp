// Pasting copied markings: the count check, the repeat of the copied block, unchanged or fitted
// writing, line distances and font limits, and lengthening an endless label.

#include "model/PasteMarkings.h"
#include "data/DataState.h"
#include "model/ClipboardRecords.h"
#include "model/MarkingFit.h"
#include "model/ProjectCopy.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "tests/model/ClipboardTestSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"

namespace {

using Lines = std::vector<std::string>;

// Copies come from segment 2 and are pasted into segment 0. The source markings are 10000 x 10000,
// so the size given to Targets decides whether the format is copied unchanged or fitted.
class PasteMarkingsTest : public ClipboardTest {
protected:
    // Copies the given texts as markings of a 10000 x 10000 source (another label, segment 2).
    void CopyTexts(const Lines& texts, int16_t lineCount = 1, int32_t fontHeight = 30,
                   int32_t lineDistance = 0) {
        auto& source = AddLabel(2, "Tag", static_cast<int32_t>(texts.size()), 1);
        source.LabelName = "Source";
        for (size_t i = 0; i < texts.size(); ++i) {
            Fill(source.Markings[i], texts[i], lineCount);
            // Fill runs first and the format is set after it, so the requested height and line
            // distance are the ones that get copied.
            source.Markings[i].Format = TextFormat(lineCount, fontHeight, lineDistance);
            source.Markings[i].Format.LinePitch = lineDistance;
        }
        Select(2, 0, 0, static_cast<int32_t>(texts.size()) - 1);
        project::CopyMarkings();
        paste->ClearHighlighting(true);
    }
    // A target label of tags tags of the given marking size in segment 0, tags 0 to selected - 1
    // selected and holding "old".
    LabelRecord& Targets(int32_t tags, int32_t selected, int32_t width = 10000, int32_t height = 10000,
                         const std::string& type = "Tag") {
        auto& label = AddLabel(0, type, tags, 1);
        for (auto& marking : label.Markings) {
            // The size is changed after the label is built, by moving only the right and bottom
            // edges of each marking.
            marking.Right = marking.Left + width;
            marking.Bottom = marking.Top + height;
            Fill(marking, "old");
        }
        Select(0, 0, 0, selected - 1);
        CurrentMarking = 0;
        return label;
    }
};

// Three markings were copied for two selected tags. The third tag of the label does not help,
// because only selected ones count.
TEST_F(PasteMarkingsTest, FewerSelectedThanCopiedIsRefused) {
    CopyTexts({"1", "2", "3"});
    auto& label = Targets(3, 2);
    const LabelRecord before = label;
    project::PasteDataLinear(FlagTrue);
    EXPECT_EQ(BoxTexts(), Lines{"msg077"});
    EXPECT_EQ(label, before);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(Projects[0].Modified, FlagFalse);
}

// With repeat, target i receives text i % 2. Without it, the paste stops after the copied block
// and the other selected tags keep their text. Either way the whole paste is one undo step.
TEST_F(PasteMarkingsTest, CopiedBlockRepeatsOrIsWrittenOnce) {
    for (const bool repeat : {true, false}) {
        TearDown();
        SetUp();
        CopyTexts({"1", "2"});
        Targets(5, 5);
        project::PasteDataLinear(ToFlag(repeat));
        EXPECT_EQ(FirstLines(0, 0),
                  repeat ? (Lines{"1", "2", "1", "2", "1"}) : (Lines{"1", "2", "old", "old", "old"}));
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(NewestUndoKey(), "mnuUndoPaste");
        EXPECT_EQ(Projects[0].Modified, FlagTrue);
        EXPECT_EQ(CheckProjectInvariants(), "");
    }
}

// Fitting would set the distance of a single line to its height, 8000 here. The odd value 1234
// therefore survives only if the format is copied as it is.
TEST_F(PasteMarkingsTest, EqualSizeCopiesFormatUnchanged) {
    CopyTexts({"1"}, 1, 80, 1234);
    Targets(2, 2, 10000, 10000);
    project::PasteDataLinear(FlagTrue);
    const auto& target = CurrentBasePlateRecord().Segments[0].Labels[0].Markings[1];
    EXPECT_EQ(target.Format.FontHeight, 80);
    EXPECT_EQ(target.Format.LinePitch, 1234);
    EXPECT_TRUE(BoxTexts().empty());
}

// Font heights are in hundreds of micrometres, while distances and marking sizes are in
// micrometres: height 30 is 3000.
struct FitCase {
    // This also becomes the name of the test, so it may contain only letters and digits.
    const char* what;
    int16_t lineCount;
    int32_t fontHeight;
    int32_t lineDistance;
    int32_t width, height;
    int32_t fittedHeight;
    int32_t fittedDistance;
};

class PasteFitTest : public PasteMarkingsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(PasteFitTest, FormatIsFittedToTheTarget) {
    const auto& c = GetParam();
    CopyTexts({"ab"}, c.lineCount, c.fontHeight, c.lineDistance);
    Targets(1, 1, c.width, c.height);
    project::PasteDataLinear(FlagTrue);
    const auto& target = CurrentBasePlateRecord().Segments[0].Labels[0].Markings[0];
    EXPECT_EQ(target.Format.FontHeight, c.fittedHeight);
    EXPECT_EQ(target.Format.LinePitch, c.fittedDistance);
    // These sizes follow from the fitted height, not the copied one. Height 30 gives a cell height
    // of 60 and a character width of 18.
    EXPECT_EQ(target.Format.CellHeight, c.fittedHeight * 2);
    EXPECT_EQ(target.Format.CharWidth, c.fittedHeight * 60 / 100);
    EXPECT_EQ(target.Filled, FlagTrue);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// Three lines of 3000 in a height of 12000 leave 3000 for two gaps, so the distance is at most
// 3000 + 1500 = 4500. A copied 5000 is lowered to that and 4000 stays. A single line takes its own
// height as distance, and a height of 5000 limits the font to 50.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PasteFitTest,
    ::testing::Values(FitCase{"GapInWholeSteps", 3, 30, 5000, 40000, 12000, 30, 4500},
                      FitCase{"SmallerDistanceStays", 3, 30, 4000, 40000, 12000, 30, 4000},
                      FitCase{"OneLineDistanceIsItsHeight", 1, 30, 9999, 40000, 12000, 30, 3000},
                      FitCase{"HeightLoweredToPlainLimit", 1, 80, 0, 40000, 5000, 50, 5000},
                      FitCase{"LowerHeightKept", 1, 30, 0, 40000, 5000, 30, 3000}),
    [](const auto& info) { return info.param.what; });

// The line is 3000 high in a marking of 12000, so centring it gives an origin of 4500.
TEST_F(PasteMarkingsTest, FittedFormatGetsTheTextOriginOfTheTarget) {
    CopyTexts({"ab"}, 1, 30);
    Targets(1, 1, 40000, 12000);
    project::PasteDataLinear(FlagTrue);
    const auto& format = CurrentBasePlateRecord().Segments[0].Labels[0].Markings[0].Format;
    EXPECT_EQ(format.OriginX, 0);
    EXPECT_EQ(format.OriginY, (12000 - 3000) / 2);
    EXPECT_EQ(format.TextY, format.OriginY);
}

// Three lines of 3000 in 12150 leave 3150, or 1575 for each of the two gaps. A step of 1 is 100
// micrometres and rounds this down to 1500. Steps of 0 and -3 must give the same result.
TEST_F(PasteMarkingsTest, LineDistanceStepBelowOneCountsAsOne) {
    for (const int32_t step : {1, 0, -3}) {
        LineDistanceStep = step;
        EXPECT_EQ(project::FittedLineDistance(5000, 30, 3, 12150), 4500) << step; // gap 1575 to 1500
    }
    LineDistanceStep = 5;
    EXPECT_EQ(project::FittedLineDistance(5000, 30, 3, 12150), 4500);
    EXPECT_EQ(project::FittedLineDistance(5000, 30, 3, 13200), 5000); // gap 2100 to 2000
}

// The descender of "g" makes the line take 1.5 times the font height. The copied height of 50
// would need 7500 in a marking of 6000, so it falls to 40.
TEST_F(PasteMarkingsTest, DescenderAboveItsLimitLowersTheHeightAndDropsUnderline) {
    CopyTexts({"g"}, 1, 50);
    MarkingsCopy.Formats[0].Underline = 1;
    Targets(1, 1, 40000, 6000);
    project::PasteDataLinear(FlagTrue);
    const auto& format = CurrentBasePlateRecord().Segments[0].Labels[0].Markings[0].Format;
    EXPECT_EQ(format.FontHeight, 40); // 6000 / (1.5 x 100) = 40
    EXPECT_EQ(format.Underline, 0);
}

// Three lines of height 10 need 3000, more than the 2500 there is. Both targets fail and are
// cleared, yet only one box appears, and the clearing can be undone in one step.
TEST_F(PasteMarkingsTest, TooManyLinesClearsTheTargetAndReportsOnce) {
    CopyTexts({"1", "2"}, 3);
    auto& label = Targets(2, 2, 40000, 2500); // two lines of height 10 fit
    project::PasteDataLinear(FlagTrue);
    EXPECT_EQ(FirstLines(0, 0), (Lines{"", ""}));
    EXPECT_EQ(label.Markings[0].Filled, FlagFalse);
    EXPECT_EQ(BoxTexts(), Lines{"msg080"});
    EXPECT_EQ(UndoSteps(), 1);
}

// The first target is written before the font of the second fails. The paste is not rolled back:
// the finished text stays, the second target keeps "old", and the project counts as modified.
TEST_F(PasteMarkingsTest, UnreadableFontIsReportedAndThePasteStaysModified) {
    CopyTexts({"1", "2"});
    MarkingsCopy.Formats[1].FontName = "Broken";
    // The width differs from the source, so the format has to be fitted instead of copied
    // unchanged.
    Targets(2, 2, 20000, 10000);
    project::PasteDataLinear(FlagTrue);
    EXPECT_EQ(FirstLines(0, 0), (Lines{"1", "old"}));
    const auto boxes = BoxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "msg080");
    EXPECT_EQ(Projects[0].Modified, FlagTrue);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PasteMarkingsTest, LongLineOnAPlotterProjectDoesNotFitAndMarksTheElement) {
    CopyTexts({"wide"});
    Targets(1, 1, 20000, 10000);
    // The measured length is one more than the target's width of 20000, just enough for the text
    // not to fit.
    ScriptedPlot::Answer(20001);
    project::PasteDataLinear(FlagTrue);
    const auto& segment = CurrentBasePlateRecord().Segments[0];
    EXPECT_EQ(segment.Labels[0].Markings[0].Matching, FlagFalse);
    EXPECT_EQ(segment.Matching, FlagFalse);
    EXPECT_EQ(paste->nodes, Lines{"0 overflows"});
}

// Four tags in rows of two form two columns. The fifth text needs one more tag, but the label
// grows by a whole column, which makes six. The selection grows with it, and the sixth tag stays
// empty.
TEST_F(PasteMarkingsTest, EndlessSelectionAtTheLastTagLengthensTheLabelByWholeColumns) {
    CopyTexts({"1", "2", "3", "4", "5"});
    auto& label = Targets(4, 4, 10000, 10000, "Endless");
    label.VCount = 2;
    label.HCount = 50;
    project::PasteDataLinear(FlagFalse);
    const auto& lengthened = CurrentBasePlateRecord().Segments[0].Labels[0];
    ASSERT_EQ(lengthened.TagPositions.size(), 6U);
    // Tag 4 opens the third column and lies one column pitch of 12000 to the right of tag 2.
    EXPECT_EQ(lengthened.TagPositions[4].Left, lengthened.TagPositions[2].Left + 12000);
    EXPECT_EQ(SelectedTagCount, 6);
    EXPECT_EQ(SelectionLast, 5);
    EXPECT_EQ(FirstLines(0, 0), (Lines{"1", "2", "3", "4", "5", ""}));
    EXPECT_EQ(CheckProjectInvariants(), "");
    UndoRedo::Undo();
    // Undo brings back the four old texts, but the two added tags remain in the label and are
    // empty.
    EXPECT_EQ(FirstLines(0, 0), (Lines{"old", "old", "old", "old", "", ""}));
}

} // namespace
