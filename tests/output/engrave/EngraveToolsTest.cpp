// The tools the texts in scope need and the marks of the tool picture.

#include "output/engrave/EngraveTools.h"

#include "tests/output/engrave/EngraveFixture.h"
#include "tests/output/engrave/EngraveTestRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace EngraveProject;
using Marks = std::vector<bool>;

// Tests share one ToolUse and scope: FindUsedTools fills the use from the plate, and the two mark
// functions turn it into the picture's marks.
class EngraveToolsTest : public EngraveFixture {
protected:
    MarkingRecord Filled(int32_t tool) {
        MarkingRecord marking = TextMarking(1000, 5000, {"A"}, tool);
        // TextMarking does not set this flag, and the search counts filled markings.
        marking.Filled = FlagTrue;
        return marking;
    }
    ToolUse use;
    ToolScope scope;
};

TEST_F(EngraveToolsTest, UsedToolsOfFilledMarkingsInScope) {
    RadialMarkingRecord radial = RadialText("X", 3);
    radial.Filled = FlagTrue;
    MarkingRecord empty = TextMarking(1000, 5000, {""}, 5);
    AddSegment({TagLabel({Filled(0), Filled(1), Filled(99), empty}, {radial})});
    FindUsedTools(use, 6, scope);
    // Tool n marks place n - 1: tool 1 gives place 0, the radial tool 3 place 2. The empty marking
    // leaves place 4 unmarked.
    EXPECT_EQ(use.Used, (Marks{true, false, true, false, false, false})) << "tool 0 and 99 mark nothing";
    EXPECT_EQ(use.LastUsedTool, 2);
    EXPECT_EQ(UsedToolMarks(use, false, false), (Marks{true, false, true, false, false, false}));
    EXPECT_EQ(UsedToolMarks(use, true, true), Marks(6, false)) << "one tool marks nothing";
    EXPECT_EQ(CurrentToolMarks(use, 2), (Marks{false, false, true, false, false, false}));
    EXPECT_EQ(CurrentToolMarks(use, -1), Marks(6, false));
}

TEST_F(EngraveToolsTest, NoMarkingInScopeKeepsTheLastToolAndOutlinesMarkTheGraphicTool) {
    AddSegment({TagLabel({Filled(2)})}).Selected = FlagFalse;
    // A value the search could not find itself: tool 2 would give 1, so 4 shows that nothing was
    // written.
    use.LastUsedTool = 4;
    scope.AllSegments = false;
    FindUsedTools(use, 6, scope);
    EXPECT_EQ(use.LastUsedTool, 4);
    EXPECT_EQ(UsedToolMarks(use, false, true), (Marks{false, false, false, true, false, false}));
}

TEST_F(EngraveToolsTest, AFourteenthToolIsUsedButNotShown) {
    AddSegment({TagLabel({Filled(14), Filled(13)})});
    FindUsedTools(use, 14, scope);
    // The highest tool counts, not the one found last: 14 gives 13 although tool 13 comes after
    // it.
    EXPECT_EQ(use.LastUsedTool, 13);
    const Marks marks = UsedToolMarks(use, false, false);
    ASSERT_EQ(marks.size(), 13u);
    EXPECT_TRUE(marks[12]);
    // Index 13 lies past the 13 places shown, so no place is marked.
    EXPECT_EQ(CurrentToolMarks(use, 13), Marks(13, false));
}

} // namespace
