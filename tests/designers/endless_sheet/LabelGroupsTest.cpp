// The sheet designer's label groups on copies of the built data files: the rows a store writes for a
// new element, a new group, a copy and a changed group, what the checks refuse and that a refusal
// writes nothing, the boxes the loader shows, the group tab's enabled controls, and the names typed
// for a group with the renaming of a stored one.

#include "tests/designers/endless_sheet/BoxForm.h"
#include "tests/designers/endless_sheet/DesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/TagDesigning.h"
#include "designers/endless_sheet/LabelGroups.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <gtest/gtest.h>

namespace {

using namespace EndlessSheet;

// Calls the sheet designer's group functions directly on a BoxForm, whose box texts, pending flags
// and control states are plain data, so no window is needed. A test fills the boxes and flags,
// calls a store, load or rename, and reads the rows back through Label and Placements. The boxes
// hold millimetres and the tables thousandths of a millimetre, so "60.00" is expected as 60000.
// The flags in form.state decide whether a store means a new element, a copy or a change, so they
// have to be set before the call.
class LabelGroupsTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        // A skip in the base class ends only the base's SetUp and returns here, so it has to be
        // asked for before anything else is prepared.
        if (IsSkipped())
            return;
        DesignerKind = DesignerSheet;
        // The sheet is 210 by 297 mm in thousandths. The checks of a group's extent measure
        // against this area, as with the 240 mm wide group that is refused below.
        CurrentDesignRect = DesignRect{0, 0, 210000, 297000, 0, 0};
        // Each key is its own text, so the messages asked can be compared by key, whatever
        // language the program runs in.
        for (const char* key : {"msg037", "msg038", "msg039", "msg040"})
            MessageTexts.Add(key, key);
        // The star is replaced by a name when the message is shown, which gives "msg041 G" or
        // "msg042 G\Sign" in the checks below.
        MessageTexts.Add("msg041", "msg041 *");
        MessageTexts.Add("msg042", "msg042 *");
    }
    // Width, height, across, down, left, top, gap across, gap down in millimetres.
    void Boxes(const std::array<const char*, 8>& texts) {
        for (int32_t box = 0; box < 8; ++box)
            form.texts[box] = Local(texts[static_cast<std::size_t>(box)]);
    }
    // A new element "Sign" on A4 with its first group "G" from the boxes.
    bool StoreNew(int32_t orientation = 0) {
        // Starting from a fresh state drops flags left by an earlier store, so a test can call
        // this repeatedly and get a new element each time.
        form.state = FormState{};
        form.state.newElement = true;
        form.state.newLabel = true;
        // The item's empty positions mark a group that is not stored yet; its place comes from the
        // left and top boxes. The 0 behind the list is the index of the group being stored.
        return StoreLabelGroup(form, {"Sign", "DIN A4 Sheet", {{"G", "", ""}}, 0, orientation});
    }
    static std::string Label(const std::string& group = "G") {
        return Query(
            "SELECT Width, Height, HCount, VCount, HDistance, VDistance, Orientation, Rotation, Radius,"
            " FrameType, LabelType FROM Labels WHERE LabelName = '" +
            group + "\\Sign'");
    }
    // Sorted by position, so that the expected text does not depend on the order in which the rows
    // were written.
    static std::string Placements() {
        return Query("SELECT LabelName, [Left], [Top] FROM ElementLabels WHERE ElementName = 'Sign'"
                     " ORDER BY [Left], [Top]");
    }
    static std::string ElementRows() {
        return Query("SELECT COUNT(*) FROM Elements") + Query("SELECT COUNT(*) FROM FixtureIDs");
    }
    BoxForm form;
};

TEST_F(LabelGroupsTest, ANewElementIsStoredWithItsFirstGroupTheRotationFollowingTheShape) {
    struct Case {
        std::array<const char*, 8> boxes;
        int32_t orientation;
        std::string label;
    };
    // The stored distance is size plus gap: 60.00 and 1.000 give 61000, 20.00 and 2.50 give 22500.
    // The order is stored as a code, not as its index in the list: 0, 1, 2 and 3 become 1, 6, 2
    // and 5. A label taller than wide is stored with rotation 90, and a square one with 0.
    const Case cases[] = {
        {{"60.00", "30.00", "2", "3", "5.00", "6.00", "1.000", "2.000"},
         0,
         "60000,30000,2,3,61000,32000,1,0,0,0,Tag;"},
        {{"30.00", "60.00", "1", "1", "0.00", "0.00", "0.000", "0.000"},
         1,
         "30000,60000,1,1,30000,60000,6,90,0,0,Tag;"},
        {{"40.00", "40.00", "1", "1", "0.00", "0.00", "0.000", "0.000"},
         3,
         "40000,40000,1,1,40000,40000,5,0,0,0,Tag;"},
        {{"20.00", "10.00", "3", "1", "0.00", "0.00", "2.50", "0.000"},
         2,
         "20000,10000,3,1,22500,10000,2,0,0,0,Tag;"},
        // No order chosen stores 0.
        {{"20.00", "10.00", "1", "1", "0.00", "0.00", "0.000", "0.000"},
         -1,
         "20000,10000,1,1,20000,10000,0,0,0,0,Tag;"},
    };
    for (const Case& c : cases) {
        // Every case stores the same name "Sign", which counts as new only after the rows of the
        // case before are gone.
        conUser.Execute("DELETE FROM Labels");
        conUser.Execute("DELETE FROM FixtureIDs");
        conUser.Execute("DELETE FROM Elements");
        Boxes(c.boxes);
        ASSERT_TRUE(StoreNew(c.orientation)) << c.label;
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(
            Query("SELECT DeviceType, BasePlateType, FixtureID FROM FixtureIDs WHERE ElementName = 'Sign'"),
            "Printer A4,DIN A4 Sheet,0;");
    }
    // A single row also shows that no placement of the earlier cases is left, although the loop
    // does not clear ElementLabels itself.
    EXPECT_EQ(Placements(), "G\\Sign,0,0;");

    // Loaded again at the position of its list item.
    form.texts.clear();
    // The position is taken from the list item and not from the file: the placement is stored at
    // 0,0, yet the boxes show 4.00 and 7.50.
    LoadLabelParameter(form, "Sign", {"G", "4000", "7500"});
    EXPECT_EQ(form.texts[0], Local("20.00"));
    EXPECT_EQ(form.texts[4], Local("4.00"));
    EXPECT_EQ(form.texts[5], Local("7.50"));
    EXPECT_EQ(form.orientation, -1) << "the stored code 0 is no order of the list";
}

TEST_F(LabelGroupsTest, AGroupLoadedBackShowsItsGapsAndOrderAndAnUnlistedOrderIsKept) {
    // The gaps shown later come from these distances: 22500 less the width of 20000 is 2.500
    // across for "G", and 12000 less the height of 10000 is 2.000 down for "Odd".
    StoreSheet("Sign", {{"G", 20000, 10000, 3, 1, 22500, 10000, 2, {{4000, 7500}}},
                        {"Odd", 10000, 10000, 1, 2, 10000, 12000, 3, {{100000, 0}}}});
    LoadLabelParameter(form, "Sign", {"G", "4000", "7500"});
    const std::map<int32_t, std::string> expected = {{0, "20.00"}, {1, "10.00"}, {2, "3"},     {3, "1"},
                                                     {4, "4.00"},  {5, "7.50"},  {6, "2.500"}, {7, "0.000"}};
    for (const auto& [box, text] : expected)
        EXPECT_EQ(form.texts[box], Local(text)) << "box " << box;
    EXPECT_EQ(form.orientation, 2) << "code 2 is the third order";
    EXPECT_FALSE(form.BoxEnabled(7)) << "one label down";
    EXPECT_TRUE(form.BoxEnabled(6));
    EXPECT_TRUE(form.state.parametersLoaded);

    LoadLabelParameter(form, "Sign", {"Odd", "100000", "0"});
    EXPECT_EQ(form.orientation, -1) << "code 3 shows no order";
    EXPECT_EQ(form.texts[7], Local("2.000"));
    form.state.labelChanged = true;
    // Moves "Odd" from 100 to 110 mm, so that the store has something to write and the placement
    // check can tell that it ran.
    form.texts[4] = Local("110.00");
    ASSERT_TRUE(StoreLabelGroup(
        form, {"Sign", "DIN A4 Sheet", {{"G", "4000", "7500"}, {"Odd", "100000", "0"}}, 1, -1}));
    // For a stored label a missing choice keeps code 3; for a new element the same -1 is stored as
    // 0. Writing 0 here would lose an order that the list cannot show.
    EXPECT_EQ(Label("Odd"), "10000,10000,1,2,10000,12000,3,0,0,0,Tag;") << "stored without a choice, kept";
    EXPECT_EQ(Placements(), "G\\Sign,4000,7500;Odd\\Sign,110000,0;");

    form.texts.clear();
    LoadLabelParameter(form, "Sign", {"Missing", "0", "0"});
    EXPECT_TRUE(form.texts.empty()) << "no stored label changes nothing";
}

TEST_F(LabelGroupsTest, ARefusedOrFailingFirstGroupWritesNothingAndTheElementStaysNew) {
    struct Case {
        std::array<const char*, 8> boxes;
        std::vector<std::string> asked;
    };
    // In the last case one step is 10 mm plus 80000 mm, or 80010000 thousandths. Multiplied by
    // 30000 columns that is about 2.4 million million, far beyond a 32-bit value, and the store
    // has to give up without a message.
    const Case cases[] = {
        {{"0.00", "10.00", "1", "1", "0.00", "0.00", "0.000", "0.000"}, {"msg038"}},
        {{"60.00", "30.00", "4", "1", "0.00", "0.00", "0.000", "0.000"}, {"msg040"}}, // 240 mm on 210
        {{"10.00", "10.00", "2", "1", "0.00", "0.00", "-5.000", "0.000"}, {"msg039"}},
        // A position beyond 32 bits is no box of any check: nothing is shown.
        {{"10.00", "10.00", "30000", "1", "0.00", "0.00", "80000.000", "0.000"}, {}},
    };
    for (const Case& c : cases) {
        Boxes(c.boxes);
        const std::size_t before = dialogs->messageBox->Asked().size();
        EXPECT_FALSE(StoreNew());
        EXPECT_EQ(AskedSince(before), c.asked) << c.boxes[0] << " " << c.boxes[2];
        EXPECT_EQ(ElementRows(), "0;0;");
        EXPECT_EQ(Query("SELECT COUNT(*) FROM Labels WHERE LabelName LIKE '%\\Sign'"), "0;");
        // The flag has to survive a refusal, since the next attempt must again write the element
        // together with its group.
        EXPECT_TRUE(form.state.newElement);
    }

    // A group the file refuses rolls the element back too.
    Boxes({"10.00", "10.00", "1", "1", "0.00", "0.00", "0.000", "0.000"});
    // The boxes are valid here, so the failure comes from the file itself. ABORT takes back only
    // the failing insert, so the rows written before it vanish only if the store rolls back as a
    // whole.
    conUser.Execute(
        "CREATE TRIGGER NoPlacements BEFORE INSERT ON ElementLabels BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_FALSE(StoreNew());
    EXPECT_EQ(ElementRows(), "0;0;");
}

TEST_F(LabelGroupsTest, ACopyIsTestedAgainstItsOriginalAndAChangedSizeReachesEveryPlacement) {
    StoreSheet("Sign", {{"G", 20000, 10000, 2, 1, 25000, 10000, 1, {{0, 0}, {0, 50000}}}});
    // Two labels of 20 mm with a gap of 5 mm make a group 45 mm wide and 10 mm high. The copy at
    // 10,5 therefore covers part of the original at 0,0.
    Boxes({"20.00", "10.00", "2", "1", "10.00", "5.00", "5.000", "0.000"});
    form.state.labelCopied = true;
    // The first item is the copy, without a position of its own yet; the other two are the stored
    // placements it is tested against.
    const std::vector<GroupItem> items = {{"G", "", ""}, {"G", "0", "0"}, {"G", "0", "50000"}};
    std::size_t before = dialogs->messageBox->Asked().size();
    EXPECT_FALSE(StoreLabelGroup(form, {"Sign", "", items, 0, 0}));
    EXPECT_EQ(AskedSince(before), std::vector<std::string>{"msg041 G"}) << "the copy lies on its original";

    form.texts[5] = Local("100.00");
    ASSERT_TRUE(StoreLabelGroup(form, {"Sign", "", items, 0, 0}));
    EXPECT_EQ(Placements(), "G\\Sign,0,0;G\\Sign,0,50000;G\\Sign,10000,100000;");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Labels"), "1;") << "a copy adds a placement only";

    // The size of the label changes for all three placements; only the edited one moves.
    form.state = FormState{};
    form.state.labelChanged = true;
    // The width of 30 and the gap of 5 give the distance 35000 expected below, and the top of 60
    // moves the edited placement.
    Boxes({"30.00", "12.00", "2", "1", "0.00", "60.00", "5.000", "0.000"});
    const std::vector<GroupItem> stored = {{"G", "0", "0"}, {"G", "0", "50000"}, {"G", "10000", "100000"}};
    // Index 1 picks the placement at 0,50000. It alone goes to 0,60000, while the size is written
    // once to the label that all three share.
    ASSERT_TRUE(StoreLabelGroup(form, {"Sign", "", stored, 1, 0}));
    EXPECT_EQ(Label(), "30000,12000,2,1,35000,12000,1,0,0,0,Tag;");
    EXPECT_EQ(Placements(), "G\\Sign,0,0;G\\Sign,0,60000;G\\Sign,10000,100000;");

    // A placement the file has already is the database's refusal "msg042" with the full name.
    form.state = FormState{};
    form.state.labelCopied = true;
    Boxes({"30.00", "12.00", "2", "1", "0.00", "0.00", "5.000", "0.000"});
    before = dialogs->messageBox->Asked().size();
    // The list passed holds only the copy, so the overlap check has no original to compare with
    // and the clash is first met by the database.
    EXPECT_FALSE(StoreLabelGroup(form, {"Sign", "", {{"G", "", ""}}, 0, 0}));
    const std::vector<std::string> asked = AskedSince(before);
    ASSERT_FALSE(asked.empty());
    // Only the last message is fixed, so others may be shown before it.
    EXPECT_EQ(asked.back(), "msg042 G\\Sign");
}

TEST_F(LabelGroupsTest, TheGroupTabEnablesItsControlsByListAndPendingState) {
    enum Pending { None, New, Changed, Copied };
    struct Case {
        int32_t items;
        Pending pending;
        const char* across;
        std::string enabled; // the controls enabled, in the order below
        std::set<int32_t> disabledBoxes;
    };
    // Boxes 6 and 7, the gaps, follow the counts: with "2" across and "1" down only box 7 is
    // locked. A copy also locks boxes 0 to 3, because size and counts belong to the label it
    // shares with its original.
    const Case cases[] = {
        {0, None, "1", "cmdNewLabel", {0, 1, 2, 3, 4, 5, 6, 7}},
        {1, None, "2", "cmdNewLabel cmdCopyLabel cmdLabelLayout cmdApplyTags cmbOrientation", {7}},
        {2, New, "1", "cmdDeleteLabel cmdApplyTags cmbOrientation", {6, 7}},
        {3, Copied, "2", "cmdDeleteLabel cmdApplyTags", {0, 1, 2, 3, 6, 7}},
        {2, Changed, "3", "cmdDeleteLabel cmdApplyTags cmbOrientation", {7}},
    };
    for (const Case& c : cases) {
        BoxForm tab;
        tab.state.newLabel = c.pending == New;
        tab.state.labelChanged = c.pending == Changed;
        tab.state.labelCopied = c.pending == Copied;
        tab.texts[2] = c.across;
        tab.texts[3] = "1";
        EnableLabelGroupControls(tab, c.items);
        std::string enabled;
        for (const char* name : {"cmdNewLabel", "cmdCopyLabel", "cmdLabelLayout", "cmdDeleteLabel",
                                 "cmdApplyTags", "cmbOrientation"}) {
            // Reading a missing name from the map would add it as false and pass for a disabled
            // control, so its presence is checked first.
            ASSERT_TRUE(tab.controls.contains(name)) << name;
            if (tab.controls[name])
                enabled += (enabled.empty() ? "" : " ") + std::string(name);
        }
        EXPECT_EQ(enabled, c.enabled) << c.items << " items";
        EXPECT_EQ(tab.disabledBoxes, c.disabledBoxes) << c.items << " items";
    }
}

TEST_F(LabelGroupsTest, TypedNamesAreRefusedByTheRuleAndAStoredGroupIsRenamedInTheFileFirst) {
    StoreSheet("Sign", {{"G", 20000, 10000, 1, 1, 20000, 10000, 1, {{0, 0}, {0, 50000}, {0, 100000}}},
                        {"H", 20000, 10000, 1, 1, 20000, 10000, 1, {{50000, 0}}}});
    StoreElement("Other", "Printer A4", "DIN A4 Sheet", {"K\\Other"}, "Tag");
    struct Case {
        std::string name;
        std::string own; // the group's stored name, "" for a group not stored
        bool refused;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {std::string(100, 'n'), "", false, {}},
        {std::string(101, 'n'), "", true, {"msg027"}},
        {"\\", "", true, {"msg026"}},
        {"a'b", "", true, {"msg026"}},
        {"", "", true, {}},
        {"G", "", true, {"msg027"}},  // a stored group's name for a new one
        {"g", "H", true, {"msg027"}}, // another stored group's, in any case
        {"G", "G", false, {}},        // the group's own name
        {"g", "G", false, {}},        // its own name in another case
        {"K", "", false, {}},         // a group of another element
    };
    for (const Case& c : cases) {
        const std::size_t before = dialogs->messageBox->Asked().size();
        EXPECT_EQ(RefuseGroupName(c.name, "Sign", c.own), c.refused) << c.name << " for " << c.own;
        EXPECT_EQ(AskedSince(before), c.asked) << c.name << " for " << c.own;
    }

    // The design is built from the outside in: project, base plate, then the stored element with
    // its labels.
    TagDesigning::AddDesignProject();
    TagDesigning::AddDesignBasePlate("DIN A4 Sheet", 0);
    bool isStrip = false;
    TagDesigning::AddDesignElement("Sign", isStrip);
    const std::vector<GroupItem> items = {
        {"G", "0", "0"}, {"G", "0", "50000"}, {"G", "0", "100000"}, {"H", "50000", "0"}};
    // Reads the design afresh on each call. It holds one label for each placement, so "G" appears
    // three times although the file has a single row for it in Labels.
    const auto designNames = [] {
        std::string names;
        for (const LabelRecord& label : CurrentProjectRecord().BasePlates[0].Segments[0].Labels)
            names += label.LabelName + ";";
        return names;
    };
    ASSERT_EQ(designNames(), "G\\Sign;G\\Sign;G\\Sign;H\\Sign;");

    conUser.Execute(
        "CREATE TRIGGER NoRenames BEFORE UPDATE OF LabelName ON Labels BEGIN SELECT RAISE(ABORT, 'x'); END");
    // The file is written first, and its refusal comes back as an empty result before the design
    // is touched. In the other order the two would now disagree.
    EXPECT_FALSE(RenameStoredGroup(items, "G", "F"));
    EXPECT_EQ(designNames(), "G\\Sign;G\\Sign;G\\Sign;H\\Sign;") << "a refused rename renames nothing";
    conUser.Execute("DROP TRIGGER NoRenames");

    const auto renamed = RenameStoredGroup(items, "G", "F");
    ASSERT_TRUE(renamed);
    // The result gives the indexes of the list items to relabel: the three placements of "G", but
    // not index 3, which is "H".
    EXPECT_EQ(*renamed, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(designNames(), "F\\Sign;F\\Sign;F\\Sign;H\\Sign;");
    EXPECT_EQ(Placements(), "F\\Sign,0,0;F\\Sign,0,50000;F\\Sign,0,100000;H\\Sign,50000,0;")
        << "the placements follow the label";
}

} // namespace
