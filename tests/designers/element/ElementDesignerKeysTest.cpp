// The element designer's keys as the operator presses them: Enter on a check box or in the depth
// box presses no button, Tab in a list's name editor ends that edit and moves on, a section the strip
// refuses keeps the focus at once with the entry as typed while Tab after an accepted one reaches the
// section it opened, and a box the page fills after giving it the focus holds its text selected.

#include "tests/designers/element/ElementDesignerWindowSupport.h"

#include "data/DataState.h"
#include "designers/element/DesignerNumbers.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/shell/OperatorInput.h"
#include "tests/support/WindowWatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using Strings = std::vector<std::string>;

class ElementDesignerKeysTest : public ElementDesignerWindowTest {
protected:
    void SetUp() override {
        ElementDesignerWindowTest::SetUp();
        for (const char* key : {"msg034", "msg036", "msg122"})
            MessageTexts.Add(key, key);
    }
    static Strings Rows(QWidget& window, const char* list) {
        Strings rows;
        auto* tree = Find<QTreeWidget>(window, list);
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            rows.push_back(tree->topLevelItem(row)->text(0).toStdString());
        return rows;
    }
    static std::string Query(const std::string& sql) {
        const Db::Rowset rows = conUser.Query(sql);
        std::string text;
        for (size_t row = 0; row < rows.RecordCount(); ++row)
            for (size_t field = 0; field < rows.FieldCount(); ++field)
                text += Db::ToText(rows.At(row, field)) + (field + 1 < rows.FieldCount() ? "," : ";");
        return text;
    }
    // Types into the open name editor of the list and ends the edit with the key.
    static void EndName(QWidget& window, const char* list, const QString& name, Qt::Key key) {
        QLineEdit* editor = Editor(window, list);
        ASSERT_NE(editor, nullptr) << "the name is being edited";
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, key);
        Settle();
    }
    // The controls the focus comes to while the window stands idle, until it rests: none once the
    // window is idle.
    static int FocusChangesWhileIdle() { return TestSupport::FocusComesToRest().moves; }
};

// The designer's first button, New, is Qt's default of the window unless the window's rules say
// otherwise; Enter in a box or on a check box would then begin a new element.
TEST_F(ElementDesignerKeysTest, EnterOnACheckBoxOrInTheDepthBoxPressesNoButton) {
    StoreElement("E", {"Engraver A3"}, "DIN A3 1fach", 129);
    auto engraver = OpenWindow(DesignerEngraverElement, "E");
    engraver->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(engraver.get()));
    auto* depth = Find<QLineEdit>(*engraver, "txtThickness");
    TypeOver(*depth, "1");
    QTest::keyClick(depth, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Query("SELECT FrameImmersionDepth FROM EngravingParameter WHERE ElementName = 'E'"), "10;")
        << "Enter takes the depth";
    EXPECT_EQ(Rows(*engraver, "lstUserElements"), Strings{"E"}) << "and begins no element";
    EXPECT_EQ(Editor(*engraver, "lstUserElements"), nullptr);
    engraver->close();

    StoreElement("P", {"Plotter A3"}, "DIN A3 2fach", 48);
    auto plotter = OpenWindow(DesignerPlotterElement, "P");
    plotter->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plotter.get()));
    auto* allow = Find<QCheckBox>(*plotter, "chkAllowEngraving");
    ASSERT_TRUE(allow->isEnabled());
    Click(*plotter, "chkAllowEngraving");
    QTest::keyClick(allow, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(allow->isChecked());
    EXPECT_EQ(Rows(*plotter, "lstUserElements"), Strings{"P"});
    EXPECT_EQ(Editor(*plotter, "lstUserElements"), nullptr);
    plotter->close();
}

TEST_F(ElementDesignerKeysTest, TabInANameEditorEndsThatEditAndMovesTheFocusOn) {
    StoreElement("M", {"Plotter A3"}, "DIN A3 2fach", 48);
    for (const auto& [name, left] : {std::pair{"G1\\M", 5000}, {"G2\\M", 60000}})
        Store("M", {.Name = name, .Left = left, .Top = 5000});
    const std::string stored =
        Query("SELECT ElementName FROM Elements") + Query("SELECT LabelName FROM Labels");
    auto window = OpenWindow(DesignerPlotterElement, "M");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Click(*window, "cmdNew");
    EndName(*window, "lstUserElements", "Tabby", Qt::Key_Tab);
    EXPECT_EQ(BoxTexts(), Strings{}) << "no msg031 for a row not chosen";
    EXPECT_EQ(Rows(*window, "lstUserElements"), (Strings{"Tabby", "M"}));
    EXPECT_EQ(Editor(*window, "lstUserElements"), nullptr) << "no editor on the stored row";
    EXPECT_NE(QApplication::focusWidget(), Find<QTreeWidget>(*window, "lstUserElements"));
    Click(*window, "cmdDelete");
    ASSERT_EQ(Rows(*window, "lstUserElements"), Strings{"M"});

    Click(*window, "cmdEdit");
    ASSERT_EQ(Find<QTabWidget>(*window, "sstDesigner")->currentIndex(), 1);
    Click(*window, "cmdNewLabel");
    EndName(*window, "lstUserLabels", "G5", Qt::Key_Tab);
    EXPECT_EQ(BoxTexts(), Strings{}) << "neither msg034 nor msg027";
    EXPECT_EQ(Rows(*window, "lstUserLabels"), (Strings{"G5", "G1", "G2"}));
    EXPECT_EQ(Editor(*window, "lstUserLabels"), nullptr) << "no rename of a stored group";
    dialogs->messageBox->Then(Messages::IdNo);
    Click(*window, "cmdBack");
    window->close();
    EXPECT_EQ(Query("SELECT ElementName FROM Elements") + Query("SELECT LabelName FROM Labels"), stored);
}

TEST_F(ElementDesignerKeysTest, ASectionTheStripRefusesKeepsTheFocusAndTabReachesTheSectionAnEntryOpened) {
    auto window = OpenWindow(DesignerPlotterElement);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    NewElement(*window, "S", "optStrips");
    ASSERT_EQ(Find<QTabWidget>(*window, "sstDesigner")->currentIndex(), 2);
    Type(*window, 8, Local("10"));
    Type(*window, 9, Local("100"));
    for (const auto& [box, text] : {std::pair{10, "1"}, {11, "0"}, {12, "0"}})
        Type(*window, box, text);
    TypeOver(*Box(*window, 14), Local("60"));
    QTest::keyClick(Box(*window, 14), Qt::Key_Tab);
    EXPECT_EQ(Box(*window, 15)->text(), Local("40.00"));
    EXPECT_EQ(QApplication::focusWidget(), Box(*window, 15)) << "Tab reaches the section the entry opened";

    TypeOver(*Box(*window, 14), "99");
    QTest::keyClick(Box(*window, 14), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Box(*window, 14)) << "sections longer than the strip";
    EXPECT_EQ(Box(*window, 14)->text(), "99") << "as typed";
    EXPECT_EQ(FocusChangesWhileIdle(), 0) << "no focus going to and fro";
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(Box(*window, 14)->text(), "5") << "what is typed next goes into the refused box";
    EXPECT_EQ(Texts(*window, {15, 16}), Numbers({"40.00", "0.00"}));
    dialogs->messageBox->Then(Messages::IdNo).Then(Messages::IdOk);
    QTest::keyClick(Box(*window, 14), Qt::Key_Escape);
    window->close();
}

// The page fills its boxes after it gave the first one the focus: typing 20 there must give 20, not
// "0.0020".
TEST_F(ElementDesignerKeysTest, TheBoxThePageGivesTheFocusHoldsItsTextSelected) {
    auto window = OpenWindow(DesignerEngraverElement);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    NewElement(*window, "F", "optSelectFullSize");
    Click(*window, "optSingleGroup");
    ASSERT_EQ(Find<QTabWidget>(*window, "sstDesigner")->currentIndex(), 1);
    QLineEdit* size = Box(*window, 0);
    ASSERT_EQ(QApplication::focusWidget(), size);
    EXPECT_EQ(size->selectedText(), size->text()) << size->text().toStdString();
    QTest::keyClicks(size, "20");
    EXPECT_EQ(size->text(), "20");
    dialogs->messageBox->Then(Messages::IdNo).Then(Messages::IdOk);
    Click(*window, "cmdBack");
    window->close();
}

// A new element begun and deleted again leaves the stored one it came back to as it was: Edit goes
// to the page of its kind.
TEST_F(ElementDesignerKeysTest, AStoredStripElementShownAgainAfterANewOneWasDeletedEditsItsStrips) {
    StoreElement("S", {"Plotter A3"}, "DIN A3 2fach", 48);
    Store("S", {.Name = "S1\\S", .Type = "Strip", .Width = 10000, .Height = 100000});
    auto window = OpenWindow(DesignerPlotterElement, "S");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Click(*window, "cmdNew");
    QTest::keyClick(Editor(*window, "lstUserElements"), Qt::Key_Escape);
    Click(*window, "cmdDelete");
    ASSERT_EQ(Rows(*window, "lstUserElements"), Strings{"S"}) << testing::PrintToString(BoxTexts());
    Click(*window, "cmdEdit");
    EXPECT_EQ(Find<QTabWidget>(*window, "sstDesigner")->currentIndex(), 2);
    Click(*window, "cmdBack");
    window->close();
}

// A second click on the selected element opens its name for editing; the operator then goes on to
// a button or the next control with the name as it was.
TEST_F(ElementDesignerKeysTest, AnUnchangedNameEndsItsEditAndTheButtonThatEndedItRuns) {
    StoreElement("A", {"Plotter A3"}, "DIN A3 2fach", 48);
    Store("A", {.Name = "A\\A", .Left = 5000, .Top = 5000});
    StoreElement("B", {"Plotter A3"}, "DIN A3 2fach", 48);
    const std::string stored = Query("SELECT ElementName FROM Elements ORDER BY ElementName");
    enum class End { Edit, Delete, Tab };
    for (const End end : {End::Edit, End::Delete, End::Tab}) {
        auto window = OpenWindow(DesignerPlotterElement, "A");
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* list = Find<QTreeWidget>(*window, "lstUserElements");
        ASSERT_EQ(list->currentItem()->text(0), "A");
        const QRect row = list->visualItemRect(list->currentItem());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
        QElapsedTimer waited;
        waited.start();
        while (Editor(*window, "lstUserElements") == nullptr && waited.elapsed() < TestSupport::StateWithinMs)
            QCoreApplication::processEvents();
        QLineEdit* editor = Editor(*window, "lstUserElements");
        ASSERT_NE(editor, nullptr) << "the second click opens the name";
        EXPECT_EQ(editor->selectedText(), "A");
        FreshBoxes();
        dialogs->messageBox->Then(Messages::IdCancel);
        if (end == End::Tab)
            QTest::keyClick(editor, Qt::Key_Tab);
        else
            Click(*window, end == End::Edit ? "cmdEdit" : "cmdDelete");
        EXPECT_EQ(BoxTexts(), end == End::Delete ? Strings{"msg030"} : Strings{})
            << static_cast<int>(end) << ": the unchanged name is no error";
        EXPECT_EQ(Editor(*window, "lstUserElements"), nullptr) << static_cast<int>(end);
        EXPECT_EQ(Rows(*window, "lstUserElements"), (Strings{"A", "B"}));
        switch (end) {
        case End::Edit:
            EXPECT_EQ(Find<QTabWidget>(*window, "sstDesigner")->currentIndex(), 1) << "Edit ran";
            Click(*window, "cmdBack");
            break;
        case End::Delete:
            break; // it asked, and was answered Cancel

        case End::Tab:
            EXPECT_NE(QApplication::focusWidget(), list) << "the focus moved on";
            EXPECT_EQ(QApplication::focusWidget()->window(), window.get());
            break;
        }
        window->close();
    }
    EXPECT_EQ(Query("SELECT ElementName FROM Elements ORDER BY ElementName"), stored);
}

// The new group's name is being typed in a framed editor with the caret; a click into a size box
// ends that edit, and what is typed next goes into the box.
TEST_F(ElementDesignerKeysTest, ANewGroupsNameEditorShowsAndAClickIntoABoxEndsIt) {
    auto window = OpenWindow(DesignerPlotterElement);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    NewElement(*window, "M", "optMultipleGroups");
    ASSERT_EQ(Find<QTabWidget>(*window, "sstDesigner")->currentIndex(), 1);
    const struct {
        QString typed; // before the click into the box
        Strings rows;
    } cases[] = {{"", {""}}, {"G2", {"G2", "G1"}}};
    for (const auto& c : cases) {
        const std::string what = c.typed.toStdString();
        Click(*window, "cmdNewLabel");
        QLineEdit* editor = Editor(*window, "lstUserLabels");
        ASSERT_NE(editor, nullptr) << what;
        EXPECT_TRUE(editor->hasFrame()) << "the row in edit mode looks like a box";
        EXPECT_TRUE(editor->hasFocus()) << "with its caret";
        QTest::keyClicks(editor, c.typed);
        QLineEdit* size = Box(*window, 0);
        QTest::mouseClick(size, Qt::LeftButton);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), size) << what;
        EXPECT_EQ(Editor(*window, "lstUserLabels"), nullptr) << what;
        QTest::keyClicks(QApplication::focusWidget(), "30");
        EXPECT_EQ(size->text(), "30") << what;
        EXPECT_EQ(Rows(*window, "lstUserLabels"), c.rows) << what;
        EXPECT_EQ(BoxTexts(), Strings{}) << what;
        if (!c.typed.isEmpty())
            continue;
        // The group left unnamed is stored only under a name: Apply asks for it.
        QTest::keyClick(size, Qt::Key_Tab);
        Type(*window, 1, Local("10"));
        Click(*window, "cmdApplyTags");
        EXPECT_EQ(Query("SELECT COUNT(*) FROM Labels"), "0;");
        ASSERT_NE(Editor(*window, "lstUserLabels"), nullptr) << "Apply asks for the name";
        TypeOver(*Editor(*window, "lstUserLabels"), "G1");
        QTest::keyClick(Editor(*window, "lstUserLabels"), Qt::Key_Return);
        Settle();
        Click(*window, "cmdApplyTags");
        EXPECT_EQ(Query("SELECT LabelName FROM Labels"), "G1\\M;");
    }
    EXPECT_EQ(BoxTexts(), Strings{});
    dialogs->messageBox->Then(Messages::IdNo).Then(Messages::IdOk);
    window->close();
}

} // namespace
