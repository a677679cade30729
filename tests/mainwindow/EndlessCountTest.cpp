// The tag count of an endless strip: entries brought up to whole groups, new tags copied one group
// on, the question before tags go, and the current marking that keeps its tag.

#include "mainwindow/EndlessCount.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"

#include <algorithm>

namespace {

using namespace MainWindow;

// The result is the index of the last tag, one less than the count: 33 with groups of 4 comes up
// to 36, so 35. The limit applies to that index after rounding up, so 30001 is accepted with
// groups of 1 but refused with groups of 4, where it becomes 30004. A group size of 0 gives no
// result.
TEST(EndlessCountRulesTest, EntriesComeUpToWholeGroups) {
    struct Case {
        const char* entry;
        int32_t vCount;
        std::optional<int32_t> last;
    };
    const Case cases[] = {
        {"33", 4, 35},    {"36", 4, 35},    {"12.6", 4, 15}, {"30001", 1, 30000},
        {"30002", 1, {}}, {"30001", 4, {}}, {"0", 4, {}},    {"-3", 4, {}},
        {"1e12", 4, {}},  {"abc", 4, {}},   {"", 4, {}},     {"8", 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndlessLastTag(c.entry, c.vCount), c.last) << c.entry << " / " << c.vCount;
    // Entries are stored marking number by marking number, each with one entry per tag. With 4
    // tags entry 5 is number 1 of tag 1, and with 8 tags that is 1 * 8 + 1 = 9. A tag beyond the
    // new count, like 7 of 4, gives -1, as does no entry at all.
    EXPECT_EQ(MovedEntry(5, 4, 8), 9) << "tag 1, marking number 1";
    EXPECT_EQ(MovedEntry(2, 4, 8), 2);
    EXPECT_EQ(MovedEntry(7, 8, 4), -1);
    EXPECT_EQ(MovedEntry(-1, 8, 4), -1);
}

class EndlessCountTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        MessageTexts.Add("msg137", "Remove tags?");
        Captions.Add("mnuUndoAlterEndlessCount", "count");
        AddProjectWithPlate("Printer Endless", 1);
        LabelRecord label;
        label.LabelType = "EndlessContainer";
        label.VCount = 4;
        label.HCount = 2;
        label.HPitch = 10000;
        label.HasMarkings = FlagTrue;
        label.HasShapes = FlagTrue;
        // Seven groups of 4 tags: the group sets the horizontal position and the place within it
        // the vertical one, so tag 5 lies at 10000 and 1000.
        for (int t = 0; t < 28; ++t) {
            const int32_t x = (t / 4) * 10000;
            label.TagPositions.push_back({FlagTrue, FlagTrue, x, t % 4 * 1000, x + 9000, t % 4 * 1000 + 900});
        }
        // Two markings per tag: number 0 for tags 0-27, then number 1.
        for (int k = 0; k < 2; ++k)
            for (int t = 0; t < 28; ++t) {
                MarkingRecord marking;
                marking.MarkingNo = static_cast<int16_t>(k);
                marking.Left = label.TagPositions[static_cast<size_t>(t)].Left + k;
                // The text names tag and number, so a test can see whether an entry still belongs
                // to its tag after moving.
                marking.Lines[0] = "T" + std::to_string(t) + "K" + std::to_string(k);
                label.Markings.push_back(marking);
            }
        label.Shapes.resize(28);
        CurrentBasePlateRecord().Segments[0].Labels = {label};
        // Started after the project is filled, so that the tests count only the steps of their own
        // changes.
        UndoRedo::InitUndo();
    }
    // Looked up at each use, so no reference is held while a change replaces or resizes the lists.
    LabelRecord& Strip() { return CurrentBasePlateRecord().Segments[0].Labels[0]; }
    static int UndoSteps() {
        // Counts the steps marked valid, because the list can hold entries that are not in use.
        return static_cast<int>(
            std::count_if(UndoRedo::projectUndo.begin(), UndoRedo::projectUndo.end(),
                          [](const ProjectUndoStep& step) { return step.Valid != FlagFalse; }));
    }
};

TEST_F(EndlessCountTest, GrowthCopiesTheTagsOneGroupBefore) {
    const EndlessCountResult result = AlterEndlessCount("33");
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.shown, "36");
    ASSERT_EQ(Strip().TagPositions.size(), 36U);
    EXPECT_TRUE(BoxTexts().empty()) << "no question";
    // Tags 32 to 35 are copied from 28 to 31, which are new themselves, so the copying has to run
    // upwards.
    for (int t = 28; t < 36; ++t) {
        const TagPosition& tag = Strip().TagPositions[static_cast<size_t>(t)];
        const TagPosition& source = Strip().TagPositions[static_cast<size_t>(t - 4)];
        EXPECT_EQ(tag.Left, source.Left + 10000) << t;
        EXPECT_EQ(tag.Top, source.Top) << t;
        EXPECT_EQ(tag.Selected, FlagFalse) << t;
    }
    ASSERT_EQ(Strip().Markings.size(), 72U);
    // Number 1 now starts at 36 instead of 28, so its entry for tag 5 moves from 33 to 41 with its
    // text.
    EXPECT_EQ(Strip().Markings[36 + 5].Lines[0], "T5K1") << "number 1 keeps its tags";
    EXPECT_EQ(Strip().Markings[36 + 30].MarkingNo, 1);
    EXPECT_EQ(Strip().Markings[36 + 30].Left, Strip().Markings[36 + 26].Left + 10000);
    // A new tag takes the position of its source but not its text.
    EXPECT_TRUE(Strip().Markings[30].Lines[0].empty());
    EXPECT_EQ(Strip().Shapes.size(), 36U);
    EXPECT_EQ(Strip().LastTagInUse, 7);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
}

TEST_F(EndlessCountTest, TheSameCountOrARefusedEntryChangesNothing) {
    AlterEndlessCount("33");
    // Clears the step of the first change, so that the unchanged count can be seen to add none.
    UndoRedo::InitUndo();
    const EndlessCountResult same = AlterEndlessCount("36");
    EXPECT_TRUE(same.accepted);
    EXPECT_EQ(UndoSteps(), 0);
    // In groups of 4 this comes up to 30004, which is past the limit.
    const EndlessCountResult refused = AlterEndlessCount("30002");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.shown, "30002") << "the box keeps the entry";
    EXPECT_EQ(Strip().TagPositions.size(), 36U);
}

TEST_F(EndlessCountTest, ShrinkingAsksAndKeepsEachTagsMarkings) {
    dialogs->messageBox->Then(Messages::IdNo);
    const EndlessCountResult no = AlterEndlessCount("8");
    EXPECT_FALSE(no.accepted);
    // After No the box returns to the old count, unlike a refused entry, which stays as typed.
    EXPECT_EQ(no.shown, "28");
    EXPECT_EQ(Strip().Markings.size(), 56U);
    EXPECT_EQ(UndoSteps(), 0);

    CurrentSegment = 0;
    CurrentLabel = 0;
    // The current marking is an index into the list, so it has to move with its entry: 28 + 3 = 31
    // becomes 8 + 3 = 11 when 8 tags remain.
    CurrentMarking = 28 + 3; // tag 3, number 1
    dialogs->messageBox->Then(Messages::IdYes);
    EXPECT_TRUE(AlterEndlessCount("8").accepted);
    ASSERT_EQ(Strip().Markings.size(), 16U);
    EXPECT_EQ(Strip().Markings[8 + 3].Lines[0], "T3K1");
    EXPECT_EQ(CurrentMarking, 8 + 3);

    // Tag 6 is cut off when 4 tags remain, so neither the marking nor the tag has a place to move
    // to, and both end at -1.
    CurrentMarking = 8 + 6; // tag 6, number 1
    CurrentTag = 6;
    dialogs->messageBox->Then(Messages::IdYes);
    EXPECT_TRUE(AlterEndlessCount("4").accepted);
    EXPECT_EQ(CurrentMarking, -1);
    EXPECT_EQ(CurrentTag, -1);
}

} // namespace
