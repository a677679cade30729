// An HP-GL file end to end: the pass of the HP-GL file dialog sends a fixture file through the built
// plotter library to the simulated pen plotter behind libquslink-sim.so; the device selects pen 1
// before the first stroke, and hp2xx renders the file and the job the device received with the same
// geometry, at the coordinates of the file: a job the device received, sent again as a file, reaches
// it at the same coordinates. A file of over 100 MB keeps the window answering, is stopped within a
// second and leaves no job file behind; a file that holds no HP-GL is refused.

#include "output/hpgl/HpglFileRules.h"

#include "output/device/NVPlotCalls.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/ProgramGlobals.h"
#include "tests/output/plot/PassFixture.h"
#include "tests/plotbinding/SimulatedPlotter.h"
#include "tests/support/HeldTime.h"
#include "tests/support/RandomBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using TestSupport::Path;

constexpr double ToleranceMm = 0.05;

// A square of 20 mm with a diagonal and a short open line, 40 units a millimetre.
constexpr const char* Fixture = "IN;SP1;PU400,400;PD1200,400,1200,1200,400,1200,400,400;PD1200,1200;"
                                "PU1600,400;PD2000,800;PU;SP0;";

bool SamePoint(const TestSupport::Point& a, const TestSupport::Point& b) {
    return std::abs(a.x - b.x) < ToleranceMm && std::abs(a.y - b.y) < ToleranceMm;
}

// The points of the drawing, moved so that its lower-left corner is the origin. A point that repeats
// the one before it in its stroke is dropped: the library puts the pen down before it moves, which
// hp2xx draws as a stroke of no length.
std::vector<TestSupport::Point> Normalised(const std::vector<Path>& paths) {
    std::vector<TestSupport::Point> points;
    for (const Path& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (i == 0 || !SamePoint(path[i], path[i - 1]))
                points.push_back(path[i]);
        }
    }
    if (points.empty())
        return points;
    double minX = points[0].x;
    double minY = points[0].y;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    for (auto& p : points) {
        p.x -= minX;
        p.y -= minY;
    }
    return points;
}

// Polylines of 40 points in a 250 mm field until the text holds size bytes.
std::string Polylines(std::size_t size) {
    std::string text;
    text.reserve(size + 512);
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return std::to_string((seed >> 8) % 10000);
    };
    while (text.size() < size) {
        text += "PU" + next() + "," + next() + ";PD";
        for (int i = 0; i < 40; ++i)
            text += (i ? "," : "") + next() + "," + next();
        text += ";\n";
    }
    return text;
}

// The job files of the library in the temporary folder the simulated plotter gives it.
std::vector<std::filesystem::path> JobFiles(const std::filesystem::path& tmp) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp, error))
        if (entry.path().filename().string().starts_with("~ukp"))
            files.push_back(entry.path());
    return files;
}

// The pen positions of the device's HP-GL in its own units, from the pen selection on: PA and PR
// pairs after PU and PD, absolute or relative as the last of them said.
std::vector<std::pair<long, long>> DevicePositions(const std::string& hpgl) {
    std::vector<std::pair<long, long>> positions;
    const std::size_t start = hpgl.find("SP1;");
    if (start == std::string::npos)
        return positions;
    static const std::regex command("(PA|PR|PU|PD)([-0-9,]*)");
    bool relative = false;
    std::pair<long, long> at{0, 0};
    for (auto it = std::sregex_iterator(hpgl.begin() + static_cast<long>(start), hpgl.end(), command);
         it != std::sregex_iterator(); ++it) {
        const std::string mnemonic = (*it)[1];
        if (mnemonic == "PA" || mnemonic == "PR")
            relative = mnemonic == "PR";
        std::vector<long> numbers;
        std::istringstream list((*it)[2]);
        for (std::string number; std::getline(list, number, ',');)
            if (!number.empty())
                numbers.push_back(std::stol(number));
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
            at = relative ? std::pair{at.first + numbers[i], at.second + numbers[i + 1]}
                          : std::pair{numbers[i], numbers[i + 1]};
            if (positions.empty() || positions.back() != at)
                positions.push_back(at);
        }
    }
    return positions;
}

class HpglSimulatorTest : public PassFixture {
protected:
    HpglSimulatorTest() : PassFixture(false) {}
    void SetUp() override {
        hp2xx = TestSupport::FindProgram("hp2xx");
        if (hp2xx.empty())
            GTEST_SKIP() << "hp2xx is not installed (Debian package hp2xx): the rendering check is skipped";
        device.Start("1.0.1.5 A3");
        std::ofstream(device.Folder() / "drawing.plt", std::ios::binary) << Fixture;
        CurrentPlotter = PlotterInfo{};
    }
    void TearDown() override { device.Stop(); }

    std::vector<Path> Render(const std::string& hpgl, const char* name) const {
        return device.Render(hp2xx, hpgl, name);
    }
    void OpenThePlotter() {
        ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
            << testing::PrintToString(journal);
        ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(journal);
    }
    // Everything the device received, its escape sequences left out.
    std::string Received() const {
        std::string received;
        for (const std::string& job : device.ReceivedJobs())
            received += job;
        return received;
    }

    // One run of the dialog's pass over the file, as one job; what the device received for it.
    std::string SendAsJob(const std::filesystem::path& file) {
        const std::size_t before = device.ReceivedJobs().size();
        HpglFile::Speeds speeds;
        speeds.PlotterSpeed = "20";
        HpglFile::RunFlags flags;
        HpglFile::SendPass(CurrentPlotter, speeds, file.string(), flags);
        EXPECT_EQ(LastPlotterResult, 0) << testing::PrintToString(journal);
        NVPlotLibrary::PausePlot();
        NVPlotLibrary::Plot_Job_beenden();
        const std::vector<std::string> jobs = device.ReceivedJobs();
        std::string received;
        for (std::size_t i = before; i < jobs.size(); ++i)
            received += jobs[i];
        return received;
    }

    std::string hp2xx;
    TestSupport::SimulatedPlotter device;
};

// The device's units are 1/100 mm: a file unit of 1/40 mm is 2.5 of them, and the file's origin is
// the device's origin, also on a device type whose work area starts 5 mm off it.
TEST_F(HpglSimulatorTest, TheFileReachesTheDeviceAtItsOwnCoordinatesAndAReceivedJobReplotsOntoItself) {
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
        << testing::PrintToString(journal);
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(journal);
    const std::filesystem::path square = device.Folder() / "square.plt";
    std::ofstream(square, std::ios::binary)
        << "IN;SP1;PA0,0;PD;PA4000,0,4000,4000;PU;PA400,800;PD;PA1200,800;PU;";

    const std::string first = SendAsJob(square);
    const std::vector<std::pair<long, long>> expected = {{0, 0},       {10000, 0},   {10000, 10000},
                                                         {1000, 2000}, {3000, 2000}, {42600, 29600}};
    EXPECT_EQ(DevicePositions(first), expected) << first;

    const std::filesystem::path again = device.Folder() / "received.plt";
    std::ofstream(again, std::ios::binary) << first;
    const std::string second = SendAsJob(again);
    EXPECT_EQ(DevicePositions(second), DevicePositions(first)) << second;
}

TEST_F(HpglSimulatorTest, TheDeviceReceivesTheFileWithItsGeometry) {
    OpenThePlotter();
    HpglFile::Speeds speeds;
    speeds.PlotterSpeed = "20";
    HpglFile::RunFlags flags;
    HpglFile::SendPass(CurrentPlotter, speeds, (device.Folder() / "drawing.plt").string(), flags);
    EXPECT_EQ(LastPlotterResult, 0) << testing::PrintToString(journal);
    NVPlotLibrary::PausePlot();
    NVPlotLibrary::Plot_Job_beenden();

    const std::string received = Received();
    const std::size_t pen = received.find("SP1;");
    ASSERT_NE(pen, std::string::npos) << "a pen is selected: " << received;
    EXPECT_LT(pen, received.find("PD")) << received;
    const auto expected = Normalised(Render(Fixture, "fixture"));
    const auto drawn = Normalised(Render(received, "received"));
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(drawn.size(), expected.size()) << received;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(drawn[i].x, expected[i].x, ToleranceMm) << i;
        EXPECT_NEAR(drawn[i].y, expected[i].y, ToleranceMm) << i;
    }
}

// Over 110 MB of polylines and the number of them.
std::size_t WriteLargeFile(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::string block = Polylines(std::size_t{1} << 20);
    out << "IN;SP1;";
    for (int i = 0; i < 110; ++i)
        out << block;
    out << "PU;SP0;";
    return 110 * static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The conversion of such a file took half a minute before the device got a byte, and the device
// then took its job in one transfer of several seconds, with the window frozen throughout. Now the
// window answers at least once a second all the way, the device gets the file in jobs split between
// statements, and every polyline arrives once.
TEST_F(HpglSimulatorTest, AFileOfOverAHundredMegabytesLetsTheWindowAnswerEverySecond) {
    const std::filesystem::path file = device.Folder() / "large.plt";
    const std::size_t polylines = WriteLargeFile(file);
    OpenThePlotter();
    HpglFile::Speeds speeds;
    speeds.PlotterSpeed = "20";
    HpglFile::RunFlags flags;
    // The time the pass holds the window between two of its answers, which other work on the machine
    // does not stretch.
    std::chrono::nanoseconds last = TestSupport::HeldNow();
    std::chrono::nanoseconds longest{};
    for (int step = 1; step <= 100000; ++step)
        pump->At(step, [&] {
            const std::chrono::nanoseconds now = TestSupport::HeldNow();
            longest = std::max(longest, now - last);
            last = now;
        });
    HpglFile::SendPass(CurrentPlotter, speeds, file.string(), flags);
    longest = std::max(longest, TestSupport::HeldNow() - last);
    EXPECT_LT(longest, std::chrono::seconds(1));
    EXPECT_EQ(LastPlotterResult, 0) << testing::PrintToString(journal);
    NVPlotLibrary::PausePlot();
    NVPlotLibrary::Plot_Job_beenden();
    EXPECT_TRUE(JobFiles(device.Folder() / "tmp").empty());
    const std::vector<std::string> jobs = device.ReceivedJobs();
    EXPECT_GT(jobs.size(), 2u);
    std::string received;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::string& job = jobs[i];
        const std::size_t end = job.find_last_not_of("\r\n");
        if (i + 1 < jobs.size() && jobs[i + 1].find("PD") != std::string::npos) {
            EXPECT_TRUE(end != std::string::npos && job[end] == ';')
                << "job " << i << " of " << jobs.size()
                << " ends inside a statement: " << job.substr(end - 40);
        }
        received += job;
    }
    // Every polyline's move but the first, which finds the pen up already.
    EXPECT_EQ(Count(received, "PUPA"), polylines - 1);
}

// Stop, at the tenth pump of the pass, ends it within a second, and no job file stays.
TEST_F(HpglSimulatorTest, AFileOfOverAHundredMegabytesStopsWithinASecond) {
    const std::filesystem::path file = device.Folder() / "large.plt";
    WriteLargeFile(file);
    OpenThePlotter();
    HpglFile::Speeds speeds;
    speeds.PlotterSpeed = "20";
    HpglFile::RunFlags flags;
    std::chrono::nanoseconds stopped{};
    pump->At(10, [&] {
        flags.StopRequested = true;
        stopped = TestSupport::HeldNow();
    });
    HpglFile::SendPass(CurrentPlotter, speeds, file.string(), flags);
    EXPECT_LT(TestSupport::HeldNow() - stopped, std::chrono::seconds(1));
    EXPECT_EQ(LastPlotterResult, 0) << testing::PrintToString(journal);
    NVPlotLibrary::PausePlot();
    NVPlotLibrary::Plot_Job_beenden();
    EXPECT_TRUE(JobFiles(device.Folder() / "tmp").empty());
    EXPECT_LT(Received().size(), std::filesystem::file_size(file)) << "the rest of the file is not sent";
}

TEST_F(HpglSimulatorTest, AFileThatHoldsNoHpglIsRefused) {
    MessageTexts.Add("errPlotter08", "errPlotter08");
    // The journal's boxes count the scripted library's calls, which the built library does not log.
    const auto boxes = std::make_shared<Dialogs::ScriptedMessageBox>();
    Dialogs::Install({boxes, dialogs.fileDialog, dialogs.colorDialog, dialogs.printerDialog});
    const std::string random = TestSupport::RandomBytes(4096, 7);
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {{"empty", ""}, {"random", random}, {"cut off before its first statement", "I"}};
    OpenThePlotter();
    HpglFile::Speeds speeds;
    speeds.PlotterSpeed = "20";
    for (const auto& hostile : files) {
        const std::filesystem::path file = device.Folder() / "hostile.plt";
        std::ofstream(file, std::ios::binary) << hostile.bytes;
        const std::size_t before = boxes->Asked().size();
        HpglFile::RunFlags flags;
        HpglFile::SendPass(CurrentPlotter, speeds, file.string(), flags);
        ASSERT_EQ(boxes->Asked().size(), before + 1) << hostile.name;
        EXPECT_NE(boxes->Asked().back().text.find("errPlotter08"), std::string::npos)
            << hostile.name << ": " << boxes->Asked().back().text;
        NVPlotLibrary::PausePlot();
    }
    NVPlotLibrary::Plot_Job_beenden();
    EXPECT_EQ(Received().find("PD"), std::string::npos) << Received();
}

} // namespace
