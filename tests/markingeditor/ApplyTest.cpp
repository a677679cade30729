// Apply and Cancel: which writer runs, the questions when the selection holds too few tags, endless
// growth and its limit, empty copies of the element on free segments and continuation base plates,
// the strip shift, and add mode as the opener asks for it.

#include "model/FontsWorkingFormats.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

namespace {

using MarkingEditorRules::EditorOutcome;
using Texts = std::vector<std::string>;

// The texts and format of a 10 x 10 mm marking both fixtures start from.
void StartApply(MarkingEditorRules::WorkingFormat& working) {
    MessageTexts.Add("msg073", "msg073 *");
    MessageTexts.Add("msg075", "msg075 *");
    MessageTexts.Add("msg103", "msg103");
    WorkingMarkingFormat = TextFormat(2, 10);
    working.markingWidth = 10000;
    working.markingHeight = 10000;
    working.fontLimits = {100, 100, 100, 100};
}

bool Modified() {
    return CurrentProjectRecord().Modified != FlagFalse;
}

// What Apply writes and where add mode lets texts go, on their own.
class MarkingApplyTest : public MarkingRulesTest {
protected:
    void SetUp() override {
        MarkingRulesTest::SetUp();
        StartApply(working);
    }
    // n grid rows of line-1 texts.
    void Texts_(const Texts& texts) { FillRows(grid, static_cast<int32_t>(texts.size()), texts); }
    EditorOutcome Apply() { return apply.Apply(grid, working, editOption); }

    MarkingEditorRules::MarkingGrid grid;
    MarkingEditorRules::WorkingFormat working;
    MarkingEditorRules::MarkingApply apply;
    bool editOption = false;
};

// The editor's Apply and Cancel on the series tab.
class ApplyTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        StartApply(editor.working);
        editor.sstMarking.shown = 2;
        editor.eventsEnabled = true;
    }
};

TEST_F(MarkingApplyTest, RowsGoIntoTheSelectedMarkingsInOrder) {
    auto& label = AddLabel(0, "Tag", 4, 1);
    for (auto& marking : label.Markings)
        Fill(marking, "old");
    Select(0, 0, 0, 2);
    editOption = true;
    Texts_({"a", ""});
    grid.matchingFlags[1] = false;
    ASSERT_EQ(Apply(), EditorOutcome::Close);
    EXPECT_EQ(FirstLines(0, 0), (Texts{"a", "", "old", "old"}));
    EXPECT_EQ(label.Markings[0].Format, WorkingMarkingFormat);
    EXPECT_EQ(label.Markings[0].Matching, FlagFalse);
    // An all-empty row clears its marking.
    EXPECT_EQ(label.Markings[1].Filled, FlagFalse);
    MarkingFormat reset;
    TagMarking::InitMarkingFormat(reset);
    EXPECT_EQ(label.Markings[1].Format, reset);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(paste->nodes, Texts{"0 overflows"});
    EXPECT_EQ(CheckProjectInvariants(), "");
}

TEST_F(MarkingApplyTest, SurplusRowsAreNotWrittenAndTooFewTagsAsk) {
    auto& label = AddLabel(0, "Tag", 3, 1);
    Select(0, 0, 0, 1);
    Texts_({"a", "b", "c"});
    editOption = true;
    ASSERT_EQ(Apply(), EditorOutcome::Close);
    EXPECT_EQ(FirstLines(0, 0), (Texts{"a", "b", ""}));

    // Adding without room: msg073; OK stays, Cancel closes without writing and leaves the project as
    // it was.
    editOption = false;
    CurrentProjectRecord().Modified = FlagFalse;
    Texts_({"x", "y", "z"});
    dialogs->messageBox->Then(Messages::IdOk).Then(Messages::IdCancel);
    EXPECT_EQ(Apply(), EditorOutcome::StayOpen);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Apply(), EditorOutcome::Close);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(BoxTexts(), (Texts{"msg073 2", "msg073 2"}));
    EXPECT_EQ(label.Markings[0].Lines[0], "a");
}

TEST_F(ApplyTest, OnTheSeriesTabApplyOnlyRunsTheSeries) {
    AddLabel(0, "Tag", 3, 1);
    Select(0, 0, 0, 2);
    for (auto* series : {&editor.series.series1, &editor.series.series2}) {
        series->numbering.entries = {"Decimal", "Alphabetic", "Hexadecimal", "Octal"};
        series->numbering.shown = 0;
    }
    editor.series.series1.from.text = "1";
    editor.series.series1.to.text = "3";
    editor.series.seriesLine = 1;
    editor.sstMarking.shown = 1;
    EXPECT_EQ(editor.Apply(), EditorOutcome::StayOpen);
    EXPECT_EQ(editor.sstMarking.shown, 0);
    EXPECT_EQ(Column(), (Texts{"1", "2", "3"}));
    EXPECT_EQ(FirstLines(0, 0), (Texts{"", "", ""}));
    EXPECT_FALSE(Modified());
}

TEST_F(MarkingApplyTest, AnEndlessLabelGrowsInAddModeUpToItsLimit) {
    auto& label = AddLabel(0, "Endless", 3, 1);
    Select(0, 0, 0, 2);
    apply.addOption = true;
    Texts_({"a", "b", "c"}); // as many texts as tags: add mode still asks for one more
    ASSERT_EQ(Apply(), EditorOutcome::Close);
    EXPECT_GT(label.TagPositions.size(), 3U);
    EXPECT_EQ(FirstLines(0, 0)[2], "c");
    EXPECT_EQ(CheckProjectInvariants(), "");

    // 29990 tags, 5 selected: 20 texts make 30005, past the limit.
    label.TagPositions.resize(29990);
    SelectedTagCount = 5;
    FillRows(grid, 20);
    dialogs->messageBox->Then(Messages::IdOk);
    EXPECT_EQ(Apply(), EditorOutcome::StayOpen);
    EXPECT_EQ(BoxTexts(), Texts{"msg075 30000"});
    FillRows(grid, 15);
    EXPECT_EQ(MarkingEditorRules::GetResultingTagCount(grid.fgdPreview.Rows()), 30000);
}

TEST_F(MarkingApplyTest, MoreTextsThanFreeTagsFillEmptyCopiesAfterTheQuestion) {
    auto& label = AddLabel(0, "Tag", 2, 1);
    Fill(label.Markings[1], "kept");
    Select(0, 0, 0, 0);
    // A text field on the first tag alone fills one tag per copy of the element.
    EXPECT_EQ(apply.CountElementTags(), 1);
    SelectionLast = 1; // the text field spans both tags; the filled one is not selected
    EXPECT_EQ(apply.CountElementTags(), 2);
    apply.addOption = true;
    apply.freeSegment = 1;
    Texts_({"1", "2", "3", "4", "5", "6"});
    const std::string caption = CurrentBasePlateRecord().Caption;
    dialogs->messageBox->Then(Messages::IdYes);
    ASSERT_EQ(Apply(), EditorOutcome::Close);
    EXPECT_EQ(BoxTexts(), Texts{"msg103"});
    ProjectRecord& project = CurrentProjectRecord();
    ASSERT_EQ(project.BasePlates.size(), 2U);
    EXPECT_EQ(CurrentBasePlate, 0);
    EXPECT_EQ(project.BasePlates[1].Caption, caption + "-2");
    // The filled unselected marking stays; the texts run on through the copies.
    EXPECT_EQ(FirstLines(0, 0), (Texts{"1", "kept"}));
    EXPECT_EQ(FirstLines(1, 0), (Texts{"2", "3"}));
    EXPECT_EQ(FirstLines(2, 0), (Texts{"4", "5"}));
    const auto& next = project.BasePlates[1].Segments[0].Labels.at(0);
    EXPECT_EQ(next.Markings[0].Lines[0], "6");
    EXPECT_EQ(next.Markings[1].Filled, FlagFalse);
    EXPECT_TRUE(project.BasePlates[1].Segments[1].ElementName.empty());
    EXPECT_EQ(CheckProjectInvariants(), "");

    // No keeps the editor open and writes nothing.
    dialogs->messageBox->Then(Messages::IdNo);
    CurrentSegment = 0;
    CurrentLabel = 0;
    Texts_({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    EXPECT_EQ(Apply(), EditorOutcome::StayOpen);
    EXPECT_EQ(FirstLines(0, 0)[0], "1");
}

TEST_F(MarkingApplyTest, StripTextsMoveToTheMarkingsRealWidth) {
    auto& label = AddLabel(0, "Strip", 2, 1);
    Select(0, 0, 0, 1);
    working.markingWidth = 8000; // the markings are 10000 wide
    Texts_({"a", "b"});
    for (const auto& [alignment, shift] : {std::pair{6, 1000}, {2, 2000}, {0, 0}}) {
        WorkingMarkingFormat.Alignment = alignment;
        WorkingMarkingFormat.TextX = 100;
        WorkingMarkingFormat.OriginX = 200;
        ASSERT_EQ(Apply(), EditorOutcome::Close);
        EXPECT_EQ(label.Markings[1].Format.TextX, 100 + shift) << alignment;
        EXPECT_EQ(label.Markings[1].Format.OriginX, 200 + shift) << alignment;
    }
}

TEST_F(ApplyTest, CancelRestoresTheFormatUnlessASeriesRuns) {
    AddLabel(0, "Tag", 1, 1);
    Select(0, 0, 0, 0);
    editor.apply.savedFormat = TextFormat(1, 50);
    editor.sstMarking.shown = 1;
    EXPECT_EQ(editor.Cancel(), EditorOutcome::StayOpen);
    EXPECT_TRUE(editor.runs.stopRequested);
    EXPECT_EQ(editor.sstMarking.shown, 0);
    EXPECT_EQ(editor.Cancel(), EditorOutcome::Close);
    EXPECT_EQ(WorkingMarkingFormat, TextFormat(1, 50));
    EXPECT_FALSE(Modified());
}

// The view's end-of-range test scripted: its answer and the free segment it reports.
class AdvanceNeighbours : public PasteNeighbours {
public:
    bool AdvanceHighlight(int32_t& nextSegment) override {
        ++asked;
        nextSegment = freeSegment;
        return passes;
    }
    bool passes = true;
    int32_t freeSegment = 3;
    int asked = 0;
};

TEST_F(MarkingApplyTest, AddModeNeedsTheEndOfTheRangeAndContinuesOnlyOntoRoomyPlates) {
    auto advance = std::make_shared<AdvanceNeighbours>();
    ModelNeighbours::Install(advance);
    AddLabel(0, "Tag", 3, 1);
    Select(0, 0, 0, 2);
    Highlighting::SelectedElementName = "Element";
    ProjectRecord& project = CurrentProjectRecord();
    project.BasePlates.push_back(project.BasePlates[0]);
    project.LastBasePlate = 1;
    constexpr int32_t NotCounted = -5;
    struct Case {
        bool value, passes;
        int32_t freeSegment;
        int32_t currentBasePlate;
        bool filledOnNextPlate;
        bool add, cont, counted;
    };
    const Case cases[] = {
        {false, true, 3, 0, false, false, false, false}, // False: no test at all
        {true, false, 3, 0, false, false, false, false}, // the range does not end here
        {true, true, 3, 0, false, true, true, true},     // no free segment left: the next plate has room
        {true, true, 3, 0, true, true, false, true},     // ... but its entry is filled
        {true, true, 1, 0, false, true, false, false},   // a free segment on this plate
        {true, true, 3, 1, false, true, false, false},   // the last base plate
    };
    for (const Case& c : cases) {
        advance->passes = c.passes;
        advance->freeSegment = c.freeSegment;
        advance->asked = 0;
        CurrentBasePlate = c.currentBasePlate;
        project.BasePlates[1].Segments[0].Labels[0].Markings[1].Filled = ToFlag(c.filledOnNextPlate);
        SelectionCursor = NotCounted;
        apply.addOption = apply.continueOnNextBasePlates = true;
        apply.SetAddOption(c.value);
        EXPECT_EQ(apply.addOption, c.add) << c.value << c.passes << c.freeSegment << c.currentBasePlate;
        EXPECT_EQ(apply.continueOnNextBasePlates, c.cont)
            << c.value << c.passes << c.freeSegment << c.currentBasePlate;
        EXPECT_EQ(SelectionCursor != NotCounted, c.counted);
        EXPECT_EQ(advance->asked, c.value ? 1 : 0);
    }
    CurrentBasePlate = 0;
}

} // namespace
