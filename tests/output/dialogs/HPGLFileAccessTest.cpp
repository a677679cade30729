// The HP-GL file dialog, offscreen, on the scripted plotter library, a scripted pump and a catalogue
// and user file of the schema: the speeds it shows and stores per device kind, the standard-speed
// box, the order of a pass's calls and the buttons during the wait.

#include "output/dialogs/frmHPGLFileAccess.h"

#include "data/DataState.h"
#include "model/ProjectOpenSave.h"
#include "output/hpgl/HpglFileRules.h"
#include "platform/error/QuotedText.h"
#include "plotbinding/OutputState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "tests/model/DataFileMaker.h"
#include "tests/output/plot/PassFixture.h"
#include "tests/support/FifoFile.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using Strings = std::vector<std::string>;

// The fifth value parts the two devices: tests with 1 there expect the pen speed controls, the one
// with 2 the engraving, rotation and immersion speeds. "Basic" further down keeps the 1 but has
// another fourth value, and there the pen preparation box is disabled.
const PlotterInfo PenPlotter{0, "KP500 A3", "QS1", 3, 1, 0};
const PlotterInfo Engraver{0, "GX E3", "QS2", 9, 2, 0};

// Each test opens the dialog on real database files in a temporary folder, while the plotter
// library, the pump and the file chooser are scripted. The click on Run does not return until the
// wait ends, so whatever is to happen during it must be queued on the pump beforehand. Afterwards
// the recorded library calls, the journal of message boxes and the stored row are compared. The
// device reaches the dialog through the global CurrentPlotter, so it has to be set before the
// dialog is built.
class HPGLFileAccessTest : public PassFixture {
protected:
    HPGLFileAccessTest() {
        EnsureWindowApplication();
        Colors::LoadColors();
        folder = DataFileMaker::MakeTemporaryFolder();
        DataFileMaker::MakeCatalogueAndUserFiles(folder, {},
                                                 {NORVANE_SOURCE_DIR "/resources/sql/user_seed.sql"});
        conDatabase.Open(folder / "Norvane.mdb", Db::OpenMode::ReadWrite);
        conUser.Open(folder / "User.mdb", Db::OpenMode::ReadWrite);
        // These ranges fill the speed boxes: 5 to 40 in steps of 5 gives eight pen speeds.
        // Immersion speeds are stored in tenths of what the box shows, so 4 appears as "0.4".
        conDatabase.Execute("INSERT INTO Ranges (Topic, Min, Max, Step) VALUES ('PenSpeed', 5, 40, 5), "
                            "('EngravingSpeed', 2, 20, 2), ('RotationSpeed', 5000, 50000, 5000), "
                            "('ImmersionSpeed', 1, 10, 1)");
        // The standard speeds 8, 30000 and 4 all lie on the steps of the ranges above, so each can
        // be shown as a list entry.
        conDatabase.Execute(
            "INSERT INTO EngravingMaterials (EngravingMaterial, EngravingSpeed, RotationSpeed, "
            "ImmersionSpeed) VALUES ('HPGLFiles', 8, 30000, 4)");
        conUser.Execute("UPDATE Options SET Option01 = -1");
        // Without this row a test starts as on first use, and StoredSpeeds stays empty until the
        // dialog writes one. Tests that need stored speeds insert their own row.
        conUser.Execute("DELETE FROM MarkingDefaults WHERE LabelName = 'HPGLFiles'");
        // The star is the place of the inserted text; with the caption set below, the box reads
        // "not a number: Pen speed".
        MessageTexts.Add("msgHPGLSpeedNotNumber", "not a number: *");
        drawing = (folder / "drawing.plt").string();
        std::ofstream(drawing) << "IN;PU0,0;PD400,400;";
        Captions.Add("lblPlotterSpeed", "Pen speed");
    }
    ~HPGLFileAccessTest() override {
        // CurrentPlotter is global and would otherwise carry this test's device into the next one.
        CurrentPlotter = PlotterInfo{};
        // Both connections are closed before the folder that holds their files is removed.
        conUser.Close();
        conDatabase.Close();
        std::filesystem::remove_all(folder);
    }

    // Opens the dialog for the device as the menu command does, without blocking.
    void Open(const PlotterInfo& plotter) {
        CurrentPlotter = plotter;
        // The new dialog is built before the assignment destroys the old one, so in tests that
        // open it repeatedly two exist for a moment.
        dialog = std::make_unique<frmHPGLFileAccess>();
        dialog->show();
    }
    template <class Widget> Widget* Control(const char* name) const {
        auto* widget = dialog->findChild<Widget*>(name);
        // This failure does not stop the test, and the null pointer is still returned; callers
        // that dereference it rely on the name and widget type being right.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QPushButton* Button(const char* name) const { return Control<QPushButton>(name); }
    QComboBox* Combo(const char* name) const { return Control<QComboBox>(name); }

    void ChooseFile() {
        // The answer is queued first because the click asks for the file at once.
        dialogs.fileDialog->Then(drawing);
        Button("cmdSearch")->click();
    }
    // Clicks the button at the n-th step of the wait.
    void ClickAt(int step, const char* name) {
        // The button is looked up when the step runs, not when it is queued. Only the pointer to
        // the name is kept, so it must outlive the wait, as the string literals passed here do.
        pump->At(step, [this, name] { Button(name)->click(); });
    }

    // An empty result means that no row exists, whereas "null" marks a column of an existing row
    // that was never filled. The order is pen, engraving, rotation, immersion.
    Strings StoredSpeeds() const {
        const Db::Rowset rows =
            conUser.Query("SELECT PlotterSpeed, EngravingSpeed, RotationSpeed, ImmersionSpeed "
                          "FROM MarkingDefaults WHERE LabelName = 'HPGLFiles'");
        Strings values;
        for (std::size_t field = 0; !rows.Empty() && field < 4; ++field) {
            const Db::Value& value = rows.At(0, field);
            values.push_back(value.IsNull() ? "null" : std::to_string(value.Integer()));
        }
        return values;
    }

    std::filesystem::path folder;
    std::string drawing; // an HP-GL file of the folder
    std::unique_ptr<frmHPGLFileAccess> dialog;
};

TEST_F(HPGLFileAccessTest, FirstPenUseShowsTwentyAndStoresItOnClose) {
    Open(PenPlotter);
    // From 5 to 40 in steps of 5: (40 - 5) / 5 + 1 = 8.
    EXPECT_EQ(Combo("cmbPlotterSpeed")->count(), 8);
    EXPECT_EQ(Combo("cmbPlotterSpeed")->currentText(), "20");
    EXPECT_TRUE(Control<QCheckBox>("chkPreparePen")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("chkPreparePen")->isChecked());
    EXPECT_TRUE(Control<QWidget>("fraPlotParameter")->isVisible());
    EXPECT_FALSE(Control<QWidget>("fraEngravingParameter")->isVisible());
    EXPECT_FALSE(Button("cmdRun")->isEnabled());

    ChooseFile();
    ASSERT_EQ(dialogs.fileDialog->Asked().size(), 1u);
    EXPECT_EQ(dialogs.fileDialog->Asked()[0].folder, project::ProjectFolder());
    EXPECT_TRUE(Button("cmdRun")->isEnabled());
    // Without a queued Close the wait would have nothing to end it, and the click on Run would not
    // come back.
    ClickAt(1, "cmdClose");
    Button("cmdRun")->click();

    // Calls gives the names alone and so checks the order; CallsOf below adds arguments and
    // results. Speed and pen are set before ResumePlot, and the job is ended last.
    EXPECT_EQ(ScriptedPlot::Calls(),
              (Strings{"PreparePenOption", "Plotter_Geschwindigkeit", "Plotter_Stift_waehlen", "ResumePlot",
                       "PlotHpglFileStep", "PausePlot", "Plot_Job_beenden"}));
    EXPECT_EQ(
        CallsOf({"PreparePenOption", "Plotter_Geschwindigkeit", "Plotter_Stift_waehlen"}),
        (Strings{"PreparePenOption 1 = 0", "Plotter_Geschwindigkeit 20 = 0", "Plotter_Stift_waehlen 1 = 0"}));
    EXPECT_EQ(pump->Slept(), std::chrono::milliseconds(20));
    // A pen device writes only its own column; the three engraving columns stay null.
    EXPECT_EQ(StoredSpeeds(), (Strings{"20", "null", "null", "null"}));
    EXPECT_FALSE(dialog->isVisible());
}

// The operator who opens the dialog and only types: the focus starts on Search, Enter there asks for
// the file, and the focus then stands on Run, which Enter presses.
TEST_F(HPGLFileAccessTest, TheFileIsChosenAndSentByKeysFromTheStart) {
    // The buttons with their captions, as the program shows them.
    for (const char* button : {"cmdSearch", "cmdRun", "cmdRestart", "cmdStop", "cmdClose"})
        Captions.Add(button, button);
    Open(PenPlotter);
    // Qt reports a focus widget only for an active window, and the events must be processed before
    // the focus is read.
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
    // This has to be an assertion that ends the test, since the key press below is sent to
    // whichever widget has the focus.
    ASSERT_EQ(QApplication::focusWidget(), Button("cmdSearch"))
        << "the focus is in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing");
    dialogs.fileDialog->Then(drawing);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(dialogs.fileDialog->Asked().size(), 1u) << "Enter on Search asks for the file";
    EXPECT_EQ(Control<QLineEdit>("txtFileName")->text().toStdString(), drawing);
    ASSERT_EQ(QApplication::focusWidget(), Button("cmdRun"));
    ClickAt(1, "cmdClose");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(CallsOf({"PlotHpglFileStep"}).size(), 1u) << "Enter on Run sends the file";
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(HPGLFileAccessTest, StoredPenSpeedShowsAndOtherTypesPrepareNoPens) {
    conUser.Execute("INSERT INTO MarkingDefaults (LabelName, PlotterSpeed) VALUES ('HPGLFiles', 35)");
    Open(PlotterInfo{0, "Basic", "QS3", 7, 1, 0});
    EXPECT_EQ(Combo("cmbPlotterSpeed")->currentText(), "35");
    EXPECT_FALSE(Control<QCheckBox>("chkPreparePen")->isEnabled());
    ChooseFile();
    ClickAt(1, "cmdClose");
    Button("cmdRun")->click();
    // The speed comes first because PreparePenOption is not called for this device.
    EXPECT_EQ(ScriptedPlot::Calls().front(), "Plotter_Geschwindigkeit");
}

TEST_F(HPGLFileAccessTest, EngraverWithoutRowTakesTheStandardSpeeds) {
    // A row a pen plotter left holds no engraving speeds: it counts as missing, without a box.
    conUser.Execute("INSERT INTO MarkingDefaults (LabelName, PlotterSpeed) VALUES ('HPGLFiles', 35)");
    // The row exists but its engraving columns are null, so the standard speeds from the catalogue
    // are shown, and the empty journal proves that no message was raised.
    Open(Engraver);
    auto* standard = Control<QCheckBox>("chkDefault");
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(standard->isEnabled());
    EXPECT_EQ(Combo("cmbEngravingSpeed")->currentText(), "8");
    EXPECT_EQ(Combo("cmbRotationSpeed")->currentText(), "30000");
    EXPECT_EQ(Combo("cmbImmersionSpeed")->currentText(), "0.4");
    EXPECT_TRUE(journal.empty());

    Combo("cmbImmersionSpeed")->setCurrentIndex(4);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand. Index 4 in the range 1 to 10 is the value 5, shown as 0.5.
    emit Combo("cmbImmersionSpeed")->activated(4);
    EXPECT_TRUE(standard->isEnabled());
    EXPECT_FALSE(standard->isChecked());

    ChooseFile();
    ClickAt(1, "cmdClose");
    Button("cmdRun")->click();
    EXPECT_EQ(ScriptedPlot::Calls(),
              (Strings{"Plotter_Geschwindigkeit", "SetRotationSpeed", "SetImmersionSpeed", "ResumePlot",
                       "PlotHpglFileStep", "PausePlot", "Plot_Job_beenden"}));
    // The library receives the stored value 5, not the 0.5 that the box shows.
    EXPECT_EQ(CallsOf({"SetImmersionSpeed"}), Strings{"SetImmersionSpeed 5 = 0"});
    // The pen speed 35 survives, so storing must update the shared row and leave the other device
    // kind's column alone. The untouched standard speeds 8 and 30000 are stored along with the
    // changed 5.
    EXPECT_EQ(StoredSpeeds(), (Strings{"35", "8", "30000", "5"}));
}

TEST_F(HPGLFileAccessTest, StoredEngravingSpeedsShowUntilTheStandardBoxIsTicked) {
    conUser.Execute("INSERT INTO MarkingDefaults (LabelName, EngravingSpeed, RotationSpeed, ImmersionSpeed) "
                    "VALUES ('HPGLFiles', 12, 20000, 2)");
    Open(Engraver);
    auto* standard = Control<QCheckBox>("chkDefault");
    EXPECT_FALSE(standard->isChecked());
    EXPECT_EQ(Combo("cmbEngravingSpeed")->currentText(), "12");
    EXPECT_EQ(Combo("cmbImmersionSpeed")->currentText(), "0.2");
    // Ticking the box replaces 12 and 2 by the catalogue's 8 and 4, and the box then disables
    // itself; it is enabled again when a speed is picked by hand.
    standard->click();
    EXPECT_FALSE(standard->isEnabled());
    EXPECT_EQ(Combo("cmbEngravingSpeed")->currentText(), "8");
    EXPECT_EQ(Combo("cmbImmersionSpeed")->currentText(), "0.4");
}

TEST_F(HPGLFileAccessTest, CloseAfterASearchStoresNothing) {
    // The first round chooses a file, the second cancels the chooser; Run may be enabled only
    // after the first.
    for (const std::optional<std::string>& chosen :
         {std::optional<std::string>("/tmp/a.plt"), std::optional<std::string>()}) {
        Open(PenPlotter);
        dialogs.fileDialog->Then(chosen);
        Button("cmdSearch")->click();
        EXPECT_EQ(Button("cmdRun")->isEnabled(), chosen.has_value());
        Button("cmdClose")->click();
        EXPECT_FALSE(dialog->isVisible());
    }
    // Speeds are stored by a Close that ends a pass, not by one without a Run, so there is no row
    // at all.
    EXPECT_TRUE(StoredSpeeds().empty());
    EXPECT_TRUE(ScriptedPlot::Calls().empty());
}

TEST_F(HPGLFileAccessTest, RestartAfterAnErrorSendsTheFileAgain) {
    // Only the first step fails with -4; later ones return 0 again.
    ScriptedPlot::Result("PlotHpglFileStep", 1, -4);
    Open(PenPlotter);
    ChooseFile();
    ClickAt(1, "cmdRestart");
    // The pump's steps count on through a restart: step 1 falls in the wait after the failed pass,
    // step 2 in the wait after the repeated one.
    ClickAt(2, "cmdClose");
    Button("cmdRun")->click();
    // A restart repeats the whole pass, pen choice included, and the file begins again with 0 as
    // the last argument.
    EXPECT_EQ(
        CallsOf({"Plotter_Stift_waehlen", "PlotHpglFileStep"}),
        (Strings{"Plotter_Stift_waehlen 1 = 0", "PlotHpglFileStep \"" + drawing + "\" 1000 0 0 0 0 = -4",
                 "Plotter_Stift_waehlen 1 = 0", "PlotHpglFileStep \"" + drawing + "\" 1000 0 0 0 0 = 0"}));
    EXPECT_EQ(journal.size(), 1u);
    // The good second pass replaces the -4 of the first.
    EXPECT_EQ(LastPlotterResult, 0);
}

// The file goes in steps with the pump run after each: Stop or Close during them ends the pass after
// the step, and the search that would end the job under it is not offered meanwhile.
TEST_F(HPGLFileAccessTest, StopOrCloseWhileTheFileIsSentEndsItAfterTheStep) {
    for (const char* button : {"cmdStop", "cmdClose"}) {
        ScriptedPlot::Reset();
        ScriptedPlot::Result("PlotHpglFileStep", 0, 1); // a file that never ends
        // A new pump per round starts the step count at 1 again. The raw pointer is taken before
        // the move, because Install takes over ownership.
        auto fresh = std::make_unique<Pump::ScriptedPump>();
        pump = fresh.get();
        Pump::Install(std::move(fresh));
        Open(PenPlotter);
        ChooseFile();
        // Starting with true makes the check fail if step 2 is never reached.
        bool searchOffered = true;
        pump->At(2, [&] { searchOffered = Button("cmdSearch")->isEnabled(); });
        ClickAt(3, button);
        const bool closing = std::string(button) == "cmdClose";
        // Stop ends the sending but leaves the dialog waiting, so that round needs a Close one
        // step later. In the other round the Close at step 3 does both.
        if (!closing)
            ClickAt(4, "cmdClose");
        Button("cmdRun")->click();
        EXPECT_FALSE(searchOffered) << button;
        Strings calls = ScriptedPlot::Calls();
        // The preparing calls are cut off, as other tests cover them. Were ResumePlot missing,
        // everything would be erased and the comparison would fail.
        calls.erase(calls.begin(), std::find(calls.begin(), calls.end(), "ResumePlot"));
        EXPECT_EQ(calls, (Strings{"ResumePlot", "PlotHpglFileStep", "PlotHpglFileStep", "PlotHpglFileStep",
                                  "Plot_abbrechen", "PausePlot", "Plot_Job_beenden"}))
            << button;
        // The last argument goes up with each step: 0 in the first, so 2 in the third, the one
        // during whose pump run the button was clicked.
        EXPECT_EQ(CallsOf({"PlotHpglFileStep"}).back(),
                  "PlotHpglFileStep \"" + drawing + "\" 1000 0 0 0 2 = 1");
        EXPECT_FALSE(dialog->isVisible()) << button;
        EXPECT_EQ(StoredSpeeds(), (Strings{"20", "null", "null", "null"})) << button;
        // The next round must again start without a stored row, so that it too shows 20.
        conUser.Execute("DELETE FROM MarkingDefaults WHERE LabelName = 'HPGLFiles'");
    }
}

TEST_F(HPGLFileAccessTest, AFifoIsRefusedBeforeAnythingIsSent) {
    MessageTexts.Add("msgFileNotReadBecause", "*. Not read.");
    const TestSupport::FifoFile fifo(folder / "drawing.fifo");
    // ChooseFile hands out this member, so changing it is enough to make the dialog pick the FIFO.
    drawing = fifo.Path().string();
    Open(PenPlotter);
    ChooseFile();
    ClickAt(1, "cmdClose");
    const auto start = std::chrono::steady_clock::now();
    Button("cmdRun")->click();
    // Opening a FIFO for reading blocks until a writer appears, so the kind of file must be
    // checked before it is opened. The limit shows that Run did not hang there.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "box " + QuotedPath(drawing) + ": it is not a regular file. Not read. @0");
    // Not even speed or pen was set; only the pause and the end of the job remain.
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"PausePlot", "Plot_Job_beenden"}));
}

TEST_F(HPGLFileAccessTest, SearchDuringTheWaitEndsTheJob) {
    Open(PenPlotter);
    ChooseFile();
    pump->At(1, [this] {
        dialogs.fileDialog->Then(std::nullopt);
        Button("cmdSearch")->click();
    });
    // No Close is queued here, so this click returns only because Search ends the wait, even
    // though its chooser is cancelled.
    Button("cmdRun")->click();
    EXPECT_EQ(ScriptedPlot::Calls().back(), "Plot_Job_beenden");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Button("cmdRun")->isEnabled());
    EXPECT_FALSE(Button("cmdRestart")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("txtFileName")->text().isEmpty());
}

TEST_F(HPGLFileAccessTest, ASpeedThatIsNoNumberSkipsThePassUntilCorrected) {
    Open(PenPlotter);
    ChooseFile();
    // "fast" is not in the list, so this works only while the combo box is editable; otherwise Qt
    // would ignore the text.
    Combo("cmbPlotterSpeed")->setCurrentText("fast");
    pump->At(1, [this] {
        Combo("cmbPlotterSpeed")->setCurrentText("25");
        Button("cmdRestart")->click();
    });
    ClickAt(2, "cmdClose");
    Button("cmdRun")->click();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "box not a number: Pen speed @0");
    EXPECT_EQ(CallsOf({"Plotter_Geschwindigkeit"}), Strings{"Plotter_Geschwindigkeit 25 = 0"});
    // The skipped first pass goes straight to the pause, without setting a speed or resuming the
    // plotter.
    EXPECT_EQ(ScriptedPlot::Calls().front(), "PausePlot");
    EXPECT_EQ(StoredSpeeds(), (Strings{"25", "null", "null", "null"}));
}

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Surrounding blanks are
// accepted; empty text and letters give no value rather than zero.
TEST(HpglSpeedNumber, RoundsHalfToEvenAndRefusesNoNumber) {
    const struct {
        const char* text;
        std::optional<int32_t> number;
    } cases[] = {{"20", 20}, {"2.5", 2}, {"3.5", 4}, {" 7 ", 7}, {"", std::nullopt}, {"abc", std::nullopt}};
    for (const auto& row : cases)
        EXPECT_EQ(HpglFile::SpeedNumber(row.text), row.number) << row.text;
}

} // namespace
