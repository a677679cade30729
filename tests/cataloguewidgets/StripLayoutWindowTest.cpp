// The strip layout editor's window as the operator meets it, offscreen, with the program's English
// texts and copies of the built data files: typing, Enter and Tab, clicks on the buttons and the
// list rows, the message boxes answered while a handler waits, and the save-as panel. With
// NORVANE_SCREENSHOT set, the window opened on a divided seed strip is saved there as a picture.

#include "cataloguewidgets/frmStripLayout.h"

#include "data/CollectionsTexts.h"
#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Colors.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "tests/catalogue/StripLayoutTestSupport.h"
#include "tests/data/UserLibraryFixture.h"
#include "tests/support/WindowApplication.h"
#include "tests/view/FakeViewHost.h"
#include "view/Win32ApiView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

// Opens the real editor on the current label and drives it with key and mouse events. The results
// are read from three places: the widgets, the current project records and the user file. Open
// must be called before the widget helpers, since they search in the dialog it creates.
class StripLayoutWindowTest : public UserLibraryTest {
protected:
    void SetUp() override {
        UserLibraryTest::SetUp();
        EnsureWindowApplication();
        const std::filesystem::path bin = NORVANE_BIN_DIR;
        // Chosen before the texts are loaded. The file can be closed again right afterwards,
        // because captions, messages and tool tips are then held in memory.
        LanguageTable = "English";
        conLanguage.Open(bin / "Language.mdb", Db::OpenMode::ReadOnly);
        Collections::LoadCaptions();
        Collections::LoadMessageTexts();
        Collections::LoadToolTipTexts();
        conLanguage.Close();
        DesignerOpen = false;
        // A catalogue strip of 50 x 6 mm, undivided.
        PlaceElement(
            "KT strip 6", false,
            {StripLabel("KT strip 61\\KT strip 6", 1, {FlagFalse, FlagFalse, 5000, 2000, 55000, 8000})});
    }
    void TearDown() override {
        // The window goes first, while the project state and the data files it works on are still
        // there.
        dialog.reset();
        DesignerOpen = false;
        ResetProjectState();
        Captions.Clear();
        ToolTipTexts.Clear();
        UserLibraryTest::TearDown();
    }

    // The editor opened as its openers open it, shown and active.
    frmStripLayout& Open() {
        // The name and the measures are handed over before Load, which fills the boxes from them.
        // The lengths are in thousandths of a millimetre: 55000 - 5000 = 50000 shows as 50.00, and
        // 8000 - 2000 = 6000 as 6.00.
        dialog = std::make_unique<frmStripLayout>();
        const TagPosition& tag = CurrentLabelRecord().TagPositions.at(0);
        dialog->StripeLabelName = CurrentLabelRecord().LabelName;
        dialog->labelWidth = tag.Right - tag.Left;
        dialog->LabelHeight = tag.Bottom - tag.Top;
        dialog->Load();
        dialog->show();
        dialog->activateWindow();
        // Without an active window no widget has the focus, and the focus checks would all read
        // "none".
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        Settle();
        return *dialog;
    }
    // A missing widget is reported by name, but the null pointer is still returned and the callers
    // use it unchecked. The first failure in the output is therefore the one to read.
    template <class W> W* Find(const char* name) const {
        W* widget = dialog->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* Box(const char* name) const { return Find<QLineEdit>(name); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QString FocusName() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none");
    }
    // Several rounds, so that work which a handler queues for later, such as moving the focus, is
    // also done before the test looks.
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Types into the box as the operator does: into it, its text replaced.
    void Type(const char* box, const QString& text) const {
        // The focus is settled before the text is selected, because a handler that runs on
        // entering the box could change the selection. The typed keys then replace the whole text.
        QLineEdit* line = Box(box);
        line->setFocus(Qt::MouseFocusReason);
        Settle();
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    // Sends the key to whichever widget has the focus, as a keyboard does, so a test also notices
    // when the focus is in the wrong place. Some widget must have it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        Settle();
    }
    void Click(const char* button) const {
        QTest::mouseClick(Button(button), Qt::LeftButton);
        Settle();
    }
    void ClickRow(const char* list, int row) const {
        auto* widget = Find<QListWidget>(list);
        // A list receives its mouse events on the viewport, and visualItemRect is measured there
        // too. A click sent to the list widget itself would miss the row.
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                          widget->visualItemRect(widget->item(row)).center());
        Settle();
    }
    QStringList Rows(const char* list) const {
        QStringList rows;
        auto* widget = Find<QListWidget>(list);
        for (int i = 0; i < widget->count(); ++i)
            rows << widget->item(i)->text();
        return rows;
    }
    // The positions include the strip's own left edge, so the first 20 mm label of a strip
    // starting at 5000 ends at 25000.
    std::vector<int32_t> SeparatorsAt() const {
        std::vector<int32_t> at;
        for (const SeparatorRecord& separator : CurrentLabelRecord().Separators)
            at.push_back(separator.Left);
        return at;
    }

    // The current base plate as the main window's view draws it.
    static QImage MainView() {
        Colors::LoadColors();
        DefaultZoom = 0.01F;
        // Zoom and image size are fixed, so two pictures of the same plate can differ only by what
        // is drawn on it.
        CurrentBasePlateRecord().Zoom = DefaultZoom;
        Gdi::ImageSurface image(700, 200);
        FakeViewHost host(image);
        Visu::InstallHost(&host);
        Win32Api::RefreshView();
        // The host and the image are local, so the view has to let go of the host before they are
        // destroyed.
        Visu::InstallHost(nullptr);
        return image.Image();
    }

    std::unique_ptr<frmStripLayout> dialog;
};

TEST_F(StripLayoutWindowTest, RunsTypedWithEnterFillTheStripAndTheFocusGoesToApply) {
    const QImage undivided = MainView();
    Open();
    EXPECT_EQ(FocusName(), "txtLabelWidth");
    EXPECT_EQ(Box("txtWidth")->text(), "50.00");
    EXPECT_EQ(Box("txtHeight")->text(), "6.00");
    EXPECT_EQ(Box("txtUsed")->text(), "0.00");
    EXPECT_EQ(Box("txtRemaining")->text(), "50.00");
    EXPECT_EQ(Box("txtLabelWidth")->text(), "50.00") << "one label filling the strip is proposed";
    EXPECT_EQ(Box("txtLabelCount")->text(), "1");

    // Enter acts as a step to the next field here: from the width to the count, then to Add. Space
    // is what presses the button.
    Type("txtLabelWidth", "20");
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusName(), "txtLabelCount");
    Type("txtLabelCount", "2");
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusName(), "cmdAdd");
    EXPECT_TRUE(dialog->isVisible()) << "Enter pressed no button";
    Key(Qt::Key_Space);
    EXPECT_EQ(Rows("lstLabelWidth"), QStringList{"20.00"});
    EXPECT_EQ(Rows("lstLabelCount"), QStringList{"2"});
    // Two labels of 20 mm use 40 of the 50 mm. The remaining 10 mm are proposed at once as the
    // next single label.
    EXPECT_EQ(Box("txtRemaining")->text(), "10.00");
    EXPECT_EQ(Box("txtLabelWidth")->text(), "10.00");
    EXPECT_EQ(FocusName(), "txtLabelWidth");

    // Two times Enter and a Space accept the proposal of one 10 mm label unchanged, which fills
    // the strip.
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    EXPECT_EQ(Box("txtRemaining")->text(), "0.00");
    EXPECT_FALSE(Box("txtLabelWidth")->isEnabled());
    EXPECT_FALSE(Box("txtLabelCount")->isEnabled());
    EXPECT_EQ(Box("txtLabelWidth")->text(), "0.00");
    EXPECT_EQ(Box("txtLabelCount")->text(), "0");
    EXPECT_FALSE(Button("cmdAdd")->isEnabled());
    // With the strip full, both boxes and Add are disabled, so the focus must move on to a widget
    // that still takes keys.
    EXPECT_EQ(FocusName(), "cmdApply");
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "cmdCancel") << "Cancel is reached by Tab";
    Key(Qt::Key_Backtab);
    Key(Qt::Key_Space);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Each separator stands at the right edge of a label: 5000 + 20000 = 25000, then 45000, then
    // 55000. The last one is the strip's own right end.
    EXPECT_EQ(SeparatorsAt(), (std::vector<int32_t>{25000, 45000, 55000}));
    const QImage divided = MainView();
    EXPECT_NE(divided, undivided) << "the view draws the divided strip";
    if (const char* path = std::getenv("NORVANE_SCREENSHOT"))
        divided.save(QString(path) + ".view.png");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(StripLayoutWindowTest, InsertGoesBeforeTheSelectedRowAndRemoveLeavesNoneSelected) {
    Open();
    for (const char* width : {"20", "10"}) {
        Type("txtLabelWidth", width);
        Type("txtLabelCount", "1");
        Click("cmdAdd");
    }
    // Adding leaves no row chosen, and Insert needs a row to go before.
    EXPECT_FALSE(Button("cmdInsert")->isEnabled());
    ClickRow("lstLabelCount", 1);
    EXPECT_EQ(Find<QListWidget>("lstLabelWidth")->currentRow(), 1) << "the row is chosen in both lists";
    EXPECT_TRUE(Button("cmdInsert")->isEnabled());
    EXPECT_TRUE(Button("cmdRemove")->isEnabled());
    Type("txtLabelWidth", "5");
    Type("txtLabelCount", "1");
    Click("cmdInsert");
    // The row with index 1 was chosen, so the new one takes that index and the 10 mm run moves
    // down. Used are now 20 + 5 + 10 = 35 mm, which leaves 15.
    EXPECT_EQ(Rows("lstLabelWidth"), (QStringList{"20.00", "5.00", "10.00"}));
    EXPECT_EQ(Rows("lstLabelCount"), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(Find<QListWidget>("lstLabelCount")->currentRow(),
              Find<QListWidget>("lstLabelWidth")->currentRow())
        << "both lists keep the same row chosen";
    EXPECT_EQ(Box("txtRemaining")->text(), "15.00");

    ClickRow("lstLabelWidth", 0);
    // Removing the 20 mm run leaves 5 + 10 = 15 mm used. The free 35 mm become the new proposal,
    // and the choice is cleared in both lists so that a second click cannot remove the next row.
    Click("cmdRemove");
    EXPECT_EQ(Rows("lstLabelWidth"), (QStringList{"5.00", "10.00"}));
    EXPECT_EQ(Rows("lstLabelCount"), (QStringList{"1", "1"}));
    EXPECT_EQ(Find<QListWidget>("lstLabelWidth")->currentRow(), -1);
    EXPECT_EQ(Find<QListWidget>("lstLabelCount")->currentRow(), -1);
    EXPECT_FALSE(Button("cmdInsert")->isEnabled());
    EXPECT_FALSE(Button("cmdRemove")->isEnabled());
    EXPECT_EQ(Box("txtUsed")->text(), "15.00");
    EXPECT_EQ(Box("txtRemaining")->text(), "35.00");
    EXPECT_EQ(Box("txtLabelWidth")->text(), "35.00");
    EXPECT_EQ(FocusName(), "txtLabelWidth");
}

TEST_F(StripLayoutWindowTest, ARefusedEntryKeepsTheFocusAndOnlyCancelLeavesIt) {
    Open();
    const LabelRecord before = CurrentLabelRecord();
    Type("txtLabelWidth", "abc");
    Click("cmdApply");
    EXPECT_EQ(FocusName(), "txtLabelWidth");
    EXPECT_TRUE(dialog->isVisible()) << "the click on Apply was not carried out";
    EXPECT_EQ(CurrentLabelRecord(), before);
    EXPECT_TRUE(Boxes().empty()) << "no message for text that is no number";

    // A number, but more than the 50 mm that are free. This is the case with a message, and it
    // must appear once although Enter also tries to move the focus.
    Type("txtLabelWidth", "60");
    Key(Qt::Key_Return);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, MessageTexts.Text("msg056"));
    EXPECT_EQ(FocusName(), "txtLabelWidth");
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "txtLabelWidth") << "Tab cannot leave a refused box either";
    EXPECT_TRUE(Rows("lstLabelWidth").isEmpty());

    // A button with this policy does not take the focus on a mouse click. The refused box
    // therefore never loses it, its check does not run, and Cancel can close the window.
    EXPECT_EQ(Button("cmdCancel")->focusPolicy(), Qt::TabFocus);
    // Counted afresh, since the Tab before may have asked again. What matters is that Cancel adds
    // no box.
    const std::size_t asked = Boxes().size();
    Click("cmdCancel");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Boxes().size(), asked) << "Cancel runs no check";
    EXPECT_EQ(CurrentLabelRecord(), before);
}

TEST_F(StripLayoutWindowTest, ALabelBelowTheMinimumWidthIsAddedOnlyAfterTheWarning) {
    Open();
    Type("txtLabelWidth", "1.5");
    Key(Qt::Key_Return);
    // The answer is queued ahead of the click because the box appears while the Add handler is
    // still running.
    dialogs.messageBox->Then(Messages::IdCancel);
    Click("cmdAdd");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes().back().text.find("1.60"), std::string::npos) << Boxes().back().text;
    EXPECT_TRUE(Rows("lstLabelWidth").isEmpty()) << "Cancel adds nothing";
    EXPECT_EQ(FocusName(), "txtLabelWidth");

    dialogs.messageBox->Then(Messages::IdOk);
    // Nothing is typed again: the refused 1.5 is still in its box, and the same click now adds it
    // after OK.
    Click("cmdAdd");
    EXPECT_EQ(Rows("lstLabelWidth"), QStringList{"1.50"});
    // Exactly the minimum passes without a warning, so the number of boxes stays at two.
    Type("txtLabelWidth", "1.6");
    Click("cmdAdd");
    EXPECT_EQ(Boxes().size(), 2u) << "1.60 mm is wide enough";
    EXPECT_EQ(Rows("lstLabelWidth"), (QStringList{"1.50", "1.60"}));
}

TEST_F(StripLayoutWindowTest, AStripOpensWithTheRunsOfItsSeparators) {
    LabelRecord& strip = CurrentLabelRecord();
    // The separators are given from the strip's left end. Their gaps are 10, 10, 10, 5 and 5 mm,
    // and equal neighbours join into runs of 3 x 10 and 2 x 5. That uses 40 of the 120 mm and
    // leaves 80.
    strip =
        StripWithSeparators(StripLabel(strip.LabelName, 1, {FlagFalse, FlagFalse, 5000, 5000, 125000, 11000}),
                            {10000, 20000, 30000, 35000, 40000});
    Open();
    EXPECT_EQ(Rows("lstLabelWidth"), (QStringList{"10.00", "5.00"}));
    EXPECT_EQ(Rows("lstLabelCount"), (QStringList{"3", "2"}));
    EXPECT_EQ(Box("txtUsed")->text(), "40.00");
    EXPECT_EQ(Box("txtRemaining")->text(), "80.00");
    EXPECT_TRUE(Button("cmdSaveAs")->isEnabled()) << "the base plate is offered in the designers";
    if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
        dialog->resize(520, 460);
        Settle();
        dialog->grab().save(path);
    }
}

// The lists and the buttons agree: Insert and Remove are enabled exactly while both lists show the
// same row chosen, also once the strip is full (the entry boxes disabled under the focus hand it on)
// and on a strip opened full. Enter on the focused Add button adds, as Space does.
TEST_F(StripLayoutWindowTest, TheListsAndTheButtonsAgreeOnAFullStrip) {
    // Puts the chosen row of both lists and the state of both buttons into one line, so that a
    // disagreement is visible as a whole in the failure text.
    const auto agreement = [this](const char* when) {
        const auto chosen = [this](const char* list) {
            // Asks for the selected items and not for the current row, because a list can have a
            // current row that is not shown as chosen.
            const QList<QListWidgetItem*> items = Find<QListWidget>(list)->selectedItems();
            return items.isEmpty() ? -1 : Find<QListWidget>(list)->row(items.front());
        };
        const int row = chosen("lstLabelWidth");
        return std::string(when) + ": rows " + std::to_string(row) + "/" +
               std::to_string(chosen("lstLabelCount")) + ", insert " +
               std::to_string(Button("cmdInsert")->isEnabled()) + ", remove " +
               std::to_string(Button("cmdRemove")->isEnabled());
    };
    Open();
    Type("txtLabelWidth", "20");
    Key(Qt::Key_Return);
    Type("txtLabelCount", "2");
    Key(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "cmdAdd");
    Key(Qt::Key_Return);
    EXPECT_EQ(Rows("lstLabelWidth"), QStringList{"20.00"}) << "Enter on the focused button adds";
    // Three times Enter: from the width to the count, from the count to Add, and the last one adds
    // the proposed 10 mm label. That makes 2 x 20 + 10 = 50 mm.
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    ASSERT_EQ(Box("txtRemaining")->text(), "0.00");
    std::vector<std::string> seen = {agreement("full")};
    ClickRow("lstLabelWidth", 0);
    seen.push_back(agreement("row 0 clicked"));
    ClickRow("lstLabelCount", 1);
    seen.push_back(agreement("row 1 clicked"));
    EXPECT_EQ(seen, (std::vector<std::string>{"full: rows -1/-1, insert 0, remove 0",
                                              "row 0 clicked: rows 0/0, insert 1, remove 1",
                                              "row 1 clicked: rows 1/1, insert 1, remove 1"}));

    // The first window is closed without Apply and removed before the record changes, so that the
    // second one starts from the new separators alone.
    dialog.reset();
    CurrentLabelRecord() = StripWithSeparators(CurrentLabelRecord(), {20000, 40000, 50000});
    Open();
    EXPECT_EQ(Rows("lstLabelWidth"), (QStringList{"20.00", "10.00"}));
    EXPECT_EQ(agreement("opened full"), "opened full: rows -1/-1, insert 0, remove 0");
}

TEST_F(StripLayoutWindowTest, TheSaveAsPanelOffersTheUserElementsAndKeepsItsPlaceOnARollBack) {
    // Stored before the panel opens, so that there is a name to offer.
    ASSERT_TRUE(Database::InsertUserElement("Plotter A3", "M", "FullSize", 0, false));
    Open();
    auto* panel = Find<QGroupBox>("fraSaveAs");
    auto* names = Find<QComboBox>("cmbUserElements");
    EXPECT_FALSE(panel->isVisible());
    Click("cmdSaveAs");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(Button("cmdApply")->isVisible()) << "the panel stands where the buttons stood";
    EXPECT_EQ(names->count(), 1);
    EXPECT_EQ(names->itemText(0), "M");
    EXPECT_EQ(names->currentText(), "KT strip 6") << "a catalogue element proposes its own name";
    Click("cmdCancelSave");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(Button("cmdApply")->isVisible());

    // The trigger refuses separators for the label called N and for no other, so the save fails
    // while it is writing to the file. The snapshot comparison then shows that nothing of the
    // attempt is left behind.
    conUser.Execute("CREATE TRIGGER RefuseSeparators BEFORE INSERT ON Separators "
                    "WHEN NEW.LabelName = 'KT strip 61\\N' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const TextRows before = UserSnapshot();
    const SegmentRecord segment = CurrentSegmentRecord();
    Type("txtLabelWidth", "10");
    Type("txtLabelCount", "2");
    Click("cmdAdd");
    Click("cmdSaveAs");
    // The list can be typed into. Its proposed text is selected first so that N replaces it and is
    // not added to it.
    names->setFocus();
    names->lineEdit()->selectAll();
    QTest::keyClicks(names->lineEdit(), "N");
    Click("cmdSaveLayout");
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().title, ErrorTitle("Database.InsertStripeComponents"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(panel->isVisible()) << "the editor stays open with its panel";
    EXPECT_EQ(UserSnapshot(), before);
    EXPECT_EQ(CurrentSegmentRecord(), segment);

    conUser.Execute("DROP TRIGGER RefuseSeparators");
    // The panel still holds the name and the lists still hold the runs, so the same click succeeds
    // once the trigger is gone.
    Click("cmdSaveLayout");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(CurrentSegmentRecord().ElementName, "N");
    // The closed window object still exists and carries the new label name for its opener to read.
    // The part before the backslash stays, and the element name after it changes.
    EXPECT_EQ(dialog->StripeLabelName, "KT strip 61\\N");
}

// The save-as list shows the user file's names in the room the buttons had: the longest name the
// file may hold does not widen the window.
TEST_F(StripLayoutWindowTest, ALongNameInTheSaveAsListLeavesTheWindowItsWidth) {
    ASSERT_TRUE(Database::InsertUserElement("Plotter A3", std::string(100, 'W'), "FullSize", 0, false));
    Open();
    const QSize opened = dialog->size();
    Click("cmdSaveAs");
    ASSERT_TRUE(Find<QGroupBox>("fraSaveAs")->isVisible());
    EXPECT_EQ(dialog->size(), opened);
    Click("cmdCancelSave");
    EXPECT_EQ(dialog->size(), opened);
}

// An element without a name would list as an empty line and take the project's strips with it: a
// name cleared or typed as blanks alone is refused, and nothing is stored or changed.
TEST_F(StripLayoutWindowTest, SaveLayoutUnderAnEmptyOrBlankNameIsRefused) {
    Open();
    Type("txtLabelWidth", "10");
    Type("txtLabelCount", "2");
    Click("cmdAdd");
    const TextRows before = UserSnapshot();
    const ProjectRecord project = CurrentProjectRecord();
    auto* names = Find<QComboBox>("cmbUserElements");
    for (const char* name : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        Click("cmdSaveAs");
        names->setFocus();
        names->lineEdit()->selectAll();
        // Typing an empty text sends no keys at all, so the proposed name has to be deleted
        // explicitly for the first case.
        QTest::keyClick(names->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(names->lineEdit(), name);
        const std::size_t boxes = Boxes().size();
        Click("cmdSaveLayout");
        // Exactly one more box than before the click, counted anew in each round because the boxes
        // of the first name are still in the list.
        ASSERT_EQ(Boxes().size(), boxes + 1);
        EXPECT_EQ(Boxes().back().text,
                  "Type a name for the element. An element without a name cannot be stored.");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(Find<QGroupBox>("fraSaveAs")->isVisible()) << "the name can be typed again";
        EXPECT_EQ(UserSnapshot(), before);
        EXPECT_EQ(CurrentProjectRecord(), project);
        // Closes the panel so that the next round can open it again from the button.
        Click("cmdCancelSave");
    }
}

TEST_F(StripLayoutWindowTest, AUserFileThatCannotBeReadKeepsThePanelHidden) {
    Open();
    // Closed after the editor is open, so the failure comes from reading the names for the panel
    // and not from opening the window.
    conUser.Close();
    Click("cmdSaveAs");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().title, ErrorTitle("StripLayout.SaveAs"));
    EXPECT_FALSE(Find<QGroupBox>("fraSaveAs")->isVisible());
    // The panel takes the place of the buttons, so after the failure they must still be visible or
    // the operator would have neither.
    EXPECT_TRUE(Button("cmdApply")->isVisible());
}

TEST_F(StripLayoutWindowTest, InADesignerSaveAsIsNotOffered) {
    // Set before the window opens, which is when the editor decides whether to offer the button.
    // On the base plate, with the flag off, the same button is enabled.
    DesignerOpen = true;
    Open();
    EXPECT_FALSE(Button("cmdSaveAs")->isVisible());
}

} // namespace
