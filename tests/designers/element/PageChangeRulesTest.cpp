// The way between the element designer's pages without a window: the parameter page an element
// goes on to, what entering it leaves pending, and Back's question.

#include "designers/element/PageChangeRules.h"

#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/designers/element/DesignerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::LeaveAnswer;
using Strings = std::vector<std::string>;

// The rules work on a FormState alone, so the tests set its fields, call a rule and read the same
// fields back.
class PageChangeRulesTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        MessageTexts.Add("msg032", "Save *?");
    }
    // The rules keep referring to this state, so it must be declared, and thus constructed, before
    // them.
    ElementDesigner::FormState state;
    ElementDesigner::PageChangeRules pages{state};
};

// A group kind of -1 means that none is set yet: the option then decides, 1 for a single group and
// 2 otherwise. A kind of 0 or 2 stays whatever the option says, and a strip element keeps its -1.
TEST_F(PageChangeRulesTest, ACarrierWithRowsTakesTheGroupKindOfTheOptionOnTheWayToItsPage) {
    const struct {
        bool strip;
        int32_t groupKind;
        bool singleGroup;
        ElementDesigner::Page page;
        int32_t kindAfter;
    } cases[] = {{true, -1, true, ElementDesigner::StripPage, -1},
                 {false, -1, true, ElementDesigner::TagGroupPage, 1},
                 {false, -1, false, ElementDesigner::TagGroupPage, 2},
                 {false, 0, true, ElementDesigner::TagGroupPage, 0},
                 {false, 2, true, ElementDesigner::TagGroupPage, 2}};
    for (const auto& c : cases) {
        state.isStripElement = c.strip;
        state.groupKind = c.groupKind;
        EXPECT_EQ(pages.ParameterPage(c.singleGroup), c.page) << c.groupKind << c.singleGroup;
        EXPECT_EQ(state.groupKind, c.kindAfter) << c.groupKind << c.singleGroup;
    }
    // All three flags are set, since leaving one of them behind would make Back ask without a
    // change.
    state.isCopy = state.parametersChanged = state.newGroupPending = true;
    CurrentSegment = 3;
    pages.Entered();
    EXPECT_FALSE(state.Pending());
    EXPECT_EQ(CurrentSegment, 0);
}

TEST_F(PageChangeRulesTest, BackAsksOnlyWhileSomethingIsPendingAndTheAnswerDecides) {
    EXPECT_EQ(pages.Leave("A"), LeaveAnswer::Leave);
    EXPECT_TRUE(BoxTexts().empty()) << "nothing changed";
    const struct {
        int32_t press;
        LeaveAnswer answer;
    } cases[] = {{Messages::IdCancel, LeaveAnswer::Stay},
                 {Messages::IdYes, LeaveAnswer::StoreFirst},
                 {Messages::IdNo, LeaveAnswer::Leave}};
    // Set once for all rounds: Leave only reports the answer and leaves the storing to its caller,
    // so the element is still pending after StoreFirst and the question comes again.
    state.parametersChanged = true;
    for (const auto& c : cases) {
        FreshBoxes();
        dialogs->messageBox->Then(c.press);
        EXPECT_EQ(pages.Leave("A"), c.answer) << c.press;
        EXPECT_EQ(BoxTexts(), Strings{"Save A?"}) << "with the element's name";
    }
}

} // namespace
