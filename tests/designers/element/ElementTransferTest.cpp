// The transfer panel of the element designer on copies of the built data files: how each of the four
// ends of a transfer settles the panel and the user element list.

#include "designers/element/ElementTransfer.h"

#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/DesignerState.h"
#include "tests/data/UserLibraryFixture.h"

#include <algorithm>

namespace {

using Database::TransferResult;
using ElementTransfer::PanelState;

// Runs the transfer commands against a form that keeps its list, selection and panel flags in
// plain fields and records the reload calls. A test stores an element in the user file, lists its
// name here and calls the command. It then compares the returned end with the list, the panel and
// the rows in the user file and the catalogue. The list is independent of the files, so names can
// stand in it that were never stored.
class TransferFormFake : public ElementTransfer::TransferForm {
public:
    ElementDesigner::UserElementEntry SelectedUserElement() const override {
        // With nothing selected, -1 becomes a huge index and at() throws, so a read without a
        // selection cannot pass unnoticed.
        return {entries.at(static_cast<size_t>(selected)), "DIN A3 2fach", "48", ""};
    }
    int32_t SelectedUserElementIndex() const override { return selected; }
    int32_t UserElementCount() const override { return static_cast<int32_t>(entries.size()); }
    void RemoveUserElement(int32_t index) override {
        // Removal also drops the selection, so the transfer code itself has to select the next
        // entry.
        entries.erase(entries.begin() + index);
        selected = -1;
    }
    void SelectUserElement(int32_t index) override { selected = index; }
    std::string ManufacturerText() const override { return manufacturer; }
    PanelState TransferPanel() const override { return panel; }
    void SetTransferPanel(const PanelState& state) override { panel = state; }
    void SetWaitCursor(bool) override {}
    void ResetBasePlate() override { calls.push_back("ResetBasePlate"); }
    void LoadElement() override {
        // Records the entry selected at the time of the call, so selecting must come before
        // loading.
        calls.push_back("LoadElement " + entries.at(static_cast<size_t>(selected)));
    }

    std::vector<std::string> entries;
    int32_t selected = 0;
    std::string manufacturer = "Orvalo Marking";
    // Starts open with OK enabled and the engraving frame hidden, the state in which OK can be
    // pressed.
    PanelState panel{true, true, false};
    std::vector<std::string> calls;
};

class ElementTransferTest : public UserLibraryTest {
protected:
    void SetUp() override {
        UserLibraryTest::SetUp();
        // Set for each test, since one of them switches this global to the engraver.
        DesignerKind = DesignerPlotterElement;
    }
    static void StoreElement(const std::string& name) {
        // A failed ASSERT returns from this helper alone; the calling test runs on, already marked
        // as failed.
        ASSERT_TRUE(Database::InsertUserElement("", name, "DIN A3 2fach", 48, false));
        LabelGroupParameter group = TagGroup("T\\" + name, 0, 0);
        ASSERT_TRUE(Database::InsertUserLabel(name, group, true));
    }
    TransferFormFake form;
};

TEST_F(ElementTransferTest, AMovedElementLeavesTheListAndTheNextIsSelected) {
    struct Case {
        std::vector<std::string> entries;
        int32_t selected;
        std::vector<std::string> left;
        int32_t selectedAfter;
        std::vector<std::string> calls;
    };
    // The next entry moves up into the freed index: removing 1 of three selects 1 again. When the
    // last goes, the new last is taken, so 2 becomes 1. An emptied list has no selection and
    // resets the base plate instead.
    const Case cases[] = {
        {{"U"}, 0, {}, -1, {"ResetBasePlate"}},
        {{"A", "B", "U"}, 2, {"A", "B"}, 1, {"LoadElement B"}},
        {{"A", "U", "B"}, 1, {"A", "B"}, 1, {"LoadElement B"}},
    };
    for (const Case& c : cases) {
        // Stored anew on each turn, because the transfer before has moved it out of the user file.
        StoreElement("U");
        form.entries = c.entries;
        form.selected = c.selected;
        form.calls.clear();
        form.panel = {true, true, false};
        EXPECT_EQ(ElementTransfer::cmdOK(form), TransferResult::Transferred);
        EXPECT_EQ(form.entries, c.left);
        EXPECT_EQ(form.selected, c.selectedAfter);
        EXPECT_EQ(form.calls, c.calls);
        EXPECT_FALSE(form.panel.transferVisible);
        EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Elements WHERE ElementName = 'U'"), "0");
        // Clears the catalogue for the next turn, where a U left behind would end in a name clash.
        conDatabase.Execute("DELETE FROM Elements WHERE ElementName = 'U'");
        conDatabase.Execute("DELETE FROM Labels WHERE LabelName = 'T\\U'");
    }
}

// The three ends run in sequence on the same U, each starting from the files as the one before
// left them.
TEST_F(ElementTransferTest, TheOtherEndsKeepTheEntry) {
    StoreElement("U");
    form.entries = {"A", "U"};
    form.selected = 1;
    DesignerKind = DesignerEngraverElement;

    // A failing copy keeps the panel open.
    conDatabase.Execute(
        "CREATE TRIGGER NoLabels BEFORE INSERT ON Labels BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(ElementTransfer::cmdOK(form), TransferResult::CopyFailed);
    EXPECT_TRUE(form.panel.transferVisible);
    // Lets the copy succeed next. That the next end is not a name clash shows the failed copy left
    // no U behind.
    conDatabase.Execute("DROP TRIGGER NoLabels");

    // A failing delete from the user file closes it and keeps the entry.
    conUser.Execute(
        "CREATE TRIGGER KeepElements BEFORE DELETE ON Elements BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // The copy is now in the catalogue while the trigger, which stays, holds U in the user file;
    // the clash below needs both.
    EXPECT_EQ(ElementTransfer::cmdOK(form), TransferResult::DeleteFailed);
    EXPECT_EQ(form.entries, (std::vector<std::string>{"A", "U"}));
    EXPECT_FALSE(form.panel.transferVisible);
    EXPECT_TRUE(form.panel.engravingMaterialVisible) << "the engraver designer's frame comes back";

    // Now in the catalogue: the name clashes, nothing is written to either file.
    const TextRows user = UserSnapshot();
    const std::string catalogueLabels = Single(conDatabase, "SELECT COUNT(*) FROM Labels");
    // Opened again by hand, because the failed delete closed the panel.
    form.panel = {true, true, false};
    // Counted from here, so boxes shown by the earlier ends do not matter.
    const size_t shown = Boxes().size();
    EXPECT_EQ(ElementTransfer::cmdOK(form), TransferResult::NameClash);
    ASSERT_EQ(Boxes().size(), shown + 1);
    EXPECT_NE(Boxes().back().text.find("\"Elements\" \"U\""), std::string::npos) << Boxes().back().text;
    EXPECT_FALSE(form.panel.transferVisible);
    EXPECT_EQ(UserSnapshot(), user);
    EXPECT_EQ(Single(conDatabase, "SELECT COUNT(*) FROM Labels"), catalogueLabels);
    // None of these ends loads an element or resets the base plate.
    EXPECT_TRUE(form.calls.empty());
}

TEST_F(ElementTransferTest, ThePanelOpensOnceAndOkNeedsAManufacturer) {
    for (const auto& [manufacturer, ok] :
         std::vector<std::pair<std::string, bool>>{{"", false}, {"Orvalo", true}}) {
        // OK starts at the opposite of the expected value, so the check passes only if the command
        // sets it.
        form.panel = {false, !ok, true};
        form.manufacturer = manufacturer;
        ElementTransfer::cmdTransfer(form);
        EXPECT_TRUE(form.panel.transferVisible);
        EXPECT_FALSE(form.panel.engravingMaterialVisible);
        EXPECT_EQ(form.panel.okEnabled, ok) << manufacturer;
    }
    // A manufacturer is still filled in from the last turn, so working the panel out again would
    // enable OK.
    form.panel.okEnabled = false;
    ElementTransfer::cmdTransfer(form);
    EXPECT_FALSE(form.panel.okEnabled) << "an open panel is left alone";
}

} // namespace
