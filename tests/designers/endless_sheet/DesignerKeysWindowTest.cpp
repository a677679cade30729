// The keys of the endless and sheet designers as the operator presses them, through the program's
// wiring: Enter on a focused button clicks it, Tab in a list's name editor ends that edit and moves
// on, a refused name opens the editor again on the old one, and a section refused by the strip's
// height keeps the focus at once with the entry as typed while Tab after an accepted one reaches the
// section it opened.

#include "tests/designers/endless_sheet/DesignerWindowSupport.h"
#include "tests/shell/EnglishCaptions.h"

#include "data/DataState.h"
#include "forms/NumberBox.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/shell/OperatorInput.h"
#include "tests/support/WindowWatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using EndlessSheet::frmDesigner;

class DesignerKeysWindowTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        if (IsSkipped())
            return;
        for (const char* key : {"msg034", "msg119", "msg122"})
            MessageTexts.Add(key, key);
        // The captions, without which the window hides every control as untranslated.
        LoadEnglishCaptions();
    }
    // Band: a stored strip element of 100 x 15 mm in one section, one strip.
    static void StoreBand() {
        StoreElement("Band", "Printer Endless", "Endless", {}, "Strip");
        conUser.Execute("INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance,"
                        " VDistance, Orientation, Rotation, Radius, FrameType)"
                        " VALUES ('Band1\\Band', 'Strip', 100000, 15000, 1, 1, 0, 0, 1, 0, 0, 0)");
        conUser.Execute("INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES ('Band', "
                        "'Band1\\Band', 0, 0)");
    }
    static void OnParameterTab(frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
        ASSERT_NE(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 0);
    }
    // Enter on the button with the focus, as the operator comes to it by Tab.
    static void EnterOn(QPushButton* button) {
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus()) << button->objectName().toStdString();
        QTest::keyClick(button, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static bool EditorOpen(QWidget& window, const char* list) {
        for (const QLineEdit* editor : List(window, list)->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return true;
        return false;
    }
    // The controls the focus comes to while the window stands idle, until it rests: none once the
    // window is idle.
    static int FocusChangesWhileIdle() { return TestSupport::FocusComesToRest().moves; }
};

TEST_F(DesignerKeysWindowTest, EnterOnAFocusedButtonClicksItAsSpaceDoes) {
    StoreBand();
    Open(DesignerEndless, "Band", [&](frmDesigner& window) {
        OnParameterTab(window);
        Type(window, 7, "3");
        EnterOn(Button(window, "cmdApplyStrips"));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM ElementLabels"), "3;") << "Apply stored three strips";
        EnterOn(Button(window, "cmdBack"));
        EXPECT_EQ(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 0) << "Back";
        EnterOn(Button(window, "cmdNew"));
        EXPECT_EQ(Entries(window).front(), "") << "New began an element";
        EXPECT_TRUE(EditorOpen(window, "lstUserElements"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EnterOn(Button(window, "cmdDelete"));
        EXPECT_EQ(Entries(window), std::vector<std::string>{"Band"});
    });
    StoreSheet("Sign", {{"A", 20000, 10000, 1, 1, 20000, 10000, 1, {{0, 0}}}});
    Open(DesignerSheet, "Sign", [&](frmDesigner& window) {
        OnParameterTab(window);
        QTest::mouseClick(Button(window, "cmdCopyLabel"), Qt::LeftButton);
        Type(window, 4, "120");
        Type(window, 5, "10");
        EnterOn(Button(window, "cmdApplyTags"));
        EXPECT_EQ(Query("SELECT [Left], [Top] FROM ElementLabels WHERE ElementName = 'Sign' ORDER BY [Left]"),
                  "0,0;120000,10000;")
            << "the copy's placement is stored";
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
    });
}

// Qt's own item editor commits on Tab and opens the editor of the next row, whose stored name would
// then be checked, refused or renamed as if it were the new one's.
TEST_F(DesignerKeysWindowTest, TabInANameEditorEndsThatEditAndMovesTheFocusOn) {
    StoreSheet("Multi", {{"G1", 20000, 10000, 1, 1, 20000, 10000, 1, {{0, 0}}}});
    const std::string stored =
        Query("SELECT ElementName FROM Elements") + Query("SELECT LabelName FROM Labels");
    Open(DesignerSheet, "Multi", [&](frmDesigner& window) {
        const std::size_t asked = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
        Rename(window, "Tabby", Qt::Key_Tab);
        EXPECT_EQ(AskedSince(asked), std::vector<std::string>{}) << "no message for a row not chosen";
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Tabby", "Multi"}));
        EXPECT_FALSE(EditorOpen(window, "lstUserElements")) << "no editor on the stored row";
        EXPECT_EQ(List(window)->currentItem(), List(window)->topLevelItem(0));
        EXPECT_NE(QApplication::focusWidget(), List(window)) << "the focus went on";
        QTest::mouseClick(Button(window, "cmdDelete"), Qt::LeftButton);
        ASSERT_EQ(Entries(window), std::vector<std::string>{"Multi"});

        OnParameterTab(window);
        QTest::mouseClick(Button(window, "cmdNewLabel"), Qt::LeftButton);
        Rename(window, "G5", Qt::Key_Tab, "lstUserLabels");
        EXPECT_EQ(AskedSince(asked), std::vector<std::string>{}) << "neither msg034 nor msg027";
        QTreeWidget* groups = List(window, "lstUserLabels");
        ASSERT_EQ(groups->topLevelItemCount(), 2);
        EXPECT_EQ(groups->topLevelItem(0)->text(0), "G5") << "the new group keeps its name";
        EXPECT_EQ(groups->topLevelItem(1)->text(0), "G1");
        EXPECT_EQ(groups->currentItem(), groups->topLevelItem(0));
        EXPECT_FALSE(EditorOpen(window, "lstUserLabels")) << "no rename of the stored group";
        dialogs->messageBox->Then(Messages::IdNo);
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
    });
    EXPECT_EQ(Query("SELECT ElementName FROM Elements") + Query("SELECT LabelName FROM Labels"), stored);
}

// A refused name keeps the row in its edit with the name it had, selected so that typing replaces it.
TEST_F(DesignerKeysWindowTest, ARefusedNameOpensTheEditorAgainOnTheNameTheRowHad) {
    StoreElement("Aud", "Printer Endless", "Endless", {"Aud\\Aud"});
    Open(DesignerEndless, "Aud", [&](frmDesigner& window) {
        for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
            const std::size_t asked = dialogs->messageBox->Asked().size();
            Rename(window, "Aud\\R", end);
            EXPECT_EQ(AskedSince(asked), std::vector<std::string>{"msg026"});
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << end << ": the row stays in its edit";
            EXPECT_EQ(editor->text(), "Aud");
            EXPECT_EQ(editor->selectedText(), "Aud");
            Screenshot(window, "refused-name");
            QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Entries(window), std::vector<std::string>{"Aud"});
    });
    EXPECT_EQ(Query("SELECT ElementName FROM Elements"), "Aud;");
}

TEST_F(DesignerKeysWindowTest, ASectionTheHeightRefusesKeepsTheFocusAndTabReachesTheSectionAnEntryOpened) {
    StoreBand();
    Open(DesignerEndless, "Band", [&](frmDesigner& window) {
        OnParameterTab(window);
        Type(window, 6, "100");
        TypeOver(*Box(window, 8), QString::fromStdString(Local("60")));
        QTest::keyClick(Box(window, 8), Qt::Key_Tab);
        EXPECT_EQ(Box(window, 9)->text().toStdString(), NumberText::FormatHalfAway(40, 2));
        EXPECT_EQ(QApplication::focusWidget(), Box(window, 9)) << "Tab reaches the section the entry opened";

        TypeOver(*Box(window, 8), "99");
        QTest::keyClick(Box(window, 8), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Box(window, 8)) << "sections longer than the strip";
        EXPECT_EQ(Box(window, 8)->text(), "99") << "as typed";
        Screenshot(window, "refused-section");
        EXPECT_EQ(FocusChangesWhileIdle(), 0) << "no focus going to and fro";
        QTest::keyClicks(QApplication::focusWidget(), "5");
        EXPECT_EQ(Box(window, 8)->text(), "5") << "what is typed next goes into the refused box";
        EXPECT_EQ(Box(window, 9)->text().toStdString(), NumberText::FormatHalfAway(40, 2));
        EXPECT_EQ(Box(window, 10)->text().toStdString(), NumberText::FormatHalfAway(0, 2));
        dialogs->messageBox->Then(Messages::IdNo);
        QTest::keyClick(Box(window, 8), Qt::Key_Escape);
    });
}

// A second click on the selected element opens its name; Edit clicked with the name unchanged goes
// on to the element's page.
TEST_F(DesignerKeysWindowTest, AnUnchangedNameEndsItsEditAndTheButtonThatEndedItRuns) {
    StoreBand();
    StoreSheet("Sign", {{"A", 20000, 10000, 1, 1, 20000, 10000, 1, {{0, 0}}}});
    for (const auto& [kind, name] : {std::pair{DesignerEndless, "Band"}, {DesignerSheet, "Sign"}}) {
        Open(kind, name, [&, name = name](frmDesigner& window) {
            QTreeWidget* list = List(window);
            ASSERT_EQ(list->currentItem()->text(0).toStdString(), name);
            const QRect row = list->visualItemRect(list->currentItem());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
            QElapsedTimer waited;
            waited.start();
            while (!EditorOpen(window, "lstUserElements") && waited.elapsed() < TestSupport::StateWithinMs)
                QCoreApplication::processEvents();
            ASSERT_TRUE(EditorOpen(window, "lstUserElements")) << name << ": the second click opens the name";
            const std::size_t asked = dialogs->messageBox->Asked().size();
            QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(AskedSince(asked), std::vector<std::string>{})
                << name << ": the unchanged name is no error";
            EXPECT_FALSE(EditorOpen(window, "lstUserElements")) << name;
            EXPECT_NE(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 0)
                << name << ": Edit ran";
            QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
        });
    }
    EXPECT_EQ(Query("SELECT ElementName FROM Elements ORDER BY ElementName"), "Band;Sign;");
}

// The sheet's new group: its name editor framed and with the caret; a click into a size box ends the
// edit, and what is typed next goes into the box.
TEST_F(DesignerKeysWindowTest, ANewGroupsNameEditorShowsAndAClickIntoABoxEndsIt) {
    StoreSheet("Multi", {{"G1", 20000, 10000, 1, 1, 20000, 10000, 1, {{0, 0}}}});
    Open(DesignerSheet, "Multi", [&](frmDesigner& window) {
        OnParameterTab(window);
        const std::size_t asked = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdNewLabel"), Qt::LeftButton);
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the new group's name has the focus";
        EXPECT_TRUE(editor->hasFrame()) << "the row in edit mode looks like a box";
        EXPECT_TRUE(EditorOpen(window, "lstUserLabels"));
        NumberBox* size = Box(window, 0);
        QTest::mouseClick(size, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), size);
        EXPECT_FALSE(EditorOpen(window, "lstUserLabels"));
        QTest::keyClicks(QApplication::focusWidget(), "30");
        EXPECT_EQ(size->text(), "30");
        QTreeWidget* groups = List(window, "lstUserLabels");
        ASSERT_EQ(groups->topLevelItemCount(), 2);
        EXPECT_EQ(groups->topLevelItem(0)->text(0), "") << "the new group is still to be named";
        EXPECT_EQ(AskedSince(asked), std::vector<std::string>{});
        dialogs->messageBox->Then(Messages::IdNo);
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
    });
    EXPECT_EQ(Query("SELECT LabelName FROM Labels"), "G1\\Multi;");
}

// The kind of a new endless element chosen: its page takes the keys at once, in its first size box
// with the text selected, as the element designer's pages do.
TEST_F(DesignerKeysWindowTest, TheKindOfANewElementPutsTheFocusIntoItsFirstSizeBox) {
    for (const auto& [option, first] : {std::pair{"optEndlessTags", 0}, {"optEndlessStrips", 6}}) {
        Open(DesignerEndless, "", [&, option = option, first = first](frmDesigner& window) {
            QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
            Rename(window, "New");
            auto* kind = window.findChild<QAbstractButton*>(option);
            ASSERT_NE(kind, nullptr) << option;
            QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(4, kind->height() / 2));
            QCoreApplication::processEvents();
            ASSERT_NE(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 0) << option;
            NumberBox* size = Box(window, first);
            EXPECT_EQ(QApplication::focusWidget(), size) << option;
            EXPECT_EQ(size->selectedText(), size->text()) << option;
            if (QApplication::focusWidget() != nullptr)
                QTest::keyClicks(QApplication::focusWidget(), "9");
            EXPECT_EQ(size->text(), "9") << option << ": the first key is not lost";
            dialogs->messageBox->Then(Messages::IdNo);
            QTest::keyClick(size, Qt::Key_Escape);
        });
    }
}

} // namespace
