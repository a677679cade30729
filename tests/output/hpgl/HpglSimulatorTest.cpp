// An HP-GL file end to end: the pass of the HP-GL file dialog sends a fixture file through the built
// plotter library to the simulated pen plotter behind libquslink-sim.so; the device selects pen 1
// before the first stroke, and hp2xx renders the file and the job the device received with the same
// geometry.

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

    std::string hp2xx;
    TestSupport::SimulatedPlotter device;
};

TEST_F(HpglSimulatorTest, TheDeviceReceivesTheFileWithItsGeometry) {
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
        << testing::PrintToString(journal);
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(journal);
    HpglFile::Speeds speeds;
    speeds.PlotterSpeed = "20";
    HpglFile::RunFlags flags;
    HpglFile::SendPass(CurrentPlotter, speeds, (device.Folder() / "drawing.plt").string(), flags);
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
