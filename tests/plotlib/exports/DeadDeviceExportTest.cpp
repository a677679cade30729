// A printer on a serial line, as a foreign caller of libnvplot.so meets it. When the line stops
// taking bytes, every export returns its failure within one write time-out, and the line serves the
// next job once it is read again. On a live line each export's output reaches the device when the
// export returns, and a query is answered after what was drawn before it.

#include "plotsim/core/SimPty.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotlib/exports/HarnessRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <thread>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

constexpr int WriteTimeoutMs = 400;
constexpr int MarginMs = 1500;

// Writes into the line from a second opener until the terminal's buffers are full: the line then
// takes no byte until someone reads the master side. The kernel moves bytes between its buffers
// after a while, which makes room again: the line is filled until a pass finds no room.
void FillLine(const std::string& slavePath) {
    const int fd = open(slavePath.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    for (bool wrote = true; wrote;) {
        wrote = false;
        for (const std::size_t size : {4096, 64, 1}) {
            const std::string block(size, 'f');
            while (write(fd, block.data(), block.size()) > 0) {
                wrote = true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    close(fd);
}

int ElapsedOf(const Lines& results, std::size_t callLine) {
    return callLine + 1 < results.size() && results[callLine + 1].starts_with("ms=")
               ? std::stoi(results[callLine + 1].substr(3))
               : -1;
}

TEST(DeadSerialLine, EveryExportReturnsWithinOneTimeOutAndTheNextJobWorks) {
    SpoolTest::PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    SpoolTest::TempFolder marks;
    const std::filesystem::path lineFull = marks.Path() / "line-full";
    const std::filesystem::path lineRead = marks.Path() / "line-read";
    const std::filesystem::path results = marks.Path() / "results";

    // The harness reports each result as it goes; the test fills the line after the initialisation
    // and reads it again after the three exports.
    std::atomic<bool> reading{false};
    std::string received;
    std::thread device([&] {
        if (!HarnessTest::WaitForLines(results, 1)) {
            return;
        }
        FillLine(line.SlavePath());
        std::ofstream(lineFull).put('\n');
        if (!HarnessTest::WaitForLines(results, 8)) {
            return;
        }
        reading = true;
        line.Read(std::size_t(1) << 24, std::chrono::milliseconds(300));
        std::ofstream(lineRead).put('\n');
        received = line.Read(std::size_t(1) << 24, std::chrono::milliseconds(1500));
    });
    const HarnessTest::HarnessRun run = HarnessTest::RunHarness(
        {"Plotter_initialisieren 0 0 1", "wait " + lineFull.string(),
         "timed Plotter_Text_ausgeben *40 HP_2 35 100 0 0 0", "timed Linie_plotten 0 0 10000 5000",
         "timed Rahmen_plotten 10000 60000 40000 30000 0", "wait " + lineRead.string(), "Plot_abbrechen",
         "Linie_plotten 0 0 20000 7000", "Plot_Job_beenden"},
        HarnessTest::Spooler::MachinePrinter,
        {"[Printers]\nScriber=tty:" + line.SlavePath() +
             "\n[SOFTWARE\\norvane]\nPortWriteTimeout=" + std::to_string(WriteTimeoutMs) + "\n",
         {},
         results});
    device.join();

    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_GE(run.Results.size(), 12u);
    EXPECT_EQ(run.Results[0], "Plotter_initialisieren 0 0 0 1");
    for (const std::size_t call : {2u, 4u, 6u}) {
        SCOPED_TRACE(run.Results[call]);
        EXPECT_TRUE(run.Results[call].ends_with(" -4"));
        const int elapsed = ElapsedOf(run.Results, call);
        EXPECT_GE(elapsed, 0);
        EXPECT_LT(elapsed, WriteTimeoutMs + MarginMs);
    }
    EXPECT_TRUE(reading);
    EXPECT_EQ(Lines(run.Results.begin() + 9, run.Results.end()),
              (Lines{"Plot_abbrechen 0", "Linie_plotten 0", "Plot_Job_beenden 0"}));
    EXPECT_NE(received.find(';'), std::string::npos) << received;
}

// The simulated plotter answers only what reached it: the firmware query is answered only once
// the line's bytes before it have gone out.
TEST(LiveSerialLine, EachExportReachesTheLineWhenItReturnsAndAQueryFollowsIt) {
    PlotSim::PlotterModel model;
    PlotSim::SimPty line(model);
    ASSERT_TRUE(line.IsOpen());
    SpoolTest::TempFolder marks;
    const std::filesystem::path lineSeen = marks.Path() / "line-seen";
    const std::filesystem::path results = marks.Path() / "results";
    std::atomic<bool> stop{false};
    std::atomic<bool> drawnBeforeJobEnd{false};
    std::thread device([&] {
        const auto received = [&] {
            std::string all;
            for (const std::string& job : model.Jobs()) {
                all += job;
            }
            return all + model.CurrentJob();
        };
        bool seen = false;
        while (!stop && line.Serve(std::chrono::milliseconds(20))) {
            if (!seen && received().find("PD") != std::string::npos) {
                seen = true;
                drawnBeforeJobEnd =
                    !std::filesystem::exists(results) || HarnessTest::WaitForLines(results, 2);
                std::ofstream(lineSeen).put('\n');
            }
        }
    });
    const HarnessTest::HarnessRun run = HarnessTest::RunHarness(
        {"Plotter_initialisieren 3 0 1", "Linie_plotten 0 0 10000 5000", "wait " + lineSeen.string(),
         "GetPlotterFirmwareVersion", "Plot_Job_beenden"},
        HarnessTest::Spooler::MachineOnly,
        {"[Printers]\nPlotter A3=tty:" + line.DevicePath() + "\n", {}, results});
    stop = true;
    device.join();

    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Results.size(), 5u) << HarnessTest::Joined(run.Results);
    EXPECT_EQ(run.Results[1], "Linie_plotten 0");
    EXPECT_EQ(run.Results[2], "wait 0") << "the line was drawn while the job still ran";
    EXPECT_TRUE(drawnBeforeJobEnd);
    EXPECT_EQ(run.Results[3], "GetPlotterFirmwareVersion " + std::to_string(model.Id.Firmware.size()) + " " +
                                  model.Id.Firmware);
    EXPECT_EQ(run.Results[4], "Plot_Job_beenden 0");
}

} // namespace
