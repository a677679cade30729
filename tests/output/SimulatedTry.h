#pragma once
// A try without devices as scripts/run --simulated makes it: the folder scripts/simulated-setup lays
// out and the program started on it through its own start-up, once for a test suite, with the steps
// its tests share: a new project on the simulated plotter, the first tag chosen, the project printed
// and the HP-GL the plotter received.

#include "mainwindow/SurfaceKeyBox.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/NeighbourState.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "output/dialogs/frmPlotProject.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/Program.h"
#include "shell/ProgramEnd.h"
#include "shell/ProgramGlobals.h"
#include "shell/startup/StartupWiring.h"
#include "tests/shell/TestApplication.h"
#include "tests/support/ChildProcess.h"
#include "view/Highlighting.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace SimulatedTryTesting {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The try folder and the program started on it once for the whole suite, as scripts/run --simulated
// starts it (the start window left out).
class SimulatedTry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "norvane-try-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ASSERT_TRUE(TestSupport::RunProgram("/bin/bash", {NORVANE_SOURCE_DIR "/scripts/simulated-setup",
                                                          fs::path(NORVANE_BIN_DIR).parent_path().string(),
                                                          (folder / "try").string()}));
        // The variables the script gives the program, and a home of the test's own.
        std::istringstream environment(ReadFile(folder / "try" / "environment"));
        for (std::string line; std::getline(environment, line);) {
            const std::size_t equals = line.find('=');
            ASSERT_NE(equals, std::string::npos) << line;
            setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
        }
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            fs::create_directories(folder / name);
            setenv(name, (folder / name).c_str(), 1);
        }
        EnsureApplication();
        dialogs = new Dialogs::ScriptedDialogs; // every question answered with Enter
        Program::StartupSteps steps = StartupWiring::Steps();
        steps.ShowStartWindow = [](Program::StartWindow) {};
        try {
            Program::Main(steps, {});
        } catch (const ProgramEnd& end) {
            FAIL() << "the program ended at its start: " << end.reason;
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->findChild<MainWindow::SurfaceKeyBox*>() != nullptr)
                window = top;
    }
    static void TearDownTestSuite() {
        NVPlotCalls::ResetPlotter();
        if (window != nullptr)
            window->close();
        delete dialogs;
        for (const char* name :
             {"NORVANE_MACHINE_CONFIG", "QUSLINK_SIM_CONTROL", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            unsetenv(name);
        fs::remove_all(folder);
    }
    void SetUp() override { ASSERT_NE(window, nullptr) << "the main window did not open"; }

    // A new project for the simulated plotter's device type, its plate built from the fixtures the
    // plotter reports.
    static void NewPlotterProject() {
        DeviceState.ChosenDeviceType = "Plotter A3";
        project::NewProject(false);
        ASSERT_TRUE(project::NewBasePlate());
        ASSERT_FALSE(CurrentBasePlateRecord().Segments.empty());
        ASSERT_FALSE(CurrentBasePlateRecord().Segments.front().ElementName.empty());
    }
    // The first tag chosen on the drawing surface, which has the focus; the format bar loads the
    // tag's format into the working format and the menus follow the choice, as after a click on the
    // tag.
    static void ChooseFirstTag() {
        CurrentSegment = 0;
        CurrentLabel = 0;
        CurrentMarking = 0;
        CurrentTag = 0;
        Highlighting::ResetHighlighting();
        Highlighting::Highlight(true);
        auto* surface = window->findChild<MainWindow::SurfaceKeyBox*>("txtDummy");
        ASSERT_NE(surface, nullptr);
        QApplication::setActiveWindow(window);
        surface->setFocus();
        ASSERT_EQ(SelectedTagCount, 1);
        auto* main = qobject_cast<frmQuillenstrand*>(window);
        ASSERT_NE(main, nullptr);
        main->ShowSelectionFormat();
        main->EnableMenuItems();
        ASSERT_FALSE(WorkingMarkingFormat.FontName.empty());
        ASSERT_EQ(window->focusWidget(), surface);
    }
    // The project printed through the menu while a PlotDialogPresser answers the plot dialog.
    static void Print() {
        QAction* print = window->findChild<QAction*>("mnuPrintProject");
        ASSERT_NE(print, nullptr);
        print->trigger();
    }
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
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : dialogs->messageBox->Asked())
            texts.push_back(box.text);
        return texts;
    }

    static inline fs::path folder;
    static inline Dialogs::ScriptedDialogs* dialogs = nullptr;
    static inline QWidget* window = nullptr;
};

// While it lives, presses the plot dialog's OK, then Continue past its message page, until the run
// has closed it; a dialog still open after five presses is closed, so that the test cannot hang.
class PlotDialogPresser {
public:
    PlotDialogPresser() {
        timer_.callOnTimeout([this] {
            auto* dialog = qobject_cast<frmPlotProject*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            auto* ok = dialog->findChild<QPushButton*>("cmdOK");
            auto* proceed = dialog->findChild<QPushButton*>("cmdContinue");
            if (++presses_ > 5) {
                dialog->reject();
            } else if (ok != nullptr && ok->isEnabled()) {
                ++okPresses;
                ok->click();
            } else if (proceed != nullptr && proceed->isEnabled()) {
                proceed->click();
            }
        });
        timer_.start(50);
    }
    void Reset() { okPresses = presses_ = 0; }

    int okPresses = 0;

private:
    int presses_ = 0;
    QTimer timer_;
};

} // namespace SimulatedTryTesting
