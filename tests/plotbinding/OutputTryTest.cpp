// Production on the simulated plotter through the program's windows, as an operator's week meets it:
// a two-line engraved plate typed with the defaults the editor offers, a text produced although it
// does not fit, a plot that the device's failure broke off and that is tried again, and a marking
// opened for editing that the operator types into at once or leaves as it was.

#include "tests/plotbinding/SimulatedTry.h"

#include "data/LookupLists.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/pump/PumpQt.h"
#include "shell/Colors.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/support/WhenModalOpens.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace SimulatedTryTesting;

// The real pump that counts its turns and acts at one of them: what the dialog painted before the
// run's first turn of the event loop is told apart from what it painted at it.
class CountingPump : public Pump::PumpQt {
public:
    void DoEvents(Pump::Purpose purpose) override {
        ++turns;
        if (atTurn)
            atTurn(turns);
        PumpQt::DoEvents(purpose);
    }

    int turns = 0;
    std::function<void(int)> atTurn;
};

class OutputTryTest : public SimulatedTry {
protected:
    void TearDown() override {
        Pump::Install(nullptr);
        SetPower("on", Plotter);
        SetPower("on", Engraver);
        // The windows closed by the test are gone before the next one starts, as they are by the
        // time an operator gives the next command.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new project for the plotter whose plate is not built from the fixtures: the operator answers
    // No and takes the engraved plate from the catalogue.
    static void NewEngravedPlateProject() {
        DeviceState.ChosenDeviceType = "Plotter A3";
        dialogs->messageBox->Then(Messages::IdNo);
        TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
            TestSupport::ChooseInCatalogue(dialog, {"Orvalo Marking", "Plates", "Engraved"},
                                           "OM engraved plate");
        });
        project::NewProject(false);
        ASSERT_EQ(CurrentBasePlateRecord().Segments.front().ElementName, "OM engraved plate")
            << testing::PrintToString(BoxTexts());
    }
    // The marking of the first label chosen on the drawing surface, as a click on it chooses it.
    static void ChooseMarking(int32_t marking) {
        ChooseFirstTag();
        CurrentMarking = marking;
        CurrentTag = marking;
        Highlighting::ResetHighlighting();
        Highlighting::Highlight(true);
        auto* main = qobject_cast<frmQuillenstrand*>(window);
        main->ShowSelectionFormat();
        main->EnableMenuItems();
        ASSERT_EQ(SelectedTagCount, 1);
    }
    static QWidget* Editor() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmMarking" && top->isVisible())
                return top;
        return nullptr;
    }
    // The new-marking editor on the chosen marking; the lines typed into its fixed texts with the
    // keys, then Apply.
    static void TypeNewMarking(const std::vector<QString>& lines) {
        window->findChild<QAction*>("mnuNewMarking")->trigger();
        QWidget* editor = Editor();
        ASSERT_NE(editor, nullptr);
        QApplication::setActiveWindow(editor);
        if (lines.size() > 1) {
            auto* count = editor->findChild<QComboBox*>("cmbLine");
            count->setFocus();
            for (size_t n = 1; n < lines.size(); ++n)
                QTest::keyClick(count, Qt::Key_Down);
            ASSERT_EQ(count->currentText().toStdString(), std::to_string(lines.size()));
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            auto* field = editor->findChild<QLineEdit*>(QString("txtSingle%1").arg(i));
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, lines[i]);
            ASSERT_EQ(field->text(), lines[i]);
        }
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
        ASSERT_EQ(Editor(), nullptr) << testing::PrintToString(BoxTexts());
    }
    // The device switched on or off.
    static void SetPower(const std::string& power, Device device = Plotter) {
        SetDeviceLine("power", power, device);
    }
    static std::vector<std::string> BoxesSince(std::size_t asked) {
        const std::vector<std::string> all = BoxTexts();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(asked, all.size())), all.end()};
    }
    static std::string NewHpgl(std::size_t from) { return ReceivedHpgl().substr(from); }
    static std::ptrdiff_t Strokes(const std::string& hpgl) {
        const std::regex penDown("PD");
        return std::distance(std::sregex_iterator(hpgl.begin(), hpgl.end(), penDown), std::sregex_iterator());
    }
    // A double click in the middle of the marking of the first label, on the drawing surface, with
    // nothing selected before (a click on a selected tag takes it out of the selection).
    static void DoubleClickMarking(int32_t m) {
        auto* main = qobject_cast<frmQuillenstrand*>(window);
        // A window closed before has gone by the time the operator clicks again.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Highlighting::ResetHighlighting();
        const BasePlateRecord& plate = CurrentBasePlateRecord();
        const MarkingRecord& marking = plate.Segments[0].Labels[0].Markings[static_cast<size_t>(m)];
        const auto pixel = [&](double model, int32_t view, int32_t offset) {
            return view + static_cast<int>(std::lround(plate.Zoom * (model + offset)));
        };
        const QPoint at(pixel((marking.Left + marking.Right) / 2.0, main->ViewLeft(), plate.ViewX),
                        pixel((marking.Top + marking.Bottom) / 2.0, main->ViewTop(), plate.ViewY));
        QWidget* client = main->ClientArea();
        const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), client->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(client, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    static QLabel* StatusText(QDialog& dialog) {
        const QList<QLabel*> labels = dialog.findChild<QStatusBar*>("sbrMessage")->findChildren<QLabel*>();
        return labels.size() == 2 ? labels[1] : nullptr;
    }
};

// Two lines on the engraved plate's upper area with the height and gap the editor offers, and a text
// longer than its area that the operator has produced anyway: the plotter draws both, and the run's
// end says what it produced.
TEST_F(OutputTryTest, TypedTwoLinePlatesArePlottedWithTheirTextsAndTheEndSaysWhatWasProduced) {
    NewEngravedPlateProject();
    ChooseMarking(0);
    TypeNewMarking({"Line A", "Line B"});
    const MarkingRecord& plate = CurrentSegmentRecord().Labels[0].Markings[0];
    ASSERT_EQ(plate.Format.LineCount, 2);
    EXPECT_NE(plate.Matching, FlagFalse) << "the defaults fit the typed lines: " << plate.Format.FontHeight
                                         << " at a pitch of " << plate.Format.LinePitch;
    EXPECT_GE(plate.Format.LinePitch, AscDescFactor * plate.Format.FontHeight * 100)
        << "the lines keep their ascenders and descenders apart";
    ChooseMarking(1);
    TypeNewMarking({"WWWWWWWWWWWWWWWWWWWWWWWWWWWW"});
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[1].Matching, FlagFalse) << "longer than its area";

    // "Produce anyway?" and the fixtures the plate does not match: OK to both.
    const std::size_t asked = BoxTexts().size();
    const std::size_t received = ReceivedHpgl().size();
    dialogs->messageBox->Then(Messages::IdOk).Then(Messages::IdOk);
    {
        PlotDialogPresser presser;
        Print();
        EXPECT_GE(presser.okPresses, 1);
    }
    const std::vector<std::string> boxes = BoxesSince(asked);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), Messages::TextWith("msg086", "")) << testing::PrintToString(boxes);
    // The outline and separator of each of the two tags, and a stroke at least for each of the 28 W
    // of the text produced anyway (the two lines add their own).
    const std::string hpgl = NewHpgl(received);
    EXPECT_GT(Strokes(hpgl), 4 + 28) << hpgl;
    EXPECT_NE(boxes.back().find("texts 2 (1 of them larger"), std::string::npos)
        << testing::PrintToString(boxes);
}

// The plotter switched off while it plots: the run breaks off with the device's failure in the status
// line; once it is on again, OK clears that failure, and Continue shows the plot running (the option
// pages, Continue disabled, "Output on ...") before the device is opened; the end says it is done.
TEST_F(OutputTryTest, ARetryAfterADeviceFailureShowsTheRunAfreshAndItsEnd) {
    NewPlotterProject();
    ChooseFirstTag();
    QTest::keyClicks(window->focusWidget(), "X12");
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[0].Lines[0], "X12");

    auto pump = std::make_unique<CountingPump>();
    CountingPump& counting = *pump;
    Pump::Install(std::move(pump));
    std::string failure;
    std::string beforeRun;
    std::string retryStatus;
    std::string plotting;
    bool failedRunStayedOpen = false;
    // At each paint of Continue during the second run: the pump turns so far, Continue's state and
    // the status line.
    struct Painted {
        int turns;
        bool continueEnabled;
        std::string status;
    };
    std::vector<Painted> painted;
    TestSupport::WhenModalOpens("frmPlotProject", [&](QDialog& dialog) {
        auto* ok = dialog.findChild<QPushButton*>("cmdOK");
        auto* proceed = dialog.findChild<QPushButton*>("cmdContinue");
        QLabel* status = StatusText(dialog);
        ASSERT_NE(status, nullptr);
        plotting = Messages::TextWith("msg093", "") + " " + DeviceState.CurrentDeviceName;
        beforeRun = status->text().toStdString();
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(proceed->isEnabled()) << "the page before plotting";
        counting.turns = 0;
        counting.atTurn = [](int turn) {
            if (turn == 1)
                SetPower("off");
        };
        QTest::mouseClick(proceed, Qt::LeftButton);
        failedRunStayedOpen = dialog.isVisible();
        failure = status->text().toStdString();
        SetPower("on");
        counting.atTurn = nullptr;
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(proceed->isEnabled()) << "the page before plotting";
        retryStatus = status->text().toStdString();
        const struct PaintWatch : QObject {
            PaintWatch(QPushButton* button, QLabel* line, CountingPump& pump, std::vector<Painted>& seen)
                : button(button), line(line), pump(pump), seen(seen) {
                button->installEventFilter(this);
            }
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint)
                    seen.push_back({pump.turns, button->isEnabled(), line->text().toStdString()});
                return false;
            }
            QPushButton* button;
            QLabel* line;
            CountingPump& pump;
            std::vector<Painted>& seen;
        } watch(proceed, status, counting, painted);
        counting.turns = 0;
        QTest::mouseClick(proceed, Qt::LeftButton);
    });
    const std::size_t asked = BoxTexts().size();
    Print();
    EXPECT_TRUE(failedRunStayedOpen) << testing::PrintToString(BoxesSince(asked));
    EXPECT_FALSE(failure.empty()) << "the failure stands in the status line";
    EXPECT_NE(retryStatus, failure) << "a retry clears the failure";
    EXPECT_EQ(retryStatus, beforeRun);
    // Painted running before the run's first turn of the event loop (the press of Continue repaints it
    // as it was before).
    const bool paintedRunning = std::any_of(painted.begin(), painted.end(), [&](const Painted& p) {
        return p.turns == 0 && !p.continueEnabled && p.status == plotting;
    });
    EXPECT_TRUE(paintedRunning) << painted.size() << " paints, the last before the run's turns: "
                                << (painted.empty() ? "" : painted.back().status);
    const std::vector<std::string> boxes = BoxesSince(asked);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("The output is done"), std::string::npos) << testing::PrintToString(boxes);
}

// The engraver switched off during the pass of a small job, which reaches the device only at its
// pause and end: the end fails. The run says so in the plotter error box and the status line, not
// "The output is done", and the dialog stays open; once the engraver is on again, OK engraves the
// plate, the end says it is done and the dialog closes.
TEST_F(OutputTryTest, AnEngraveRunWhoseEndFailsSaysSoAndIsTriedAgain) {
    DeviceState.ChosenDeviceType = "Engraver A4";
    TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
        TestSupport::ChooseInCatalogue(dialog, {"Orvalo Marking", "Plates", "Engraved"},
                                       "OM drilled plate 50x20");
    });
    project::NewProject(false);
    ASSERT_EQ(CurrentBasePlateRecord().Segments.front().ElementName, "OM drilled plate 50x20")
        << testing::PrintToString(BoxTexts());
    ChooseFirstTag();
    QTest::keyClicks(window->focusWidget(), "E7");
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[0].Lines[0], "E7");

    // The operator at the run page: Run at each tool prompt, Continue or Done at each wait. The plate's
    // one text tool makes one pass; the engraver is switched off at the first turn after Run.
    auto pump = std::make_unique<CountingPump>();
    bool switchOff = false;
    std::vector<std::string> pressed;
    QPointer<QDialog> dialog;
    pump->atTurn = [&](int) {
        if (dialog == nullptr)
            return;
        if (switchOff) {
            SetPower("off", Engraver);
            switchOff = false;
        }
        for (const char* name : {"cmdRun", "cmdContinue", "cmdDone"}) {
            auto* button = dialog->findChild<QPushButton*>(name);
            if (button == nullptr || !button->isVisibleTo(dialog))
                continue;
            switchOff = pressed.empty();
            pressed.push_back(name);
            button->click();
            return;
        }
    };
    Pump::Install(std::move(pump));
    const auto engraved = [] {
        const std::string log = ReadFile(folder / "try" / "received" / "events.log");
        const std::regex job("(^|\n)1 job engrave ");
        return std::distance(std::sregex_iterator(log.begin(), log.end(), job), std::sregex_iterator());
    };
    const auto jobsBefore = engraved();
    std::size_t asked = 0;
    std::vector<std::string> failedRunBoxes;
    std::string failure;
    bool failedRunStayedOpen = false;
    bool retryClosed = false;
    std::vector<std::string> firstRun;
    TestSupport::WhenModalOpens("frmEngraveProject", [&](QDialog& shown) {
        dialog = &shown;
        auto* ok = shown.findChild<QPushButton*>("cmdOK");
        asked = BoxTexts().size();
        QTest::mouseClick(ok, Qt::LeftButton);
        firstRun = pressed;
        failedRunStayedOpen = shown.isVisible();
        failedRunBoxes = BoxesSince(asked);
        failure = StatusText(shown)->text().toStdString();
        SetPower("on", Engraver);
        asked = BoxTexts().size();
        QTest::mouseClick(ok, Qt::LeftButton);
        retryClosed = !shown.isVisible();
    });
    Print();
    dialog = nullptr;
    ASSERT_EQ(firstRun, (std::vector<std::string>{"cmdRun", "cmdContinue"}))
        << "the prompt and the wait of the one pass";
    EXPECT_TRUE(failedRunStayedOpen) << testing::PrintToString(failedRunBoxes);
    // One box, the plotter error, and the same failure standing in the status line; no word of
    // a done output.
    ASSERT_EQ(failedRunBoxes.size(), 1u) << testing::PrintToString(failedRunBoxes);
    EXPECT_EQ(failedRunBoxes.front().find("The output is done"), std::string::npos);
    EXPECT_FALSE(failure.empty()) << "the failure stands in the status line";
    EXPECT_NE(failedRunBoxes.front().find(failure), std::string::npos)
        << failure << " | " << failedRunBoxes.front();
    const std::vector<std::string> retryBoxes = BoxesSince(asked);
    ASSERT_FALSE(retryBoxes.empty());
    EXPECT_NE(retryBoxes.back().find("The output is done"), std::string::npos)
        << testing::PrintToString(retryBoxes);
    EXPECT_TRUE(retryClosed);
    EXPECT_EQ(engraved(), jobsBefore + 1) << "only the retry's job reached the engraver";
}

// A tag holding a text double-clicked: the editor opens with the keys going into the first line, its
// text selected, so that what the operator types replaces it and Enter keeps the editor open. Opened
// again and applied unchanged, it leaves nothing to undo and the project unchanged.
TEST_F(OutputTryTest, AnEditedMarkingTakesTheKeysAndAnUnchangedApplyLeavesNothingToUndo) {
    NewPlotterProject();
    ChooseFirstTag();
    QTest::keyClicks(window->focusWidget(), "X1:60");
    const MarkingRecord& marking = CurrentSegmentRecord().Labels[0].Markings[0];
    ASSERT_EQ(marking.Lines[0], "X1:60");

    DoubleClickMarking(0);
    QWidget* editor = Editor();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(BoxTexts());
    auto* line = editor->findChild<QLineEdit*>("txtEdit0");
    EXPECT_EQ(QApplication::focusWidget(), line);
    EXPECT_EQ(line->selectedText(), "X1:60");
    QTest::keyClicks(QApplication::focusWidget(), "Z9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(Editor(), editor) << "Enter in the line leaves the editor open";
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    ASSERT_EQ(Editor(), nullptr);
    EXPECT_EQ(CurrentSegmentRecord().Labels[0].Markings[0].Lines[0], "Z9");

    // Opened again and applied as it stands.
    CurrentProjectRecord().Modified = FlagFalse;
    const int32_t newestStep = UndoRedo::projectUndoIndex;
    const QString undoCaption = window->findChild<QAction*>("mnuUndo")->text();
    const ProjectRecord before = CurrentProjectRecord();
    DoubleClickMarking(0);
    editor = Editor();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    ASSERT_EQ(Editor(), nullptr);
    EXPECT_EQ(UndoRedo::projectUndoIndex, newestStep) << "no undo step for nothing";
    EXPECT_EQ(window->findChild<QAction*>("mnuUndo")->text(), undoCaption);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);
    EXPECT_EQ(CurrentProjectRecord().BasePlates, before.BasePlates);
}

// The print dialog's preview of a sheet: the tags that will print are outlined in the Output colour,
// the others not; with "Highlighted tags" only the highlighted one of the two tags holding text.
TEST_F(OutputTryTest, TheSheetPreviewOutlinesTheTagsThatWillPrint) {
    DeviceState.ChosenDeviceType = "Printer A4";
    TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
        TestSupport::ChooseInCatalogue(dialog, {"Brindle Labels", "Sheets", "A4"}, "BL sheet 70x36");
    });
    project::NewProject(false);
    ASSERT_EQ(CurrentBasePlateRecord().Segments.front().ElementName, "BL sheet 70x36")
        << testing::PrintToString(BoxTexts());
    for (int32_t m : {0, 1}) {
        ChooseMarking(m);
        QTest::keyClicks(window->focusWidget(), "P" + QString::number(m));
    }
    ChooseMarking(0);
    auto* main = qobject_cast<frmQuillenstrand*>(window);
    const QRgb output = Colors::ToQColor(ColorSettings.Output).rgb();
    // The Output-coloured pixels on the frame of each of the first three tags (the third one empty).
    const auto outlined = [&] {
        const QImage shown = main->ClientArea()->grab().toImage();
        std::vector<int> counts;
        for (size_t t = 0; t < 3; ++t) {
            const TagPosition& tag = CurrentSegmentRecord().Labels[0].TagPositions.at(t);
            const QRect frame(QPoint(main->ViewLeft() + Win32Api::PixelX(tag.Left) - 2,
                                     main->ViewTop() + Win32Api::PixelY(tag.Top) - 2),
                              QPoint(main->ViewLeft() + Win32Api::PixelX(tag.Right) + 2,
                                     main->ViewTop() + Win32Api::PixelY(tag.Bottom) + 2));
            int count = 0;
            for (int y = frame.top(); y <= frame.bottom(); ++y)
                for (int x = frame.left(); x <= frame.right(); ++x)
                    count += shown.valid(x, y) && shown.pixel(x, y) == output ? 1 : 0;
            counts.push_back(count);
        }
        return counts;
    };
    std::vector<int> all;
    std::vector<int> highlighted;
    TestSupport::WhenModalOpens("frmPrintProject", [&](QDialog& dialog) {
        QApplication::processEvents();
        all = outlined();
        auto* highlightedTags = dialog.findChild<QCheckBox*>("chkPrintHighlightedTags");
        highlightedTags->setFocus();
        QTest::keyClick(highlightedTags, Qt::Key_Space);
        ASSERT_TRUE(highlightedTags->isChecked());
        QApplication::processEvents();
        highlighted = outlined();
        main->ClientArea()->grab().save(qEnvironmentVariable("NORVANE_SHOT", "sheet-preview.png"));
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    Print();
    ASSERT_EQ(all.size(), 3u) << testing::PrintToString(BoxTexts());
    EXPECT_GT(all[0], 0) << "a tag holding text prints";
    EXPECT_GT(all[1], 0) << "a tag holding text prints";
    EXPECT_EQ(all[2], 0) << "an empty tag prints nothing";
    ASSERT_EQ(highlighted.size(), 3u);
    EXPECT_GT(highlighted[0], 0) << "the highlighted tag prints";
    EXPECT_EQ(highlighted[1], 0) << "only the highlighted tag prints";
    EXPECT_EQ(highlighted[2], 0);
}

} // namespace
