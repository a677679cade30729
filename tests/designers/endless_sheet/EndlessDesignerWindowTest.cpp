// The endless designer as the operator meets it, opened through the program's wiring: the list tab's
// enabling, the pending new element, the way into the parameter tab and back, renaming in place and
// the move into the catalogue.

#include "tests/designers/endless_sheet/DesignerWindowSupport.h"
#include "tests/shell/EnglishCaptions.h"

#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "data/DesignerState.h"
#include "forms/NumberBox.h"
#include "model/ProjectState.h"
#include "projectfiles/FileAccessExchange.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using EndlessSheet::frmDesigner;

// Clicks and types into the real designer window and compares three things: what the window shows,
// what the database tables hold and what the design project in memory holds. A test stores the
// elements it needs before Open, because the list is expected to show them at once; Open then runs
// the lambda on the shown window, and checks placed after Open see what is left once it is gone.
// Answers to message boxes are queued with Then before the click that raises the question. An
// ASSERT that fails inside a lambda leaves only the lambda, so the checks behind Open still run.
class EndlessDesignerWindowTest : public DesignerWindowTest {};

TEST_F(EndlessDesignerWindowTest, AnEmptyUserFileOffersOnlyNewAndImportAndClosingRemovesTheDesignProject) {
    Open(DesignerEndless, "", [&](frmDesigner& window) {
        EXPECT_EQ(CurrentProject, 0) << "the design project is the current one";
        EXPECT_TRUE(Entries(window).empty());
        for (const char* name : {"cmdNew", "cmdImport"})
            EXPECT_TRUE(Button(window, name)->isEnabled()) << name;
        // These four need an entry to work on, so an empty list has to disable them, while the two
        // above must work without any selection.
        for (const char* name : {"cmdDelete", "cmdExport", "cmdTransfer", "cmdEdit"})
            EXPECT_FALSE(Button(window, name)->isEnabled()) << name;
        EXPECT_TRUE(Button(window, "cmdTransfer")->isHidden()) << "no Transfer setting";
        EXPECT_EQ(window.findChild<QComboBox*>("cmbManufacturer")->count(), 0);
        EXPECT_TRUE(Button(window, "cmdBack")->isHidden());
        // This is 490, the height with the transfer frame closed. The transfer test expects 548
        // while the frame is open and 490 again after the move.
        EXPECT_EQ(window.height(), 7350 / 15);
        const auto* tabs = window.findChild<QTabWidget*>("sstDesigner");
        EXPECT_FALSE(tabs->isTabEnabled(1));
        EXPECT_FALSE(tabs->isTabEnabled(2));
        // The window object outlives its closing, so its visibility can still be read inside the
        // lambda. What closing does to the project is checked only after Open has returned.
        QTest::mouseClick(Button(window, "cmdClose"), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    // Index 0 inside the window and -1 here belong together: with the project list empty again,
    // any index left at 0 would point at a record that no longer exists.
    EXPECT_EQ(CurrentProject, -1) << "the design project is gone again";
    EXPECT_TRUE(Projects.empty());
    EXPECT_FALSE(DesignerOpen);
}

TEST_F(EndlessDesignerWindowTest, ClosingWithAPendingNewElementAsksAndCancelKeepsIt) {
    StoreElement("Row", "Printer Endless", "Endless", {"Row\\Row"});
    Open(DesignerEndless, "", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
        // The pending element is an entry with an empty text and stands ahead of the stored "Row".
        // The item indexes 0 and 1 used further down rest on this order.
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"", "Row"}));
        // Only one new element can be pending at a time, so New stays disabled until the entry is
        // named, stored or deleted.
        EXPECT_FALSE(Button(window, "cmdNew")->isEnabled());
        EXPECT_FALSE(Button(window, "cmdEdit")->isEnabled());
        EXPECT_TRUE(window.findChild<QGroupBox*>("fraEndlessType")->isEnabled());
        // Escape ends the editing without giving a name. The entry stays in the list, still
        // nameless, which is the state the close question is about.
        Rename(window, "", Qt::Key_Escape);

        // The count taken before a click lets AskedSince return only the messages that this click
        // caused, whatever was asked earlier in the test.
        const std::size_t before = dialogs->messageBox->Asked().size();
        dialogs->messageBox->Then(Messages::IdCancel);
        QTest::mouseClick(Button(window, "cmdClose"), Qt::LeftButton);
        EXPECT_EQ(AskedSince(before), std::vector<std::string>{"msg031"});
        EXPECT_TRUE(window.isVisible()) << "Cancel keeps the window and the new entry";
        EXPECT_EQ(Entries(window).size(), 2u);

        // Clicking the stored entry asks again; Cancel selects the new one again.
        dialogs->messageBox->Then(Messages::IdCancel);
        // Changing the current item from code takes the same path as a click: the window notices
        // that a pending entry is being left and asks before it lets go.
        List(window)->setCurrentItem(List(window)->topLevelItem(1));
        EXPECT_EQ(List(window)->currentItem(), List(window)->topLevelItem(0));
        // Deleting it asks nothing and touches no table.
        const std::string tables =
            Query("SELECT COUNT(*) FROM Elements") + Query("SELECT COUNT(*) FROM Labels");
        const std::size_t asked = dialogs->messageBox->Asked().size();
        // The pending element exists only in the window so far, which is why it can go without a
        // question. A stored entry is a different case and is not covered here.
        QTest::mouseClick(Button(window, "cmdDelete"), Qt::LeftButton);
        EXPECT_EQ(dialogs->messageBox->Asked().size(), asked);
        EXPECT_EQ(Entries(window), std::vector<std::string>{"Row"});
        // Query ends each row with a semicolon, so the two counts join into one text and a single
        // comparison covers both tables.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM Elements") + Query("SELECT COUNT(*) FROM Labels"), tables);
        EXPECT_TRUE(Button(window, "cmdNew")->isEnabled());
    });
}

TEST_F(EndlessDesignerWindowTest, ANewTagElementOpensItsTabAndBackLeavesItWithoutCheckingTheBox) {
    Open(DesignerEndless, "", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
        Rename(window, "Row");
        EXPECT_EQ(Entries(window), std::vector<std::string>{"Row"});
        EXPECT_FALSE(Button(window, "cmdEdit")->isEnabled()) << "named, but its kind is not chosen yet";
        auto* tabs = window.findChild<QTabWidget*>("sstDesigner");
        // Choosing the kind is the last thing missing, so this click alone changes the tab;
        // cmdEdit is not needed on the first visit.
        QTest::mouseClick(window.findChild<QRadioButton*>("optEndlessTags"), Qt::LeftButton);
        ASSERT_EQ(tabs->currentIndex(), 1) << "named and its kind chosen: on to the tag tab";
        // While a parameter tab is open the list tab is locked and Close is hidden, which leaves
        // cmdBack as the way out. Its question about pending input therefore cannot be passed by.
        EXPECT_FALSE(tabs->isTabEnabled(0));
        EXPECT_FALSE(tabs->isTabEnabled(2));
        EXPECT_TRUE(Button(window, "cmdClose")->isHidden());
        Screenshot(window, "endless-tags");

        NumberBox* height = Box(window, 0);
        height->setFocus();
        QTest::keyClick(height, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), height) << "Shift+Enter does not move on";
        // The digits go to the same box only because Shift+Enter left the focus there. The later
        // check for zero relies on this 12 having been typed.
        QTest::keyClicks(height, "12");
        QTest::keyClick(height, Qt::Key_Return);
        // Lets events that the key press has posted run first, so that the focus is read after the
        // move and not in the middle of it.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Box(window, 1)) << "Enter moves on like Tab";

        // Back with a pending new label asks; Yes stores only accepted entries, so the box in which
        // Back was pressed is checked first and tells why nothing is stored, and the tab stays.
        Box(window, 1)->selectAll();
        // The box was selected as a whole before, so "abc" replaces its content. It is no number,
        // and that makes the store behind the Yes answer fail.
        QTest::keyClicks(Box(window, 1), "abc");
        const std::size_t before = dialogs->messageBox->Asked().size();
        dialogs->messageBox->Then(Messages::IdYes);
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
        // The order matters: msg032 is the question about the pending label, and msg036 follows
        // only because Yes started a store that the bad box stopped.
        EXPECT_EQ(AskedSince(before), (std::vector<std::string>{"msg032", "msg036"}));
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(Query("SELECT COUNT(*) FROM Elements"), "0;");
        // Going back and forth three times would show a caption that gains the name again on each
        // entry. The answer No is queued anew for each visit, since the element is still pending
        // each time.
        for (int visit = 0; visit < 3; ++visit) {
            dialogs->messageBox->Then(Messages::IdNo);
            QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
            ASSERT_EQ(tabs->currentIndex(), 0);
            QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
            ASSERT_EQ(tabs->currentIndex(), 1);
        }
        // The name once after the caption, its end given up where the tab row has no room for it
        // (the captions here are the keys, longer than the texts).
        const QString tab = tabs->tabText(1);
        // The caption key and its blank take 15 characters, and what follows is the name, perhaps
        // cut short with an ellipsis. "tabEndlessTags Ro…" leaves "Ro", which "Row" starts with; a
        // doubled "Row Row" would be no beginning of "Row" and would fail.
        const QString shownName = tab.mid(QString("tabEndlessTags ").size()).remove(QChar(0x2026));
        EXPECT_TRUE(tab.startsWith("tabEndlessTags ") && QString("Row").startsWith(shownName))
            << "the name once: " << tab.toStdString();
        EXPECT_EQ(Box(window, 0)->text().toStdString(), NumberText::FormatHalfAway(0.0, 2))
            << "reset on entry";
        dialogs->messageBox->Then(Messages::IdNo);
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
        // Leaving the tab takes the element's name off the caption again, so the next element does
        // not meet the old one's name.
        EXPECT_EQ(tabs->tabText(1).toStdString(), "tabEndlessTags");
        EXPECT_FALSE(Button(window, "cmdClose")->isHidden());
    });
}

TEST_F(EndlessDesignerWindowTest, ARenameReachesTheFileAndTheDesignOrNeither) {
    StoreElement("E", "Printer Endless", "Endless", {"E\\E"});
    // A strip's sections are numbered labels: the part before the backslash is the element's name
    // plus a number, the part behind it the bare element name. A rename has to change both parts
    // and keep the number.
    StoreElement("Band", "Printer Endless", "Endless", {"Band1\\Band", "Band2\\Band"}, "Strip");
    StoreElement("Other", "Plotter A3", "DIN A3 1fach", {"Other\\Other"});
    Open(DesignerEndless, "E", [&](frmDesigner& window) {
        // The list is sorted by name, not by the order of storing: "E" went in first and still
        // stands second. "Other" belongs to a different device type and is left out.
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Band", "E"})) << "only the endless elements";
        ASSERT_EQ(List(window)->currentItem()->text(0), "E") << "the named entry is selected";

        struct Refusal {
            QString typed;
            std::vector<std::string> asked;
        };
        // msg027 stands for a name that is taken, compared without regard to case, or longer than
        // 100 characters. msg026 stands for a character that is not allowed: either quote, or the
        // backslash that separates the two parts of a label name.
        const Refusal refusals[] = {{"bAND", {"msg027"}}, {QString(101, 'x'), {"msg027"}},
                                    {"Band", {"msg027"}}, {"a'b", {"msg026"}},
                                    {"a\"b", {"msg026"}}, {"a\\b", {"msg026"}}};
        for (const Refusal& refusal : refusals) {
            const std::size_t before = dialogs->messageBox->Asked().size();
            Rename(window, refusal.typed);
            EXPECT_EQ(AskedSince(before), refusal.asked) << refusal.typed.toStdString();
            // A refusal leaves the editor open with the typed text, so it has to be ended with
            // Escape before the next name can be tried.
            Rename(window, "", Qt::Key_Escape);
            EXPECT_EQ(List(window)->currentItem()->text(0), "E") << "Escape leaves the old name";
        }
        // Two characters and 98 more make exactly 100, the longest name accepted; the list of
        // refusals above holds the one with 101.
        Rename(window, "F " + QString(98, 'y'));
        const std::string longName = "F " + std::string(98, 'y');
        EXPECT_EQ(List(window)->currentItem()->text(0).toStdString(), longName)
            << "100 characters, a blank too";
        // One query proves both parts at once: the stored label name has to be the new name, a
        // backslash and the new name again.
        EXPECT_EQ(Query("SELECT LabelName FROM Labels WHERE LabelName LIKE 'F %'"),
                  longName + "\\" + longName + ";");
        EXPECT_EQ(CurrentProjectRecord().BasePlates[0].Segments[0].Labels.at(0).LabelName,
                  longName + "\\" + longName);

        // The strip's sections take the new name in both parts, so that they load again.
        List(window)->setCurrentItem(List(window)->topLevelItem(0));
        // The number behind the name survives: "Band1\Band" becomes "Web1\Web" and "Band2\Band"
        // becomes "Web2\Web".
        Rename(window, "Web");
        EXPECT_EQ(Query("SELECT LabelName FROM Labels WHERE LabelName LIKE 'W%' ORDER BY LabelName"),
                  "Web1\\Web;Web2\\Web;");
        // Held by reference, so the check after the refused rename further down reads the design
        // as it is then and not a copy from before.
        const auto& labels = CurrentProjectRecord().BasePlates[0].Segments[0].Labels;
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0].LabelName, "Web1\\Web");
        EXPECT_EQ(labels[1].LabelName, "Web2\\Web");

        // A rename the file refuses leaves list, design and file as they were.
        conUser.Execute(
            "CREATE TRIGGER NoRenames BEFORE UPDATE ON Labels BEGIN SELECT RAISE(ABORT, 'locked'); END");
        // The trigger blocks Labels only, so an element row renamed before the failure would show
        // up here. That is why the names of both tables are remembered and compared.
        const std::string stored = Query("SELECT ElementName FROM Elements ORDER BY ElementName") +
                                   Query("SELECT LabelName FROM Labels ORDER BY LabelName");
        Rename(window, "Gone");
        Rename(window, "", Qt::Key_Escape);
        EXPECT_EQ(List(window)->currentItem()->text(0), "Web");
        EXPECT_EQ(labels[0].LabelName, "Web1\\Web");
        EXPECT_EQ(Query("SELECT ElementName FROM Elements ORDER BY ElementName") +
                      Query("SELECT LabelName FROM Labels ORDER BY LabelName"),
                  stored);
    });
}

TEST_F(EndlessDesignerWindowTest, TheOnlyElementMovesIntoTheCatalogueAndAClashMovesNothing) {
    SetTransfer("1");
    StoreElement("Web", "Printer Endless", "Endless", {"Web\\Web"});
    StoreElement("Tape", "Printer Endless", "Endless", {"Tape\\Tape"});
    // This row serves twice: it makes "Tape" clash with an element of the catalogue, and it
    // supplies the manufacturer "Acme" that the box offers.
    conDatabase.Execute("INSERT INTO Elements (ElementName, GrpM) VALUES ('Tape', 'Acme')");
    Open(DesignerEndless, "Tape", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdTransfer"), Qt::LeftButton);
        EXPECT_EQ(window.height(), 8220 / 15);
        EXPECT_FALSE(Button(window, "cmdOK")->isEnabled()) << "no manufacturer chosen yet";
        auto* manufacturer = window.findChild<QComboBox*>("cmbManufacturer");
        manufacturer->setFocus();
        // Nothing is chosen at first, so one step down lands on the first entry, and that choice
        // is what enables cmdOK.
        QTest::keyClick(manufacturer, Qt::Key_Down);
        EXPECT_EQ(manufacturer->currentText(), "Acme");
        EXPECT_TRUE(Button(window, "cmdOK")->isEnabled());

        const std::size_t before = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdOK"), Qt::LeftButton);
        ASSERT_EQ(AskedSince(before).size(), 1u);
        // The text is searched and not compared as a whole, so the message may carry more than its
        // key.
        EXPECT_NE(AskedSince(before)[0].find("msg045"), std::string::npos);
        EXPECT_TRUE(window.findChild<QGroupBox*>("fraTransferData")->isHidden())
            << "a refusal closes the frame";
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Tape", "Web"}));

        // Index 1 is "Web", which has no namesake in the catalogue, so the same steps succeed this
        // time.
        List(window)->setCurrentItem(List(window)->topLevelItem(1));
        QTest::mouseClick(Button(window, "cmdTransfer"), Qt::LeftButton);
        EXPECT_TRUE(Button(window, "cmdOK")->isEnabled()) << "the manufacturer is still shown";
        QTest::mouseClick(Button(window, "cmdOK"), Qt::LeftButton);
        EXPECT_EQ(Entries(window), std::vector<std::string>{"Tape"})
            << "the last entry selects the new last one";
        EXPECT_EQ(List(window)->currentItem()->text(0), "Tape");
        EXPECT_EQ(window.height(), 7350 / 15);
    });
    // Device type and base-plate type arrive as they were stored in the user file, together with
    // the manufacturer picked in the window. The next check shows that the element was moved and
    // not copied.
    EXPECT_EQ(CatalogueFixtures("Web"), "Printer Endless,Endless,1,Acme;");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Elements WHERE ElementName = 'Web'"), "0;");
}

TEST_F(EndlessDesignerWindowTest, AnImportedElementOfAnotherDeviceTypeIsStoredButNotListed) {
    StoreElement("Plate", "Plotter A3", "DIN A3 1fach", {"Plate\\Plate"}, "Tag");
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "endless-designer-plate.nve";
    FileAccess::ExportUserElement("Plate", file.string());
    ASSERT_TRUE(std::filesystem::exists(file));
    // The element has to leave the user file after the export; otherwise finding "Plate" after the
    // import would prove nothing.
    ASSERT_TRUE(Database::DeleteUserElement("Plate"));
    StoreElement("Web", "Printer Endless", "Endless", {"Web\\Web"});
    Open(DesignerEndless, "", [&](frmDesigner& window) {
        dialogs->fileDialog->Then(file.string());
        QTest::mouseClick(Button(window, "cmdImport"), Qt::LeftButton);
        EXPECT_EQ(Query("SELECT ElementName FROM Elements ORDER BY ElementName"), "Plate;Web;");
        EXPECT_EQ(Entries(window), std::vector<std::string>{"Web"});
        // The import does not try to select the element it stored, since this list has no entry
        // for it; the selection is on the one entry shown.
        EXPECT_EQ(List(window)->currentItem()->text(0), "Web");
    });
    std::filesystem::remove(file);
}

// The gap between the tags of a row takes input only while a row holds more than one tag: on a new
// element's first entry, after the operator typed a count and left the box, and on the next entry,
// which resets the count to 1.
TEST_F(EndlessDesignerWindowTest, TheGapInARowFollowsTheTagsPerRow) {
    Open(DesignerEndless, "", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
        Rename(window, "Row");
        QTest::mouseClick(window.findChild<QRadioButton*>("optEndlessTags"), Qt::LeftButton);
        auto* tabs = window.findChild<QTabWidget*>("sstDesigner");
        ASSERT_EQ(tabs->currentIndex(), 1);
        // The first round meets a fresh element, the second the same element after a count of 3
        // was typed and dropped with No. Both have to start with a count of 1 and a locked gap.
        for (int visit = 0; visit < 2; ++visit) {
            SCOPED_TRACE(visit == 0 ? "first entry" : "entry after a count of 3");
            EXPECT_EQ(Box(window, 2)->text().toStdString(), "1");
            EXPECT_FALSE(Box(window, 3)->isEnabled()) << "one tag per row";
            Box(window, 2)->setFocus();
            Box(window, 2)->selectAll();
            QTest::keyClicks(Box(window, 2), "3");
            // The typed count takes effect when the box is left, so the key press that moves the
            // focus is part of what is tested.
            QTest::keyClick(Box(window, 2), Qt::Key_Tab);
            EXPECT_TRUE(Box(window, 3)->isEnabled()) << "three tags per row";
            dialogs->messageBox->Then(Messages::IdNo);
            QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
            ASSERT_EQ(tabs->currentIndex(), 0);
            QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
            ASSERT_EQ(tabs->currentIndex(), 1);
        }
        dialogs->messageBox->Then(Messages::IdNo);
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
    });
}

TEST_F(EndlessDesignerWindowTest, TheTagRowsCaptionsSayWhatEachBoxHolds) {
    // Has to come before Open, so that the window is built with the English texts; the other tests
    // see the caption keys.
    LoadEnglishCaptions();
    Open(DesignerEndless, "", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
        Rename(window, "Row");
        QTest::mouseClick(window.findChild<QRadioButton*>("optEndlessTags"), Qt::LeftButton);
        ASSERT_EQ(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 1);
        std::vector<std::string> rows;
        // The captions share one object name, so all of them are collected. Comparing the whole
        // list also fixes their number: a caption such as "Tag height / width" serves two boxes
        // side by side.
        for (const QLabel* caption :
             window.findChild<QGroupBox*>("fraLabelParameter")->findChildren<QLabel*>("lblParameter"))
            rows.push_back(caption->text().toStdString());
        // The first box is the height across the web, the first gap the one between the tags of a row.
        EXPECT_EQ(rows, (std::vector<std::string>{"Tag height / width", "Tags per row",
                                                  "Gap in a row / between rows"}));
        Screenshot(window, "endless-tag-captions");
        dialogs->messageBox->Then(Messages::IdNo);
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
    });
}

} // namespace
