// What the element designer keeps from being stored wrongly or lost, as the program opens it through
// start-up's wiring: a refused entry is stored by no command, Escape takes Back's way or the close
// box's with their questions, the group chosen after a question is the one shown, highlighted and
// deleted, and a new group is stored only under a name.

#include "tests/designers/element/ElementDesignerWindowSupport.h"

#include "catalogue/UserLibrary.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignerNumbers.h"
#include "mainwindow/WindowNeighbours.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "startup/DesignerNeighbours.h"
#include "tests/shell/OperatorInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using Strings = std::vector<std::string>;

// Runs the designer with start-up's real wiring on one stored element, M, that has three groups.
// The tests take a snapshot of the stored rows with Stored, work the window through clicks and
// keys, and compare the snapshot and the boxes asked.
class ElementDesignerGuardTest : public ElementDesignerWindowTest {
protected:
    void SetUp() override {
        ElementDesignerWindowTest::SetUp();
        // The wiring comes after the base set-up, and tear-down takes it out again before the base
        // is cleared.
        StartupWiring::InstallDesignerNeighbours();
        for (const char* key : {"msg034", "msg035", "msg036", "msg120", "msg122"})
            MessageTexts.Add(key, key);
        // M: groups of 10 x 5 mm at 5, 60 and 120 mm on a plate without rows.
        StoreElement("M", {"Plotter A3"}, "DIN A3 2fach", 48);
        // The name is "group\element", so the group list shows G, H and I; size and counts come
        // from StoredLabel's defaults, 10000 x 5000 micrometres and 1 x 1.
        for (const auto& [name, left] : {std::pair{"G\\M", 5000}, {"H\\M", 60000}, {"I\\M", 120000}})
            Store("M", {.Name = name, .Left = left, .Top = 5000});
    }
    void TearDown() override {
        // Both settings outlive the fixture object, so they are emptied here to keep this wiring
        // out of later tests.
        MainWindow::Install({});
        Catalogue::SetOpenDesigner(nullptr);
        ElementDesignerWindowTest::TearDown();
    }
    // The stored groups and their placements.
    static std::string Stored() {
        std::string rows;
        // Sorting by Left fixes the row order, which lets the tests compare the whole result as
        // one string, for example "G\M,10000,5000,1,1,5000,5000;".
        const Db::Rowset labels =
            conUser.Query("SELECT l.LabelName, Width, Height, HCount, VCount, [Left], [Top] FROM Labels l"
                          " JOIN ElementLabels e ON e.LabelName = l.LabelName ORDER BY [Left]");
        for (size_t row = 0; row < labels.RecordCount(); ++row) {
            for (size_t field = 0; field < labels.FieldCount(); ++field)
                rows += Db::ToText(labels.At(row, field)) + (field + 1 < labels.FieldCount() ? "," : ";");
        }
        return rows;
    }
    std::vector<std::string> AskedSince(size_t from) const {
        // The list is kept in a local so that both iterators belong to the same vector.
        const Strings asked = BoxTexts();
        return {asked.begin() + static_cast<std::ptrdiff_t>(from), asked.end()};
    }
    static QTabWidget* Pages(QWidget& window) { return Find<QTabWidget>(window, "sstDesigner"); }
    static QTreeWidget* Groups(QWidget& window) { return Find<QTreeWidget>(window, "lstUserLabels"); }
    static void Escape(QWidget& window) {
        QWidget* focus = QApplication::focusWidget();
        // The key goes to the control that has the focus, as from a keyboard, and to the window
        // only when none has it.
        QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Escape);
        Settle();
    }
    // A click on the group's row, and what it leads to once the list has taken it.
    static void ClickGroup(QWidget& window, int row) {
        QTreeWidget* list = Groups(window);
        // Item rectangles are in the viewport's coordinates, so the click must go to the viewport
        // and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
        Settle();
    }
};

TEST_F(ElementDesignerGuardTest, NoCommandStoresARefusedEntry) {
    WindowTakingBox::Install(*dialogs);
    InDesigner([&](frmElementDesigner& window) {
        const std::string before = Stored();
        Click(window, "cmdEdit");
        // An ASSERT inside this lambda leaves only the lambda, not the whole test.
        ASSERT_EQ(Pages(window)->currentIndex(), 1);
        // Apply, Back from its button (which takes the focus: the refused box keeps it, and the click
        // does nothing) and Back's Yes from Escape in the box.
        const struct {
            // Each row types a refused value into a box and then leaves by a button, or by Escape
            // where road is null. The value in kept is a valid one for that box, typed back
            // afterwards.
            int box;
            QString typed, kept;
            const char* road;
            Strings asked;
        } roads[] = {{2, "-3", "1", "cmdApplyTags", {}},
                     {2, Local("0.4"), "1", "cmdBack", {}},
                     {1, "1", Local("5.00"), "cmdBack", {}},
                     {2, "-3", "1", nullptr, {"msg032"}}};
        for (const auto& road : roads) {
            const std::string typed = road.typed.toStdString();
            TypeOver(*Box(window, road.box), road.typed);
            // The boxes asked so far are counted first, so each road is compared with its own
            // questions only.
            const size_t asked = BoxTexts().size();
            if (!road.asked.empty())
                dialogs->messageBox->Then(Messages::IdYes);
            if (road.road != nullptr)
                Click(window, road.road);
            else
                Escape(window);
            // The focus is checked below, and Qt reports a focus widget only while one of the
            // program's windows is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << typed;
            Settle();
            EXPECT_EQ(AskedSince(asked), road.asked) << typed;
            EXPECT_EQ(Stored(), before) << typed << " is not stored";
            ASSERT_EQ(Pages(window)->currentIndex(), 1) << typed << ": the refused entry keeps its page";
            EXPECT_EQ(QApplication::focusWidget(), Box(window, road.box)) << typed;
            // Without a valid value back in the box, the next road would start from a page that
            // already holds a refused entry.
            Type(window, road.box, road.kept);
        }
    });
}

TEST_F(ElementDesignerGuardTest, EscapeTakesBacksWayFromAParameterPageAndTheCloseBoxsFromTheElementPage) {
    InDesigner([&](frmElementDesigner& window) {
        const std::string before = Stored();
        Click(window, "cmdEdit");
        // The entry is accepted and only pending: after Cancel the box shows it formatted, as
        // 12.50, and nothing is stored.
        Type(window, 0, Local("12.5"));
        dialogs->messageBox->Then(Messages::IdCancel);
        Escape(window);
        EXPECT_EQ(BoxTexts(), Strings{"msg032"});
        ASSERT_TRUE(window.isVisible()) << "a pending change is not dropped unasked";
        EXPECT_EQ(Pages(window)->currentIndex(), 1) << "Cancel stays";
        EXPECT_EQ(Box(window, 0)->text(), Local("12.50"));
        dialogs->messageBox->Then(Messages::IdNo);
        Escape(window);
        EXPECT_EQ(Pages(window)->currentIndex(), 0) << "No goes back to the element page";
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(Stored(), before);

        Click(window, "cmdNew");
        TypeName(window, "N");
        dialogs->messageBox->Then(Messages::IdCancel);
        Escape(window);
        // The list holds all boxes since the window opened: two msg032 from the parameter page,
        // answered Cancel and No, then msg031 from the element page.
        EXPECT_EQ(BoxTexts(), (Strings{"msg032", "msg032", "msg031"})) << "the close box's question";
        EXPECT_TRUE(window.isVisible()) << "Cancel keeps the new element";
        // The two rows are the stored M and the new N.
        EXPECT_EQ(Find<QTreeWidget>(window, "lstUserElements")->topLevelItemCount(), 2);
    });
}

TEST_F(ElementDesignerGuardTest, TheGroupChosenAfterTheQuestionIsTheOneHighlightedAndDeleted) {
    InDesigner([&](frmElementDesigner& window) {
        Click(window, "cmdEdit");
        QTreeWidget* groups = Groups(window);
        Click(window, "cmdNewLabel");
        // Escape ends the name edit but leaves the new group in the list, unnamed.
        if (QLineEdit* editor = Editor(window, "lstUserLabels"))
            QTest::keyClick(editor, Qt::Key_Escape);
        Settle();
        ASSERT_EQ(groups->topLevelItemCount(), 4);
        dialogs->messageBox->Then(Messages::IdCancel);
        ClickGroup(window, 2);
        EXPECT_EQ(BoxTexts(), Strings{"msg034"});
        EXPECT_EQ(groups->currentItem(), groups->topLevelItem(0)) << "Cancel keeps the new group";
        // The current item and the selection are separate in Qt and can differ, so both are
        // checked.
        EXPECT_EQ(groups->selectedItems(), QList{groups->topLevelItem(0)});

        dialogs->messageBox->Then(Messages::IdOk);
        ClickGroup(window, 2);
        ASSERT_EQ(groups->topLevelItemCount(), 3) << "the new group is gone";
        QTreeWidgetItem* clicked = groups->topLevelItem(1);
        EXPECT_EQ(clicked->text(0), "H");
        EXPECT_EQ(groups->currentItem(), clicked);
        EXPECT_EQ(groups->selectedItems(), QList{clicked}) << "the clicked group alone is highlighted";
        // The box shows the distance from the design rectangle's left edge, not the stored Left,
        // so the offset is taken from 60000 first.
        EXPECT_EQ(Box(window, 4)->text().toStdString(),
                  DesignerNumbers::MillimetreText(60000 - CurrentDesignRect.LeftOffset, 2))
            << "and shown";

        dialogs->messageBox->Then(Messages::IdOk);
        Click(window, "cmdDeleteLabel");
        EXPECT_EQ(Stored(), "G\\M,10000,5000,1,1,5000,5000;I\\M,10000,5000,1,1,120000,5000;")
            << "Delete takes the group chosen";
    });
}

TEST_F(ElementDesignerGuardTest, ANewGroupLeftWithoutANameIsNotStoredAndItsNameEditOpensAgain) {
    InDesigner([&](frmElementDesigner& window) {
        const std::string before = Stored();
        Click(window, "cmdEdit");
        Click(window, "cmdNewLabel");
        QLineEdit* editor = Editor(window, "lstUserLabels");
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Escape);
        Settle();
        // Size and position are filled in with valid values, so the missing name is the one thing
        // left to hold the group back.
        for (const auto& [box, millimetres] : {std::pair{0, "10"}, {1, "5"}, {4, "5"}, {5, "30"}})
            Type(window, box, Local(millimetres));

        Click(window, "cmdApplyTags");
        EXPECT_EQ(Stored(), before) << "Apply stores no nameless group";
        // The editor is looked up again, because the earlier pointer belongs to an edit that has
        // ended.
        editor = Editor(window, "lstUserLabels");
        ASSERT_NE(editor, nullptr) << "the name edit is open again";
        QTest::keyClick(editor, Qt::Key_Escape);
        Settle();
        // Yes asks for the change to be stored; with the name still missing, the page stays and
        // the name edit opens once more.
        dialogs->messageBox->Then(Messages::IdYes);
        Click(window, "cmdBack");
        EXPECT_EQ(BoxTexts(), Strings{"msg032"});
        EXPECT_EQ(Stored(), before) << "nor Back's Yes";
        EXPECT_EQ(Pages(window)->currentIndex(), 1);
        editor = Editor(window, "lstUserLabels");
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "N");
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        Click(window, "cmdApplyTags");
        // The match stops after the counts, so the stored position is not compared; 10 mm and 5 mm
        // appear as 10000 and 5000 micrometres.
        EXPECT_NE(Stored().find("N\\M,10000,5000,1,1,"), std::string::npos) << "stored under its name";
    });
}

} // namespace
