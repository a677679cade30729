// Production on the simulated plotter through the program's windows, as an operator's week meets it:
// a two-line engraved plate typed with the defaults the editor offers, a text produced although it
// does not fit, a plot that the device's failure broke off and that is tried again, and a marking
// opened for editing that the operator types into at once or leaves as it was.

#include "tests/plotbinding/SimulatedTry.h"

#include "data/DataState.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "output/dialogs/frmHPGLFileAccess.h"
#include "platform/pump/PumpQt.h"
#include "shell/Colors.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WhenModalOpens.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>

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
    static void SetPower(const std::string& power, Device device = Plotter, Write write = Write::InPlace) {
        SetDeviceLine("power", power, device, write);
    }
    // sed -i with the script on the control file, as an operator edits it while the program runs.
    static void Sed(const std::string& script) {
        ASSERT_TRUE(TestSupport::RunProgram(TestSupport::FindProgram("sed"),
                                            {"-i", script, (folder / "try" / "control.ini").string()}));
    }
    // The lines of the devices' events.log.
    static std::vector<std::string> EventLines() {
        std::vector<std::string> lines;
        std::istringstream log(ReadFile(folder / "try" / "received" / "events.log"));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }
    // What a device received after the first lines of events.log up to the next ones: the messages
    // (hex) and the kinds of the jobs ("plot", "engrave", "empty").
    struct Received {
        std::vector<std::string> messages;
        std::vector<std::string> jobs;
    };
    static Received ReceivedBetween(std::size_t from, std::size_t to, Device device) {
        const std::vector<std::string> lines = EventLines();
        Received received;
        for (std::size_t i = from; i < std::min(to, lines.size()); ++i) {
            std::istringstream fields(lines[i]);
            std::string index, event, first;
            fields >> index >> event >> first;
            if (index != std::to_string(device))
                continue;
            if (event == "message")
                received.messages.push_back(first);
            else if (event == "job")
                received.jobs.push_back(first);
        }
        return received;
    }
    // The jobs that drew with the pen (the others drew nothing: the device opened for queries).
    static std::ptrdiff_t PlotJobs(const Received& received) {
        return std::count(received.jobs.begin(), received.jobs.end(), "plot");
    }
    // The transfers the plotter has taken so far, of at least the bytes given (the library splits
    // a long job after 10240 bytes).
    static std::ptrdiff_t PlotterTransfers(std::size_t bytes = 0) {
        const std::vector<std::string> lines = EventLines();
        return std::count_if(lines.begin(), lines.end(), [bytes](const std::string& line) {
            std::istringstream fields(line);
            std::string device, event, type;
            std::size_t size = 0;
            return fields >> device >> event >> type >> size && device == "0" && event == "file" &&
                   size >= bytes;
        });
    }
    // The bytes of all the transfers the plotter has taken so far.
    static std::size_t PlotterBytes() {
        std::size_t bytes = 0;
        for (const std::string& line : EventLines()) {
            std::istringstream fields(line);
            std::string device, event, type;
            std::size_t size = 0;
            if (fields >> device >> event >> type >> size && device == "0" && event == "file")
                bytes += size;
        }
        return bytes;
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
    // Texts typed into the tags from the chosen one on, "T01", "T02", ..., Enter after each, as an
    // operator fills a plate.
    static void TypeTexts(int count) {
        for (int i = 1; i <= count; ++i) {
            QTest::keyClicks(window->focusWidget(), QString("T%1").arg(i, 2, 10, QChar('0')));
            QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        }
    }
    // The texts of the HP-GL: the library opens each with ";ST8;" (the plate's elements draw nothing
    // else).
    static std::ptrdiff_t TextsIn(const std::string& hpgl) {
        const std::regex start(";ST8;");
        return std::distance(std::sregex_iterator(hpgl.begin(), hpgl.end(), start), std::sregex_iterator());
    }
    // The jobs the engraver's record holds so far: their kind ("engrave", "empty") and their bytes.
    static std::vector<std::pair<std::string, std::string>> EngraverJobs() {
        std::vector<std::pair<std::string, std::string>> jobs;
        std::istringstream log(ReadFile(folder / "try" / "received" / "events.log"));
        for (std::string line; std::getline(log, line);) {
            std::istringstream fields(line);
            std::string device, event, kind, size, name;
            if (fields >> device >> event >> kind >> size >> name && device == "1" && event == "job")
                jobs.emplace_back(kind, ReadFile(folder / "try" / "received" / name));
        }
        return jobs;
    }
    // A new project for the engraver on "OM drilled plate 50x20", its thirty plates typed "MOTOR M1",
    // Enter after each: the text pass goes out in three transfers, two of twelve texts and the rest.
    static void NewDrilledPlateProject() {
        DeviceState.ChosenDeviceType = "Engraver A4";
        TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
            TestSupport::ChooseInCatalogue(dialog, {"Orvalo Marking", "Plates", "Engraved"},
                                           "OM drilled plate 50x20");
        });
        project::NewProject(false);
        ASSERT_EQ(CurrentBasePlateRecord().Segments.front().ElementName, "OM drilled plate 50x20");
        ChooseFirstTag();
        for (int i = 0; i < 30; ++i) {
            QTest::keyClicks(window->focusWidget(), "MOTOR M1");
            QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        }
        ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[29].Lines[0], "MOTOR M1");
    }
    // The engrave dialog with "Engrave outlines and drillings" ticked, then OK: the run.
    static void EngraveWithOutlines(QDialog& dialog) {
        auto* outlines = dialog.findChild<QCheckBox*>("chkEngraveOutlines");
        if (!outlines->isChecked())
            QTest::mouseClick(outlines, Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    }
    static bool Shown(QDialog& dialog, const char* button) {
        return dialog.findChild<QPushButton*>(button)->isVisibleTo(&dialog);
    }
    static std::string PageLine(QDialog& dialog, int line) {
        return dialog.findChildren<QLabel*>("lblEngraveMsg").at(line)->text().toStdString();
    }
    // Whether the run page waits after a pass: its headline written and Repeat shown. The buttons of
    // a wait stay during a repeated pass, so a press in a wait clears the headline (WaitPress) until
    // the next wait writes it.
    static bool Waiting(QDialog& dialog) {
        return Shown(dialog, "cmdRestart") && !PageLine(dialog, 0).empty();
    }
    static void WaitPress(QDialog& dialog, const char* button) {
        dialog.findChildren<QLabel*>("lblEngraveMsg").at(0)->clear();
        dialog.findChild<QPushButton*>(button)->click();
    }
    // The files the device took from the line of events.log on, up to the other: their bytes.
    static std::vector<std::string> FilesSince(Device taker, std::size_t from, std::size_t to = SIZE_MAX) {
        std::vector<std::string> files;
        const std::vector<std::string> lines = EventLines();
        for (std::size_t i = from; i < std::min(to, lines.size()); ++i) {
            std::istringstream fields(lines[i]);
            std::string device, event, type, size, name;
            if (fields >> device >> event >> type >> size >> name && device == std::to_string(taker) &&
                event == "file")
                files.push_back(ReadFile(folder / "try" / "received" / name));
        }
        return files;
    }
    static std::vector<std::string> EngraverFilesSince(std::size_t from, std::size_t to = SIZE_MAX) {
        return FilesSince(Engraver, from, to);
    }
    // A job's end as the library sends it after the drawing, a file of its own: ";SP0;", the device's
    // end of the job (pen or tool put away, parked), ";SP0;".
    static bool EndsJob(const std::string& file) {
        return file.starts_with(";SP0;") && file.ends_with(";SP0;");
    }
    static std::ptrdiff_t TextsIn(const std::vector<std::string>& files) {
        std::ptrdiff_t texts = 0;
        for (const std::string& file : files)
            texts += TextsIn(file);
        return texts;
    }
    static std::string Texts(std::ptrdiff_t count) {
        return Messages::TextWith("msgProducedTexts", std::to_string(count));
    }
    // The plot dialog's OK, then Continue when the plot message page comes first.
    static void StartPlot(QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        auto* proceed = dialog.findChild<QPushButton*>("cmdContinue");
        if (proceed->isEnabled())
            QTest::mouseClick(proceed, Qt::LeftButton);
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

// The plotter switched off (its control file replaced, as sed -i replaces it) after the plot dialog
// opened on it and before Continue: the engraver, which has moved up the bus to the plotter's
// position, gets no fixture query and no pen job, the run says the device could not be reached and
// the dialog stays; switched on again, Continue plots on the plotter.
TEST_F(OutputTryTest, APlotterSwitchedOffBeforeContinueIsNotReachedAndTheEngraverGetsNothing) {
    NewPlotterProject();
    ChooseFirstTag();
    TypeTexts(30);
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[29].Lines[0], "T30")
        << testing::PrintToString(BoxTexts());

    // An operator who answers OK to a fixture question, as the one who met the fault did.
    dialogs->messageBox->Then(Messages::IdOk);
    const std::size_t received = ReceivedHpgl().size();
    std::size_t offFrom = 0, onFrom = 0, asked = 0;
    std::vector<std::string> offBoxes;
    bool stayedOpen = false;
    TestSupport::WhenModalOpens("frmPlotProject", [&](QDialog& dialog) {
        auto* ok = dialog.findChild<QPushButton*>("cmdOK");
        auto* proceed = dialog.findChild<QPushButton*>("cmdContinue");
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(proceed->isEnabled()) << "the page before plotting";
        SetPower("off", Plotter, Write::ByRename);
        offFrom = EventLines().size();
        asked = BoxTexts().size();
        QTest::mouseClick(proceed, Qt::LeftButton);
        stayedOpen = dialog.isVisible();
        offBoxes = BoxesSince(asked);

        SetPower("on", Plotter, Write::ByRename);
        onFrom = EventLines().size();
        asked = BoxTexts().size();
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(proceed->isEnabled()) << "the page before plotting";
        QTest::mouseClick(proceed, Qt::LeftButton);
    });
    Print();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(offBoxes.size(), 1u) << testing::PrintToString(offBoxes);
    EXPECT_NE(offBoxes[0].find("could not be reached"), std::string::npos) << offBoxes[0];
    // While the plotter was off the engraver was only listed (model, firmware, tool, serial number).
    const Received engraverWhileOff = ReceivedBetween(offFrom, onFrom, Engraver);
    EXPECT_TRUE(engraverWhileOff.jobs.empty()) << testing::PrintToString(engraverWhileOff.jobs);
    for (const std::string& message : engraverWhileOff.messages)
        EXPECT_TRUE(message == "030135" || message == "030136" || message == "030141" ||
                    message == "0302533a")
            << "the engraver got " << message;

    const std::vector<std::string> retryBoxes = BoxesSince(asked);
    ASSERT_FALSE(retryBoxes.empty());
    EXPECT_NE(retryBoxes.back().find("The output is done"), std::string::npos)
        << testing::PrintToString(retryBoxes);
    const std::size_t end = EventLines().size();
    EXPECT_EQ(PlotJobs(ReceivedBetween(onFrom, end, Plotter)), 1);
    EXPECT_TRUE(ReceivedBetween(onFrom, end, Engraver).jobs.empty());
    EXPECT_EQ(TextsIn(NewHpgl(received)), 30) << "the plot holds every text";
}

// The plotter switched off and on again by sed -i's first match of its power line, as an operator
// drives the try: while it is off the print command finds no plotter; once it is on, the print
// command finds it again and it plots.
TEST_F(OutputTryTest, APlotterSwitchedOnAgainWithSedIsFoundAgain) {
    NewPlotterProject();
    ChooseFirstTag();
    QTest::keyClicks(window->focusWidget(), "X7");
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[0].Lines[0], "X7");

    Sed("0,/power=on/s//power=off/");
    std::size_t asked = BoxTexts().size();
    {
        PlotDialogPresser presser;
        Print();
        EXPECT_EQ(presser.okPresses, 0) << "no plot dialog while the plotter is off";
    }
    const std::vector<std::string> offBoxes = BoxesSince(asked);
    ASSERT_EQ(offBoxes.size(), 1u) << testing::PrintToString(offBoxes);
    EXPECT_EQ(offBoxes[0], Messages::TextWith("msg117", ""));

    Sed("0,/power=off/s//power=on/");
    const std::size_t from = EventLines().size();
    asked = BoxTexts().size();
    {
        PlotDialogPresser presser;
        Print();
        EXPECT_GE(presser.okPresses, 1) << testing::PrintToString(BoxesSince(asked));
    }
    EXPECT_EQ(PlotJobs(ReceivedBetween(from, EventLines().size(), Plotter)), 1)
        << ReadFile(folder / "try" / "control.ini");
}

// The engraver switched off during the pass of a small job, which reaches the device only at the
// pause after it: the pass did not go out, and its wait offers Done, not Continue. The run says so in
// the plotter error box and in the status line, with what went out (nothing), not "The output is
// done", and the dialog stays open; once the engraver is on again, OK engraves the plate, the end says
// it is done and the dialog closes.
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
    ASSERT_EQ(firstRun, (std::vector<std::string>{"cmdRun", "cmdDone"}))
        << "the prompt and the wait of the one pass, which failed";
    EXPECT_TRUE(failedRunStayedOpen) << testing::PrintToString(failedRunBoxes);
    // One box, the plotter error, and the same failure standing in the status line; no word of
    // a done output.
    ASSERT_EQ(failedRunBoxes.size(), 1u) << testing::PrintToString(failedRunBoxes);
    EXPECT_EQ(failedRunBoxes.front().find("The output is done"), std::string::npos);
    EXPECT_NE(failedRunBoxes.front().find(Messages::TextWith("errPlotter04", "")), std::string::npos)
        << failedRunBoxes.front();
    EXPECT_EQ(failure, Messages::TextWith("msgOutputFailed", Messages::TextWith("msgOutputNothing", "")) +
                           " " + Messages::TextWith("msgOutputAgain", ""));
    const std::vector<std::string> retryBoxes = BoxesSince(asked);
    ASSERT_FALSE(retryBoxes.empty());
    EXPECT_NE(retryBoxes.back().find("The output is done"), std::string::npos)
        << testing::PrintToString(retryBoxes);
    EXPECT_TRUE(retryClosed);
    EXPECT_EQ(engraved(), jobsBefore + 1) << "only the retry's job reached the engraver";
}

// Cancel while a plate of thirty texts in one label goes out: the plot stops after the text being
// drawn, the texts sent reach the plotter at once, and the status line says that the output was
// stopped and how many texts went out, as many as the plotter received. OK then plots the whole
// selection again from its start on the same page, and the end says so.
TEST_F(OutputTryTest, AStopMidPlateEndsAfterTheTextBeingDrawnAndSaysWhatWentOut) {
    NewPlotterProject();
    ChooseFirstTag();
    TypeTexts(30);
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[29].Lines[0], "T30");

    auto pump = std::make_unique<CountingPump>();
    CountingPump& counting = *pump;
    Pump::Install(std::move(pump));
    const std::size_t received = ReceivedHpgl().size();
    // The eighth turn of the run's pump comes between two of the texts.
    constexpr int StopTurn = 8;
    std::string stopped;
    std::ptrdiff_t texts = -1;
    bool completeAfterStop = true;
    bool closedByTheSecondRun = false;
    TestSupport::WhenModalOpens("frmPlotProject", [&](QDialog& dialog) {
        auto* cancel = dialog.findChild<QPushButton*>("cmdCancel");
        counting.turns = 0;
        counting.atTurn = [&](int turn) {
            if (turn == StopTurn)
                QTest::mouseClick(cancel, Qt::LeftButton);
        };
        StartPlot(dialog);
        counting.atTurn = nullptr;
        ASSERT_TRUE(dialog.isVisible()) << "a stopped run leaves the dialog open";
        stopped = StatusText(dialog)->text().toStdString();
        texts = TextsIn(NewHpgl(received));
        completeAfterStop = LastOutputComplete;
        StartPlot(dialog);
        closedByTheSecondRun = !dialog.isVisible();
    });
    const std::size_t asked = BoxTexts().size();
    Print();
    EXPECT_GT(texts, 0) << "what went out before the stop reached the plotter at once";
    EXPECT_LT(texts, 30) << "the stop took effect mid-plate";
    EXPECT_LE(texts, StopTurn);
    const std::string sent = Messages::TextWith("msgProducedTexts", std::to_string(texts));
    EXPECT_NE(stopped.find(Messages::TextWith("msgOutputStopped", sent)), std::string::npos) << stopped;
    EXPECT_FALSE(completeAfterStop);
    EXPECT_TRUE(closedByTheSecondRun);
    EXPECT_EQ(TextsIn(NewHpgl(received)), texts + 30) << "the second run plots the whole plate";
    const std::vector<std::string> boxes = BoxesSince(asked);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(),
              Messages::TextWith("msgOutputDone", Messages::TextWith("msgProducedTexts", "30")));
    EXPECT_TRUE(LastOutputComplete);
}

// The plotter switched off between two transfers of a plate of eighty texts (an undisturbed plot
// goes out in four), right after the first transfer of texts or while the library fills the next:
// the run says that the plate did not go out whole, how many texts the plotter received and whose
// tag took the last, in its box and its status line, and the dialog stays open, so that the rest can
// be produced by its tags.
TEST_F(OutputTryTest, APlotterSwitchedOffBetweenTwoTransfersSaysWhatItDrewAndWhere) {
    NewPlotterProject();
    ChooseFirstTag();
    TypeTexts(80);
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[79].Lines[0], "T80");

    auto pump = std::make_unique<CountingPump>();
    CountingPump& counting = *pump;
    Pump::Install(std::move(pump));
    // The turns of the pump from the first transfer of texts to the power switch.
    for (const int turnsAfterTransfer : {0, 3}) {
        SCOPED_TRACE(turnsAfterTransfer);
        SetPower("on");
        const std::size_t received = ReceivedHpgl().size();
        std::size_t asked = 0;
        std::string status;
        bool stayedOpen = false;
        std::ptrdiff_t transfersAtOff = -1;
        int turnsSinceTransfer = -1;
        TestSupport::WhenModalOpens("frmPlotProject", [&](QDialog& dialog) {
            counting.atTurn = [&](int) {
                if (transfersAtOff >= 0)
                    return;
                if (turnsSinceTransfer < 0 && TextsIn(NewHpgl(received)) > 0)
                    turnsSinceTransfer = 0;
                if (turnsSinceTransfer >= 0 && turnsSinceTransfer++ == turnsAfterTransfer) {
                    SetPower("off");
                    transfersAtOff = PlotterTransfers();
                }
            };
            asked = BoxTexts().size();
            StartPlot(dialog);
            counting.atTurn = nullptr;
            stayedOpen = dialog.isVisible();
            status = StatusText(dialog)->text().toStdString();
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        Print();
        EXPECT_EQ(PlotterTransfers(), transfersAtOff) << "the plotter took no transfer while it was off";
        const std::ptrdiff_t drawn = TextsIn(NewHpgl(received));
        ASSERT_GT(drawn, 0);
        ASSERT_LT(drawn, 80);
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(LastOutputComplete);
        const std::string sent = Messages::TextWith(
            "msgOutputFailed", Messages::TextWith("msgProducedTexts", std::to_string(drawn)));
        EXPECT_EQ(status.find(sent), 0u) << status;
        const std::string last =
            "tag " + std::to_string(drawn) + " of label 1 of \"KT 10x5 tag\" in segment 1";
        EXPECT_NE(status.find(last), std::string::npos) << status;
        EXPECT_EQ(status.find("The output is done"), std::string::npos) << status;
        const std::vector<std::string> boxes = BoxesSince(asked);
        ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
        EXPECT_NE(boxes[0].find("could not be reached"), std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[1], status) << "the box says what the line says";
    }
}

// An HP-GL file of some megabytes sent through Extras > Send HP-GL file to the plotter: undisturbed,
// stopped after the plotter took two transfers, and with the plotter switched off after two: the
// dialog's status line says that the file was sent, that it was stopped, or that it did not go out
// whole and how many megabytes of it the plotter took, and the plotter's record holds the transfers
// the dialog counts on.
TEST_F(OutputTryTest, AnHpglFileSaysWhetherItWentOutWholeWasStoppedOrFailed) {
    const fs::path file = folder / "try" / "strokes.plt";
    {
        std::ofstream out(file);
        out << "IN;SP1;";
        for (int i = 0; i < 200000; ++i)
            out << "PU" << (i % 400) * 100 << ",0;PD" << (i % 400) * 100 << ",20000;";
    }
    // The file's strokes go out in transfers of more than the split size.
    constexpr std::size_t SplitBytes = 10241;
    auto pump = std::make_unique<CountingPump>();
    CountingPump& counting = *pump;
    Pump::Install(std::move(pump));
    enum class Act { None, Stop, PowerOff };
    const struct {
        Act act;
        const char* key;
    } cases[] = {{Act::None, "msgHPGLSent"}, {Act::Stop, "msgHPGLStopped"}, {Act::PowerOff, "msgHPGLFailed"}};
    std::ptrdiff_t whole = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::ptrdiff_t before = PlotterTransfers(SplitBytes);
        std::string status;
        std::ptrdiff_t taken = -1;
        std::size_t bytesBefore = 0, bytesTaken = 0;
        TestSupport::WhenModalOpens("frmSelectDevice", [](QDialog& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>();
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0).contains("A3"))
                    list->setCurrentItem(list->topLevelItem(i));
            QTest::keyClick(list, Qt::Key_Return);
        });
        TestSupport::WhenModalOpens("frmHPGLFileAccess", [&](QDialog& dialog) {
            auto* hpgl = qobject_cast<frmHPGLFileAccess*>(&dialog);
            ASSERT_NE(hpgl, nullptr);
            auto* line = dialog.findChild<QLabel*>("statusLine");
            ASSERT_NE(line, nullptr);
            const auto button = [&dialog](const char* name) { return dialog.findChild<QPushButton*>(name); };
            dialogs->fileDialog->Then(file.string());
            QTest::mouseClick(button("cmdSearch"), Qt::LeftButton);
            bool acted = false;
            counting.atTurn = [&](int) {
                if (hpgl->flags().Sending) {
                    if (!acted && c.act != Act::None && PlotterTransfers(SplitBytes) - before >= 2) {
                        acted = true;
                        if (c.act == Act::Stop)
                            button("cmdStop")->click();
                        else
                            SetPower("off");
                    }
                    return;
                }
                if (taken < 0 && !line->text().isEmpty()) {
                    status = line->text().toStdString();
                    taken = PlotterTransfers(SplitBytes) - before;
                    bytesTaken = PlotterBytes() - bytesBefore;
                    SetPower("on");
                    button("cmdClose")->click();
                }
            };
            bytesBefore = PlotterBytes();
            QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
            counting.atTurn = nullptr;
        });
        const std::size_t asked = BoxTexts().size();
        window->findChild<QAction*>("mnuHPGLFileAccess")->trigger();
        const auto megabytes = [](std::uintmax_t bytes) {
            std::ostringstream text;
            text << std::fixed << std::setprecision(1) << static_cast<double>(bytes) / 1e6;
            return text.str();
        };
        const std::string received =
            c.act == Act::None ? "" : " " + Messages::TextWith("msgHPGLReceived", megabytes(bytesTaken));
        EXPECT_EQ(status, Messages::TextWith(c.key, "") + received);
        const std::vector<std::string> boxes = BoxesSince(asked);
        if (c.act == Act::None) {
            whole = taken;
            EXPECT_GE(whole, 3) << "the file goes out in three transfers or more";
            EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
        } else {
            EXPECT_EQ(taken, 2) << "the plotter took two transfers before the stop or the failure";
            EXPECT_LT(taken, whole);
        }
        if (c.act == Act::PowerOff) {
            ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
            EXPECT_NE(boxes[0].find("could not be reached"), std::string::npos) << boxes[0];
        }
    }
}

// The pen jogged on the simulated plotter in the device's calibration (Extras > Special features)
// and in the label calibration, the plotter switched off between two jogs: each jog the plotter took
// is one transfer and moves the shown value; the jog it could not take shows the plotter error and
// leaves the value as the pen stands; switched on again, the next jog goes out.
TEST_F(OutputTryTest, AJogThePlotterCouldNotTakeSaysSoAndLeavesTheShownPosition) {
    NewPlotterProject();
    // The label calibration works on the chosen tag's label.
    ChooseFirstTag();
    const struct {
        const char* menu;
        const char* dialog;
        const char* goTo; // the button that drives the pen to the point, when the dialog has one
        const char* jog;
        const char* value;
    } cases[] = {{"mnuSpecialFeatures", "frmSpecialFeatures", nullptr, "cmdMoveRight", "txtX2"},
                 {"mnuScaleFactor", "frmScaleFactor", "cmdGotoFirstLeftUpper", "cmdFirstRight1",
                  "txtFirstLeftUpperX"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Per jog: the transfers it added, the value shown after it and the boxes it brought.
        struct Jog {
            std::ptrdiff_t transfers;
            std::string value;
            std::vector<std::string> boxes;
        };
        std::vector<Jog> jogs;
        TestSupport::WhenModalOpens("frmSelectDevice", [](QDialog& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>();
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0).contains("A3"))
                    list->setCurrentItem(list->topLevelItem(i));
            QTest::keyClick(list, Qt::Key_Return);
        });
        TestSupport::WhenModalOpens(c.dialog, [&](QDialog& dialog) {
            if (c.goTo != nullptr)
                QTest::mouseClick(dialog.findChild<QPushButton*>(c.goTo), Qt::LeftButton);
            auto* jog = dialog.findChild<QAbstractButton*>(c.jog);
            auto* value = dialog.findChild<QLineEdit*>(c.value);
            ASSERT_NE(jog, nullptr);
            ASSERT_NE(value, nullptr);
            for (const char* power : {"on", "on", "off", "on"}) {
                SetPower(power);
                const std::ptrdiff_t before = PlotterTransfers();
                const std::size_t asked = BoxTexts().size();
                QTest::mouseClick(jog, Qt::LeftButton);
                jogs.push_back({PlotterTransfers() - before, value->text().toStdString(), BoxesSince(asked)});
            }
            dialog.reject();
        });
        const std::size_t asked = BoxTexts().size();
        window->findChild<QAction*>(c.menu)->trigger();
        ASSERT_EQ(jogs.size(), 4u) << testing::PrintToString(BoxesSince(asked));
        for (const std::size_t taken : {0u, 1u, 3u}) {
            EXPECT_EQ(jogs[taken].transfers, 1) << taken;
            EXPECT_TRUE(jogs[taken].boxes.empty()) << testing::PrintToString(jogs[taken].boxes);
        }
        EXPECT_NE(jogs[0].value, jogs[1].value) << "a jog the plotter took moves the value";
        EXPECT_EQ(jogs[2].transfers, 0);
        EXPECT_EQ(jogs[2].value, jogs[1].value) << "the refused jog leaves the value where the pen stands";
        ASSERT_EQ(jogs[2].boxes.size(), 1u) << testing::PrintToString(jogs[2].boxes);
        EXPECT_NE(jogs[2].boxes[0].find("could not be reached"), std::string::npos) << jogs[2].boxes[0];
        EXPECT_NE(jogs[3].value, jogs[2].value);
    }
}

// A text the plotter library refuses (over its 1024 characters, as a project saved before the texts
// were bounded holds it) in the middle of a plate: the run names its tag and plots the rest, and the
// end counts it as not sent.
TEST_F(OutputTryTest, ATextThePlotterLibraryRefusesIsNamedAndTheRestIsPlotted) {
    NewPlotterProject();
    ChooseFirstTag();
    TypeTexts(5);
    MarkingRecord& refused = CurrentSegmentRecord().Labels[0].Markings[2];
    ASSERT_EQ(refused.Lines[0], "T03");
    refused.Lines[0] = std::string(1100, 'L');
    refused.Matching = FlagFalse;

    const std::size_t asked = BoxTexts().size();
    const std::size_t received = ReceivedHpgl().size();
    // "Produce anyway?" for the text that does not fit its area: OK.
    dialogs->messageBox->Then(Messages::IdOk);
    {
        PlotDialogPresser presser;
        Print();
        EXPECT_GE(presser.okPresses, 1);
    }
    const std::string hpgl = NewHpgl(received);
    EXPECT_EQ(TextsIn(hpgl), 4) << "the four other texts are plotted";
    const std::vector<std::string> boxes = BoxesSince(asked);
    ASSERT_FALSE(boxes.empty());
    const std::string& end = boxes.back();
    EXPECT_EQ(end.find(Messages::TextWith("msgOutputDone", "texts 4")), 0u) << end;
    EXPECT_NE(end.find("tag 3 of label 1 of \"KT 10x5 tag\" in segment 1"), std::string::npos) << end;
    EXPECT_NE(end.find(Messages::TextWith("errPlotter01", "")), std::string::npos) << end;
    EXPECT_FALSE(LastOutputComplete) << "a refused text leaves the plate incomplete";
}

// Cancel at the engraver's tool prompt, and Cancel in the wait after the text pass while the
// outlines are still to come: each run says that it was stopped and what the engraver received,
// and the dialog closes as the run's own end closes it.
TEST_F(OutputTryTest, ACancelAtAnEngraverPromptOrWaitSaysItStoppedAndWhatWentOut) {
    DeviceState.ChosenDeviceType = "Engraver A4";
    TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
        TestSupport::ChooseInCatalogue(dialog, {"Kestrel Terminals", "Terminal markers", "Tags"},
                                       "KT 10x5 tag");
    });
    project::NewProject(false);
    ASSERT_EQ(CurrentBasePlateRecord().Segments.front().ElementName, "KT 10x5 tag")
        << testing::PrintToString(BoxTexts());
    ChooseFirstTag();
    QTest::keyClicks(window->focusWidget(), "E1");
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[0].Lines[0], "E1");

    const struct {
        std::vector<std::string> pressed; // at the turns before Cancel, the run page's buttons
        std::string sent;
        std::size_t engraved; // engraver jobs that drew
    } cases[] = {
        {{}, Messages::TextWith("msgOutputNothing", ""), 0},
        {{"cmdRun"}, Messages::TextWith("msgProducedTexts", "1"), 1},
    };
    for (const auto& c : cases) {
        auto pump = std::make_unique<CountingPump>();
        QPointer<QDialog> dialog;
        std::size_t next = 0;
        pump->atTurn = [&](int) {
            if (dialog == nullptr || next > c.pressed.size())
                return;
            if (next < c.pressed.size()) {
                auto* button = dialog->findChild<QPushButton*>(QString::fromStdString(c.pressed[next]));
                if (button->isVisibleTo(dialog)) {
                    ++next;
                    button->click();
                }
                return;
            }
            // The prompt or the wait that follows: Cancel.
            for (const char* name : {"cmdRun", "cmdContinue"})
                if (dialog->findChild<QPushButton*>(name)->isVisibleTo(dialog)) {
                    ++next;
                    dialog->findChild<QPushButton*>("cmdCancel")->click();
                    return;
                }
        };
        Pump::Install(std::move(pump));
        const std::size_t jobsBefore = EngraverJobs().size();
        const std::size_t asked = BoxTexts().size();
        bool closed = false;
        TestSupport::WhenModalOpens("frmEngraveProject", [&](QDialog& shown) {
            dialog = &shown;
            for (const char* name : {"chkEngravingTool", "chkEngraveOutlines"}) {
                auto* box = shown.findChild<QCheckBox*>(name);
                ASSERT_TRUE(box->isVisible() && box->isEnabled()) << name;
                if (!box->isChecked())
                    QTest::mouseClick(box, Qt::LeftButton);
            }
            auto* depth = shown.findChild<QComboBox*>("cmbFrameImmersionDepth");
            depth->setCurrentIndex(14);
            ASSERT_TRUE(depth->currentText() == "1.5" || depth->currentText() == "1,5");
            QTest::mouseClick(shown.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            closed = !shown.isVisible();
        });
        Print();
        dialog = nullptr;
        Pump::Install(nullptr);
        EXPECT_EQ(next, c.pressed.size() + 1) << "Cancel was pressed";
        EXPECT_TRUE(closed);
        const std::vector<std::string> boxes = BoxesSince(asked);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), Messages::TextWith("msgOutputStopped", c.sent));
        std::size_t engraved = 0;
        const auto jobs = EngraverJobs();
        for (std::size_t j = jobsBefore; j < jobs.size(); ++j)
            if (jobs[j].first == "engrave") {
                ++engraved;
                EXPECT_EQ(TextsIn(jobs[j].second), 1) << "the text pass alone";
            }
        EXPECT_EQ(engraved, c.engraved) << testing::PrintToString(boxes);
        EXPECT_FALSE(LastOutputComplete);
    }
}

// The plotter switched off while the engrave dialog stands open on the engraver: the engraver moves
// up the bus to the plotter's old position, and OK finds it there by what it is and engraves on it.
TEST_F(OutputTryTest, AnEngraverThatMovedUpTheBusIsFoundAgainByWhatItIs) {
    DeviceState.ChosenDeviceType = "Engraver A4";
    TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
        TestSupport::ChooseInCatalogue(dialog, {"Kestrel Terminals", "Terminal markers", "Tags"},
                                       "KT 10x5 tag");
    });
    project::NewProject(false);
    ASSERT_EQ(CurrentBasePlateRecord().Segments.front().ElementName, "KT 10x5 tag")
        << testing::PrintToString(BoxTexts());
    ChooseFirstTag();
    QTest::keyClicks(window->focusWidget(), "E9");

    // The operator presses each run button as it shows.
    QPointer<QDialog> dialog;
    auto pump = std::make_unique<CountingPump>();
    pump->atTurn = [&](int) {
        for (const char* name : {"cmdRun", "cmdContinue", "cmdDone"})
            if (auto* button = dialog ? dialog->findChild<QPushButton*>(name) : nullptr;
                button != nullptr && button->isVisibleTo(dialog)) {
                button->click();
                return;
            }
    };
    Pump::Install(std::move(pump));
    std::size_t from = 0, asked = 0;
    bool closed = false;
    TestSupport::WhenModalOpens("frmEngraveProject", [&](QDialog& shown) {
        dialog = &shown;
        SetPower("off", Plotter, Write::ByRename);
        from = EventLines().size();
        asked = BoxTexts().size();
        QTest::mouseClick(shown.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        closed = !shown.isVisible();
    });
    Print();
    dialog = nullptr;
    const std::vector<std::string> boxes = BoxesSince(asked);
    EXPECT_TRUE(closed) << testing::PrintToString(boxes);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("The output is done"), std::string::npos) << testing::PrintToString(boxes);
    const Received engraver = ReceivedBetween(from, EventLines().size(), Engraver);
    EXPECT_EQ(std::count(engraver.jobs.begin(), engraver.jobs.end(), "engrave"), 1)
        << testing::PrintToString(engraver.jobs);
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

// The plotter switched off as it takes the last transfer of a plot of 200 texts, before the job's end
// (pen put away, parked), which goes out as a transfer of its own, or as it is sent that last
// transfer, which goes out with the job's end: after the plotter error box, the run says in its status
// line and a box that the texts went out but the job's end did not, or that the plot did not go out
// whole and how many texts the plotter took, and the dialog stays open. Switched on again, OK plots the
// whole plate again and the end says it is done.
TEST_F(OutputTryTest, APlotWhoseJobEndThePlotterDidNotTakeSaysSoAndOkPlotsItAgain) {
    NewPlotterProject();
    ChooseFirstTag();
    TypeTexts(200);

    // An undisturbed plot: the plotter's transfers from OK up to the end of the job that draws (the
    // device's opening sends an empty job first).
    std::size_t from = 0;
    TestSupport::WhenModalOpens("frmPlotProject", [&](QDialog& dialog) {
        from = EventLines().size();
        StartPlot(dialog);
    });
    Print();
    const auto drawnFrom = [](const std::vector<std::string>& files) {
        return std::find_if(files.begin(), files.end(),
                            [](const std::string& file) { return TextsIn(file) > 0; });
    };
    const std::vector<std::string> undisturbed = FilesSince(Plotter, from);
    const auto jobEnd = std::find_if(drawnFrom(undisturbed), undisturbed.end(), EndsJob);
    ASSERT_NE(jobEnd, undisturbed.end());
    ASSERT_EQ(TextsIn(std::vector<std::string>(drawnFrom(undisturbed), jobEnd)), 200);
    const auto beforeTheEnd = static_cast<std::size_t>(jobEnd - undisturbed.begin());

    for (const bool endLost : {true, false}) {
        SCOPED_TRACE(endLost ? "the job's end lost" : "the last transfer of texts lost");
        const std::size_t asked = BoxTexts().size();
        const std::size_t takes = endLost ? beforeTheEnd : beforeTheEnd - 1;
        std::size_t offFrom = 0, onFrom = 0;
        bool stayedOpen = false, completeAfterFailure = true, retryClosed = false;
        std::string status;
        std::vector<std::string> failedBoxes;
        TestSupport::WhenModalOpens("frmPlotProject", [&](QDialog& dialog) {
            SetPower("off-after " + std::to_string(takes));
            offFrom = EventLines().size();
            StartPlot(dialog);
            stayedOpen = dialog.isVisible();
            status = StatusText(dialog)->text().toStdString();
            completeAfterFailure = LastOutputComplete;
            failedBoxes = BoxesSince(asked);
            SetPower("on");
            onFrom = EventLines().size();
            if (stayedOpen)
                StartPlot(dialog);
            retryClosed = !dialog.isVisible();
        });
        Print();
        const std::vector<std::string> taken = FilesSince(Plotter, offFrom, onFrom);
        ASSERT_EQ(taken.size(), takes);
        EXPECT_FALSE(EndsJob(taken.back())) << "the job's end never reached the plotter";
        EXPECT_EQ(PlotJobs(ReceivedBetween(offFrom, onFrom, Plotter)), 0) << "no whole job in the record";
        const std::ptrdiff_t texts = TextsIn(taken);
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(completeAfterFailure);
        if (endLost) {
            EXPECT_EQ(texts, 200) << "every text reached the plotter";
            EXPECT_EQ(status, Messages::TextWith("msgOutputEndNotTaken", Texts(200)));
        } else {
            EXPECT_GT(texts, 0);
            EXPECT_LT(texts, 200);
            EXPECT_EQ(status.find(Messages::TextWith("msgOutputFailed", Texts(texts))), 0u) << status;
        }
        ASSERT_EQ(failedBoxes.size(), 2u) << testing::PrintToString(failedBoxes);
        EXPECT_NE(failedBoxes[0].find(Messages::TextWith("errPlotter04", "")), std::string::npos)
            << failedBoxes[0];
        EXPECT_EQ(failedBoxes[1], status) << "the box says what the line says";

        const std::vector<std::string> again = FilesSince(Plotter, onFrom);
        const auto againEnd = std::find_if(drawnFrom(again), again.end(), EndsJob);
        EXPECT_NE(againEnd, again.end()) << "the retry's job end reached the plotter";
        EXPECT_EQ(TextsIn(std::vector<std::string>(drawnFrom(again), againEnd)), 200);
        EXPECT_TRUE(retryClosed);
        const std::vector<std::string> boxes = BoxesSince(asked);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), Messages::TextWith("msgOutputDone", Texts(200)));
        EXPECT_TRUE(LastOutputComplete);
    }
}

// The engraver switched off as it takes the last transfer of the text pass, before the pause after
// it (spindle off, head parked), or in the wait after that pass, before the job's end: the pause and
// the end are transfers of their own, and one the engraver did not take fails the run as a transfer of
// the pass does, with the plotter error box. The wait after a pass whose pause was lost says that the
// engraver took the pass but not the pause; once the engraver is on again, Repeat engraves the whole
// pass and its pause, and the run ends done. A lost job's end leaves the dialog open, its status line
// saying that the texts went out but not the job's end.
TEST_F(OutputTryTest, APauseOrJobEndTheEngraverDidNotTakeFailsTheRunAndSaysSo) {
    for (const bool pauseLost : {true, false}) {
        SCOPED_TRACE(pauseLost ? "the pause lost" : "the job's end lost");
        NewDrilledPlateProject();
        auto pump = std::make_unique<CountingPump>();
        QPointer<QDialog> dialog;
        std::size_t runFrom = 0, repeatFrom = 0, doneFrom = 0;
        const std::size_t asked = BoxTexts().size();
        std::vector<std::string> pressed, headlines, atFirstWait;
        const auto press = [&](const char* name) {
            pressed.push_back(name);
            WaitPress(*dialog, name);
        };
        pump->atTurn = [&](int) {
            if (dialog == nullptr)
                return;
            if (Shown(*dialog, "cmdRun")) {
                runFrom = EventLines().size();
                // The pass goes out in three transfers, the third with its pause.
                if (pauseLost)
                    SetPower("off-after 3", Engraver);
                pressed.push_back("cmdRun");
                dialog->findChild<QPushButton*>("cmdRun")->click();
                return;
            }
            if (!Waiting(*dialog))
                return;
            headlines.push_back(PageLine(*dialog, 0));
            if (headlines.size() == 1)
                atFirstWait = BoxesSince(asked);
            if (pauseLost && repeatFrom == 0) {
                SetPower("on", Engraver);
                repeatFrom = EventLines().size();
                press("cmdRestart");
                return;
            }
            if (!pauseLost)
                SetPower("off-after 0", Engraver);
            doneFrom = EventLines().size();
            press("cmdDone");
        };
        Pump::Install(std::move(pump));
        bool stayedOpen = true;
        std::string status;
        TestSupport::WhenModalOpens("frmEngraveProject", [&](QDialog& shown) {
            dialog = &shown;
            QTest::mouseClick(shown.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            stayedOpen = shown.isVisible();
            status = StatusText(shown)->text().toStdString();
        });
        Print();
        dialog = nullptr;
        Pump::Install(nullptr);
        const std::vector<std::string> afterDone = EngraverFilesSince(doneFrom);
        SetPower("on", Engraver);
        const std::vector<std::string> boxes = BoxesSince(asked);
        const std::string texts = Texts(30);
        if (pauseLost) {
            ASSERT_EQ(pressed, (std::vector<std::string>{"cmdRun", "cmdRestart", "cmdDone"}));
            const std::vector<std::string> taken = EngraverFilesSince(runFrom, repeatFrom);
            EXPECT_EQ(taken.size(), 3u) << "the pass's transfers, not its pause";
            EXPECT_EQ(TextsIn(taken), 30);
            EXPECT_TRUE(std::none_of(taken.begin(), taken.end(), EndsJob));
            EXPECT_EQ(headlines, (std::vector<std::string>{
                                     Messages::ReplaceStars(Captions.Text("lblEngraveMsg14"), texts),
                                     Captions.Text("lblEngraveMsg00")}));
            ASSERT_EQ(atFirstWait.size(), 1u) << testing::PrintToString(atFirstWait);
            EXPECT_NE(atFirstWait[0].find(Messages::TextWith("errPlotter04", "")), std::string::npos);
            const std::vector<std::string> repeat = EngraverFilesSince(repeatFrom, doneFrom);
            EXPECT_EQ(TextsIn(repeat), 30) << "the repeat engraved the whole pass";
            ASSERT_FALSE(repeat.empty());
            EXPECT_TRUE(EndsJob(repeat.back())) << "and its pause reached the engraver";
            EXPECT_FALSE(stayedOpen);
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back(), Messages::TextWith("msgOutputDone", texts));
            EXPECT_TRUE(LastOutputComplete);
        } else {
            ASSERT_EQ(pressed, (std::vector<std::string>{"cmdRun", "cmdDone"}));
            const std::vector<std::string> pass = EngraverFilesSince(runFrom, doneFrom);
            EXPECT_EQ(TextsIn(pass), 30);
            ASSERT_FALSE(pass.empty());
            EXPECT_TRUE(EndsJob(pass.back())) << "the pass's pause reached the engraver";
            EXPECT_TRUE(afterDone.empty()) << "the job's end never did";
            EXPECT_EQ(headlines, (std::vector<std::string>{Captions.Text("lblEngraveMsg00")}));
            EXPECT_TRUE(atFirstWait.empty()) << testing::PrintToString(atFirstWait);
            ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
            EXPECT_NE(boxes[0].find(Messages::TextWith("errPlotter04", "")), std::string::npos);
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(status, Messages::TextWith("msgOutputEndNotTaken", texts));
            EXPECT_FALSE(LastOutputComplete);
        }
    }
}


// The engraver switched off between the second and the third transfer of the text pass: the wait says
// the pass did not go out whole and how many texts the engraver took, as many as its files hold, and
// offers no next pass. Switched on again, Repeat engraves the whole pass again, and the run goes on to
// its outlines and ends done.
TEST_F(OutputTryTest, AnEngraverSwitchedOffMidPassSaysWhatItTookAndRepeatSendsTheWholePass) {
    NewDrilledPlateProject();
    auto pump = std::make_unique<CountingPump>();
    QPointer<QDialog> dialog;
    std::size_t runFrom = 0, repeatFrom = 0, continueAt = 0;
    int turnsAfterTwoFiles = 0;
    bool off = false;
    std::vector<std::string> pressed;
    std::string failedHeadline;
    bool failedOffersNext = true, failedOffersDone = false;
    std::size_t boxesAtFailedWait = 0;
    const auto press = [&](const char* name) {
        pressed.push_back(name);
        WaitPress(*dialog, name);
    };
    pump->atTurn = [&](int) {
        if (dialog == nullptr)
            return;
        if (runFrom != 0 && !off && EngraverFilesSince(runFrom).size() == 2 && ++turnsAfterTwoFiles == 2) {
            // The device was opened again for the rest of the pass after the second transfer.
            SetPower("off", Engraver);
            off = true;
        }
        if (Shown(*dialog, "cmdRun")) {
            if (runFrom == 0)
                runFrom = EventLines().size();
            press("cmdRun");
        } else if (!Waiting(*dialog)) {
            return;
        } else if (repeatFrom == 0) {
            failedHeadline = PageLine(*dialog, 0);
            failedOffersNext = Shown(*dialog, "cmdContinue");
            failedOffersDone = Shown(*dialog, "cmdDone");
            boxesAtFailedWait = BoxTexts().size();
            SetPower("on", Engraver);
            repeatFrom = EventLines().size();
            press("cmdRestart");
        } else if (Shown(*dialog, "cmdContinue")) {
            continueAt = EventLines().size();
            press("cmdContinue");
        } else if (Shown(*dialog, "cmdDone")) {
            press("cmdDone");
        }
    };
    Pump::Install(std::move(pump));
    const std::size_t asked = BoxTexts().size();
    TestSupport::WhenModalOpens("frmEngraveProject", [&](QDialog& shown) {
        dialog = &shown;
        EngraveWithOutlines(shown);
    });
    Print();
    dialog = nullptr;
    ASSERT_TRUE(off) << "the engraver was switched off";
    ASSERT_EQ(pressed,
              (std::vector<std::string>{"cmdRun", "cmdRestart", "cmdContinue", "cmdRun", "cmdDone"}));
    // What the engraver took of the first attempt: two files, 24 of the 30 texts.
    const std::vector<std::string> taken = EngraverFilesSince(runFrom, repeatFrom);
    EXPECT_EQ(taken.size(), 2u) << "the third transfer never went out";
    EXPECT_EQ(TextsIn(taken), 24);
    EXPECT_EQ(failedHeadline,
              Messages::ReplaceStars(Captions.Text("lblEngraveMsg12"), Texts(TextsIn(taken))));
    EXPECT_FALSE(failedOffersNext);
    EXPECT_TRUE(failedOffersDone);
    std::vector<std::string> failedBoxes = BoxesSince(asked);
    failedBoxes.resize(boxesAtFailedWait - asked);
    ASSERT_EQ(failedBoxes.size(), 1u) << testing::PrintToString(failedBoxes);
    EXPECT_NE(failedBoxes.front().find(Messages::TextWith("errPlotter04", "")), std::string::npos);
    // The repeat engraved all thirty texts.
    EXPECT_EQ(TextsIn(EngraverFilesSince(repeatFrom, continueAt)), 30);
    const std::vector<std::string> boxes = BoxesSince(asked);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(),
              Messages::TextWith("msgOutputDone", Texts(30) + ", " +
                                                      Messages::TextWith("msgProducedOutlines", "30") + ", " +
                                                      Messages::TextWith("msgProducedDrillings", "60")));
    EXPECT_TRUE(LastOutputComplete);
}

// The engraver switched off in the wait after the whole text pass, or between two transfers of the
// outline pass, which goes out in six: the outline pass fails, its wait says what the engraver took of
// it, as many drillings as its files hold (none when it was off from the start), and Done ends the run
// as failed: the dialog stays open and its status line counts the thirty texts and those drillings.
TEST_F(OutputTryTest, ARunThatEndsOnAFailedPassSaysWhatWentOutBeforeIt) {
    for (const bool offInThePass : {false, true}) {
        SCOPED_TRACE(offInThePass ? "off between two transfers of the outline pass" : "off in the wait");
        NewDrilledPlateProject();
        auto pump = std::make_unique<CountingPump>();
        QPointer<QDialog> dialog;
        std::size_t runFrom = 0, outlinesFrom = 0, offFrom = 0;
        std::vector<std::string> headlines;
        const auto switchOff = [&] {
            SetPower("off", Engraver);
            offFrom = EventLines().size();
        };
        pump->atTurn = [&](int) {
            if (dialog == nullptr)
                return;
            if (offInThePass && outlinesFrom != 0 && offFrom == 0 &&
                EngraverFilesSince(outlinesFrom).size() >= 2)
                switchOff();
            if (Shown(*dialog, "cmdRun")) {
                (runFrom == 0 ? runFrom : outlinesFrom) = EventLines().size();
                dialog->findChild<QPushButton*>("cmdRun")->click();
            } else if (Waiting(*dialog)) {
                headlines.push_back(PageLine(*dialog, 0));
                const bool next = Shown(*dialog, "cmdContinue");
                if (next && !offInThePass)
                    switchOff();
                WaitPress(*dialog, next ? "cmdContinue" : "cmdDone");
            }
        };
        Pump::Install(std::move(pump));
        const std::size_t asked = BoxTexts().size();
        bool stayedOpen = false;
        std::string status;
        TestSupport::WhenModalOpens("frmEngraveProject", [&](QDialog& shown) {
            dialog = &shown;
            EngraveWithOutlines(shown);
            stayedOpen = shown.isVisible();
            status = StatusText(shown)->text().toStdString();
        });
        Print();
        dialog = nullptr;
        Pump::Install(nullptr);
        SetPower("on", Engraver);
        ASSERT_NE(offFrom, 0u);
        EXPECT_TRUE(EngraverFilesSince(offFrom).empty()) << "the engraver took nothing while off";
        const std::ptrdiff_t texts = TextsIn(EngraverFilesSince(runFrom, outlinesFrom));
        EXPECT_EQ(texts, 30);
        // The drillings go out first, each a ";ST8;" and a circle.
        const std::ptrdiff_t drillings = TextsIn(EngraverFilesSince(outlinesFrom, offFrom));
        EXPECT_EQ(drillings > 0, offInThePass);
        const std::string drilled = Messages::TextWith("msgProducedDrillings", std::to_string(drillings));
        EXPECT_EQ(headlines, (std::vector<std::string>{
                                 Captions.Text("lblEngraveMsg00"),
                                 Messages::ReplaceStars(
                                     Captions.Text("lblEngraveMsg12"),
                                     offInThePass ? drilled : Messages::TextWith("msgOutputNothing", ""))}));
        const std::vector<std::string> boxes = BoxesSince(asked);
        ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
        EXPECT_NE(boxes.front().find(Messages::TextWith("errPlotter04", "")), std::string::npos);
        EXPECT_TRUE(stayedOpen);
        const std::string sent =
            Texts(texts) +
            (offInThePass ? ", " + drilled + " (" + Messages::TextWith("msgProducedShallow", "") + ")" : "");
        EXPECT_EQ(status, Messages::TextWith("msgOutputFailed", sent) + " " +
                              Messages::TextWith("msgOutputAgain", ""));
        EXPECT_FALSE(LastOutputComplete);
    }
}

// Cancel during a repeated text pass, after its first transfer: the status line counts what the
// repeat sent, as many texts as the engraver's files of the repeat hold, not the first attempt's.
TEST_F(OutputTryTest, AStopInARepeatedPassCountsWhatTheRepeatSent) {
    NewDrilledPlateProject();
    auto pump = std::make_unique<CountingPump>();
    QPointer<QDialog> dialog;
    std::size_t repeatFrom = 0;
    bool cancelled = false;
    pump->atTurn = [&](int) {
        if (dialog == nullptr || cancelled)
            return;
        if (repeatFrom != 0 && !EngraverFilesSince(repeatFrom).empty()) {
            cancelled = true;
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        } else if (Shown(*dialog, "cmdRun")) {
            dialog->findChild<QPushButton*>("cmdRun")->click();
        } else if (Waiting(*dialog) && repeatFrom == 0) {
            repeatFrom = EventLines().size();
            WaitPress(*dialog, "cmdRestart");
        }
    };
    Pump::Install(std::move(pump));
    std::string status;
    TestSupport::WhenModalOpens("frmEngraveProject", [&](QDialog& shown) {
        dialog = &shown;
        EngraveWithOutlines(shown);
        status = StatusText(shown)->text().toStdString();
    });
    Print();
    dialog = nullptr;
    ASSERT_TRUE(cancelled);
    const std::ptrdiff_t texts = TextsIn(EngraverFilesSince(repeatFrom));
    EXPECT_GT(texts, 0);
    EXPECT_LT(texts, 30) << "the stop took effect in the repeat";
    EXPECT_NE(status.find(Messages::TextWith("msgOutputStopped", Texts(texts))), std::string::npos) << status;
}

// The engraver's wait names the dialog's Cancel as the end of the job and says that its own Stop only
// aborts the engraver's current job: Stop leaves the wait standing, and Cancel then ends the run.
TEST_F(OutputTryTest, TheEngraversWaitNamesCancelAndItsStopLeavesTheWaitStanding) {
    NewDrilledPlateProject();
    auto pump = std::make_unique<CountingPump>();
    QPointer<QDialog> dialog;
    std::string instruction;
    int stoppedAt = 0;
    bool standing = false;
    pump->atTurn = [&](int turn) {
        if (dialog == nullptr)
            return;
        if (Shown(*dialog, "cmdRun")) {
            dialog->findChild<QPushButton*>("cmdRun")->click();
        } else if (stoppedAt == 0 && Waiting(*dialog)) {
            instruction = PageLine(*dialog, 1);
            stoppedAt = turn;
            dialog->findChild<QPushButton*>("cmdStop")->click();
        } else if (stoppedAt != 0 && turn == stoppedAt + 10) {
            standing = Waiting(*dialog) && Shown(*dialog, "cmdContinue");
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        }
    };
    Pump::Install(std::move(pump));
    const std::size_t asked = BoxTexts().size();
    std::string cancel, stop;
    TestSupport::WhenModalOpens("frmEngraveProject", [&](QDialog& shown) {
        dialog = &shown;
        cancel = shown.findChild<QPushButton*>("cmdCancel")->text().remove('&').toStdString();
        stop = shown.findChild<QPushButton*>("cmdStop")->text().remove('&').toStdString();
        EngraveWithOutlines(shown);
    });
    Print();
    dialog = nullptr;
    ASSERT_FALSE(cancel.empty());
    EXPECT_NE(instruction.find(cancel), std::string::npos) << instruction;
    EXPECT_NE(instruction.find(stop), std::string::npos) << instruction;
    EXPECT_EQ(instruction.find(stop + " to abort the job"), std::string::npos) << instruction;
    EXPECT_TRUE(standing) << "the wait goes on after Stop";
    const std::vector<std::string> boxes = BoxesSince(asked);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), Messages::TextWith("msgOutputStopped", Texts(30)));
}

} // namespace
