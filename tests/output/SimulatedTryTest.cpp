// A try without devices as scripts/run --simulated makes it: the folder scripts/simulated-setup lays
// out, the program started on it through its own start-up, a tag typed on the drawing surface and
// plotted on the simulated plotter; the HP-GL the device received draws the tag's text. Switching the
// plotter off in the control file while the program runs takes it off the bus.

#include "catalogue/widgets/frmElements.h"
#include "mainwindow/SurfaceKeyBox.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/NeighbourState.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "output/dialogs/frmDevices.h"
#include "output/dialogs/frmEngraveProject.h"
#include "output/dialogs/frmPlotProject.h"
#include "output/dialogs/frmPrinterSettings.h"
#include "output/dialogs/frmScaleFactor.h"
#include "output/dialogs/frmSelectDevice.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "printing/frmPrintProject.h"
#include "shell/LanguageWindow.h"
#include "shell/Program.h"
#include "shell/ProgramEnd.h"
#include "shell/ProgramGlobals.h"
#include "shell/startup/StartupWiring.h"
#include "tests/shell/TestApplication.h"
#include "tests/support/SimulatedProgram.h"
#include "tests/support/WindowChecks.h"
#include "view/Highlighting.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The try folder and the program started on it once for the whole suite.
class SimulatedTryTest : public ::testing::Test {
protected:
    using Program = TestSupport::SimulatedProgram;
    static void SetUpTestSuite() {
        Program::Start();
        folder = Program::folder;
        dialogs = Program::dialogs;
        window = Program::window;
    }
    static void TearDownTestSuite() {
        NVPlotCalls::ResetPlotter();
        Program::Stop();
    }
    void SetUp() override { ASSERT_NE(window, nullptr) << "the main window did not open"; }

    static std::string ReadFile(const fs::path& path) { return Program::ReadFile(path); }
    // The jobs the plotter (the control file's first device) received, without its escape sequences.
    static std::string ReceivedHpgl() {
        std::string hpgl;
        std::istringstream log(ReadFile(folder / "try" / "received" / "events.log"));
        for (std::string line; std::getline(log, line);) {
            std::istringstream fields(line);
            std::string device, kind, type, size, name;
            if (fields >> device >> kind >> type >> size >> name && kind == "file" && device == "0")
                hpgl += std::regex_replace(ReadFile(folder / "try" / "received" / name),
                                           std::regex("\x1b\\.[^:;]*[:;]"), "");
        }
        return hpgl;
    }
    static std::vector<std::string> BoxTexts() { return Program::BoxTexts(); }

    static inline fs::path folder;
    static inline Dialogs::ScriptedDialogs* dialogs = nullptr;
    static inline QWidget* window = nullptr;
};

TEST_F(SimulatedTryTest, ATypedTagIsPlottedOnTheSimulatedPlotter) {
    // A new project for the simulated plotter's device type, its plate built from the fixtures the
    // plotter reports.
    DeviceState.ChosenDeviceType = "Plotter A3";
    project::NewProject(false);
    ASSERT_TRUE(project::NewBasePlate());
    ASSERT_FALSE(CurrentBasePlateRecord().Segments.empty());
    ASSERT_FALSE(CurrentBasePlateRecord().Segments.front().ElementName.empty());

    // The first tag chosen and typed into on the drawing surface; a short text that fits the tag, as
    // a text too long for it is not plotted.
    Program::SelectFirstTag();
    auto* surface = window->findChild<MainWindow::SurfaceKeyBox*>("txtDummy");
    ASSERT_NE(surface, nullptr);
    QApplication::setActiveWindow(window);
    surface->setFocus();
    ASSERT_EQ(SelectedTagCount, 1);
    // The format bar loads the tag's format into the working format, as a click on the tag does.
    auto* main = qobject_cast<frmQuillenstrand*>(window);
    ASSERT_NE(main, nullptr);
    main->ShowSelectionFormat();
    ASSERT_FALSE(WorkingMarkingFormat.FontName.empty());
    ASSERT_EQ(window->focusWidget(), surface);
    QTest::keyClicks(surface, "X12");
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[0].Lines[0], "X12")
        << testing::PrintToString(BoxTexts());

    // Print: the plot dialog's OK, then Continue past its message page, until the run has closed it;
    // a dialog still open after five presses is closed, so that the test cannot hang.
    int okPresses = 0;
    int presses = 0;
    QTimer pressOk;
    pressOk.callOnTimeout([&] {
        auto* dialog = qobject_cast<frmPlotProject*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        auto* ok = dialog->findChild<QPushButton*>("cmdOK");
        auto* proceed = dialog->findChild<QPushButton*>("cmdContinue");
        if (++presses > 5) {
            dialog->reject();
        } else if (ok != nullptr && ok->isEnabled()) {
            ++okPresses;
            ok->click();
        } else if (proceed != nullptr && proceed->isEnabled()) {
            proceed->click();
        }
    });
    pressOk.start(50);
    QAction* print = window->findChild<QAction*>("mnuPrintProject");
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_GE(okPresses, 1);

    // The tag's strokes: the pen goes down once for each stroke of the text's characters.
    const std::string hpgl = ReceivedHpgl();
    ASSERT_FALSE(hpgl.empty()) << "the simulated plotter received no job; boxes: "
                               << testing::PrintToString(BoxTexts());
    const std::regex penDown("PD");
    const auto strokes =
        std::distance(std::sregex_iterator(hpgl.begin(), hpgl.end(), penDown), std::sregex_iterator());
    EXPECT_GE(strokes, 4) << hpgl;

    // Switched off in the control file while the program runs: the next print finds no plotter and
    // says to switch it on.
    std::string control = ReadFile(folder / "try" / "control.ini");
    control.replace(control.find("power=on"), 8, "power=off");
    std::ofstream(folder / "try" / "control.ini") << control;
    const std::size_t shown = dialogs->messageBox->Asked().size();
    okPresses = 0;
    presses = 0;
    print->trigger();
    pressOk.stop();
    EXPECT_EQ(okPresses, 0) << "no plot dialog opens";
    ASSERT_GT(dialogs->messageBox->Asked().size(), shown);
    EXPECT_NE(dialogs->messageBox->Asked().back().text.find("switched on"), std::string::npos)
        << dialogs->messageBox->Asked().back().text;
    control.replace(control.find("power=off"), 9, "power=on");
    std::ofstream(folder / "try" / "control.ini") << control;
}

// The windows of the main road with the program's own texts, in English and in German, at their
// opening size: each fits a 1280 x 800 screen, shows every label and button whole and gives every
// button, check box and radio button a mnemonic of its own; a picture of each is kept for a look
// (NORVANE_SCREENSHOTS, else "screenshots").
TEST_F(SimulatedTryTest, TheMainRoadWindowsShowEveryControlWholeWithMnemonics) {
    DeviceState.ChosenDeviceType = "Plotter A3";
    if (Projects.empty()) {
        project::NewProject(false);
        project::NewBasePlate();
    }
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"frmDevices", [] { return new frmDevices(window); }},
        {"frmSelectDevice",
         [] {
             auto* dialog = new frmSelectDevice(window);
             for (const char* name : {"Simulated Plotter", "Simulated Engraver"})
                 new QTreeWidgetItem(dialog->lstDevices(), {name});
             return dialog;
         }},
        {"frmElements", [] { return new frmElements(true, window); }},
        {"frmPlotProject", [] { return new frmPlotProject(window); }},
        {"frmEngraveProject",
         [] {
             auto* dialog = new frmEngraveProject(window);
             Language::SetCaptions(*dialog);
             return dialog;
         }},
        {"frmPrintProject", [] { return new frmPrintProject(window); }},
        {"frmPrinterSettings", [] { return new frmPrinterSettings(window); }},
        {"frmScaleFactor", [] { return new frmScaleFactor(false, window); }},
    };
    const auto choose = [](const std::string& language) {
        bool listed = false;
        for (QAction* entry : window->findChildren<QAction*>("mnuLanguages"))
            if (entry->text().toStdString() == language) {
                listed = true;
                entry->trigger();
            }
        QCoreApplication::processEvents();
        EXPECT_TRUE(listed) << language;
    };
    for (const std::string language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        choose(language);
        // The menus that list open projects, base plates, languages and mirror characters hold data.
        EXPECT_EQ(TestSupport::MnemonicProblems(
                      *window, {"mnuWindowLists", "mnuCurrentProject", "mnuLanguage", "mnuInsertMirrored"}),
                  std::vector<std::string>{});
        EXPECT_TRUE(TestSupport::SaveScreenshot(*window, "frmQuillenstrand-" + language));
        for (const auto& [name, make] : windows) {
            std::unique_ptr<QWidget> shown(make());
            shown->show();
            QCoreApplication::processEvents();
            const QSize size = shown->frameGeometry().size();
            EXPECT_LE(size.width(), 1280) << name;
            EXPECT_LE(size.height(), 800) << name;
            EXPECT_EQ(TestSupport::CutControls(*shown), std::vector<std::string>{}) << name;
            EXPECT_EQ(TestSupport::MnemonicProblems(*shown), std::vector<std::string>{}) << name;
            EXPECT_TRUE(TestSupport::SaveScreenshot(*shown, name + std::string("-") + language));
            shown->hide();
        }
    }
    choose("English");
}

} // namespace
