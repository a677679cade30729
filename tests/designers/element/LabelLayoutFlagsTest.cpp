// The layout state of the design element's labels: marked in memory by the layout editors, asked
// before a geometry change, and deleted from the user file in one piece or not at all; and the
// separators of a strip's sections kept across a store of its strips.

#include "designers/element/LabelLayoutFlags.h"
#include "data/DataState.h"
#include "data/DatabaseUserLabels.h"
#include "designers/element/DesignElement.h"
#include "designers/element/StripSeparators.h"
#include "model/ContainerLabels.h"
#include "model/ProjectState.h"
#include "platform/db/DbSavepoint.h"
#include "tests/designers/element/DesignerTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with an open project, because the flags are kept on the labels of its first
// segment, while the layouts themselves are rows of the user file. The helpers read both sides, so
// a test can tell a change in memory from a stored one.
class LabelLayoutFlagsTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        OpenDesignProject("DIN A3 2fach");
    }
    // Returns a reference into the open project, so the tests change the very records the
    // functions under test work on. It needs at least one base plate with one segment, else at()
    // throws.
    std::vector<LabelRecord>& Labels() { return Projects.back().BasePlates.at(0).Segments.at(0).Labels; }
    // Builds the labels in memory from the stored element. The strip answer is an output the tests
    // here don't need.
    void Build(const std::string& element) {
        bool isStrip = false;
        TagDesigning::AddDesignElement(element, isStrip);
    }
    static std::string Count(const std::string& table, const std::string& labelName) {
        // A table name cannot be bound as a parameter, so it is joined into the text; the label
        // name is bound.
        const Db::Rowset rows =
            conUser.Query("SELECT COUNT(*) FROM " + table + " WHERE LabelName = ?", {labelName});
        return Db::ToText(rows.At(0, 0));
    }
    // Reads the stored type, which may differ from the one in memory until the element is rebuilt.
    // The label must exist, as the first row is read unchecked.
    static std::string TypeOf(const std::string& labelName) {
        return Db::ToText(
            conUser.Query("SELECT LabelType FROM Labels WHERE LabelName = ?", {labelName}).At(0, 0));
    }
    // Gives the label one marking and one drilling, so that a test can see separately which of the
    // two a reset removes.
    static void AddLayout(const std::string& labelName) {
        conUser.Execute("INSERT INTO Markings (LabelName, MarkingNo, [Left], [Top], Width, Height)"
                        " VALUES (?, 1, 100, 100, 4000, 2000)",
                        {labelName});
        conUser.Execute(
            "INSERT INTO Drillings (LabelName, DrillingNo, [Left], [Top], Width, Height, FrameType)"
            " VALUES (?, 1, 500, 500, 1000, 1000, -1)",
            {labelName});
    }
};

TEST_F(LabelLayoutFlagsTest, TheEditorsMarkAndClearTheLayoutInMemory) {
    // Three labels share one name and the fourth has another, so marking by name has to reach all
    // of the first three and leave the last.
    Labels().resize(4);
    const char* types[] = {"Tag", "Endless", "Strip", "Tag"};
    for (size_t i = 0; i < 4; ++i) {
        Labels()[i].LabelName = i < 3 ? "G\\E" : "Other\\E";
        Labels()[i].LabelType = types[i];
    }
    EXPECT_FALSE(TagDesigning::HasAnyLabelLayout(false));
    TagDesigning::SetContainerLabel("G\\E");
    EXPECT_EQ(Labels()[0].LabelType, "Container");
    EXPECT_EQ(Labels()[1].LabelType, "EndlessContainer");
    // A strip has no container type of its own; its layout shows only in the flag.
    EXPECT_EQ(Labels()[2].LabelType, "Strip");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Labels()[i].HasLayout, FlagTrue) << i;
    EXPECT_EQ(Labels()[3].LabelType, "Tag") << "another name stays";
    EXPECT_EQ(Labels()[3].HasLayout, FlagFalse);
    EXPECT_TRUE(TagDesigning::HasAnyLabelLayout(false));
    // The same question with true asks for a stored layout, and the mark made by the editor exists
    // only in memory.
    EXPECT_FALSE(TagDesigning::HasAnyLabelLayout(true));
    // HasLabelLayout answers for the label CurrentLabel points to, so the index alone changes the
    // answer here.
    CurrentLabel = 3;
    EXPECT_FALSE(TagDesigning::HasLabelLayout(false));
    CurrentLabel = 0;
    EXPECT_TRUE(TagDesigning::HasLabelLayout(false));
    EXPECT_FALSE(TagDesigning::HasLabelLayout(true)) << "a new group has no stored layout";

    TagDesigning::ResetContainerLabel("g\\E");
    EXPECT_EQ(Labels()[0].LabelType, "Container") << "the name is compared exactly";
    TagDesigning::ResetContainerLabel("G\\E");
    EXPECT_EQ(Labels()[0].LabelType, "Tag");
    EXPECT_EQ(Labels()[1].LabelType, "Endless");
    EXPECT_EQ(Labels()[2].LabelType, "Strip");
    EXPECT_FALSE(TagDesigning::HasAnyLabelLayout(false));
}

// A reset touches markings, drillings and the stored type together. The first part covers the
// types it can meet, the second a failure halfway through.
TEST_F(LabelLayoutFlagsTest, TheSelectedLabelsLayoutGoesWithItsPlainTypeOrNothingGoes) {
    struct Case {
        const char* type;
        const char* typeAfter;
    };
    // Both container types fall back to their plain type, and a plain "Tag" that has a layout
    // keeps its type while the rows still go.
    const Case cases[] = {{"Container", "Tag"}, {"EndlessContainer", "Endless"}, {"Tag", "Tag"}};
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name in each round keeps the counts clear of rows from the round before.
        const std::string name = "G" + std::to_string(n++) + "\\E";
        Store("E", {.Name = name, .Type = c.type});
        AddLayout(name);
        Labels().assign(1, LabelRecord());
        Labels()[0].LabelName = name;
        Labels()[0].LabelType = c.type;
        Labels()[0].HasDrillings = FlagTrue;
        Labels()[0].HasLayout = FlagTrue;
        CurrentLabel = 0;
        EXPECT_TRUE(TagDesigning::ResetSelectedLabelLayout()) << c.type;
        EXPECT_EQ(Count("Markings", name), "0") << c.type;
        EXPECT_EQ(Count("Drillings", name), "0") << c.type;
        EXPECT_EQ(TypeOf(name), c.typeAfter) << c.type;
        EXPECT_EQ(Labels()[0].LabelType, c.type) << "memory waits for the rebuild";
    }

    // The drillings cannot be deleted: the components deleted before come back.
    Store("E", {.Name = "F\\E", .Type = "Container"});
    AddLayout("F\\E");
    // In SQLite RAISE(ABORT) undoes just the failing DELETE and leaves the surrounding transaction
    // open. The markings deleted before it come back only if the reset rolls its own work back.
    conUser.Execute(
        "CREATE TRIGGER KeepDrillings BEFORE DELETE ON Drillings BEGIN SELECT RAISE(ABORT, 'kept'); END");
    Labels()[0].LabelName = "F\\E";
    Labels()[0].LabelType = "Container";
    EXPECT_FALSE(TagDesigning::ResetSelectedLabelLayout());
    EXPECT_EQ(Count("Markings", "F\\E"), "1");
    EXPECT_EQ(Count("Drillings", "F\\E"), "1");
    // The type must stay "Container" as well, or the stored label would have a layout and a plain
    // type.
    EXPECT_EQ(TypeOf("F\\E"), "Container");
    EXPECT_EQ(BoxTitles(), std::vector<std::string>{"Error in Database.DeleteDrillings"});
}

TEST_F(LabelLayoutFlagsTest, ResettingTheLayoutsCountsOnlyTheElementsOwnLabels) {
    Store("A7", {.Name = "T\\A7", .Type = "Container", .Left = 0});
    AddLayout("T\\A7");
    // "XA7" ends in the same characters as "A7", so a match on the end of the label name that
    // ignored the backslash would take this label for one of A7's.
    Store("XA7", {.Name = "U\\XA7", .Type = "Container"});
    AddLayout("U\\XA7");
    Build("A7");
    ASSERT_EQ(Labels().size(), 1u);
    ASSERT_EQ(Labels()[0].HasLayout, FlagTrue);
    // A new group not stored yet, whose name a layout editor has marked.
    Labels().push_back(Labels()[0]);
    // Memory now holds two marked labels, but only the first has rows in the user file, and only
    // its flag may be cleared.
    Labels()[1].LabelName = "New\\A7";

    TagDesigning::ResetLabelLayouts();
    EXPECT_EQ(Labels()[0].HasLayout, FlagFalse);
    EXPECT_EQ(Count("Markings", "T\\A7"), "0");
    // This differs from ResetSelectedLabelLayout, which removes the drillings too.
    EXPECT_EQ(Count("Drillings", "T\\A7"), "1") << "drillings stay";
    EXPECT_EQ(Labels()[1].HasLayout, FlagTrue) << "XA7's label is not one of A7's";
    EXPECT_EQ(Count("Markings", "U\\XA7"), "1");
}

// Storing a strip again means deleting and inserting it, so the separators have to be carried
// across in between.
TEST_F(LabelLayoutFlagsTest, StoringTheStripsAgainKeepsTheSeparatorsOfUnchangedSections) {
    LabelGroupParameter strip;
    strip.LabelName = "S";
    strip.LabelType = "Strip";
    strip.Width = 9000;
    strip.Height = 60000;
    strip.HCount = strip.VCount = 1;
    strip.Orientation = 1;
    // Three sections of 20000 make up the height of 60000; they are stored as S1, S2 and S3 of the
    // element.
    strip.Sections = {20000, 20000, 20000};
    conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES ('S', -1)");
    ASSERT_TRUE(Database::InsertUserStrip("S", strip));
    for (const char* section : {"S1\\S", "S2\\S", "S3\\S"})
        conUser.Execute("INSERT INTO Separators (LabelName, SeparatorNo, [Left], [Top], [Right], [Bottom])"
                        " VALUES (?, 1, 0, 10000, 9000, 10000)",
                        {section});

    // Only the middle section changes. S3 keeps its length and therefore its separator, although
    // the section before it has grown.
    strip.Sections = {20000, 25000, 20000};
    {
        // The order matters: the separators are read while the old strip exists and written once
        // the new one does. One transaction spans all four steps, and a failing ASSERT returns
        // before the commit.
        Db::Transaction transaction(conUser);
        std::vector<TagDesigning::StripSection> kept;
        ASSERT_TRUE(TagDesigning::ReadStripSeparators("S", kept));
        // Reading keeps all three sections; which of them still fit is decided when they are
        // written back.
        EXPECT_EQ(kept.size(), 3u);
        ASSERT_TRUE(Database::DeleteUserStrip("S"));
        ASSERT_TRUE(Database::InsertUserStrip("S", strip));
        ASSERT_TRUE(TagDesigning::WriteStripSeparators(kept));
        transaction.Commit();
    }
    EXPECT_EQ(Count("Separators", "S1\\S"), "1");
    EXPECT_EQ(Count("Separators", "S2\\S"), "0") << "the longer section starts without";
    EXPECT_EQ(Count("Separators", "S3\\S"), "1");
    EXPECT_TRUE(BoxTexts().empty());
}

} // namespace
