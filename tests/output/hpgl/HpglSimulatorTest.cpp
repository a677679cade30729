// An HP-GL file end to end: the pass of the HP-GL file dialog sends a fixture file through the built
// plotter library to the simulated pen plotter behind libquslink-sim.so; the device selects pen 1
// before the first stroke, and hp2xx renders the file and the job the device received with the same
// geometry, at the coordinates of the file: a job the device received, sent again as a file, reaches
// it at the same coordinates.

#include "output/hpgl/HpglFileRules.h"

#include "output/NVPlotLibrary.h"
#include "output/OutputState.h"
#include "output/device/NVPlotCalls.h"
#include "tests/output/SimulatedPlotter.h"
#include "tests/output/plot/PassFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

    // One run of the dialog's pass over the file, as one job; what the device received for it.
    std::string SendAsJob(const std::filesystem::path& file) {
        const std::size_t before = device.ReceivedJobs().size();
        HpglFile::Speeds speeds;
        speeds.PlotterSpeed = "20";
        HpglFile::SendPass(CurrentPlotter, speeds, file.string());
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
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
        << testing::PrintToString(journal);
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(journal);
    HpglFile::Speeds speeds;
    speeds.PlotterSpeed = "20";
    HpglFile::SendPass(CurrentPlotter, speeds, (device.Folder() / "drawing.plt").string());
    EXPECT_EQ(LastPlotterResult, 0) << testing::PrintToString(journal);
    NVPlotLibrary::PausePlot();
    NVPlotLibrary::Plot_Job_beenden();

    const std::vector<std::string> jobs = device.ReceivedJobs();
    ASSERT_FALSE(jobs.empty());
    std::string received;
    for (const std::string& job : jobs)
        received += job;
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

} // namespace
