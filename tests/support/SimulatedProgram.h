#pragma once
// The program started through its own start-up on a try folder without devices, as scripts/run
// --simulated starts it (the start window left out): the folder scripts/simulated-setup lays out, a
// home of the test's own, every question answered from the scripted dialogs (Enter when the script
// has run out), with the rules start-up gives every window. Once per test program; the main window is found
// by its drawing surface.

#include "data/DataState.h"
#include "mainwindow/SurfaceKeyBox.h"
#include "model/ProjectState.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/Program.h"
#include "shell/ProgramEnd.h"
#include "shell/ProgramGlobals.h"
#include "startup/ApplicationStart.h"
#include "startup/StartupWiring.h"
#include "tests/shell/TestApplication.h"
#include "tests/support/ChildProcess.h"
#include "view/Highlighting.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

struct SimulatedProgramOptions {
    // The machine setting "Transfer" on: the catalogue, which a transfer writes, is a copy of the built
    // one in the folder.
    bool transfer = false;
    // The program's own start window, which the test closes, instead of none.
    bool startWindow = false;
    // Run once the folder, the home and the application are there, before the program starts: what the
    // test plants and the windows it waits for.
    std::function<void()> prepare = nullptr;
};

class SimulatedProgram {
public:
    using Options = SimulatedProgramOptions;

    // Lays out the folder, points the environment at it and runs Program::Main; a failure is
    // reported to the running test.
    static void Start(const Options& options = {}) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "norvane-try-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // A home of the test's own, where the script finds the user's data file as the program does.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            fs::create_directories(folder / name);
            setenv(name, (folder / name).c_str(), 1);
        }
        ASSERT_TRUE(RunProgram("/bin/bash", {NORVANE_SOURCE_DIR "/scripts/simulated-setup",
                                             fs::path(NORVANE_BIN_DIR).parent_path().string(),
                                             (folder / "try").string()}));
        if (options.transfer)
            AllowTransfer();
        // The variables the script gives the program.
        std::istringstream environment(ReadFile(folder / "try" / "environment"));
        for (std::string line; std::getline(environment, line);) {
            const std::size_t equals = line.find('=');
            ASSERT_NE(equals, std::string::npos) << line;
            setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
        }
        EnsureApplication();
        ApplicationStart::HoldWindowRules(*QCoreApplication::instance());
        if (options.prepare)
            options.prepare();
        dialogs = new Dialogs::ScriptedDialogs;
        Program::StartupSteps steps = StartupWiring::Steps();
        if (!options.startWindow)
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

    // Closes the main window, removes the scripted dialogs and the folder.
    static void Stop() {
        if (window != nullptr)
            window->close();
        window = nullptr;
        delete dialogs;
        dialogs = nullptr;
        for (const char* name :
             {"NORVANE_MACHINE_CONFIG", "QUSLINK_SIM_CONTROL", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            unsetenv(name);
        std::filesystem::remove_all(folder);
    }

    // The first tag of the current plate's first element selected, as a click on it selects it.
    static void SelectFirstTag() {
        CurrentSegment = 0;
        CurrentLabel = 0;
        CurrentMarking = 0;
        CurrentTag = 0;
        Highlighting::ResetHighlighting();
        Highlighting::Highlight(true);
    }

    // Transfer=1 in the try's machine settings, and conDatabase a copy of the built catalogue.
    static void AllowTransfer() {
        namespace fs = std::filesystem;
        const fs::path copy = folder / "try" / "Norvane.mdb";
        fs::copy_file(fs::path(NORVANE_BIN_DIR) / "Norvane.mdb", copy);
        std::istringstream settings(ReadFile(folder / "try" / "machine.ini"));
        std::ostringstream changed;
        for (std::string line; std::getline(settings, line);) {
            if (line.starts_with("conDatabase="))
                line = "conDatabase=" + copy.string();
            else if (line.starts_with("Transfer="))
                line = "Transfer=1";
            changed << line << "\n";
        }
        std::ofstream(folder / "try" / "machine.ini", std::ios::trunc) << changed.str();
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The texts of the message boxes asked so far.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : dialogs->messageBox->Asked())
            texts.push_back(box.text);
        return texts;
    }

    static inline std::filesystem::path folder;
    static inline Dialogs::ScriptedDialogs* dialogs = nullptr;
    static inline QWidget* window = nullptr;
};

} // namespace TestSupport
