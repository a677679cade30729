// The element designer's label editors' and exchange commands as the operator meets them, through
// start-up's wiring: Label layout and Drillings and frames on a stored tag group open the real editors
// on its label, a partition button on a stored strip opens the strip layout of its section, and an
// element exported and imported again comes back selected and loaded. The strip page lists the
// sections by position.

#include "tests/designers/element/ElementDesignerWindowSupport.h"

#include "catalogue/UserLibrary.h"
#include "cataloguewidgets/frmStripLayout.h"
#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "designers/element/LabelCommands.h"
#include "layouteditors/frmDrillings.h"
#include "layouteditors/frmTagLayout.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ProjectState.h"
#include "platform/dialogs/MessageBoxQt.h"
#include "projectfiles/FileAccessExchange.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "startup/DesignerNeighbours.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

// Runs the commands through the wiring that start-up installs, on elements stored in the user
// database. Only the answers to message boxes and file dialogs are scripted, and one test replaces
// even the scripted message box.
class LabelCommandsWindowTest : public ElementDesignerWindowTest {
protected:
    void SetUp() override {
        ElementDesignerWindowTest::SetUp();
        StartupWiring::InstallDesignerNeighbours();
        // Each key is added as its own text, so the commands find an entry for the messages and
        // captions they look up here.
        for (const char* key : {"msg030", "msg046", "msg047", "msg119"})
            MessageTexts.Add(key, key);
        for (const char* key : {"cmbHorizontal", "cmbVertical"})
            Others.Add(key, key);
    }
    // Clears the installed procedures before the base fixture goes down, so that none of them
    // stays behind for the next test.
    void TearDown() override {
        ElementDesigner::SetStripProcedures(nullptr);
        ElementDesigner::SetLabelEditorCalls(nullptr);
        MainWindow::Install({});
        Catalogue::SetOpenDesigner(nullptr);
        ElementDesignerWindowTest::TearDown();
    }

    // Clicks the button and runs check on the modal window of the name that it opens, which is then
    // cancelled; false when no such window opened.
    template <class Window>
    static bool ClickOpens(QWidget& designer, const char* button, const std::function<void(Window&)>& check) {
        bool opened = false;
        // Queued before the click, because the click does not return while the modal window is
        // open. The timer fires inside that window's own event loop.
        QTimer::singleShot(0, [&] {
            auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
            if (window == nullptr)
                return;
            opened = true;
            check(*window);
            // Ends the modal loop. Without it the click below would never return and the test
            // would hang.
            window->reject();
        });
        Click(designer, button);
        return opened;
    }
    // Reads the first cell of the result, so the query must return at least one row, as a COUNT
    // does even when nothing matches.
    static int32_t Rows(const std::string& sql) { return Db::ToInt32(conUser.Query(sql).At(0, 0)); }
    // An exchange file of element N for the plotter designer's plate (DIN A3 2fach), with rest after
    // its FixtureIDs section.
    static std::filesystem::path ExchangeFile(const std::string& name, const std::string& rest) {
        const std::filesystem::path file = conUser.File().parent_path() / (name + ".exp");
        std::ofstream(file, std::ios::binary) << "\"Export Version 5.0.0010\"\r\n\"" << name
                                              << "\"\r\n\"FixtureIDs\",1\r\n\"Plotter A3\",\"DIN A3 "
                                              << "2fach\",\"" << name << "\",48\r\n"
                                              << rest;
        return file;
    }
    // The entries in the order shown, read from the first column, so a comparison checks the
    // sorting as well as the names.
    static Strings Entries(QWidget& window) {
        Strings entries;
        auto* list = Find<QTreeWidget>(window, "lstUserLabels");
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            entries.push_back(list->topLevelItem(row)->text(0).toStdString());
        return entries;
    }
    // An element of one tag group G on DIN A3 2fach: a 20 x 10 mm tag with a 1.5 mm corner radius.
    static void StoreTagElement(const std::string& name) {
        StoreElement(name, {"Plotter A3"}, "DIN A3 2fach", 48);
        Store(name, {"G\\" + name, "Tag", 10000, 10000, 20000, 10000});
        // Lengths are stored in thousandths of a millimetre, so 1500 is 1.5 mm. The update comes
        // after Store because it needs the label's row to exist.
        conUser.Execute("UPDATE Labels SET Radius = 1500 WHERE LabelName = ?", {"G\\" + name});
    }
};

TEST_F(LabelCommandsWindowTest, BothEditorsOpenOnTheStoredGroupsLabel) {
    StoreTagElement("T");
    InDesigner([&](frmElementDesigner& window) {
        // Edit loads the selected element and turns to the tag page, index 1, where both editor
        // buttons are used.
        Click(window, "cmdEdit");
        ASSERT_EQ(Find<QTabWidget>(window, "sstDesigner")->currentIndex(), 1);
        EXPECT_TRUE(ClickOpens<frmTagLayout>(window, "cmdLabelLayout", [](frmTagLayout& editor) {
            // The editors count in hundredths where the database counts in thousandths: the stored
            // 20000 x 10000 arrives as 2000 x 1000 and the radius of 1500 as 150.
            const LabelLayout& layout = editor.Rules().layout;
            EXPECT_EQ(layout.LabelName, "G\\T");
            EXPECT_EQ(layout.LabelWidth, 2000.0F) << "hundredths of a millimetre";
            EXPECT_EQ(layout.LabelHeight, 1000.0F);
            EXPECT_EQ(layout.FrameRadius, 150.0F);
        }));
        EXPECT_TRUE(ClickOpens<frmDrillings>(window, "cmdDrillingsAndFrames", [](frmDrillings& editor) {
            const LabelLayout& layout = editor.Rules().layout;
            EXPECT_EQ(layout.LabelName, "G\\T");
            EXPECT_EQ(layout.LabelWidth, 2000.0F);
            EXPECT_EQ(layout.LabelHeight, 1000.0F);
            EXPECT_TRUE(Find<QCheckBox>(editor, "chkRound")->isEnabled()) << "a rectangle may be rounded";
        }));
        // The outline applied goes with the label: an ellipse has no corners to round.
        auto* outline = Find<QSpinBox>(window, "upDownOutline");
        // The key steps the outline from 0 to 1 as an operator would. Until Apply has stored it,
        // the drillings button stays disabled, so the editor cannot open on an outline the label
        // does not have yet.
        outline->setFocus();
        QTest::keyClick(outline, Qt::Key_Up);
        ASSERT_EQ(outline->value(), 1);
        EXPECT_FALSE(Find<QPushButton>(window, "cmdDrillingsAndFrames")->isEnabled())
            << "changed, not applied";
        Click(window, "cmdApplyTags");
        // Outline 1 is stored as frame type -1. The assertion comes before the editor is opened
        // again, since the disabled check box below depends on the stored value.
        ASSERT_EQ(Rows("SELECT FrameType FROM Labels WHERE LabelName = 'G\\T'"), -1);
        EXPECT_TRUE(ClickOpens<frmDrillings>(window, "cmdDrillingsAndFrames", [](frmDrillings& editor) {
            EXPECT_FALSE(Find<QCheckBox>(editor, "chkRound")->isEnabled());
        }));
        EXPECT_TRUE(window.isVisible()) << "the designer stays open after the editors";
    });
}

// Undo and Redo after a zoom step draw the label at the current zoom and take the mouse there.
TEST_F(LabelCommandsWindowTest, TheDrillingsEditorKeepsItsViewAcrossUndoAndRedoAfterAZoom) {
    StoreTagElement("T");
    InDesigner([&](frmElementDesigner& window) {
        Click(window, "cmdEdit");
        EXPECT_TRUE(ClickOpens<frmDrillings>(window, "cmdDrillingsAndFrames", [](frmDrillings& editor) {
            // A reference to the live layout, so every later read sees the state after the latest
            // click. The zoom is read through a function for the same reason.
            const LabelLayout& l = editor.Rules().layout;
            const auto zoom = [&] { return editor.Rules().view.zoom; };
            // Sends the event straight to the editor with a position in its own coordinates. Held
            // names the buttons down after the event, which is why the release passes none.
            const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
                QMouseEvent event(type, at, editor.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
                QApplication::sendEvent(&editor, &event);
            };
            // A rectangle dragged from (u, v) to (u + 400, v + 300) hundredths on the view of then.
            const auto draw = [&](QPointF origin, double u, double v) {
                // Turns hundredths of a millimetre into window coordinates: the label's corner
                // plus the offset times the zoom. The second corner lies 400 x 300 hundredths
                // further on, at the same zoom.
                const QPointF from = origin + QPointF(u, v) * zoom();
                const QPointF to = from + QPointF(400, 300) * zoom();
                // Press, two moves and release, as in a real drag. The halfway move gives the
                // editor an intermediate position before the final one.
                mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
                mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
                mouse(QEvent::MouseMove, to, Qt::LeftButton);
                mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
            };
            const auto drawnAtZoom = [&] {
                // The product is cast to float because the frame edges are floats; the comparison
                // is exact, without a tolerance.
                return l.FrameRight - l.FrameLeft == static_cast<float>(l.LabelWidth * zoom()) &&
                       l.FrameBottom - l.FrameTop == static_cast<float>(l.LabelHeight * zoom());
            };
            Find<QRadioButton>(editor, "optRectangular")->click();
            draw({l.FrameLeft, l.FrameTop}, 200, 200);
            ASSERT_EQ(l.Drillings.size(), 1U);
            // The zoom changes between the drawing and its undo, so the undone state dates from
            // another zoom than the one now shown.
            Click(editor, "cmdReduce");
            // A copy of the corner, not a reference: the undo may rewrite the frame, and the
            // position from before it is needed for comparison.
            const QPointF reduced(l.FrameLeft, l.FrameTop);
            Click(editor, "cmdUndo");
            EXPECT_TRUE(l.Drillings.empty());
            EXPECT_TRUE(drawnAtZoom()) << "the label at the zoom of now, as the drillings";
            EXPECT_EQ(l.FrameTop, reduced.y());
            // The same check for Redo, this time with a zoom in the other direction between the
            // two steps.
            Click(editor, "cmdEnlarge");
            const QPointF enlarged(l.FrameLeft, l.FrameTop);
            Click(editor, "cmdRedo");
            ASSERT_EQ(l.Drillings.size(), 1U);
            EXPECT_TRUE(drawnAtZoom());
            EXPECT_EQ(l.FrameTop, enlarged.y());
            // Reducing after the earlier Enlarge returns to the view for which the corner was kept
            // in reduced. Undo then takes the redone drilling away again, so the next one drawn is
            // the only one.
            Click(editor, "cmdReduce");
            Click(editor, "cmdUndo");
            // Drawn at (1000, 500), the rectangle must end at 1000 + 400 = 1400 and 500 + 300 =
            // 800. A mouse origin or zoom left over from before the undo would shift these
            // numbers.
            draw(reduced, 1000, 500);
            ASSERT_EQ(l.Drillings.size(), 1U);
            EXPECT_EQ(l.Drillings[0].Left, 1000) << "where the mouse drew it";
            EXPECT_EQ(l.Drillings[0].Top, 500);
            EXPECT_EQ(l.Drillings[0].Right, 1400);
            EXPECT_EQ(l.Drillings[0].Bottom, 800);
        }));
    });
}

TEST_F(LabelCommandsWindowTest, TheStripPageListsTheSectionsAndAPartitionButtonDividesItsSection) {
    InDesigner([&](frmElementDesigner& window) {
        NewElement(window, "S", "optStrips");
        auto* list = Find<QTreeWidget>(window, "lstUserLabels");
        EXPECT_TRUE(list->isVisible()) << "the strip page shows the list";
        EXPECT_EQ(Entries(window), Strings{"S1"});
        auto* direction = Find<QComboBox>(window, "cmbDirection");
        direction->setFocus();
        // Up chooses the entry before the current one and so turns the strips along Y, through the
        // keyboard as the operator would do it.
        QTest::keyClick(direction, Qt::Key_Up);
        // The values describe strips of 40 mm divided at 10 mm, which leaves 40 - 10 = 30 mm for
        // S2. There are two strips, so each section is listed twice.
        Type(window, 8, Local("10"));
        Type(window, 9, Local("40"));
        Type(window, 14, Local("10"));
        Type(window, 10, Local("2"));
        Click(window, "cmdApplyStrips");
        // Along Y every placement has the same left edge: the list goes by top edge, strip by strip.
        EXPECT_EQ(Entries(window), (Strings{"S1", "S2", "S1", "S2"}));

        // Starts from the other section, so that the 1 expected after the editor closes can only
        // come from the partition button.
        CurrentLabel = 0;
        EXPECT_TRUE(ClickOpens<frmStripLayout>(window, "cmdPartition1", [](frmStripLayout& editor) {
            EXPECT_EQ(editor.StripeLabelName, "S2\\S");
            EXPECT_EQ(editor.labelWidth, 10000);
            EXPECT_EQ(editor.LabelHeight, 30000);
        }));
        EXPECT_EQ(CurrentLabel, 1) << "the divided section stays the current label";

        // The stored element shown again: the list stands on the strip page, not renamed there.
        Click(window, "cmdBack");
        Click(window, "cmdEdit");
        ASSERT_EQ(Find<QTabWidget>(window, "sstDesigner")->currentIndex(), 2);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(Entries(window), (Strings{"S1", "S2", "S1", "S2"}));
        EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Every strip is alike: a click on a section, also with a change pending, asks and loads nothing.
        Type(window, 8, Local("12.00"));
        ASSERT_TRUE(window.State().parametersChanged);
        const size_t asked = dialogs->messageBox->Asked().size();
        // Row 3 is S2 of the second strip. The click goes to the viewport because visualItemRect
        // gives its rectangle in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->topLevelItem(3)).center());
        EXPECT_EQ(dialogs->messageBox->Asked().size(), asked);
        // The typed 12.00 is still there. Loading the section would have put back the stored 10 mm
        // and cleared the pending change.
        EXPECT_EQ(Texts(window, {8, 9}), Numbers({"12.00", "40.00"}));
        EXPECT_TRUE(window.State().parametersChanged);
        EXPECT_EQ(CurrentLabel, 0);
    });
}

TEST_F(LabelCommandsWindowTest, AnExportedElementImportedAgainIsSelectedAndLoaded) {
    StoreTagElement("D");
    StoreTagElement("E");
    // Two elements are stored, so that after the deletion another one is left to be selected and
    // loaded in place of E.
    const std::filesystem::path file = conUser.File().parent_path() / "E.exp";
    InDesigner([&](frmElementDesigner& window) {
        auto* elements = Find<QTreeWidget>(window, "lstUserElements");
        ASSERT_EQ(elements->topLevelItemCount(), 2);
        // Row 1 is E, the second of the two. Export works on the selected entry, so the selection
        // must come before the click.
        elements->setCurrentItem(elements->topLevelItem(1));
        // The answer is queued before the click, because the dialog is asked for within it.
        dialogs->fileDialog->Then(file.string());
        Click(window, "cmdExport");
        ASSERT_TRUE(std::filesystem::exists(file));
        dialogs->messageBox->Then(Messages::IdOk);
        Click(window, "cmdDelete");
        ASSERT_EQ(elements->topLevelItemCount(), 1);
        // With E deleted the designer holds D. This makes sure that the label G\E found after the
        // import was loaded by it and is not left over.
        ASSERT_EQ(CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels.at(0).LabelName, "G\\D");

        dialogs->fileDialog->Then(file.string());
        Click(window, "cmdImport");
        ASSERT_EQ(elements->topLevelItemCount(), 2);
        ASSERT_NE(elements->currentItem(), nullptr);
        EXPECT_EQ(elements->currentItem()->text(0), "E");
        const auto& labels = CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels;
        // A single label means that the imported element took the place of D and was not added to
        // it.
        ASSERT_EQ(labels.size(), 1U);
        EXPECT_EQ(labels[0].LabelName, "G\\E") << "the imported element is loaded";
        EXPECT_EQ(labels[0].Radius, 1500);
        EXPECT_TRUE(Find<QLabel>(window, "lblSelectedSupportPlate")->isVisible());

        // No file name stands for a cancelled dialog. The selection from the import before must
        // survive it.
        dialogs->fileDialog->Then(std::nullopt);
        Click(window, "cmdImport");
        EXPECT_EQ(elements->currentItem()->text(0), "E") << "a cancelled import changes nothing";
    });
}

TEST_F(LabelCommandsWindowTest, AnImportedElementOfAnotherDeviceClassIsNeitherListedNorLoaded) {
    StoreTagElement("X");
    // The device type is changed directly in the database. This yields an otherwise ordinary
    // element that belongs to the engraver designer.
    conUser.Execute("UPDATE FixtureIDs SET DeviceType = 'Engraver A3' WHERE ElementName = 'X'");
    const std::filesystem::path file = conUser.File().parent_path() / "X.exp";
    FileAccess::ExportUserElement("X", file.string());
    // Removes the element after its export, so that the one row counted below can only come from
    // the import.
    Database::DeleteUserElement("X");
    InDesigner([&](frmElementDesigner& window) {
        auto* elements = Find<QTreeWidget>(window, "lstUserElements");
        ASSERT_EQ(elements->topLevelItemCount(), 0);
        dialogs->fileDialog->Then(file.string());
        Click(window, "cmdImport");
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements WHERE ElementName = 'X'"), 1) << "imported";
        EXPECT_EQ(elements->topLevelItemCount(), 0) << "an engraver element is not the plotter designer's";
        const auto& plates = CurrentProjectRecord().BasePlates;
        // The tests stand in this order so that no empty list is indexed: first the plates, then
        // the segments, then the labels.
        EXPECT_TRUE(plates.empty() || plates[0].Segments.empty() || plates[0].Segments[0].Labels.empty());
        EXPECT_FALSE(Find<QLabel>(window, "lblSelectedSupportPlate")->isVisible()) << "nothing loaded";
        // Being left out of the list is no error: the import succeeds and asks nothing.
        EXPECT_TRUE(dialogs->messageBox->Asked().empty());
    });
}

// A value of a megabyte where a number belongs: the real error box quotes the start of it, is laid
// out at once and closes with Enter; nothing is stored.
TEST_F(LabelCommandsWindowTest, ALongValueOfAnImportedFileIsQuotedShortInARealBox) {
    const std::filesystem::path file =
        ExchangeFile("Long", "\"Labels\"," + std::string(std::size_t{1} << 20, 'x') + "\r\n");
    InDesigner([&](frmElementDesigner& window) {
        auto* elements = Find<QTreeWidget>(window, "lstUserElements");
        const int listed = elements->topLevelItemCount();
        // Puts the real message box in place of the scripted one and keeps the other dialogs, so
        // that the file name can still be answered from the queue.
        Dialogs::Install({std::make_shared<Dialogs::MessageBoxQt>(), dialogs->fileDialog,
                          dialogs->colorDialog, dialogs->printerDialog});
        QString shown;
        QTimer closer;
        // The box runs its own event loop within the click, so only a timer can reach it. It
        // repeats because the moment at which the box appears is not known, notes the text and
        // closes the box with Enter.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        closer.start(10);
        dialogs->fileDialog->Then(file.string());
        QElapsedTimer clock;
        clock.start();
        Click(window, "cmdImport");
        const qint64 took = clock.elapsed();
        // Stopped before the scripted box is put back, so that it closes no later window.
        closer.stop();
        Dialogs::Install(
            {dialogs->messageBox, dialogs->fileDialog, dialogs->colorDialog, dialogs->printerDialog});
        EXPECT_LT(took, 3000) << "ms from the click until the box was closed";
        // The quote holds the first 40 characters followed by dots, out of a value of 1048576.
        EXPECT_TRUE(shown.contains("\"" + QString(QChar('x')).repeated(40) + "...\" is not a number"))
            << shown.left(200).toStdString();
        EXPECT_LT(shown.size(), 400);
        // The head of this file is well formed, so the zero shows that a fault in a later section
        // keeps the element out as well.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements WHERE ElementName = 'Long'"), 0);
        EXPECT_EQ(elements->topLevelItemCount(), listed);
    });
}

// Names that their columns of the user file cannot hold, or that hold control characters, are refused
// at their line, and nothing of the file is stored.
TEST_F(LabelCommandsWindowTest, NamesLongerThanTheirColumnsOrHoldingControlCharactersAreRefusedByLine) {
    const std::string tag = "G\\Plate";
    const auto withLabel = [&](const std::string& label) {
        return "\"Labels\",1\r\n\"" + label + "\",\"Tag\",20000,10000,1,1,20000,10000,1,0,0,0\r\n";
    };
    // Lengths lie just past the limit: 101 against 100, 196 + 6 = 202 against 201, 256 against
    // 255. Positions count from 1, so ESC in Pl, ESC, te is character 3. The name with NUL is
    // built with its length of 5, since a plain literal would end at the NUL.
    const struct Case {
        const char* what;
        std::string element;
        std::string rest;
        std::string where;  // in the box
        std::string reason; // in the box
    } cases[] = {
        {"an element name of 1 MiB", std::string(std::size_t{1} << 20, 'N'), "", "line 2, column 1",
         "is 1048576 characters long, more than its column holds (100)"},
        {"an element name of 101 characters", std::string(101, 'N'), "", "line 2, column 1",
         "is 101 characters long, more than its column holds (100)"},
        {"an element name holding NUL", std::string("Pl\0te", 5), "", "line 2, column 1",
         "holds the control character 0 at character 3"},
        {"an element name holding ESC", "Pl\x1bte", "", "line 2, column 1",
         "holds the control character 27 at character 3"},
        {"an element name holding BEL", "Plate\a", "", "line 2, column 1",
         "holds the control character 7 at character 6"},
        {"a label name of 202 characters", "Plate", withLabel(std::string(196, 'L') + "\\Plate"),
         "line 6, column 1", "is 202 characters long, more than its column holds (201)"},
        {"a label name holding ESC", "Plate", withLabel("G\x1b\\Plate"), "line 6, column 1",
         "holds the control character 27 at character 2"},
        {"a label type of 256 characters", "Plate",
         "\"Labels\",1\r\n\"" + tag + "\",\"" + std::string(256, 'T') +
             "\",20000,10000,1,1,20000,10000,1,0,0,0\r\n",
         "line 6, column", "is 256 characters long, more than its column holds (255)"},
    };
    // One fixed file name for all cases, emptied before each. The element names here cannot serve
    // as file names, being up to 1 MiB long or holding NUL.
    const std::filesystem::path file = conUser.File().parent_path() / "names.exp";
    InDesigner([&](frmElementDesigner& window) {
        auto* elements = Find<QTreeWidget>(window, "lstUserElements");
        // The counts from before the first import. Each refused case must leave them unchanged, so
        // a partly stored element shows in the case that caused it.
        const int listed = elements->topLevelItemCount();
        const int32_t stored = Rows("SELECT COUNT(*) FROM Elements");
        const int32_t labels = Rows("SELECT COUNT(*) FROM Labels");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                << "\"Export Version 5.0.0010\"\r\n\"" << c.element
                << "\"\r\n\"FixtureIDs\",1\r\n\"Plotter A3\","
                << "\"DIN A3 2fach\",\"" << c.element << "\",48\r\n"
                << c.rest;
            // The scripted box keeps all its questions, so the new one is recognised by the count
            // growing by exactly one.
            const std::size_t asked = dialogs->messageBox->Asked().size();
            dialogs->fileDialog->Then(file.string());
            Click(window, "cmdImport");
            ASSERT_EQ(dialogs->messageBox->Asked().size(), asked + 1);
            const auto& box = dialogs->messageBox->Asked().back();
            // Title, file, place and reason are looked up separately, which leaves the wording
            // around them free. Failure output is cut at 300 characters, since a name may be a
            // megabyte long.
            EXPECT_NE(box.title.find("FileAccess.ImportUserElement"), std::string::npos) << box.title;
            EXPECT_NE(box.text.find(file.string()), std::string::npos) << box.text.substr(0, 300);
            EXPECT_NE(box.text.find(c.where), std::string::npos) << box.text.substr(0, 300);
            EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text.substr(0, 300);
            EXPECT_LT(box.text.size(), 400u) << "the name is quoted short";
            EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements"), stored);
            EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labels"), labels);
            // Looks for FixtureIDs rows whose element does not exist, the trace an import would
            // leave if it stopped halfway without undoing its work.
            EXPECT_EQ(
                Rows("SELECT COUNT(*) FROM FixtureIDs WHERE ElementName NOT IN (SELECT ElementName FROM "
                     "Elements)"),
                0);
            EXPECT_EQ(elements->topLevelItemCount(), listed);
        }
    });
}

// A file of one element that adds a label and a marking to another: refused, naming the row, and
// neither element gains anything.
TEST_F(LabelCommandsWindowTest, AnImportedLabelOfAnotherElementIsRefusedByName) {
    StoreTagElement("Victim");
    // The file declares the element Intruder, but its label, marking and placement rows all name a
    // label ending in \Victim, which is another element's.
    const std::filesystem::path file = ExchangeFile(
        "Intruder", "\"Labels\",1\r\n\"Evil\\Victim\",\"Tag\",20000,10000,1,1,20000,10000,1,0,0,0\r\n"
                    "\"Markings\",1\r\n\"Evil\\Victim\",0,500,500,9000,4000\r\n"
                    "\"ElementLabels\",1\r\n\"Intruder\",\"Evil\\Victim\",0,0\r\n");
    InDesigner([&](frmElementDesigner& window) {
        auto* elements = Find<QTreeWidget>(window, "lstUserElements");
        ASSERT_EQ(elements->topLevelItemCount(), 1);
        const std::size_t asked = dialogs->messageBox->Asked().size();
        dialogs->fileDialog->Then(file.string());
        Click(window, "cmdImport");
        ASSERT_EQ(dialogs->messageBox->Asked().size(), asked + 1);
        const auto& box = dialogs->messageBox->Asked().back();
        EXPECT_NE(box.title.find("FileAccess.ImportUserElement"), std::string::npos) << box.title;
        // The box must name the offending label, so that the operator can find the row in the
        // file.
        EXPECT_NE(box.text.find("\"Evil\\Victim\""), std::string::npos) << box.text;
        EXPECT_EQ(elements->topLevelItemCount(), 1);
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements WHERE ElementName = 'Intruder'"), 0);
        // The rows are searched by the start of the label name, whichever element they might have
        // been attached to.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labels WHERE LabelName LIKE 'Evil%'"), 0);
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM Markings WHERE LabelName LIKE 'Evil%'"), 0);
    });
    // The other element's export holds its own label alone.
    const std::filesystem::path exported = conUser.File().parent_path() / "Victim.exp";
    // A second look from the other side: the export gathers what belongs to Victim, so a label or
    // marking smuggled in would turn up in its file.
    FileAccess::ExportUserElement("Victim", exported.string());
    std::ifstream in(exported, std::ios::binary);
    // Reads the whole file as bytes, so the search covers each of its sections.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("Evil"), std::string::npos) << bytes;
}

} // namespace
