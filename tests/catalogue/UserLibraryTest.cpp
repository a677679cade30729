// The user element library's rules on a user file made from the schema and a small seed.

#include "catalogue/UserLibrary.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/catalogue/CatalogueTestSupport.h"

#include <memory>

namespace {

using Catalogue::UserLibrary;

// Runs the library on a real user file and checks both sides of each action: the list, tree and
// command states it offers, and the Usr1 to Usr5 columns it writes. The library starts unloaded,
// so a test calls Load before it clicks anything.
class UserLibraryTest : public CatalogueFilesTest {
protected:
    // The texts have to be registered before a test acts, because the tests compare rows and
    // message boxes with them. The * in msg063 stands for the folder name: a refused "B" reads "B
    // is taken".
    void SetUp() override {
        ModelTest::SetUp();
        UseUserLibrary();
        Others.Add("lstNoElements", "No elements");
        for (const auto& [key, text] :
             std::vector<std::pair<std::string, std::string>>{{"msg030", "Delete element?"},
                                                              {"msg061", "Folder not empty"},
                                                              {"msg062", "Too deep"},
                                                              {"msg063", "* is taken"}})
            MessageTexts.Add(key, text);
        // The callback captures this fixture and is held outside it, so TearDown replaces it with
        // an empty one before the fixture is destroyed.
        Catalogue::SetOpenDesigner([this](const std::string& name) { opened.push_back(name); });
        // DesignerKind outlives a test. Without the reset, a value left by an earlier test could
        // satisfy the designer checks.
        DesignerKind = DesignerNone;
    }
    void TearDown() override {
        Catalogue::SetOpenDesigner({});
        CatalogueFilesTest::TearDown();
    }
    std::vector<std::string> ListTexts() const {
        std::vector<std::string> texts;
        for (const auto& item : library.List())
            texts.push_back(item.text);
        return texts;
    }
    // Finds a row by its exact text and returns its index. The index holds only until the list is
    // filled again, so the tests look it up afresh for each action. A missing text fails the test
    // but still returns -1 to the caller.
    int Item(const std::string& text) const {
        for (std::size_t i = 0; i < library.List().size(); ++i)
            if (library.List()[i].text == text)
                return static_cast<int>(i);
        ADD_FAILURE() << "no item " << text;
        return -1;
    }
    // ChildWithText answers a missing child with a negative number, and 0 is the root. The failure
    // is not fatal, so the caller goes on with the negative node.
    int Node(int parent, const std::string& text) const {
        const int node = library.Nodes().ChildWithText(parent, text);
        EXPECT_GE(node, 0) << text;
        return node;
    }
    // Usr1 to Usr5 of an element, NULL as "-".
    std::string Folders(const std::string& element) const {
        // Reads the file and not the library's own state, so it shows what was really stored. The
        // element must exist, because row 0 is read without a check.
        const Db::Rowset rows = conUser.Query(
            "SELECT Usr1, Usr2, Usr3, Usr4, Usr5 FROM Elements WHERE ElementName = ?", {element});
        std::string text;
        for (std::size_t f = 0; f < 5; ++f)
            text += (f ? "/" : "") + (rows.At(0, f).IsNull() ? std::string("-") : Db::ToText(rows.At(0, f)));
        return text;
    }
    // Walks down from the root, clicking each folder before it looks for the next name below it.
    // An empty path clicks nothing and leaves the selection as it was.
    void OpenFolder(const std::vector<std::string>& path) {
        int node = 0;
        for (const auto& name : path) {
            node = Node(node, name);
            library.NodeClicked(node);
        }
    }

    UserLibrary library;
    std::vector<std::string> opened;
};

// The folder names carry a double quote, a backslash and the LIKE wildcards % and _, so a name
// used as a pattern or pasted into a statement would show up as a wrong list.
TEST_F(UserLibraryTest, TheRootListsItsFoldersThenItsElements) {
    library.Load();
    ASSERT_FALSE(library.IsEmpty());
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"B", "Folder \"A\"", "U2", "U6"}));
    EXPECT_TRUE(library.Menu().addFolder);
    EXPECT_FALSE(library.Menu().renameFolder);
    EXPECT_FALSE(library.Toolbar().deleteFolder);
    OpenFolder({"Folder \"A\"", "Sub\\%_"});
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"U1"});
    EXPECT_TRUE(library.Toolbar().renameFolder);
    EXPECT_TRUE(library.Toolbar().deleteFolder);
}

TEST_F(UserLibraryTest, AnEmptyLibraryDisablesEverythingButClose) {
    conUser.Execute("DELETE FROM FixtureIDs");
    conUser.Execute("DELETE FROM Elements");
    library.Load();
    EXPECT_TRUE(library.IsEmpty());
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"No elements"});
    // The placeholder is itself a row, so the list has one entry even here. IsEmpty tells an empty
    // library, the list's size does not.
    EXPECT_EQ(library.List()[0].image, 0);
    const auto& t = library.Toolbar();
    EXPECT_FALSE(t.addFolder || t.renameFolder || t.deleteFolder || t.showDesigner || t.deleteElement);
    EXPECT_FALSE(library.BeginNewFolder());
}

TEST_F(UserLibraryTest, ItemClicksSetTheElementCommands) {
    library.Load();
    // B is a folder item in the root's list. Choosing it clears the element commands and the
    // folder commands of the toolbar alike.
    library.ItemClicked(Item("B"));
    EXPECT_FALSE(library.Toolbar().showDesigner || library.Toolbar().deleteElement ||
                 library.Toolbar().addFolder || library.Toolbar().deleteFolder ||
                 library.Toolbar().renameFolder);
    library.ItemClicked(Item("U2"));
    EXPECT_TRUE(library.Toolbar().showDesigner && library.Toolbar().deleteElement);
    EXPECT_TRUE(library.Menu().showDesigner && library.Menu().deleteElement);
    EXPECT_TRUE(library.Menu().addFolder); // the folder menu keeps its states
}

TEST_F(UserLibraryTest, NewFoldersLiveInTheTreeUntilAnElementIsDroppedOnThem) {
    library.Load();
    ASSERT_TRUE(library.BeginNewFolder());
    // The four items have the indexes 0 to 3, so the item waiting for its name is number 4, at the
    // end of the list.
    EXPECT_EQ(library.NewItem(), 4);
    library.EndNewFolder(""); // Escape or an empty name: no folder
    EXPECT_EQ(ListTexts().size(), 4U);

    ASSERT_TRUE(library.BeginNewFolder());
    library.EndNewFolder("New \"one\"");
    const int created = Node(0, "New \"one\"");
    EXPECT_EQ(library.Nodes()[created].key, "Usr1New \"one\"");
    // Once named, the folder moves from the end to its sorted place among the folders, ahead of
    // the elements.
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"B", "Folder \"A\"", "New \"one\"", "U2", "U6"}));
    // The drop is what brings the folder into the file: its name is written to the element's Usr1.
    // The list then shows the target folder, which now holds U2.
    library.Drop(created, Item("U2"));
    EXPECT_EQ(Folders("U2"), "New \"one\"/-/-/-/-");
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"U2"});

    ASSERT_TRUE(library.BeginNewFolder());
    library.EndNewFolder("Only in the tree");
    library.Load();
    // Load builds the root again from the file. New "one" survives because U2's row names it, and
    // U2 is gone from the root because it now lies below that folder.
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"B", "Folder \"A\"", "New \"one\"", "U6"}));
}

TEST_F(UserLibraryTest, FolderNamesAreUniqueOnTheirLevel) {
    library.Load();
    // In the root the database check passes; the tree holds the key already.
    ASSERT_TRUE(library.BeginNewFolder());
    library.EndNewFolder("B");
    EXPECT_EQ(dialogs->messageBox->Asked().back().title, "Error in UserElements.AddFolder");
    EXPECT_EQ(ListTexts().back(), "B"); // the typed item stays until the list is filled again
    // On level 2 a name that an element's folder uses under another parent: msg063.
    OpenFolder({"B"});
    // The name sits in Usr2 of U1, whose first level is Folder "A". It is refused below B all the
    // same, so the check on this level does not look at the parent.
    ASSERT_TRUE(library.BeginNewFolder());
    library.EndNewFolder("Sub\\%_");
    EXPECT_EQ(BoxTexts().back(), "Sub\\%_ is taken");
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"x'); DROP TABLE Elements;--", "U4"}));
    // Five levels deep is the end.
    for (const char* name : {"L2", "L3", "L4", "L5"}) {
        // B is level 1 and L2 to L5 fill levels 2 to 5, one for each Usr column. A sixth level has
        // no column, so it is refused at the start, before a name is typed.
        ASSERT_TRUE(library.BeginNewFolder());
        library.EndNewFolder(name);
        library.NodeClicked(library.Nodes().ChildWithText(library.SelectedNode(), name));
    }
    EXPECT_FALSE(library.BeginNewFolder());
    EXPECT_EQ(BoxTexts().back(), "Too deep");
}

TEST_F(UserLibraryTest, RenamingAFolderChangesItAndWhatLiesBelowIt) {
    library.Load();
    OpenFolder({"Folder \"A\""});
    ASSERT_TRUE(library.BeginRename());
    EXPECT_TRUE(library.EndRename("A'2"));
    // U1 lies one level below the renamed folder and U3 directly in it. Both get the new first
    // level, U1 keeps its second, and U4 in B is left alone.
    EXPECT_EQ(Folders("U1"), "A'2/Sub\\%_/-/-/-");
    EXPECT_EQ(Folders("U3"), "A'2/-/-/-/-");
    EXPECT_EQ(Folders("U4"), "B/-/-/-/-");
    // The key is built from the column and the name, so it has to change with the name for the
    // node to be found again.
    EXPECT_EQ(library.Nodes()[library.SelectedNode()].key, "Usr1A'2");
    // The same name, an empty name and a sibling's name change nothing.
    for (const char* name : {"A'2", "", "B"}) {
        // Each attempt is a new pair of BeginRename and EndRename. EndRename returns false when
        // nothing was changed, and the sibling's name comes last so that its message is the latest
        // box.
        ASSERT_TRUE(library.BeginRename());
        EXPECT_FALSE(library.EndRename(name)) << name;
    }
    EXPECT_EQ(BoxTexts().back(), "B is taken");
    EXPECT_EQ(Folders("U4"), "B/-/-/-/-");
    EXPECT_EQ(Folders("U3"), "A'2/-/-/-/-");
    OpenFolder({});
    library.NodeClicked(0);
    EXPECT_FALSE(library.BeginRename()); // the root has no name to change
}

TEST_F(UserLibraryTest, DeletingAFolderNeedsItEmpty) {
    library.Load();
    OpenFolder({"B"});
    ASSERT_TRUE(library.BeginNewFolder());
    library.EndNewFolder("Empty");
    OpenFolder({"B", "Empty"});
    library.DeleteFolder();
    // A negative result means that the node is gone from the tree. The folder never reached the
    // file, so the tree is the place to look.
    EXPECT_LT(library.Nodes().ChildWithText(Node(0, "B"), "Empty"), 0);
    // A folder listing only a tree-only subfolder is not empty.
    library.NodeClicked(0);
    ASSERT_TRUE(library.BeginNewFolder());
    library.EndNewFolder("Solo");
    OpenFolder({"Solo"});
    ASSERT_TRUE(library.BeginNewFolder());
    library.EndNewFolder("Inner");
    // Creating Inner leaves Solo selected, so it is Solo that is to be deleted here. The refusal
    // has to come from the tree, since no element names either folder.
    library.DeleteFolder();
    EXPECT_EQ(BoxTexts().back(), "Folder not empty");
    EXPECT_GE(library.Nodes().ChildWithText(0, "Solo"), 0);
}

TEST_F(UserLibraryTest, DropsWriteAllFiveFolderColumns) {
    library.Load();
    OpenFolder({"B"});
    OpenFolder({"Folder \"A\"", "Sub\\%_"});
    // U1 starts two levels deep. A drop on the root has to set Usr1 and Usr2 back to NULL,
    // otherwise the element would still be listed in its old folder.
    library.Drop(0, Item("U1"));
    EXPECT_EQ(Folders("U1"), "-/-/-/-/-");
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"B", "Folder \"A\"", "U1", "U2", "U6"}));
    // The target's name contains a complete SQL statement. It has to arrive in Usr2 as plain text,
    // and the list read afterwards shows that the table still exists.
    library.Drop(Node(Node(0, "B"), "x'); DROP TABLE Elements;--"), Item("U1"));
    EXPECT_EQ(Folders("U1"), "B/x'); DROP TABLE Elements;--/-/-/-");
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"U1", "U5"}));
}

TEST_F(UserLibraryTest, DeletingAnElementAsksFirst) {
    library.Load();
    // The answer is queued before the call, because the box is asked and answered inside
    // DeleteElement.
    dialogs->messageBox->Then(Dialogs::PressEscape);
    library.DeleteElement(Item("U2"));
    EXPECT_EQ(BoxTexts().back(), "Delete element?");
    EXPECT_EQ(ListTexts().size(), 4U);
    dialogs->messageBox->Then(Messages::IdOk);
    library.DeleteElement(Item("U2"));
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"B", "Folder \"A\"", "U6"}));
    // The list could drop the row by itself, so the file is asked as well.
    EXPECT_TRUE(conUser.Query("SELECT 1 FROM Elements WHERE ElementName = 'U2'").Empty());
}

TEST_F(UserLibraryTest, TheDesignerFollowsTheFirstFixtureRowsDeviceType) {
    library.Load();
    // This call must leave no trace in opened. The comparison below finds U2 as its sole entry,
    // which proves it.
    library.ShowDesigner(Item("U6")); // "Laser Z" comes first: no designer
    library.ShowDesigner(Item("U2"));
    EXPECT_TRUE(opened.empty() == false);
    EXPECT_EQ(opened, std::vector<std::string>{"U2"});
    EXPECT_EQ(DesignerKind, DesignerPlotterElement);
    OpenFolder({"B", "x'); DROP TABLE Elements;--"});
    library.DoubleClicked(Item("U5"));
    EXPECT_EQ(opened.back(), "U5");
    EXPECT_EQ(DesignerKind, DesignerEndless);
    OpenFolder({"B"});
    library.DoubleClicked(Item("U4")); // no fixture row
    // U4 opens nothing, so the count stays at the two earlier openings, U2 and U5.
    EXPECT_EQ(opened.size(), 2U);
    // A double-click on a folder item opens that folder.
    OpenFolder({});
    // Folder "A" is an item of the root's list, so the root has to be shown before the
    // double-click can find it.
    library.NodeClicked(0);
    library.DoubleClicked(Item("Folder \"A\""));
    EXPECT_EQ(library.Nodes()[library.SelectedNode()].text, "Folder \"A\"");
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Sub\\%_", "U3"}));
}

// The full name decides, not its first word: "Printer A4" gives 4 while "Printer A3" gives
// nothing. A type without a designer yields nullopt, so callers must test for a value before they
// use the number.
TEST(DesignerKinds, ByTheDeviceTypeTable) {
    EXPECT_EQ(Catalogue::DesignerKindOf("Plotter Basic"), 1);
    EXPECT_EQ(Catalogue::DesignerKindOf("Rizavura D3"), 2);
    EXPECT_EQ(Catalogue::DesignerKindOf("Engraver E2"), std::nullopt);
    EXPECT_EQ(Catalogue::DesignerKindOf("Printer A4"), 4);
    EXPECT_EQ(Catalogue::DesignerKindOf("Printer A3"), std::nullopt);
    EXPECT_EQ(Catalogue::DesignerKindOf("Printer Endless"), 8);
    EXPECT_EQ(Catalogue::DesignerKindOf(""), std::nullopt);
}

} // namespace
