/*
 * Tests the print dialog in two layers: its rules alone, through PrintDialogRules, and the real
 * window frmPrintProject with clicks and keys. Settings are loaded into the controls, typed
 * entries are accepted or refused by the Leave methods, the preview is drawn, and PrintBasePlate
 * or Ok sends the job to a folder of PDF files, whose jobs.log shows what arrived. Plate, current
 * printer, texts, user database and the running flag are global, so a test sets them before it
 * loads the rules or builds the window. Errors and stops in mid print are brought in by actions
 * placed on a later step of the message pump.
 */
#include "printing/PrintDialogRules.h"
#include "printing/PrintingState.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "platform/printer/Printers.h"
#include "printing/frmPrintProject.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/DataFileMaker.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/printing/PrintTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using PrintProject::PrintDialogRules;
using PrintProject::SeparatorChoice;

class PrintDialog : public PrintTest {
protected:
    // Rules whose option changes count their refreshes instead of drawing the preview.
    PrintDialogRules Rules(int32_t layout) {
        PrintDialogRules rules(layout);
        // The counter belongs to the fixture, so these rules must not outlive the test.
        rules.refresh = [this] { ++refreshes; };
        return rules;
    }
    // Leaves the refresh as the constructor set it, for the tests that go on to draw the preview
    // and print.
    PrintDialogRules Drawing(int32_t layout) { return PrintDialogRules(layout); }
    int refreshes = 0;
};

TEST_F(PrintDialog, TheLayoutFollowsTheDeviceTypeAndTheFirstLabel) {
    // A sheet printer gets the sheet layout even if the first label is a strip; on the endless
    // printer the label's type decides.
    EXPECT_EQ(PrintProject::PrintLayoutOf("Printer A4", "Strip"), PrintProject::kSheetLayout);
    EXPECT_EQ(PrintProject::PrintLayoutOf("Printer Endless", "Endless"), PrintProject::kEndlessLayout);
    EXPECT_EQ(PrintProject::PrintLayoutOf("Printer Endless", "Strip"), PrintProject::kStripLayout);
    EXPECT_EQ(PrintProject::PrinterSettingsTab("Printer A3"), 1);
    EXPECT_EQ(PrintProject::PrinterSettingsTab("Printer Slate Wren"), std::nullopt);
}

TEST_F(PrintDialog, HighlightBoxesAreExclusiveAndTextsOnlyTakesTheFrames) {
    PrintDialogRules rules = Rules(PrintProject::kSheetLayout);
    // The number picks the box: 0 highlighted segments, 1 highlighted tags, 2 texts only. Checking
    // one clears the one checked before.
    rules.HighlightChanged(0, true);
    rules.HighlightChanged(1, true);
    EXPECT_FALSE(rules.controls.chkPrintHighlightedSegments);
    EXPECT_TRUE(rules.controls.chkPrintHighlightedTags);
    // These flags are the reverse of the boxes: with the segments' box cleared, all segments are
    // printed again.
    EXPECT_TRUE(rules.allSegments);
    EXPECT_FALSE(rules.allTags);

    rules.DrawFramesChanged(true);
    EXPECT_TRUE(rules.controls.fraFramesVisible);
    rules.DrawFramesOnlyChanged(true);
    EXPECT_FALSE(rules.controls.chkDrawWithTextsOnly);
    // Texts only leaves no frames to choose: their box is cleared and disabled and its options are
    // hidden. Clearing it also moves the choice inside from frames only back to frames with texts.
    rules.HighlightChanged(2, true);
    EXPECT_FALSE(rules.controls.chkPrintHighlightedTags);
    EXPECT_FALSE(rules.controls.chkDrawFrames);
    EXPECT_FALSE(rules.controls.chkDrawFramesEnabled);
    EXPECT_FALSE(rules.controls.fraFramesVisible);
    EXPECT_TRUE(rules.controls.chkDrawWithTextsOnly) << "unchecking the frames ends frames only";
    EXPECT_FALSE(rules.controls.chkDrawFramesOnly);
    // Unchecking gives the frames box back to the operator but does not restore its check.
    rules.HighlightChanged(2, false);
    EXPECT_TRUE(rules.controls.chkDrawFramesEnabled);
    EXPECT_FALSE(rules.controls.chkDrawFrames);
    EXPECT_GT(refreshes, 0);
}

TEST_F(PrintDialog, SeparatorOptionsAndStoredModes) {
    struct Case {
        int32_t printMode;
        SeparatorChoice choice;
        bool marked;
        bool markedEnabled;
    };
    // One stored number holds both the separator choice and the mark: 1 is last, 2 is all, and the
    // marked forms are 4 and 8. A number that is none of these, such as 7, is read as no
    // separators, which also disables the mark.
    for (const Case& test : std::vector<Case>{{0, SeparatorChoice::None, false, false},
                                              {1, SeparatorChoice::Last, false, true},
                                              {2, SeparatorChoice::All, false, true},
                                              {4, SeparatorChoice::Last, true, true},
                                              {8, SeparatorChoice::All, true, true},
                                              {7, SeparatorChoice::None, false, false}}) {
        SCOPED_TRACE(test.printMode);
        PrintDialogRules rules = Rules(PrintProject::kStripLayout);
        // The settings have to be in place before LoadPrintSettings, which turns them into control
        // states and texts: 1200 thousandths become "1.200", 2500 micrometres become "2.5".
        rules.printSettings.PrintMode = test.printMode;
        rules.printSettings.ScaleFactor = 1200;
        rules.printSettings.LeftDistance = 2500;
        rules.LoadPrintSettings(1, 0, 0, "Office PDF");
        EXPECT_EQ(rules.controls.separators, test.choice);
        EXPECT_EQ(rules.controls.chkMarked1, test.marked);
        EXPECT_EQ(rules.controls.chkMarked1Enabled, test.markedEnabled);
        EXPECT_EQ(rules.controls.txtScaleFactor, "1.200");
        EXPECT_EQ(rules.controls.txtLeftDistance, "2.5");
        EXPECT_TRUE(rules.optionsReady);
        EXPECT_TRUE(rules.controls.stripTabVisible);
        EXPECT_TRUE(rules.controls.cmdOKEnabled);
    }
    PrintDialogRules rules = Rules(PrintProject::kStripLayout);
    // Choosing all gives 2 and marking turns it into 8. Bold has no part in this number; it is
    // kept in PrintLastBold.
    rules.AllSelected();
    rules.MarkedChanged(true);
    rules.BoldChanged(true);
    EXPECT_EQ(rules.printSettings.PrintMode, 8);
    rules.NoneSelected();
    EXPECT_EQ(rules.printSettings.PrintMode, 0);
    EXPECT_FALSE(rules.controls.chkBold || rules.controls.chkBoldEnabled || rules.controls.chkMarked1 ||
                 rules.controls.chkMarked1Enabled);
    EXPECT_FALSE(rules.printSettings.PrintLastBold);
    // Going to none cleared both checks for good: a new choice enables the boxes again but leaves
    // them unchecked.
    rules.LastSelected();
    EXPECT_TRUE(rules.controls.chkBoldEnabled && rules.controls.chkMarked1Enabled);
    EXPECT_FALSE(rules.controls.chkBold || rules.controls.chkMarked1);
}

TEST_F(PrintDialog, TextBoxesAcceptNumbersInRangeAndRefuseTheRest) {
    PrintDialogRules rules = Rules(PrintProject::kStripLayout);
    rules.printSettings.ScaleFactor = 1000;
    // An accepted entry is rewritten in the box with three decimals and stored in thousandths. The
    // limits 0.5 and 2 are themselves allowed.
    EXPECT_TRUE(rules.LeaveScaleFactor("0.5"));
    EXPECT_EQ(rules.controls.txtScaleFactor, "0.500");
    EXPECT_EQ(rules.printSettings.ScaleFactor, 500);
    EXPECT_TRUE(rules.LeaveScaleFactor("2"));
    EXPECT_EQ(rules.controls.txtScaleFactor, "2.000");
    EXPECT_EQ(rules.printSettings.ScaleFactor, 2000);
    // The first two lie one thousandth outside the range. A refused entry leaves the stored value
    // as it was, here 2000.
    for (const char* refused : {"0.499", "2.001", "abc", ""}) {
        EXPECT_FALSE(rules.LeaveScaleFactor(refused)) << refused;
    }
    EXPECT_EQ(rules.printSettings.ScaleFactor, 2000);
    EXPECT_TRUE(rules.LeaveLeftDistance("2.5"));
    EXPECT_EQ(rules.printSettings.LeftDistance, 2500);
    // The value stored follows the rounded text and not the typed one: 2.25 is shown as "2.2" and
    // kept as 2200, so that the box and the job agree.
    EXPECT_TRUE(rules.LeaveLeftDistance("2.25"));
    EXPECT_EQ(rules.controls.txtLeftDistance, "2.2");
    EXPECT_EQ(rules.printSettings.LeftDistance, 2200);
    EXPECT_FALSE(rules.LeaveLeftDistance("x"));
    EXPECT_FALSE(rules.LeaveLeftDistance("1e12"));
    EXPECT_EQ(rules.printSettings.LeftDistance, 2200);
    EXPECT_TRUE(rules.LeaveNoOfCopies("3"));
    EXPECT_FALSE(rules.LeaveNoOfCopies("0"));
    EXPECT_FALSE(rules.LeaveNoOfCopies("many"));
    EXPECT_EQ(rules.controls.txtNoOfCopies, "3");
}

TEST(NumberTextFormat, DecimalHalvesGoToTheEvenNeighbour) {
    // 2.25 lies halfway between 2.2 and 2.3 and goes to the even digit, 2.2; 2.35 likewise goes up
    // to 2.4. 2.26 is no half and is rounded as usual.
    EXPECT_EQ(NumberText::Format(2.25, 1), "2.2");
    EXPECT_EQ(NumberText::Format(2.35, 1), "2.4");
    EXPECT_EQ(NumberText::Format(2.26, 1), "2.3");
    // A negative number that rounds to zero loses its minus sign.
    EXPECT_EQ(NumberText::Format(-0.0005, 3), "0.000");
    EXPECT_EQ(NumberText::Format(1.0005, 3), "1.000");
    EXPECT_EQ(NumberText::Format(1.0015, 3), "1.002");
    EXPECT_EQ(NumberText::Format(5, 1), "5.0");
}

class PrintDialogPrinting : public PrintDialog {
protected:
    void SetUpEndlessPlate() {
        BasePlateRecord& plate = UsePlate("Printer Endless");
        SegmentRecord segment;
        segment.ElementName = "Endless element";
        segment.Labels.push_back(MakeLabel("Endless", 0, 0, 2, 2, 20000, 10000));
        segment.Labels[0].LabelType = "Endless";
        plate.Segments.push_back(segment);
        // Comes last, when the plate already holds the segment whose output is to be set up.
        OutputFlags::SetupOutputFlags();
    }
    void SetUpSheetPlate() {
        BasePlateRecord& plate = UsePlate("Printer A4");
        SegmentRecord segment;
        segment.ElementName = "Sheet element";
        segment.Labels.push_back(MakeLabel("Sheet", 20000, 20000, 2, 2, 20000, 10000));
        plate.Segments.push_back(segment);
        OutputFlags::SetupOutputFlags();
    }
    SpoolTest::TempFolder folder;
};

TEST_F(PrintDialogPrinting, CopiesReachTheJobAndAVanishedPrinterIsReported) {
    PrintToPdf(folder.Path());
    MessageTexts.Add("msg093", "Printing on");
    MessageTexts.Add("msg102", "The printer is gone.");
    SetUpSheetPlate();
    DeviceState.CurrentPrinterName = "Office PDF";
    PrintDialogRules sheet = Drawing(PrintProject::kSheetLayout);
    sheet.LoadPrintSettings(1, 0, 0, DeviceState.CurrentPrinterName);
    ASSERT_TRUE(sheet.LeaveNoOfCopies("3"));
    sheet.DrawPreview();
    std::vector<std::string> status;
    // The callback gets the text and whether it is a warning; the mark added to the text lets one
    // comparison check both.
    ASSERT_TRUE(sheet.PrintBasePlate(
        [&](const std::string& text, bool warning) { status.push_back(text + (warning ? " !" : "")); }));
    EXPECT_EQ(status, (std::vector<std::string>{"Printing on Office PDF !"}));
    EXPECT_FALSE(OutputRunning);

    SetUpEndlessPlate();
    PrintDialogRules endless = Drawing(PrintProject::kEndlessLayout);
    endless.LoadPrintSettings(1, 0, 0, DeviceState.CurrentPrinterName);
    ASSERT_TRUE(endless.LeaveNoOfCopies("3"));
    endless.DrawPreview();
    ASSERT_TRUE(endless.PrintBasePlate(nullptr));
    // The sheet job leaves the three copies to the printer. The endless job, also asked for three,
    // goes out with copies=1 and two pages, so there the repeats are not left to the printer.
    EXPECT_EQ(SpoolTest::ReadFile(folder.Path() / "jobs.log"),
              "job-0001.pdf pages=1 copies=3 orientation=1\njob-0002.pdf pages=2 copies=1 orientation=2\n");

    // No printer of this name is installed, so printing has to return false after a single
    // message.
    DeviceState.CurrentPrinterName = "Vanished";
    EXPECT_FALSE(endless.PrintBasePlate(nullptr));
    ASSERT_EQ(dialogs->messageBox->Asked().size(), 1U);
    EXPECT_EQ(dialogs->messageBox->Asked()[0].text, "The printer is gone.");
}

TEST_F(PrintDialogPrinting, OkStoresTheSettingsOfEndlessLayoutsInsertedThenUpdated) {
    const std::filesystem::path data = DataFileMaker::MakeTemporaryFolder();
    DataFileMaker::MakeCatalogueAndUserFiles(data, {}, {});
    // The settings are read and stored through this global connection. It is closed before the
    // folder is removed, since an open file can keep its folder from being deleted.
    conUser.Open(data / "User.mdb", Db::OpenMode::ReadWrite);
    PrintToPdf(folder.Path());
    SetUpEndlessPlate();
    DeviceState.CurrentPrinterName = "Office PDF";
    // The first pass finds no stored row and inserts one, the second must update that same row:
    // one row remains, with 4 x 1000 = 4000.
    for (const char* distance : {"2.5", "4"}) {
        PrintDialogRules rules = Drawing(PrintProject::kEndlessLayout);
        // Fetches the stored settings, which LoadPrintSettings then puts into the controls; the
        // order matters.
        rules.ReadPrintSettings();
        rules.LoadPrintSettings(1, 0, 0, DeviceState.CurrentPrinterName);
        ASSERT_TRUE(rules.LeaveLeftDistance(distance));
        rules.DrawPreview();
        ASSERT_TRUE(rules.Ok(nullptr));
    }
    const Db::Rowset rows = conUser.Query("SELECT LeftDistance FROM PrintSettings WHERE ElementName = ?",
                                          {std::string("Endless element")});
    ASSERT_EQ(rows.RecordCount(), 1U);
    EXPECT_EQ(Db::ToInt32(rows.At(0, 0)), 4000);
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());

    // A stop leaves the dialog open and stores nothing.
    PrintDialogRules stopped = Drawing(PrintProject::kEndlessLayout);
    stopped.ReadPrintSettings();
    stopped.LoadPrintSettings(1, 0, 0, DeviceState.CurrentPrinterName);
    stopped.LeaveLeftDistance("9");
    stopped.DrawPreview();
    // The action runs on the pump's next step, which falls inside the printing started by Ok.
    // There Cancel only asks for a stop and returns false, meaning the dialog is not to close yet.
    pump->At(pump->Steps() + 1, [&] { EXPECT_FALSE(stopped.Cancel(nullptr)); });
    EXPECT_FALSE(stopped.Ok(nullptr));
    const Db::Rowset after = conUser.Query("SELECT LeftDistance FROM PrintSettings", {});
    // Storing the stopped run would have left 9000 here.
    EXPECT_EQ(Db::ToInt32(after.At(0, 0)), 4000);
    conUser.Close();
    std::filesystem::remove_all(data);
}

TEST_F(PrintDialogPrinting, ARefusedEntryKeepsTheFocusAndStopsTheButton) {
    SetUpSheetPlate();
    PrintToPdf(folder.Path());
    DeviceState.CurrentPrinterName = "Office PDF";
    frmPrintProject dialog;
    dialog.show();
    // A box can only hold the focus in an active window, so the window is activated and the events
    // are handled before the focus is set.
    dialog.activateWindow();
    QApplication::processEvents();
    auto* copies = dialog.findChild<QLineEdit*>("txtNoOfCopies");
    auto* ok = dialog.findChild<QPushButton*>("cmdOK");
    ASSERT_NE(copies, nullptr);
    copies->setFocus();
    // Zero copies is an entry the rules refuse.
    copies->setText("0");
    // Enter presses the default button without taking the focus from the box.
    ok->click();
    QApplication::processEvents();
    EXPECT_TRUE(copies->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    // Not even a log was written, so no job was started.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// A fixed dialog as large as its frames: the window manager offers no resizing, and draws no
// resize border under the frame.
TEST_F(PrintDialogPrinting, TheDialogHasTheFixedSizeOfItsFrames) {
    SetUpSheetPlate();
    PrintToPdf(folder.Path());
    DeviceState.CurrentPrinterName = "Office PDF";
    frmPrintProject dialog;
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed size";
    EXPECT_EQ(dialog.size(), dialog.sizeHint()) << "as large as its frames";
}

// The copies typed by the operator stay in the box and reach the job, whether the box is left for
// another or Enter is pressed in it before OK.
TEST_F(PrintDialogPrinting, TypedCopiesReachTheJobLeftByFocusOrEnter) {
    SetUpSheetPlate();
    PrintToPdf(folder.Path());
    MessageTexts.Add("msg093", "Printing on");
    for (const bool byEnter : {false, true}) {
        // Each pass starts with an empty folder, so the log read at its end holds the job of this
        // pass alone.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove(entry.path());
        DeviceState.CurrentPrinterName = "Office PDF";
        frmPrintProject dialog;
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        auto* copies = dialog.findChild<QLineEdit*>("txtNoOfCopies");
        ASSERT_NE(copies, nullptr);
        copies->setFocus();
        // With the old entry selected, the typed 3 replaces it instead of being added to it.
        copies->selectAll();
        QTest::keyClicks(copies, "3");
        auto* ok = dialog.findChild<QPushButton*>("cmdOK");
        ASSERT_TRUE(ok->isDefault() && ok->isEnabled());
        if (byEnter) {
            // Enter only accepts the entry here. Had it printed as well, the click on OK below
            // would not leave just one job in the log.
            QTest::keyClick(copies, Qt::Key_Return);
        } else {
            // The operator clicks into the next box.
            dialog.findChild<QLineEdit*>("txtLeftDistance")->setFocus(Qt::MouseFocusReason);
            EXPECT_FALSE(copies->hasFocus());
        }
        EXPECT_EQ(copies->text(), "3") << "the accepted entry stays in the box when the controls are redrawn";
        ok->click();
        QApplication::processEvents();
        EXPECT_EQ(SpoolTest::ReadFile(folder.Path() / "jobs.log"),
                  "job-0001.pdf pages=1 copies=3 orientation=1\n")
            << (byEnter ? "Enter" : "focus and OK");
        EXPECT_FALSE(dialog.isVisible());
    }
}

// An error that escapes the print routine (one it does not report itself) ends the print's running
// state with it: the dialog still closes by Cancel, Escape or its close box, and the pointer is the
// arrow again.
TEST_F(PrintDialogPrinting, AnErrorThatEscapesThePrintLeavesADialogThatClosesAsEver) {
    // Derived from no other type, so a handler for AppError or std::exception does not catch it
    // and it travels all the way out.
    struct Unforeseen {};
    SetUpSheetPlate();
    PrintToPdf(folder.Path());
    const std::vector<std::pair<const char*, std::function<void(frmPrintProject&)>>> ways = {
        {"Cancel",
         [](frmPrintProject& dialog) {
             QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
         }},
        {"Escape", [](frmPrintProject& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"close box", [](frmPrintProject& dialog) { dialog.close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        DeviceState.CurrentPrinterName = "Office PDF";
        frmPrintProject dialog;
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        bool thrownWhilePrinting = false;
        // Placed on the pump's next step, the throw happens while the click on OK is still
        // printing. The running flag is noted first, to prove that the error did come in mid
        // print.
        pump->At(pump->Steps() + 1, [&] {
            thrownWhilePrinting = OutputRunning;
            throw Unforeseen{};
        });
        // The click is handled before mouseClick returns, so the error comes out of this very
        // call.
        EXPECT_THROW(QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton), Unforeseen);
        EXPECT_TRUE(thrownWhilePrinting);
        EXPECT_FALSE(OutputRunning);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.cursor().shape(), Qt::WaitCursor);
        // A cancel during a print only stops the print. If the running state were left over, the
        // dialog would therefore take this for a stop and stay open.
        leave(dialog);
        EXPECT_FALSE(dialog.isVisible()) << "the dialog cannot be left";
    }
}

// "Printer..." opens the settings over the running dialog, which stays open and shows the new
// printer.
TEST_F(PrintDialogPrinting, ThePrinterButtonKeepsTheDialogOpenAndShowsTheNewPrinter) {
    SetUpSheetPlate();
    Printer::InstallPrinters(std::make_unique<Printer::PrinterSet>(
        std::vector<Printer::PrinterInfo>{{"Office PDF", Printer::PrinterKind::PdfFolder, folder.Path()},
                                          {"Label PDF", Printer::PrinterKind::PdfFolder, folder.Path()}},
        "", Printer::RealBackend));
    Captions.Add("frmPrintProject", "Print");
    DeviceState.CurrentPrinterName = "Office PDF";
    frmPrintProject dialog;
    bool visibleDuringSettings = false;
    // Takes the place of the settings window and changes the printer as the operator would. It
    // refers to variables of this test, so it has to be removed again before they go.
    PrintProject::OpenPrinterSettings = [&](std::optional<int32_t>) {
        visibleDuringSettings = dialog.isVisible();
        DeviceState.CurrentPrinterName = "Label PDF";
    };
    bool openAfterSettings = false;
    QString title;
    // Timers fire only once exec() below is running its event loop, so the click comes while the
    // dialog is truly open.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdPrinter"), Qt::LeftButton);
        // Waits until the click has been handled completely. A dialog that had closed itself over
        // the settings would be seen as hidden by then.
        QTimer::singleShot(0, &dialog, [&] {
            openAfterSettings = dialog.isVisible();
            title = dialog.windowTitle();
            // Ends exec(), which would otherwise wait for an operator.
            dialog.done(QDialog::Rejected);
        });
    });
    dialog.exec();
    PrintProject::OpenPrinterSettings = nullptr;
    EXPECT_TRUE(visibleDuringSettings);
    EXPECT_TRUE(openAfterSettings) << "the dialog's exec() goes on after the settings";
    // The title is the caption followed by the current printer, so it has to be renewed after the
    // settings have changed the name.
    EXPECT_EQ(title, "Print Label PDF");
}

} // namespace
