// The parameter boxes' entries without a window: what a box takes and shows, the gap a single
// group's row height sets, the strip's length and sections, and a change marking the page with the
// gap a count of 1 sets aside.

#include "designers/element/BoxEntryRules.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/designers/element/DesignerTestSupport.h"
#include "tests/designers/element/StripFormFake.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::BoxChange;
using ElementDesigner::BoxEntry;
using Strings = std::vector<std::string>;

// The form must stay declared before the rules: members are initialised in declaration order and
// the rules are built on the form.
class BoxEntryRulesTest : public DesignerTest {
protected:
    // The message text equals its key, so a test can compare shown boxes with "msg036" directly.
    // The area's row distance is 60000, which is 60 mm in the boxes.
    void SetUp() override {
        DesignerTest::SetUp();
        MessageTexts.Add("msg036", "msg036");
        CurrentDesignRect = {5000, 5000, 190000, 256000, 60000, 4};
        form.state.eventsEnabled = true;
    }
    Strings Boxes(std::initializer_list<int> indexes) const {
        Strings texts;
        for (const int index : indexes)
            texts.push_back(form.boxes.at(static_cast<size_t>(index)));
        return texts;
    }

    StripFormFake form;
    ElementDesigner::BoxEntryRules rules{form};
};

TEST_F(BoxEntryRulesTest, ABoxTakesItsEntryAsItShowsItOrRefusesIt) {
    struct Case {
        int32_t index;
        const char* typed;
        bool accepted;
        const char* shown; // the box afterwards
        Strings asked;
    };
    // Box 0 shows two decimals and box 2 a whole number, with 2.5 going up to 3. A refused entry
    // leaves the box blank; text that is no number also asks msg036, while a number too small or
    // an empty entry is refused silently.
    const Case cases[] = {
        {0, "1.5", false, "", {}}, // under the smallest size
        {0, "1.6", true, "1.60", {}},      {2, "2.5", true, "3", {}},
        {1, "abc", false, "", {"msg036"}}, {4, "", false, "", {}},
    };
    for (const Case& c : cases) {
        // The messages of an earlier case must be gone: the empty entry follows "abc" and expects
        // none.
        FreshBoxes();
        form.boxes = {};
        const BoxEntry entry = rules.Accept(c.index, c.typed);
        EXPECT_EQ(entry.accepted, c.accepted) << c.typed;
        EXPECT_FALSE(entry.updateStrips) << c.typed;
        EXPECT_EQ(form.boxes.at(static_cast<size_t>(c.index)), c.shown) << c.typed;
        EXPECT_EQ(BoxTexts(), c.asked) << c.typed;
        EXPECT_TRUE(form.state.eventsEnabled);
    }
    // Box 1 holds the row height, so accepting 5 also fills the gap in box 7: 60.000 between row
    // starts less 5.000 of height leaves 55.000.
    form.state.groupKind = 1;
    EXPECT_TRUE(rules.Accept(1, "5").accepted);
    EXPECT_EQ(form.boxes[7], "55.000") << "a single group's rows lie one design area apart";
}

// The steps build on one another: the same form is carried through, so the sections and length
// left by one entry are the starting point of the next.
TEST_F(BoxEntryRulesTest, TheStripsLengthKeepsOrResetsTheSectionsAndASectionBalancesTheOthers) {
    form.state.stripLength = 40000;
    form.state.sectionCount = 2;
    form.boxes[14] = "10.00";
    form.boxes[15] = "30.00";
    // The typed 40 equals the stored 40000, so the sections of 10 and 30 survive and the box is
    // merely reformatted to 40.00.
    BoxEntry entry = rules.Accept(9, "40");
    EXPECT_TRUE(entry.accepted && entry.updateStrips);
    EXPECT_EQ(Boxes({9, 14, 15}), (Strings{"40.00", "10.00", "30.00"}))
        << "the same length keeps the sections";
    // A length that differs from the stored one discards the division: section one takes the full
    // 50.00, section two drops to 0.00 and the count falls from 2 to 1.
    entry = rules.Accept(9, "50");
    EXPECT_TRUE(entry.accepted && entry.updateStrips);
    EXPECT_EQ(Boxes({14, 15}), (Strings{"50.00", "0.00"})) << "one section over the new length";
    EXPECT_EQ(form.state.sectionCount, 1);
    EXPECT_EQ(form.state.stripLength, 50000);

    // The entry is accepted although the section is disabled, but the neighbour stays at 0.00.
    // Once enabled, the same 20 gives the next box 50 - 20 = 30 and raises the count to 2.
    EXPECT_TRUE(rules.Accept(14, "20").accepted);
    EXPECT_EQ(form.boxes[15], "0.00") << "a section box that takes no entries balances nothing";
    form.controls.sectionEnabled[0] = true;
    entry = rules.Accept(14, "20");
    EXPECT_TRUE(entry.accepted && entry.updateStrips);
    EXPECT_EQ(Boxes({14, 15}), (Strings{"20.00", "30.00"})) << "the rest is a section";
    EXPECT_EQ(form.state.sectionCount, 2);
    EXPECT_FALSE(rules.Accept(14, "60").accepted) << "longer than the strip";
}

// Changed reports through its result what the page has to do and alters the form's state itself,
// so both are checked after a call.
TEST_F(BoxEntryRulesTest, AChangeMarksThePageOnceAndACountOfOneSetsTheGapAside) {
    form.state.eventsEnabled = false;
    EXPECT_FALSE(rules.Changed(0).markChanged) << "the change handlers rest";
    EXPECT_FALSE(form.state.parametersChanged);

    form.state.eventsEnabled = true;
    BoxChange change = rules.Changed(0);
    EXPECT_TRUE(change.markChanged && change.layoutCommandsOff);
    EXPECT_TRUE(form.state.parametersChanged);
    EXPECT_FALSE(rules.Changed(1).markChanged) << "marked once";

    // Box 3 is the count belonging to the gap in box 7. At 1 there is nothing to space, so the gap
    // shows 0.000 and is disabled, while 2.500 is kept and comes back when the count becomes 3.
    form.boxes[3] = "1";
    form.boxes[7] = "2.500";
    change = rules.Changed(3);
    EXPECT_EQ(change.gapBox, 7);
    EXPECT_FALSE(change.gapEnabled);
    EXPECT_FALSE(change.layoutCommandsOff) << "a count keeps the layout commands";
    EXPECT_EQ(form.boxes[7], "0.000");
    form.boxes[3] = "3";
    change = rules.Changed(3);
    EXPECT_TRUE(change.gapEnabled);
    EXPECT_EQ(form.boxes[7], "2.500") << "the gap given back";
    EXPECT_TRUE(form.state.eventsEnabled);

    // The mark is cleared first; otherwise the earlier changes alone would explain why markChanged
    // is false below.
    form.state.parametersChanged = false;
    form.controls.sectionEnabled[0] = true;
    form.controls.partitionEnabled[0] = true;
    form.boxes[10] = "1";
    form.boxes[13] = "4.000";
    change = rules.Changed(10);
    EXPECT_FALSE(change.markChanged) << "the strip page has no New or Copy";
    EXPECT_TRUE(form.state.parametersChanged);
    EXPECT_FALSE(form.controls.partitionEnabled[0]) << "a changed strip is not divided";
    EXPECT_EQ(change.gapBox, 13);
    EXPECT_FALSE(change.gapEnabled);
    EXPECT_EQ(form.boxes[13], "0.000");
}

} // namespace
