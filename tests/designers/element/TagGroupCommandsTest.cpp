// The tag-group page's commands without a window, on temporary data files: choosing another group
// with something pending, deleting, renaming and copying a group, Apply's start and the automatic
// layout written into the boxes.

#include "designers/element/TagGroupCommands.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/ElementDesignerBoxes.h"
#include "designers/element/TagDesigning.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/designers/element/DesignerTestSupport.h"
#include "tests/designers/element/StripFormFake.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::GroupChoice;
using ElementDesigner::GroupDeletion;
using ElementDesigner::TagGroupCommands;
using Strings = std::vector<std::string>;

// The fixture runs the commands against a fake form, so what a test puts into form.state and
// form.boxes is what the rules read, and what the rules write can be checked there. The data file,
// the message boxes and the project record come from DesignerTest.
class TagGroupCommandsTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        // Each key is stored as its own text, so BoxTexts() returns the keys of the messages asked
        // and the tests do not depend on any wording.
        for (const char* key : {"msg026", "msg027", "msg034", "msg035", "msg044", "msg120"})
            MessageTexts.Add(key, key);
        // The element name, base plate type and "48" match what StoreGroups() puts into the data
        // file, so the form and the stored element agree.
        form.element = {"M", "DIN A3 2fach", "48", ""};
        form.state.eventsEnabled = true;
    }
    // Element M of the groups G (placed twice) and H, built as the design element.
    void StoreGroups() {
        // The order matters: the design labels are built by AddDesignElement at the end, so the
        // project has to be open and the three placements stored before it runs.
        OpenDesignProject("DIN A3 2fach");
        TagDesigning::GetDesignRect("48");
        Store("M", {"G\\M", "Tag", 5000, 5000});
        // The second placement of G is only a further row in ElementLabels, because Store() has
        // already written the group itself. With H this makes three placement rows for the
        // element.
        conUser.Execute("INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top])"
                        " VALUES ('M', 'G\\M', 60000, 5000)");
        Store("M", {"H\\M", "Tag", 120000, 5000});
        bool isStrip = false;
        TagDesigning::AddDesignElement("M", isStrip);
    }
    // Reads only the first cell of the result, so it is meant for queries that return one number,
    // such as COUNT(*).
    static int32_t Rows(const std::string& sql) { return Db::ToInt32(conUser.Query(sql).At(0, 0)); }
    // Lists the label names of the design held in memory, in their order there. Compared with
    // Rows(), which asks the file, it shows whether both were changed together.
    std::vector<std::string> DesignLabels() const {
        Strings names;
        for (const LabelRecord& label : CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels)
            names.push_back(label.LabelName);
        return names;
    }

    // Has to be declared before rules: members are initialised in the order of declaration, and
    // rules is constructed on this form.
    StripFormFake form;
    TagGroupCommands rules{form};
};

TEST_F(TagGroupCommandsTest, ChoosingAnotherGroupAsksOnlyAboutWhatIsPendingAndDropsAnUnsavedOne) {
    struct Case {
        const char* what;
        int32_t entry;
        bool newGroup, changed, copy;
        int32_t press; // 0: nothing asked
        GroupChoice choice;
        bool pendingAfter;
    };
    // In each case entry 1 is the shown one. Choosing it again is no change, so even a pending new
    // group survives unasked. A dropped change of a stored group leaves its entry in the list and
    // gives Take, whereas a new group or a copy exists only as a list entry, which must go first,
    // hence DropShownFirst.
    const Case cases[] = {
        {"the shown group", 1, true, false, false, 0, GroupChoice::None, true},
        {"nothing pending", 2, false, false, false, 0, GroupChoice::Take, false},
        {"a change kept", 2, false, true, false, Messages::IdCancel, GroupChoice::Refused, true},
        {"a change dropped", 2, false, true, false, Messages::IdOk, GroupChoice::Take, false},
        {"a new group dropped", 3, true, false, false, Messages::IdOk, GroupChoice::DropShownFirst, false},
        {"a copy dropped", 2, false, false, true, Messages::IdOk, GroupChoice::DropShownFirst, false},
    };
    for (const Case& c : cases) {
        // Clears the boxes of the case before, so that BoxTexts() below holds only what this case
        // asked.
        FreshBoxes();
        // An answer is queued only where a question is expected. A queued answer does not prove
        // that it was asked, which is why the texts are compared as well.
        if (c.press != 0)
            dialogs->messageBox->Then(c.press);
        form.state.selectedGroupIndex = 1;
        form.state.newGroupPending = c.newGroup;
        form.state.parametersChanged = c.changed;
        form.state.isCopy = c.copy;
        EXPECT_EQ(rules.Choose(c.entry), c.choice) << c.what;
        EXPECT_EQ(BoxTexts(), c.press != 0 ? Strings{"msg034"} : Strings{}) << c.what;
        EXPECT_EQ(form.state.Pending(), c.pendingAfter) << c.what;
    }
    // List entries count from one and design labels from zero, so entry 3 becomes label 2.
    rules.Shown(3);
    EXPECT_EQ(form.state.selectedGroupIndex, 3);
    EXPECT_EQ(CurrentLabel, 2) << "the design element's label of the entry";
}

TEST_F(TagGroupCommandsTest, AnUnsavedGroupGoesUnaskedAStoredOneAfterTheQuestionAndAFailureKeepsTheList) {
    StoreGroups();
    const ElementDesigner::UserLabelEntry h{"H", "120000", "5000"};
    // The shown group counts as an unsaved copy although G is stored too. Delete must go by the
    // pending state and not by the name, or it would remove the placement in the file.
    form.state.isCopy = true;
    EXPECT_EQ(rules.Delete("M", {"G", "5000", "5000"}), GroupDeletion::Dropped);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_FALSE(form.state.Pending());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels"), 3) << "the file untouched";

    dialogs->messageBox->Then(Messages::IdCancel);
    EXPECT_EQ(rules.Delete("M", h), GroupDeletion::Kept);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels"), 3);

    // The trigger makes the database itself refuse the delete, so the failure comes after the
    // operator has agreed.
    conUser.Execute(
        "CREATE TRIGGER NoDelete BEFORE DELETE ON ElementLabels BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Set so that the check after the failed delete proves something: the pending change is given
    // up even though the group stays in the file.
    form.state.parametersChanged = true;
    // The first OK agrees to the deletion, the second is for the box that follows the failure.
    dialogs->messageBox->Then(Messages::IdOk).Then(Messages::IdOk);
    EXPECT_EQ(rules.Delete("M", h), GroupDeletion::Failed);
    EXPECT_FALSE(form.state.Pending());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels"), 3);
    // Without this the next deletion would be aborted as well.
    conUser.Execute("DROP TRIGGER NoDelete");

    dialogs->messageBox->Then(Messages::IdOk);
    EXPECT_EQ(rules.Delete("M", h), GroupDeletion::Deleted);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE LabelName = 'H\\M'"), 0);
    // Only the two placements of G are left in memory, so the design follows the file after a
    // successful delete.
    EXPECT_EQ(DesignLabels(), (Strings{"G\\M", "G\\M"})) << "the design element built again";
    EXPECT_FALSE(form.state.isStripElement);
}

TEST_F(TagGroupCommandsTest, ANameIsRefusedForACopyTakenForANewGroupAndRenamesEveryPlacementOfAStoredOne) {
    StoreGroups();
    // The same three placements as in the file, in list order. Rename reports its result as
    // zero-based positions in this list.
    const std::vector<ElementDesigner::UserLabelEntry> entries{
        {"G", "5000", "5000"}, {"G", "60000", "5000"}, {"H", "120000", "5000"}};
    form.state.isCopy = true;
    EXPECT_FALSE(rules.Rename(entries, "G", "F", "M"));
    EXPECT_TRUE(BoxTexts().empty()) << "a copy takes its group's name silently";
    form.state.isCopy = false;
    EXPECT_FALSE(rules.Rename(entries, "G", "H", "M"));
    EXPECT_EQ(BoxTexts(), Strings{"msg027"}) << "a name the element has";

    // A new group has no stored row to rename yet. The result is therefore present but empty,
    // which differs from the missing result of a refusal.
    form.state.newGroupPending = true;
    const auto pending = rules.Rename(entries, "", "N", "M");
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->empty()) << "the store takes the new group's name";
    // This is the whole record of calls, so the two refused renames before it left no entry in it.
    EXPECT_EQ(form.calls, Strings{"Status "});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labels WHERE LabelName = 'N\\M'"), 0);
    EXPECT_TRUE(rules.NameWanted(true, "", "M")) << "a new group without a name";
    EXPECT_FALSE(rules.NameWanted(true, "N", "M"));
    EXPECT_FALSE(rules.NameWanted(false, "", "M")) << "no entry to name";

    form.state.newGroupPending = false;
    EXPECT_FALSE(rules.NameWanted(true, "", "M")) << "a stored group is not stored under a new name";
    // G stands at positions 0 and 1, so both list entries need the new name, while H at position 2
    // is left alone.
    const auto renamed = rules.Rename(entries, "G", "F", "M");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(*renamed, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE LabelName = 'F\\M'"), 2);
    EXPECT_EQ(DesignLabels(), (Strings{"F\\M", "F\\M", "H\\M"}));
}

TEST_F(TagGroupCommandsTest, ANewGroupAndACopyStandFirstAndACopyOfARowGroupIsPlacedBelowTheRows) {
    // Rows of 60 mm: a copy that makes the third entry has two rows above it, which gives 2 *
    // 60000 = 120000 for its top.
    CurrentDesignRect.VScale = 60000;
    rules.BeginNewGroup();
    EXPECT_TRUE(form.state.newGroupPending);
    EXPECT_EQ(form.state.selectedGroupIndex, 1);
    // Drops the pending new group, so that the copy starts from a clean state. The assignment also
    // resets eventsEnabled, which is why it is set again for the check at the end.
    form.state = {};
    form.state.eventsEnabled = true;
    form.boxes[5] = "7.00";
    // The argument counts the copy too: three entries are two stored groups and the copy.
    rules.BeginCopy(3);
    EXPECT_TRUE(form.state.isCopy);
    EXPECT_EQ(form.boxes[5], "7.00") << "a free group keeps its place";
    form.state.groupKind = 2;
    rules.BeginCopy(3);
    EXPECT_EQ(form.boxes[5], DesignerNumbers::MillimetreText(120000, 2)) << "below the two rows in use";
    EXPECT_TRUE(form.state.eventsEnabled);
}

TEST_F(TagGroupCommandsTest, ApplyAsksBeforeAChangedSizeDropsTheStoredLayout) {
    StoreGroups();
    CurrentLabel = 0;
    // The stored layout is what a changed size would drop, and CurrentLabel 0 makes this label the
    // one the rules look at.
    CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels.at(0).HasLayout = FlagTrue;
    form.boxes[0] = "10.00";
    form.boxes[1] = "5.00";
    EXPECT_FALSE(rules.ReadyToApply()) << "nothing pending, nothing to apply";
    form.state.isCopy = true;
    EXPECT_TRUE(rules.ReadyToApply()) << "a copy keeps the size";
    EXPECT_TRUE(BoxTexts().empty());
    form.state.isCopy = false;
    // Now the stored group itself is pending and its width goes from 10.00 to 12.00, the one
    // combination here that must ask.
    form.state.parametersChanged = true;
    form.boxes[0] = "12.00";
    dialogs->messageBox->Then(Messages::IdCancel);
    EXPECT_FALSE(rules.ReadyToApply()) << "the operator keeps the layout";
    EXPECT_EQ(BoxTexts(), Strings{"msg120"});
    EXPECT_TRUE(IsSet(CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels.at(0).HasLayout));
}

TEST_F(TagGroupCommandsTest, TheAutomaticLayoutFillsTheBoxesOrNamesTheBoxThatIsTooSmall) {
    CurrentDesignRect = {5000, 5000, 190000, 256000, 0, 0};
    form.boxes[0] = "1.00";
    form.boxes[1] = "5.00";
    FreshBoxes();
    // A tag 1.00 mm wide is too small, so the result names box 0, the width, as the one to take
    // the focus.
    const TagGroupCommands::LayOutResult small = rules.LayOut(0);
    EXPECT_FALSE(small.laidOut);
    EXPECT_EQ(small.focusBox, 0);
    EXPECT_EQ(BoxTexts(), Strings{"msg044"});
    EXPECT_EQ(form.boxes[2], "") << "nothing laid out";

    form.boxes = {};
    form.boxes[0] = "10.00";
    form.boxes[1] = "20.00";
    form.boxes[6] = "1.000";
    form.boxes[7] = "2.000";
    // The same values as in the boxes, in thousandths of a millimetre: 10.00 becomes 10000 and the
    // gap 1.000 becomes 1000.
    ElementDesigner::TagLayoutInput input{10000, 20000, 1000, 2000, 190000, 256000, 0};
    // The expected layout comes from the calculation itself, so this test checks how the result
    // gets into the boxes, not the arithmetic.
    const ElementDesigner::TagLayout expected = ElementDesigner::CalculateTagLayout(input);
    ASSERT_TRUE(expected.messageKey.empty());
    EXPECT_TRUE(rules.LayOut(0).laidOut);
    // A turned layout exchanges width and height together with their gaps, so 10 by 20 with gaps 1
    // and 2 is shown as 20 by 10 with gaps 2 and 1.
    if (expected.turned) {
        EXPECT_EQ((Strings{form.boxes[0], form.boxes[1], form.boxes[6], form.boxes[7]}),
                  (Strings{"20.00", "10.00", "2.000", "1.000"}));
    }
    EXPECT_EQ((Strings{form.boxes[2], form.boxes[3], form.boxes[4], form.boxes[5]}),
              (Strings{std::to_string(expected.across), std::to_string(expected.down), "5.00", "5.00"}));
    EXPECT_TRUE(form.state.eventsEnabled);
}

} // namespace
