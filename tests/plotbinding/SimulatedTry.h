#pragma once
// A try without devices as scripts/run --simulated makes it: the folder scripts/simulated-setup lays
// out and the program started on it through its own start-up, once for a test suite, with the steps
// its tests share: a new project on the simulated plotter, the first tag chosen, the project printed
// and the HP-GL the plotter received.

#include "mainwindow/SurfaceKeyBox.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "output/dialogs/frmPlotProject.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/SimulatedProgram.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace SimulatedTryTesting {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
    return TestSupport::SimulatedProgram::ReadFile(path);
}

// The try folder and the program started on it once for the whole suite, as scripts/run --simulated
// starts it (the start window left out).
class SimulatedTry : public ::testing::Test {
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
        Program::SelectFirstTag();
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
    static std::vector<std::string> BoxTexts() { return Program::BoxTexts(); }

    // The devices of the control file: the plotter first, then the engraver.
    enum Device { Plotter = 0, Engraver = 1 };
    // How the control file is written: over its old text, or as a new file renamed over it, as
    // sed -i and most editors write.
    enum class Write { InPlace, ByRename };
    // The device's line "key=..." of the control file set to the value (power, fixtures, ...); the
    // simulator reads the file again.
    static void SetDeviceLine(const std::string& key, const std::string& value, Device device = Plotter,
                              Write write = Write::InPlace) {
        std::string control = ReadFile(folder / "try" / "control.ini");
        std::size_t section = control.find("[device]");
        for (int n = 0; n < device && section != std::string::npos; ++n)
            section = control.find("[device]", section + 1);
        ASSERT_NE(section, std::string::npos) << control;
        const std::size_t at = control.find("\n" + key + "=", section);
        ASSERT_NE(at, std::string::npos) << control;
        control.replace(at, control.find('\n', at + 1) - at, "\n" + key + "=" + value);
        const fs::path file = folder / "try" / "control.ini";
        if (write == Write::InPlace) {
            std::ofstream(file) << control;
            return;
        }
        std::ofstream(fs::path(file).concat(".new")) << control;
        fs::rename(fs::path(file).concat(".new"), file);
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
