// The tag-group page's rules without a window: the boxes a reset gives, and the enabled controls for
// the list, what is pending, the kind of group and the design area.

#include "designers/element/TagGroupPage.h"

#include "data/DataState.h"
#include "data/DesignerState.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::TagPageControls;
using ElementDesigner::TagPageInput;

// The page rules read the design area from the global CurrentDesignRect, so every test starts with
// an area of four rows, 60 mm apart, and clears it afterwards. Left set, it would change the
// results of later tests in the same process.
class TagGroupPageRules : public ::testing::Test {
protected:
    void SetUp() override { CurrentDesignRect = {5000, 5000, 190000, 256000, 60000, 4}; }
    void TearDown() override { CurrentDesignRect = {}; }
};

// The eight boxes are width, height, tags across, tags down, left, top and the two gaps. An empty
// optional means that the reset leaves the box alone, while an empty string clears it.
TEST_F(TagGroupPageRules, AResetFillsOrClearsOnlyTheBoxesItResets) {
    using Boxes = std::array<std::optional<std::string>, 8>;
    constexpr std::nullopt_t none = std::nullopt;
    struct Case {
        bool fillDefaults, resetAll;
        int32_t groupKind, entries;
        Boxes boxes;
    };
    // Kind 1 takes its count of 4 and its gap of 60.000 from the rows of the design area. For kind
    // 2 with three entries, two rows are in use, so the top is 2 * 60 = 120.00. Without resetAll
    // the size and the gaps stay untouched.
    const Case cases[] = {
        {true, true, 0, 1, {"0.00", "0.00", "1", "1", "0.00", "0.00", "0.000", "0.000"}},
        {true, true, 1, 1, {"0.00", "0.00", "1", "4", "0.00", "0.00", "0.000", "60.000"}}, // a row per area
        {true, false, 2, 3, {none, none, "1", "1", "0.00", "120.00", none, none}},         // below the rows
        {false, false, 0, 1, {none, none, "", "", "", "", none, none}},
        {false, true, 0, 1, {"", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementDesigner::ResetTagBoxes(c.fillDefaults, c.resetAll, c.groupKind, c.entries), c.boxes)
            << c.fillDefaults << c.resetAll << " kind " << c.groupKind;
}

TEST_F(TagGroupPageRules, TheCommandsFollowTheListAndWhatIsPending) {
    // An optional without a value stands for a button whose state the rules leave as it is, which
    // is not the same as disabled.
    struct Case {
        const char* what;
        TagPageInput input;
        std::optional<bool> cmdNew, cmdCopy, cmdDelete;
        bool layout;
    };
    // The area has four rows, so two entries leave room for more and four do not. Among rows only
    // the last may be deleted, since removing an earlier one would leave a hole. A pending change
    // blocks new, copy and layout, but not delete.
    const Case cases[] = {
        {"an empty list", {0, false, false, false, 0, false, "1", "1"}, true, false, false, false},
        {"free groups", {2, false, false, false, 0, false, "1", "1"}, true, true, true, true},
        {"one group", {1, true, false, false, 0, false, "1", "1"}, true, true, false, true},
        {"rows not all used, the last current",
         {2, true, false, false, 2, false, "1", "1"},
         true,
         true,
         true,
         true},
        {"rows not all used, an earlier current",
         {2, false, false, false, 2, false, "1", "1"},
         true,
         true,
         false,
         true},
        {"every row used", {4, true, false, false, 2, false, "1", "1"}, false, false, true, true},
        {"a single group keeps its commands", {1, true, false, false, 1, false, "1", "1"}, {}, {}, {}, true},
        {"a change pending", {2, false, true, false, 0, false, "1", "1"}, false, false, true, false},
    };
    for (const Case& c : cases) {
        const TagPageControls controls = ElementDesigner::TagPageStates(c.input);
        EXPECT_EQ(controls.cmdNewLabel, c.cmdNew) << c.what;
        EXPECT_EQ(controls.cmdCopyLabel, c.cmdCopy) << c.what;
        EXPECT_EQ(controls.cmdDeleteLabel, c.cmdDelete) << c.what;
        EXPECT_EQ(controls.cmdLabelLayout, c.layout) << c.what;
        EXPECT_EQ(controls.cmdDrillingsAndFrames, c.layout) << c.what;
        // Apply depends on the list alone, so it is available even in the case where a change is
        // pending.
        EXPECT_EQ(controls.cmdApplyTags, c.input.entries > 0) << c.what;
    }
}

TEST_F(TagGroupPageRules, TheBoxesFollowTheDesignAreaTheCopyAndTheCounts) {
    // With the fixture's four rows and kind 1 only width and height stay open.
    const TagPageInput rows{1, true, false, false, 1, false, "1", "1"};
    EXPECT_EQ(ElementDesigner::TagPageStates(rows).boxes,
              (std::array<bool, 8>{true, true, false, false, false, false, false, false}))
        << "the rows of the design area set counts and positions";

    // Without rows the design area no longer sets counts and positions, so the free group below
    // can open those boxes.
    CurrentDesignRect.VCount = 0;
    // Two across and one down: the gap across (box 6) is enabled, the gap down (box 7) has nothing
    // to separate.
    TagPageInput free{1, true, false, false, 0, false, "2", "1"};
    EXPECT_EQ(ElementDesigner::TagPageStates(free).boxes,
              (std::array<bool, 8>{true, true, true, true, true, true, true, false}))
        << "a gap only where more than one tag";
    // A copy shares size, counts and gaps with its group, so only left and top (boxes 4 and 5)
    // remain.
    free.isCopy = true;
    const TagPageControls copy = ElementDesigner::TagPageStates(free);
    EXPECT_EQ(copy.boxes, (std::array<bool, 8>{false, false, false, false, true, true, false, false}))
        << "a copy is only placed";
    EXPECT_FALSE(copy.cmbOrientation);
    // Taken back before the automatic layout is tried, or the copy's restriction would still
    // apply.
    free.isCopy = false;
    free.automatic = true;
    // Size and both gaps are what the calculation needs; it fills counts and positions itself.
    // Both gaps are open here although there is only one tag down.
    EXPECT_EQ(ElementDesigner::TagPageStates(free).boxes,
              (std::array<bool, 8>{true, true, false, false, false, false, true, true}))
        << "the automatic layout counts and places";
    EXPECT_EQ(ElementDesigner::TagPageStates({}).boxes, (std::array<bool, 8>{})) << "an empty list";
}

} // namespace
