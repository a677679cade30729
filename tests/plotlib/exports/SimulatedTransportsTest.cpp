// The device simulator reached over every transport by a foreign caller of libnvplot.so, with no
// hardware: a fixture query, a tool query and a plot, over a serial line (plotsim --pty), the USB
// printer class and the parallel port (libplotsim-devices.so named by machine.ini), and a device of
// the USB access library (libquslink-sim.so); and the device and the faults libplotsim-devices.so's
// control file chooses.

#include "tests/plotlib/exports/HarnessRun.h"
#include "tests/support/StateWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

// The simulator's answers: fixture codes 1 2 3 read back bit-reversed, an engraving tool.
const std::string FixturesAnswer = "GetPlotterFixtures 11 256 128 384";
const std::string ToolAnswer = "GetToolinfo 0 G2";
const Lines QueriesAndAPlot = {"GetPlotterFixtures", "GetToolinfo", "Linie_plotten 0 0 10000 5000",
                               "Plot_Job_beenden"};

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nvplot-transports-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

Lines Plus(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// plotsim --pty as a process of its own: the line it serves, and the jobs it reports on exit.
class PlotsimProcess {
public:
    PlotsimProcess() {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(NORVANE_BIN_DIR "/plotsim", "plotsim", "--pty", "--tool", "G2",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        output_ = fdopen(out[0], "r");
        // Read as it comes, a line at a time: what poll says is there is not in a buffer already.
        if (output_ != nullptr)
            setvbuf(output_, nullptr, _IONBF, 0);
        char line[256] = {};
        if (output_ != nullptr && std::fgets(line, sizeof line, output_) != nullptr) {
            device_ = std::string(line, strcspn(line, "\n"));
        }
    }
    ~PlotsimProcess() { Stop(); }

    const std::string& Device() const { return device_; }

    // Whether the simulator reports a line holding the text within the bound (it ends a job once the
    // line has stood idle for a whole wait of its own); what it reported comes with Stop.
    bool Reports(const std::string& text, int withinMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(withinMs);
        while (output_ != nullptr && reported_.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd ready{fileno(output_), POLLIN, 0};
            char line[256];
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0 ||
                std::fgets(line, sizeof line, output_) == nullptr)
                return false;
            reported_ += line;
        }
        return output_ != nullptr;
    }

    // Stops the simulator and returns what it reported.
    std::string Stop() {
        std::string reported = reported_;
        reported_.clear();
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            char line[256];
            while (output_ != nullptr && std::fgets(line, sizeof line, output_) != nullptr) {
                reported += line;
            }
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (output_ != nullptr) {
            std::fclose(output_);
            output_ = nullptr;
        }
        return reported;
    }

private:
    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
    std::string device_;
    std::string reported_;
};

TEST(SimulatedTransports, SerialLine) {
    PlotsimProcess plotsim;
    ASSERT_FALSE(plotsim.Device().empty());
    const HarnessTest::HarnessRun run = HarnessTest::RunHarness(
        Plus({"Plotter_initialisieren 3 0 1"}, QueriesAndAPlot), HarnessTest::Spooler::MachineOnly,
        {"[Printers]\nPlotter A3=tty:" + plotsim.Device() + "\n", {}, {}});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{"Plotter_initialisieren 0 3 0 1", FixturesAnswer, ToolAnswer,
                                  "Linie_plotten 0", "Plot_Job_beenden 0"}));
    EXPECT_TRUE(plotsim.Reports("job ", TestSupport::StateWithinMs)) << "the simulator ended no job";
    EXPECT_NE(plotsim.Stop().find("job "), std::string::npos);
}

class DeviceSimulator : public testing::Test {
protected:
    HarnessTest::HarnessRun Run(const Lines& script,
                                const std::string& control = "tool=G2\nfixtures=1 2 3\n") {
        std::ofstream(folder.Path() / "control") << control;
        std::filesystem::remove_all(folder.Path() / "record");
        std::filesystem::create_directory(folder.Path() / "record");
        return HarnessTest::RunHarness(script, HarnessTest::Spooler::MachineOnly,
                                       {"[SOFTWARE\\norvane]\nDeviceSimulator=libplotsim-devices.so\n",
                                        {{"PLOTSIM_CONTROL", (folder.Path() / "control").string()},
                                         {"PLOTSIM_RECORD", (folder.Path() / "record").string()}},
                                        {}});
    }

    // The plotted job: the one that carries the line's pen-down move.
    bool PlotReceived() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "record")) {
            if (HarnessTest::ReadFile(entry.path()).find("PD") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TempFolder folder;
};

TEST_F(DeviceSimulator, UsbPrinterClass) {
    const HarnessTest::HarnessRun run =
        Run(Plus({"Plotterliste_aktualisieren", "Plotter_initialisieren -1 0 0"}, QueriesAndAPlot));
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{"Plotterliste_aktualisieren 1", "Plotter_initialisieren 0 3 3 1",
                                  FixturesAnswer, ToolAnswer, "Linie_plotten 0", "Plot_Job_beenden 0"}));
    EXPECT_TRUE(PlotReceived());
}

TEST_F(DeviceSimulator, ParallelPort) {
    const HarnessTest::HarnessRun run = Run(Plus({"Plotter_initialisieren 3 1 1"}, QueriesAndAPlot));
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{"Plotter_initialisieren 0 3 1 1", FixturesAnswer, ToolAnswer,
                                  "Linie_plotten 0", "Plot_Job_beenden 0"}));
    EXPECT_TRUE(PlotReceived());
}

// The device the control file's model line names, as the library lists and opens it: its device
// type code (3 an A3 plotter, 8 an A4 engraver) and its answers; the other lines override single
// answers wherever they stand.
TEST_F(DeviceSimulator, IsThePlotterOrTheEngraverTheControlFileNames) {
    const struct {
        std::string Control;
        Lines Results;
    } cases[] = {
        {"",
         {"Plotter_initialisieren 0 3 3 1", "GetPlotterFirmwareVersion 10 1.0.1.5 A3", "GetToolinfo 0 P1"}},
        {"model=KE300\n",
         {"Plotter_initialisieren 0 8 3 1", "GetPlotterFirmwareVersion 14 3.0.1.5 KEC300",
          "GetToolinfo 0 G1"}},
        {"tool=G4\nmodel=ke300 a4\n",
         {"Plotter_initialisieren 0 8 3 1", "GetPlotterFirmwareVersion 14 3.0.1.5 KEC300",
          "GetToolinfo 0 G4"}},
    };
    for (const auto& c : cases) {
        const HarnessTest::HarnessRun run =
            Run({"Plotterliste_aktualisieren", "Plotter_initialisieren -1 0 0", "GetPlotterFirmwareVersion",
                 "GetToolinfo", "Linie_plotten 0 0 10000 5000", "Plot_Job_beenden"},
                c.Control);
        ASSERT_EQ(run.ExitCode, 0) << c.Control;
        EXPECT_EQ(run.Results, Plus(Plus({"Plotterliste_aktualisieren 1"}, c.Results),
                                    {"Linie_plotten 0", "Plot_Job_beenden 0"}))
            << c.Control;
        EXPECT_TRUE(PlotReceived()) << c.Control;
    }
}

// A device that answers nothing, or half of each answer, fails the library's tool query and is not
// listed.
TEST_F(DeviceSimulator, IsNotListedWhenItAnswersNothingOrHalf) {
    for (const std::string fault : {"no-answer", "short-answer"}) {
        const HarnessTest::HarnessRun run = Run({"Plotterliste_aktualisieren"}, "fault=" + fault + "\n");
        ASSERT_EQ(run.ExitCode, 0) << fault;
        EXPECT_EQ(run.Results, Lines{"Plotterliste_aktualisieren 0"}) << fault;
    }
}

// The device takes the job's first 60 bytes, then goes away: the plot fails, the job ends with what
// arrived (the end of a job reports no write), and the next device list no longer has it.
TEST_F(DeviceSimulator, DisconnectsMidJob) {
    const HarnessTest::HarnessRun run =
        Run({"Plotterliste_aktualisieren", "Plotter_initialisieren -1 0 0", "Linie_plotten 0 0 10000 5000",
             "Plot_Job_beenden", "Plotterliste_aktualisieren"},
            "model=KE300\nfault=disconnect=60\n");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{"Plotterliste_aktualisieren 1", "Plotter_initialisieren 0 8 3 1",
                                  "Linie_plotten -4", "Plot_Job_beenden 0", "Plotterliste_aktualisieren 0"}));
    EXPECT_EQ(HarnessTest::ReadFile(folder.Path() / "record" / "job-1.bin").size(), 60u);
}

// A fault line the simulator does not know is passed over: the device stays sound.
TEST_F(DeviceSimulator, PassesOverAnUnknownFault) {
    const HarnessTest::HarnessRun run =
        Run(Plus({"Plotterliste_aktualisieren", "Plotter_initialisieren -1 0 0"}, QueriesAndAPlot),
            "tool=G2\nfixtures=1 2 3\nfault=disconnect=5x\n");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{"Plotterliste_aktualisieren 1", "Plotter_initialisieren 0 3 3 1",
                                  FixturesAnswer, ToolAnswer, "Linie_plotten 0", "Plot_Job_beenden 0"}));
    EXPECT_TRUE(PlotReceived());
}

// The control file changed while the program runs: each change holds from the next call on. A new
// firmware answer; the device switched off in the middle of a job (the plot fails, the device list
// loses it); switched on again, it is listed and plots.
TEST_F(DeviceSimulator, ReadsTheControlFileAgainWhenItChanges) {
    const std::filesystem::path results = folder.Path() / "results";
    const struct {
        std::size_t AfterResults;
        std::string Control;
    } changes[] = {{3, "firmware=1.0.2.0 A3\n"}, {8, "power=off\n"}, {12, ""}};
    std::thread developer([&] {
        for (std::size_t i = 0; i < std::size(changes); ++i) {
            if (!HarnessTest::WaitForLines(results, changes[i].AfterResults)) {
                return;
            }
            std::ofstream(folder.Path() / "control") << changes[i].Control;
            std::ofstream(folder.Path() / ("changed-" + std::to_string(i))).put('\n');
        }
    });
    std::ofstream(folder.Path() / "control") << "";
    std::filesystem::create_directory(folder.Path() / "record");
    const auto changed = [&](int i) {
        return "wait " + (folder.Path() / ("changed-" + std::to_string(i))).string();
    };
    const HarnessTest::HarnessRun run = HarnessTest::RunHarness(
        {"Plotterliste_aktualisieren", "Plotter_initialisieren -1 0 0", "GetPlotterFirmwareVersion",
         changed(0), "GetPlotterFirmwareVersion", "Linie_plotten 0 0 10000 5000", "Plot_Job_beenden",
         "Linie_plotten 0 0 10000 5000", changed(1), "Linie_plotten 0 0 20000 5000", "Plot_Job_beenden",
         "Plotterliste_aktualisieren", changed(2), "Plotterliste_aktualisieren",
         "Plotter_initialisieren -1 0 0", "Linie_plotten 0 0 10000 5000", "Plot_Job_beenden"},
        HarnessTest::Spooler::MachineOnly,
        {"[SOFTWARE\\norvane]\nDeviceSimulator=libplotsim-devices.so\n",
         {{"PLOTSIM_CONTROL", (folder.Path() / "control").string()},
          {"PLOTSIM_RECORD", (folder.Path() / "record").string()}},
         results});
    developer.join();
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(
        run.Results,
        (Lines{"Plotterliste_aktualisieren 1", "Plotter_initialisieren 0 3 3 1",
               "GetPlotterFirmwareVersion 10 1.0.1.5 A3", "wait 0", "GetPlotterFirmwareVersion 10 1.0.2.0 A3",
               "Linie_plotten 0", "Plot_Job_beenden 0", "Linie_plotten 0", "wait 0", "Linie_plotten -4",
               "Plot_Job_beenden 0", "Plotterliste_aktualisieren 0", "wait 0", "Plotterliste_aktualisieren 1",
               "Plotter_initialisieren 0 3 3 1", "Linie_plotten 0", "Plot_Job_beenden 0"}));
    EXPECT_TRUE(PlotReceived());
}

TEST(Plotsim, RefusesAnUnknownFault) {
    EXPECT_NE(
        HarnessTest::RunTool({NORVANE_BIN_DIR "/plotsim", "--pty", "--fault", "no answer"}).find("usage:"),
        std::string::npos);
}

TEST(UsbAccessLibrary, QueriesAndAPlotReachTheSimulatedDevice) {
    TempFolder folder;
    std::ofstream(folder.Path() / "control.ini")
        << "record=" << (folder.Path() / "record").string() << "\n[device]\ntool=G2\nfixtures=1 2 3\n";
    std::filesystem::create_directory(folder.Path() / "tmp");
    const HarnessTest::HarnessRun run = HarnessTest::RunHarness(
        Plus({"Plotterliste_aktualisieren", "Plotter_initialisieren 3 2 0"}, QueriesAndAPlot),
        HarnessTest::Spooler::FileSink,
        {"[SOFTWARE\\norvane]\nUsbLibrary=libquslink-sim.so\n",
         {{"QUSLINK_SIM_CONTROL", (folder.Path() / "control.ini").string()},
          {"TMPDIR", (folder.Path() / "tmp").string()}},
         {}});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{"Plotterliste_aktualisieren 1", "Plotter_initialisieren 0 3 2 0",
                                  FixturesAnswer, ToolAnswer, "Linie_plotten 0", "Plot_Job_beenden 0"}));
    EXPECT_NE(HarnessTest::ReadFile(folder.Path() / "record" / "events.log").find(" file "),
              std::string::npos);
}

} // namespace
