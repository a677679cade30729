// A printer on a serial line that stops taking bytes, as a foreign caller of libnvplot.so meets it:
// every export returns its failure within one write time-out, and the line serves the next job
// once it is read again.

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

// Writes into the line from a second opener until the terminal's buffer is full: the line then
// takes no byte until someone reads the master side.
void FillLine(const std::string& slavePath) {
    const int fd = open(slavePath.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
}

bool WaitForLines(const std::filesystem::path& results, std::size_t count) {
    for (int waited = 0; waited < 30000; waited += 10) {
        std::ifstream in(results);
        std::size_t lines = 0;
        for (std::string line; std::getline(in, line);) {
            ++lines;
        }
        if (lines >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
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
        if (!WaitForLines(results, 1)) {
            return;
        }
        FillLine(line.SlavePath());
        std::ofstream(lineFull).put('\n');
        if (!WaitForLines(results, 8)) {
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

} // namespace
