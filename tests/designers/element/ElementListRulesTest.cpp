// The element list and the engraving panel without a window, on temporary data files: the row the
// designer opens on, another row chosen while a new element waits, a name typed in place, Delete, and
// the depth, material and release of a stored element written at once.

#include "designers/element/ElementListRules.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/EngravingPanelRules.h"
#include "designers/element/TagDesigning.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/designers/element/DesignerTestSupport.h"
#include "tests/designers/element/StripFormFake.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::ElementListRules;
using ElementDesigner::RowChoice;
using Strings = std::vector<std::string>;

// Drives the list rules and the panel rules directly and checks three results: the returned value,
// the message boxes asked for, and what the user data file then holds. A fake form carries the
// new-element flag that the rules read and change. Answers to questions are queued before the call
// that asks them. The panel tests build on the same fixture but give their rules a separate state,
// whose flags each test sets by hand.
class ElementListRulesTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        // Each text equals its key, so the boxes compared below name the message that was asked.
        for (const char* key : {"msg026", "msg027", "msg030", "msg031", "msg036", "msg123"})
            MessageTexts.Add(key, key);
    }
    // Reads the first column of the first row, so it suits queries that yield one number, such as
    // a count or a minimum.
    static int32_t Rows(const std::string& sql) { return Db::ToInt32(conUser.Query(sql).At(0, 0)); }

    // Stands before the rules because members are initialised in declaration order and the rules
    // are built from it.
    StripFormFake form;
    ElementListRules rules{form};
};

TEST_F(ElementListRulesTest, TheDesignerOpensOnItsElementAndANewOneIsDroppedOnlyAfterTheQuestion) {
    const std::vector<ElementDesigner::ElementRow> rows{{"A", "", "48", ""}, {"B", "", "48", ""}};
    EXPECT_EQ(ElementListRules::OpeningRow(rows, "B"), 1);
    EXPECT_EQ(ElementListRules::OpeningRow(rows, "C"), 0) << "else the first";
    EXPECT_EQ(ElementListRules::OpeningRow({}, "C"), -1);

    // With no new element waiting, another row loads without a question. The argument tells
    // whether the chosen row is the new element's own.
    EXPECT_EQ(rules.Choose(false), RowChoice::Load);
    rules.BeginNew();
    EXPECT_EQ(rules.Choose(true), RowChoice::None) << "the new element's own row";
    // Cancel keeps the new element waiting, so the next choice asks again; OK clears the flag
    // before the load.
    dialogs->messageBox->Then(Messages::IdCancel);
    EXPECT_EQ(rules.Choose(false), RowChoice::Refused);
    EXPECT_TRUE(form.state.isNewElement);
    dialogs->messageBox->Then(Messages::IdOk);
    EXPECT_EQ(rules.Choose(false), RowChoice::DropNewThenLoad);
    EXPECT_FALSE(form.state.isNewElement);
    // Two boxes for four choices: the plain load and the new element's own row asked nothing.
    EXPECT_EQ(BoxTexts(), (Strings{"msg031", "msg031"}));
}

// The refused names leave A as it is. An accepted name is then held back for a new element, but
// written at once for a stored one, in the file and in the open design.
TEST_F(ElementListRulesTest, ANameIsCheckedThenTakenByTheNewElementOrStoredForAStoredOne) {
    Store("A", {"A\\A", "Tag", 5000, 5000});
    Store("B", {"B\\B", "Tag", 5000, 5000});
    OpenDesignProject("DIN A3 2fach");
    bool isStrip = false;
    TagDesigning::AddDesignElement("A", isStrip);
    // Covers a name one character too long, a clash with B that differs in case alone, a quote,
    // and an empty name, which is refused without a box.
    const struct {
        std::string name;
        Strings asked;
    } refused[] = {{std::string(101, 'x'), {"msg027"}}, {"b", {"msg027"}}, {"it's", {"msg026"}}, {"", {}}};
    for (const auto& c : refused) {
        // Clears the boxes of the previous row, so the comparison sees this name's boxes alone.
        FreshBoxes();
        EXPECT_FALSE(rules.NameTyped(c.name, false, "A", true, true).accepted) << c.name;
        EXPECT_EQ(BoxTexts(), c.asked) << c.name;
    }
    rules.BeginNew();
    ElementDesigner::NameEntry entry = rules.NameTyped("N", true, "", false, true);
    EXPECT_TRUE(entry.accepted);
    EXPECT_FALSE(entry.editEnabled) << "the kind is still to choose";
    // This is the whole record so far, so the refused names above sent the form no call.
    EXPECT_EQ(form.calls, Strings{"Status msg123"});
    entry = rules.NameTyped("N", true, "", true, true);
    EXPECT_TRUE(entry.accepted && entry.editEnabled);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements WHERE ElementName = 'N'"), 0)
        << "stored with its first group";

    // Ends the new element by hand, without the question; N never reached the file, so A is again
    // the element being renamed.
    form.state.isNewElement = false;
    // 100 characters pass where 101 were refused above, which fixes the limit from both sides.
    EXPECT_TRUE(rules.NameTyped(std::string(100, 'y'), false, "A", true, true).accepted);
    // The label was stored as A\A, and both halves must follow the new name.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labels WHERE LabelName = '" + std::string(100, 'y') + "\\" +
                   std::string(100, 'y') + "'"),
              1);
    EXPECT_EQ(CurrentProjectRecord().BasePlates.at(0).Segments.at(0).ElementName, std::string(100, 'y'))
        << "the design renamed after the file";
}

TEST_F(ElementListRulesTest, DeleteAsksForAStoredElementOnly) {
    Store("A", {"A\\A", "Tag", 5000, 5000});
    // A is stored already, so the empty name has to drop the pending element and leave A alone.
    rules.BeginNew();
    EXPECT_TRUE(rules.Delete(""));
    EXPECT_TRUE(BoxTexts().empty()) << "the pending element goes unasked";
    EXPECT_FALSE(form.state.isNewElement);
    dialogs->messageBox->Then(Messages::IdCancel);
    EXPECT_FALSE(rules.Delete("A"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements"), 1);
    dialogs->messageBox->Then(Messages::IdOk);
    EXPECT_TRUE(rules.Delete("A"));
    // One box for the cancelled and one for the confirmed delete of A.
    EXPECT_EQ(BoxTexts(), (Strings{"msg030", "msg030"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements"), 0);
}

class EngravingPanelRulesTest : public ElementListRulesTest {
protected:
    // MAX over no rows is null, which COALESCE turns into -1; that tells a missing row from a
    // stored depth of 0.
    static int32_t StoredDepth() {
        return Rows(
            "SELECT COALESCE(MAX(FrameImmersionDepth), -1) FROM EngravingParameter WHERE ElementName = 'E'");
    }
    // Separate from the state inside the inherited form: flags set there do not reach this panel.
    ElementDesigner::FormState state;
    ElementDesigner::EngravingPanelRules panel{state};
};

TEST_F(EngravingPanelRulesTest, TheDepthIsCheckedShownAndStoredForAStoredElementOnly) {
    // Builds typed and expected texts with the same one-decimal formatter, so the comparison does
    // not hang on how that formatter writes a number.
    const auto local = [](double depth) { return NumberText::FormatHalfAway(depth, 1); };
    struct Case {
        std::string typed;
        bool accepted;
        std::optional<std::string> shown;
        std::string messageKey;
    };
    // Without a shown text the field gets no replacement. "abc" is replaced by the formatted 0 and
    // names a message, while "1" is accepted and rewritten with one decimal.
    const Case cases[] = {{"", false, std::nullopt, ""},
                          {local(2.05), false, std::nullopt, ""},
                          {"abc", false, local(0), "msg036"},
                          {"1", true, local(1), ""}};
    for (const Case& c : cases) {
        const ElementDesigner::DepthEntry entry = panel.AcceptDepth(c.typed);
        EXPECT_EQ(entry.accepted, c.accepted) << c.typed;
        EXPECT_EQ(entry.shown, c.shown) << c.typed;
        EXPECT_EQ(entry.messageKey, c.messageKey) << c.typed;
    }
    EXPECT_TRUE(BoxTexts().empty()) << "the window shows the message after the text";
    DesignerKind = DesignerEngraverElement;
    // The element gets no engraving row here, so the first depth read is -1 until a store inserts
    // one.
    conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES ('E', -1)");
    state.isNewElement = true;
    state.eventsEnabled = true;
    panel.Store("E", false, 0, local(1), false);
    EXPECT_EQ(StoredDepth(), -1) << "a new element's depth goes with its first store";
    // The same call is repeated with only this flag changed, so the flag alone decides whether the
    // depth is written.
    state.isNewElement = false;
    panel.Store("E", false, 0, local(1), false);
    // A depth of 1.0 is stored as 10: the column holds tenths.
    EXPECT_EQ(StoredDepth(), 10) << "a missing row is inserted";
    EXPECT_FALSE(panel.AcceptDepth(local(1)).changed) << "as stored";
    EXPECT_TRUE(panel.AcceptDepth(local(2)).changed);
    // Material index 2 is stored as the text material02. The query below names no element, so it
    // counts on E's row coming first.
    panel.Store("E", false, 2, local(1), true);
    EXPECT_EQ(Db::ToText(conUser.Query("SELECT EngravingMaterial FROM EngravingParameter").At(0, 0)),
              "material02");
    state.eventsEnabled = false;
    // Had this been written, the depth would read 20 instead of 10.
    panel.Store("E", false, 0, local(2), false);
    EXPECT_EQ(StoredDepth(), 10) << "nothing while the change handlers rest";
    // The kind is a global, so it is set back rather than left on the engraver for later code.
    DesignerKind = DesignerPlotterElement;
}

// For each base plate type, a release adds engraver rows whose lowest fixture number differs from
// the plotter's: 48 gives five rows from 50, 128 gives two from 129. Withdrawing removes them
// again.
TEST_F(EngravingPanelRulesTest, AStoredPlotterElementIsReleasedForEngravingAndWithdrawn) {
    const struct {
        const char* name;
        const char* basePlateType;
        const char* fixture;
        int32_t rows;
        int32_t engraverFixture;
    } cases[] = {{"P", "DIN A3 2fach", "48", 5, 50}, {"Q", "DIN A3 1fach", "128", 2, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        Store(name, {name + "\\" + name, "Tag", 5000, 5000});
        // The plotter's own fixture row, which the counts below leave out by device type.
        conUser.Execute("INSERT INTO FixtureIDs (DeviceType, BasePlateType, ElementName, FixtureID)"
                        " VALUES ('Plotter A3', ?, ?, ?)",
                        {std::string(c.basePlateType), name, std::stoi(c.fixture)});
        // Shared end of the count and minimum queries; filtering by name keeps the two cases
        // apart.
        const std::string engraver =
            "FROM FixtureIDs WHERE ElementName = '" + name + "' AND DeviceType <> 'Plotter A3'";
        const ElementDesigner::UserElementEntry element{name, c.basePlateType, c.fixture, ""};
        state.eventsEnabled = false;
        panel.Release(element, true);
        EXPECT_EQ(Rows("SELECT COUNT(*) " + engraver), 0) << "nothing while the change handlers rest";
        state.eventsEnabled = true;
        panel.Release(element, true);
        EXPECT_EQ(Rows("SELECT COUNT(*) " + engraver), c.rows);
        EXPECT_EQ(Rows("SELECT MIN(FixtureID) " + engraver), c.engraverFixture);
        panel.Release(element, false);
        EXPECT_EQ(Rows("SELECT COUNT(*) " + engraver), 0);
    }
}

} // namespace
