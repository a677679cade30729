// The user library window, offscreen: commands by toolbar key, the new folder's name edit, drops.

#include "cataloguewidgets/frmUserElements.h"

#include "data/DataState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/support/WindowApplication.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Drives the user library window against a prepared library and checks what its list, tree,
// commands and database hold afterwards. The tests here call RunCommand and DropOnNode directly or
// send keys to the name editor, while UserElementsClicksTest below goes through real mouse clicks
// on the shown window. At the start the list shows the root folder: B, Folder "A", U2 and U6, in
// that order, and the indexes used in the tests rest on it. Events are processed after most steps,
// because Qt finishes part of the editing work from its queue.
class UserElementsWindowTest : public CatalogueFilesTest {
protected:
    static void SetUpTestSuite() { EnsureWindowApplication(); }
    void SetUp() override {
        ModelTest::SetUp();
        UseUserLibrary();
        // This text becomes the name a new folder starts with; the name edit test reads it back
        // from the editor.
        Others.Add("trvManufacturer04", "New folder");
    }
    static bool Enabled(const QWidget& window, const char* action) {
        return window.findChild<QAction*>(action)->isEnabled();
    }
    static void Press(QWidget* widget, int key) {
        // The event goes straight to the widget, so it needs no keyboard focus, yet it still
        // passes the event filter through which Qt's item delegate sees Tab, Return and Escape.
        // The delegate may queue the commit, hence the processEvents that follows.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QCoreApplication::processEvents();
    }
};

// With nothing chosen the root's commands apply: a folder can be added, but the root itself can be
// neither renamed nor deleted. Choosing U2 switches the toolbar to the element's commands, while
// popupAddFolder stays enabled although btnAddFolder does not.
TEST_F(UserElementsWindowTest, CommandStatesFollowNodeAndItemClicks) {
    frmUserElements window;
    auto* list = window.findChild<QTreeWidget*>("lstElements");
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_TRUE(Enabled(window, "btnAddFolder"));
    EXPECT_FALSE(Enabled(window, "btnRenameFolder"));
    EXPECT_FALSE(Enabled(window, "popupDeleteFolder"));
    list->setCurrentItem(list->topLevelItem(2)); // U2
    EXPECT_TRUE(Enabled(window, "btnShowDesigner"));
    EXPECT_TRUE(Enabled(window, "popupDeleteUserElement"));
    EXPECT_FALSE(Enabled(window, "btnAddFolder"));
    EXPECT_TRUE(Enabled(window, "popupAddFolder"));
    EXPECT_EQ(list->columnWidth(0), 2 * list->width());
}

TEST_F(UserElementsWindowTest, TheNewFolderIsNamedInTheListAndEscapeDropsIt) {
    frmUserElements window;
    window.show();
    auto* list = window.findChild<QTreeWidget*>("lstElements");
    // Escape comes first, so that a folder it failed to drop would show up as an extra row in the
    // final list. Return then keeps the second folder under its new name.
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        window.RunCommand("btnAddFolder");
        QCoreApplication::processEvents();
        auto* editor = list->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "New folder");
        // The name is not selected and the cursor stands at its end, so typing appends to it. That
        // is why the click tests call selectAll before they type.
        EXPECT_FALSE(editor->hasSelectedText());
        EXPECT_EQ(editor->cursorPosition(), editor->text().size());
        if (key == Qt::Key_Return)
            editor->setText("Kept");
        Press(editor, key);
        QCoreApplication::processEvents();
    }
    std::vector<std::string> texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.push_back(list->topLevelItem(i)->text(0).toStdString());
    // Five rows are the four from the start plus Kept, sorted in among the folders ahead of the
    // elements.
    EXPECT_EQ(texts, (std::vector<std::string>{"B", "Folder \"A\"", "Kept", "U2", "U6"}));
}

// Qt's item editor commits on Tab and opens the editor of the next row: the next folder would be
// renamed with whatever the operator types next.
TEST_F(UserElementsWindowTest, TabEndsTheNameEditOfThatFolderAloneAndMovesOn) {
    frmUserElements window;
    window.show();
    // Qt gives keyboard focus only inside the active window, and Tab is about where the focus goes
    // next.
    QApplication::setActiveWindow(&window);
    auto* tree = window.findChild<QTreeWidget*>("trvUserElements");
    auto* list = window.findChild<QTreeWidget*>("lstElements");
    // Looks in both views, because a new folder is named in the list and a renamed one in the
    // tree. A closed editor can remain a child until Qt deletes it, so only a visible one counts.
    const auto editor = [&]() -> QLineEdit* {
        for (const QTreeWidget* view : {tree, list})
            for (QLineEdit* line : view->findChildren<QLineEdit*>())
                if (line->isVisible())
                    return line;
        return nullptr;
    };
    // With a null parent the view's top-level rows are read, otherwise the children of that item.
    const auto texts = [](const QTreeWidget& view, QTreeWidgetItem* parent) {
        std::vector<std::string> shown;
        for (int i = 0; i < (parent ? parent->childCount() : view.topLevelItemCount()); ++i)
            shown.push_back((parent ? parent->child(i) : view.topLevelItem(i))->text(0).toStdString());
        return shown;
    };
    window.RunCommand("btnAddFolder");
    QCoreApplication::processEvents();
    ASSERT_NE(editor(), nullptr);
    editor()->setText("Tabbed");
    Press(editor(), Qt::Key_Tab);
    // Tab must have kept the name, as the next check shows, without opening an editor on the row
    // below.
    EXPECT_EQ(editor(), nullptr) << "no editor on another row";
    EXPECT_EQ(texts(*list, nullptr), (std::vector<std::string>{"B", "Folder \"A\"", "Tabbed", "U2", "U6"}));

    QTreeWidgetItem* root = tree->topLevelItem(0);
    const QList<QTreeWidgetItem*> b = tree->findItems("B", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(b.size(), 1);
    tree->setCurrentItem(b.front());
    QCoreApplication::processEvents();
    window.RunCommand("btnRenameFolder");
    QCoreApplication::processEvents();
    ASSERT_NE(editor(), nullptr);
    editor()->setText("C");
    Press(editor(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor(), nullptr) << "no editor on the next folder";
    // The root is fetched again, so the check does not depend on the item having survived the
    // rename.
    root = tree->topLevelItem(0);
    EXPECT_EQ(texts(*tree, root), (std::vector<std::string>{"C", "Folder \"A\"", "Tabbed"}));
}

// Index 2 of the root list is U2, and the drop must write the new folder into the element's Usr1
// field. U6 is then moved in the database behind the window's back, so it can appear in the listed
// folder only if RefreshForm reads the records again. Instance must still return the same window
// afterwards.
TEST_F(UserElementsWindowTest, ADropMovesTheElementAndRefreshFormListsAgain) {
    frmUserElements& window = frmUserElements::Instance();
    const auto& tree = window.Rules().Nodes();
    const int folder = tree.ChildWithText(0, "B");
    window.DropOnNode(folder, 2); // U2 into B
    EXPECT_EQ(Db::ToText(conUser.Query("SELECT Usr1 FROM Elements WHERE ElementName = 'U2'").At(0, 0)), "B");
    conUser.Execute("UPDATE Elements SET Usr1 = 'B' WHERE ElementName = 'U6'");
    frmUserElements::RefreshForm();
    EXPECT_EQ(&frmUserElements::Instance(), &window);
    EXPECT_EQ(window.Rules().List().back().text, "U6");
    // The window is on the heap and is destroyed here; window and tree are dangling references
    // from this point on.
    delete &window;
}

// The operator's clicks on the window as shown: on the toolbar's buttons, the list's items and the
// tree's nodes.
class UserElementsClicksTest : public UserElementsWindowTest {
protected:
    void SetUp() override {
        UserElementsWindowTest::SetUp();
        // Each message gets its own key as text, so BoxTexts can be compared with the keys.
        for (const char* key : {"msg030", "msg061"})
            MessageTexts.Add(key, key);
        // The window is built only after the base SetUp has put the library and texts in place for
        // it to read.
        window = std::make_unique<frmUserElements>();
        window->show();
        QApplication::setActiveWindow(window.get());
        tree = window->findChild<QTreeWidget*>("trvUserElements");
        list = window->findChild<QTreeWidget*>("lstElements");
    }
    void ClickButton(const char* key) {
        auto* bar = window->findChild<QToolBar*>("tlbFormToolbar");
        QWidget* button = bar->widgetForAction(window->findChild<QAction*>(key));
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static void ClickItem(QTreeWidget& view, const QString& text) {
        const QList<QTreeWidgetItem*> found = view.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // The row is scrolled into view first, because visualItemRect gives its place in the
        // viewport as it stands at that moment. The click goes to the viewport, which is the
        // widget that receives a view's mouse events.
        view.scrollToItem(found.front());
        const QRect row = view.visualItemRect(found.front());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
        QCoreApplication::processEvents();
    }
    QLineEdit* Editor() const {
        for (QLineEdit* line : list->findChildren<QLineEdit*>())
            if (line->isVisible())
                return line;
        return nullptr;
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.push_back(list->topLevelItem(i)->text(0).toStdString());
        return texts;
    }
    // The enabled toolbar buttons.
    std::vector<std::string> Offered() const {
        // The result follows the order of the keys in this loop, so expected lists must be written
        // in that order too.
        std::vector<std::string> keys;
        for (const char* key : {"btnAddFolder", "btnDeleteFolder", "btnRenameFolder", "btnShowDesigner",
                                "btnDeleteUserElement"})
            if (Enabled(*window, key))
                keys.push_back(key);
        return keys;
    }
    std::unique_ptr<frmUserElements> window;
    QTreeWidget* tree = nullptr;
    QTreeWidget* list = nullptr;
};

// A move and a delete list the folder again: its commands follow it, so that the folder emptied by
// them can be deleted, and the element buttons no longer offer the element that is gone.
TEST_F(UserElementsClicksTest, TheButtonsFollowTheFolderAfterAMoveAndADelete) {
    ClickItem(*tree, "B");
    ClickButton("btnAddFolder");
    ASSERT_NE(Editor(), nullptr);
    Editor()->selectAll();
    QTest::keyClicks(Editor(), "Empty");
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // The new folder lies in B, so the root is chosen again to bring U2 back into the list.
    ClickItem(*tree, "User library");
    const auto& nodes = window->Rules().Nodes();
    const std::vector<std::string> root = Listed();
    const auto u2 = std::find(root.begin(), root.end(), "U2");
    ASSERT_NE(u2, root.end());
    // As the drop of the item on the node ends.
    window->DropOnNode(nodes.ChildWithText(nodes.ChildWithText(0, "B"), "Empty"),
                       static_cast<int>(std::distance(root.begin(), u2)));
    // U2 alone is listed, so the window has switched from the root to the folder that received the
    // drop.
    ASSERT_EQ(Listed(), std::vector<std::string>{"U2"}) << "the folder moved into is listed";
    const std::vector<std::string> folder{"btnAddFolder", "btnDeleteFolder", "btnRenameFolder"};
    EXPECT_EQ(Offered(), folder) << "after the move";

    ClickItem(*list, "U2");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"btnShowDesigner", "btnDeleteUserElement"}));
    // The answer must be queued before the click, because the question is asked while the click is
    // still being handled.
    dialogs->messageBox->Then(Messages::IdOk);
    ClickButton("btnDeleteUserElement");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg030"});
    EXPECT_EQ(Listed(), std::vector<std::string>{});
    EXPECT_EQ(Offered(), folder) << "after the delete";

    ClickItem(*tree, "Empty");
    EXPECT_EQ(Offered(), folder) << "the folder clicked again";
    ClickButton("btnDeleteFolder");
    EXPECT_TRUE(tree->findItems("Empty", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    // BoxTexts still holds just the one question about U2, so the emptied folder was deleted
    // without a message.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg030"}) << "no msg061";
}

// A folder node clicked again after an item of its list was chosen: the folder's commands again.
TEST_F(UserElementsClicksTest, ANodeClickedAgainAfterAnItemOffersTheFolderCommands) {
    ClickItem(*tree, "B");
    ClickItem(*list, "U4");
    ASSERT_EQ(Offered(), (std::vector<std::string>{"btnShowDesigner", "btnDeleteUserElement"}));
    // B is still the tree's current item, so Qt reports no change of current item here; the click
    // itself has to bring the folder's commands back.
    ClickItem(*tree, "B");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"btnAddFolder", "btnDeleteFolder", "btnRenameFolder"}));
}

// A toolbar button takes no focus from the name editor: its click ends the edit first, and the
// command then runs on the folder as named.
TEST_F(UserElementsClicksTest, AToolbarClickEndsTheNewFolderNameFirst) {
    ClickButton("btnAddFolder");
    ASSERT_NE(Editor(), nullptr);
    Editor()->selectAll();
    QTest::keyClicks(Editor(), "Named");
    ClickButton("btnAddFolder");
    ASSERT_NE(Editor(), nullptr) << "the second new folder is being named";
    // The second folder's row still has an empty text while its name is being edited, and it
    // stands last. Named has already been sorted in, which shows that the first edit was finished
    // before the command ran.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B", "Folder \"A\"", "Named", "U2", "U6", ""}));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B", "Folder \"A\"", "Named", "U2", "U6"}));
}

} // namespace
