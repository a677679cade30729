// The tag-group page and the engraving panel as the operator meets them: typing into the boxes,
// Enter and Tab, applying a new element's group, renaming and discarding groups in the list, and the
// depth and engraving release of a stored element written at once.

#include "tests/designers/element/ElementDesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

using Strings = std::vector<std::string>;

// These tests drive the real window by clicks and keys and then compare three places: the widgets,
// the design in memory and the rows in the data file.
class TagGroupPageTest : public ElementDesignerWindowTest {
protected:
    void SetUp() override {
        ElementDesignerWindowTest::SetUp();
        // Keys serve as their own texts, so a test can name the message it expects by its key.
        for (const char* key : {"msg034", "msg035", "msg036", "msg044", "msg120", "msg122", "msg124"})
            MessageTexts.Add(key, key);
    }
    static int64_t Rows(const std::string& sql) { return Db::ToInt32(conUser.Query(sql).At(0, 0)); }
    // Brings a window to the point where a new, still unstored element has one pending group and
    // its boxes can be typed into. The caller owns the window.
    std::unique_ptr<frmElementDesigner> NewSingleGroup(int32_t kind, const char* name) {
        auto window = OpenWindow(kind);
        // Several tests ask hasFocus(), which is true only for a widget in the active window.
        window->activateWindow();
        Click(*window, "cmdNew");
        TypeName(*window, name);
        Click(*window, "optSelectBasePlateType");
        Click(*window, "optSingleGroup");
        return window;
    }
};

TEST_F(TagGroupPageTest, TheBoxesRefuseKeepTheFocusAndSetTheGapAside) {
    auto window = NewSingleGroup(DesignerPlotterElement, "K");
    // The smallest size lies between the two inputs: 1.5 is refused and 1.6 is taken and written
    // with two decimals.
    Type(*window, 0, Local("1.5"));
    EXPECT_TRUE(Box(*window, 0)->hasFocus()) << "1.5 mm is refused, the focus stays";
    EXPECT_EQ(Box(*window, 0)->text(), Local("1.5")) << "the typed text stays";
    Type(*window, 0, Local("1.6"));
    EXPECT_FALSE(Box(*window, 0)->hasFocus());
    EXPECT_EQ(Box(*window, 0)->text(), Local("1.60"));
    // A count is a whole number, so 2.5 is rounded to 3.
    Type(*window, 2, Local("2.5"));
    EXPECT_EQ(Box(*window, 2)->text(), "3");
    // A second tag down is needed first, because the vertical gap in box 7 is open only with more
    // than one.
    Type(*window, 3, "2");
    Type(*window, 7, Local("2.5"));
    EXPECT_EQ(Box(*window, 7)->text(), Local("2.500"));
    // With a single tag down the gap shows 0.000 and is locked, but the typed 2.500 is kept aside
    // and comes back with the next count above one.
    Type(*window, 3, "1");
    EXPECT_EQ(Box(*window, 7)->text(), Local("0.000"));
    EXPECT_FALSE(Box(*window, 7)->isEnabled());
    Type(*window, 3, "3");
    EXPECT_EQ(Box(*window, 7)->text(), Local("2.500"));
    EXPECT_TRUE(Box(*window, 7)->isEnabled());
    // Only the message for the text that is no number shall be in the list below.
    FreshBoxes();
    Type(*window, 1, "abc");
    EXPECT_EQ(BoxTexts(), Strings{"msg036"});
    EXPECT_TRUE(Box(*window, 1)->hasFocus());

    // Box 1 still holds "abc" and would not let the focus go, so a valid text is set directly
    // before box 4 takes over.
    Box(*window, 1)->setText(Local("5"));
    Box(*window, 4)->setFocus();
    QTest::keyClick(Box(*window, 4), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Box(*window, 4)->hasFocus()) << "Shift+Return stays";
    QTest::keyClick(Box(*window, 4), Qt::Key_Return);
    EXPECT_TRUE(Box(*window, 5)->hasFocus()) << "Return moves on";
    // The group was never applied, so leaving meets questions; the two answers are queued for them
    // in this order.
    dialogs->messageBox->Then(Messages::IdNo).Then(Messages::IdOk);
    Click(*window, "cmdBack");
    window->close();
}

TEST_F(TagGroupPageTest, ApplyingTheFirstGroupStoresTheNewElement) {
    auto window = NewSingleGroup(DesignerEngraverElement, "K");
    // Only size and position are typed, the counts keep the defaults of the new group.
    Type(*window, 0, Local("10"));
    Type(*window, 1, Local("5"));
    Type(*window, 4, Local("5"));
    Type(*window, 5, Local("5"));
    // One click has to write the element, its engraving parameters and the placement, which the
    // three counts below check.
    Click(*window, "cmdApplyTags");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements WHERE ElementName = 'K'"), 1);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM EngravingParameter WHERE ElementName = 'K'"), 1);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE LabelName = 'K\\K'"), 1);
    // Both flags must fall after storing, or the next Apply would treat the element as new again
    // and going back would ask.
    EXPECT_FALSE(window->State().isNewElement);
    EXPECT_FALSE(window->State().newGroupPending);
    EXPECT_EQ(CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels.size(), 1u)
        << "the design rebuilt";
    // No answer is queued, since nothing is pending and no question is expected.
    Click(*window, "cmdBack");
    EXPECT_TRUE(BoxTexts().empty()) << "nothing pending any more";
    window->close();
    EXPECT_FALSE(window->isVisible()) << "a stored element closes unasked";
}

TEST_F(TagGroupPageTest, RenamingAGroupRenamesEveryPlacementAfterTheFile) {
    StoreElement("M", {"Plotter A3"}, "DIN A3 2fach", 48);
    Store("M", {"G\\M", "Tag", 5000, 5000, 10000, 5000});
    // Adds a second placement of G by its row alone, so the list shows G, G and H.
    conUser.Execute("INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES ('M', 'G\\M', "
                    "60000, 5000)");
    Store("M", {"H\\M", "Tag", 120000, 5000, 10000, 5000});
    auto window = OpenWindow(DesignerPlotterElement, "M");
    Click(*window, "cmdEdit");
    auto* labels = Find<QTreeWidget>(*window, "lstUserLabels");
    ASSERT_EQ(labels->topLevelItemCount(), 3);
    // Opens the editor in the first row; the second row, also G, is never edited and must follow.
    labels->editItem(labels->topLevelItem(0), 0);
    QLineEdit* editor = Editor(*window, "lstUserLabels");
    ASSERT_NE(editor, nullptr);
    // Selecting the old name lets the typed letter replace it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, "H");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(BoxTexts(), Strings{"msg027"}) << "a name the element has";
    // After the refusal the list must be in editing again. The editor is looked up anew because
    // the earlier pointer may no longer be valid.
    editor = Editor(*window, "lstUserLabels");
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "F");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(labels->topLevelItem(0)->text(0), "F");
    EXPECT_EQ(labels->topLevelItem(1)->text(0), "F");
    // A reference, not a copy, so the check after the failing rename reads the names as they are
    // then.
    const auto& design = CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels;
    EXPECT_EQ(design.at(0).LabelName, "F\\M");
    EXPECT_EQ(design.at(1).LabelName, "F\\M");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE LabelName = 'F\\M'"), 2);

    // Aborts the update of the group's own row, so the file refuses the name H is to get. The
    // design must not have been renamed before that.
    conUser.Execute("CREATE TRIGGER NoRename BEFORE UPDATE ON Labels BEGIN SELECT RAISE(ABORT, 'no'); END");
    labels->editItem(labels->topLevelItem(2), 0);
    editor = Editor(*window, "lstUserLabels");
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Z");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(design.at(2).LabelName, "H\\M") << "a failing rename changes no name";
    // The editor is still open after the failure, and Escape brings back the old name.
    editor = Editor(*window, "lstUserLabels");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(labels->topLevelItem(2)->text(0), "H");
    window->close();
}

TEST_F(TagGroupPageTest, PendingGroupsAreDiscardedOrDeletedWithoutWriting) {
    StoreElement("M", {"Plotter A3"}, "DIN A3 2fach", 48);
    Store("M", {"G\\M", "Tag", 5000, 5000, 10000, 5000});
    Store("M", {"H\\M", "Tag", 120000, 5000, 10000, 5000});
    auto window = OpenWindow(DesignerPlotterElement, "M");
    Click(*window, "cmdEdit");
    auto* labels = Find<QTreeWidget>(*window, "lstUserLabels");
    Click(*window, "cmdNewLabel");
    // Ends the naming of the new group if an editor is open, so that the click on another row
    // meets a pending group and not an unfinished edit.
    if (QLineEdit* editor = Editor(*window, "lstUserLabels"))
        QTest::keyClick(editor, Qt::Key_Escape);
    Settle();
    ASSERT_EQ(labels->topLevelItemCount(), 3);
    dialogs->messageBox->Then(Messages::IdOk);
    // The new group stands first, so the rows are new, G and H, and index 2 is H. Once the new row
    // is removed H moves to index 1, which is also its design label.
    labels->setCurrentItem(labels->topLevelItem(2));
    Settle();
    EXPECT_EQ(BoxTexts(), Strings{"msg034"});
    ASSERT_EQ(labels->topLevelItemCount(), 2) << "the new group is removed first";
    EXPECT_EQ(labels->currentItem()->text(0), "H");
    EXPECT_EQ(CurrentLabel, 1) << "the clicked group's design label";

    // Counted before the copy, so that the comparison at the end shows neither copying nor
    // deleting touched the file.
    const int64_t placements = Rows("SELECT COUNT(*) FROM ElementLabels");
    Click(*window, "cmdCopyLabel");
    ASSERT_EQ(labels->topLevelItemCount(), 3);
    // Removes the msg034 of the first part, or the check for no question would fail on it.
    FreshBoxes();
    Click(*window, "cmdDeleteLabel");
    EXPECT_TRUE(BoxTexts().empty()) << "an unsaved copy goes unasked";
    EXPECT_EQ(labels->topLevelItemCount(), 2);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels"), placements);
    window->close();
}

TEST_F(TagGroupPageTest, TheDepthAndTheEngravingReleaseOfAStoredElementAreWrittenAtOnce) {
    StoreElement("E", {"Engraver A3"}, "DIN A3 2fach", 50);
    auto window = OpenWindow(DesignerEngraverElement, "E");
    auto* depth = Find<QLineEdit>(*window, "txtThickness");
    // Tab leaves the box, and leaving is what makes the page check and store the depth.
    const auto typeDepth = [&](const QString& text) {
        depth->setFocus();
        depth->selectAll();
        QTest::keyClicks(depth, text);
        QTest::keyClick(depth, Qt::Key_Tab);
        Settle();
    };
    // MAX without grouping returns a row even when none matches, and COALESCE turns its null into
    // -1, so a missing row can be told from a stored depth.
    const auto stored = [] {
        return Rows(
            "SELECT COALESCE(MAX(FrameImmersionDepth), -1) FROM EngravingParameter WHERE ElementName = 'E'");
    };
    // The depth is stored in tenths of a millimetre, so 1 becomes 10.
    typeDepth("1");
    EXPECT_EQ(stored(), 10) << "a missing row is inserted";
    EXPECT_EQ(depth->text(), Local("1.0"));
    // Changes the file behind the page's back: if typing the same depth wrote anything, the 7
    // would turn into 10 again.
    conUser.Execute("UPDATE EngravingParameter SET FrameImmersionDepth = 7");
    typeDepth(Local("1.0"));
    EXPECT_EQ(stored(), 7) << "unchanged: nothing stored";
    // 2.05 is finer than a tenth and cannot be stored, so the box keeps the focus, but without a
    // message, unlike a text that is no number.
    typeDepth(Local("2.05"));
    EXPECT_TRUE(depth->hasFocus()) << "refused without a message";
    EXPECT_TRUE(BoxTexts().empty());
    typeDepth(Local("2.0"));
    EXPECT_EQ(stored(), 20);
    typeDepth("abc");
    EXPECT_EQ(BoxTexts(), Strings{"msg036"});
    EXPECT_EQ(depth->text(), Local("0.0"));
    EXPECT_TRUE(depth->hasFocus());
    // Puts a valid depth back before the material is changed, as the refused box holds on to the
    // focus.
    depth->setText(Local("2.0"));
    Find<QComboBox>(*window, "cmbEngravingMaterial")->setCurrentIndex(2);
    EXPECT_EQ(Db::ToText(conUser.Query("SELECT EngravingMaterial FROM EngravingParameter").At(0, 0)),
              "material02");
    window->close();

    StoreElement("P", {"Plotter A3"}, "DIN A3 2fach", 48);
    StoreElement("Q", {"Plotter A3"}, "DIN A3 1fach", 128);
    const struct {
        const char* name;
        int64_t rows;
        int32_t fixture;
    } cases[] = {{"P", 5, 50}, {"Q", 2, 129}};
    // Allowing engraving adds fixture rows for other devices, and the smallest fixture differs
    // with the base plate: 50 for P and 129 for Q.
    for (const auto& c : cases) {
        auto plotter = OpenWindow(DesignerPlotterElement, c.name);
        auto* allow = Find<QCheckBox>(*plotter, "chkAllowEngraving");
        ASSERT_TRUE(allow->isEnabled());
        // Clicks near the left edge, where the check mark is. The middle of a wide check box may
        // lie beside its text and have no effect.
        QTest::mouseClick(allow, Qt::LeftButton, Qt::NoModifier, QPoint(4, allow->height() / 2));
        // Leaves out the plotter's own row, which exists before the click and must not be counted.
        const std::string where =
            std::string("WHERE ElementName = '") + c.name + "' AND DeviceType <> 'Plotter A3'";
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM FixtureIDs " + where), c.rows) << c.name;
        EXPECT_EQ(Rows("SELECT MIN(FixtureID) FROM FixtureIDs " + where), c.fixture) << c.name;
        // The second click takes the release back, and all rows of the other devices have to go
        // again.
        QTest::mouseClick(allow, Qt::LeftButton, Qt::NoModifier, QPoint(4, allow->height() / 2));
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM FixtureIDs " + where), 0) << c.name;
        plotter->close();
    }
}

} // namespace
