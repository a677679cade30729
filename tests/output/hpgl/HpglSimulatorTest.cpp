// An HP-GL file end to end: the pass of the HP-GL file dialog sends a fixture file through the built
// plotter library to the simulated pen plotter behind libquslink-sim.so; hp2xx renders the file and
// the job the device received with the same geometry.

#include "output/hpgl/HpglFileRules.h"

#include "output/NVPlotLibrary.h"
#include "output/OutputState.h"
#include "output/device/NVPlotCalls.h"
#include "tests/output/plot/PassFixture.h"
#include "tests/plotlib/engine/SvgPaths.h"
#include "tests/support/ChildProcess.h"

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

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The points of the drawing, moved so that its lower-left corner is the origin.
std::vector<TestSupport::Point> Normalised(const std::vector<Path>& paths) {
    std::vector<TestSupport::Point> points;
    for (const Path& path : paths)
        points.insert(points.end(), path.begin(), path.end());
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
        std::string pattern = (std::filesystem::temp_directory_path() / "norvane-hpglsim-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directories(folder / "tmp");
        std::ofstream(folder / "machine.ini")
            << "[SOFTWARE\\norvane]\nUsbLibrary=" << NORVANE_BIN_DIR << "/libquslink-sim.so\n";
        setenv("NORVANE_MACHINE_CONFIG", (folder / "machine.ini").c_str(), 1);
        setenv("TMPDIR", (folder / "tmp").c_str(), 1);
        setenv("QUSLINK_SIM_CONTROL", (folder / "control.ini").c_str(), 1);
        std::ofstream(folder / "control.ini") << "record=" << (folder / "record").string()
                                              << "\n[device]\nvendor=0x2B7E\nproduct=0x0010\nmodel=KP500\n"
                                                 "firmware=1.0.1.5 A3\n";
        std::ofstream(folder / "drawing.plt", std::ios::binary) << Fixture;
        CurrentPlotter = PlotterInfo{};
    }
    void TearDown() override {
        if (folder.empty())
            return;
        NVPlotCalls::ResetPlotter();
        unsetenv("QUSLINK_SIM_CONTROL");
        unsetenv("TMPDIR");
        unsetenv("NORVANE_MACHINE_CONFIG");
        std::filesystem::remove_all(folder);
    }

    // The jobs the device received, in order, without the device's escape sequences.
    std::vector<std::string> ReceivedJobs() const {
        std::vector<std::string> jobs;
        std::istringstream log(ReadFile(folder / "record" / "events.log"));
        for (std::string line; std::getline(log, line);) {
            std::istringstream fields(line);
            std::string device, kind, type, size, name;
            if (fields >> device >> kind >> type >> size >> name && kind == "file")
                jobs.push_back(std::regex_replace(ReadFile(folder / "record" / name),
                                                  std::regex("\x1b\\.[^:;]*[:;]"), ""));
        }
        return jobs;
    }

    std::vector<Path> Render(const std::string& hpgl, const char* name) {
        const std::filesystem::path input = folder / (std::string(name) + ".hpgl");
        const std::filesystem::path svg = folder / (std::string(name) + ".svg");
        std::ofstream(input, std::ios::binary) << hpgl;
        EXPECT_TRUE(TestSupport::RunProgram(hp2xx, {"-t", "-m", "svg", "-f", svg.string(), input.string()}));
        return TestSupport::ReadSvgPaths(svg);
    }

    std::string hp2xx;
    std::filesystem::path folder;
};

TEST_F(HpglSimulatorTest, TheDeviceReceivesTheFileWithItsGeometry) {
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
        << testing::PrintToString(journal);
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(journal);
    HpglFile::Speeds speeds;
    speeds.PlotterSpeed = "20";
    HpglFile::SendPass(CurrentPlotter, speeds, (folder / "drawing.plt").string());
    EXPECT_EQ(LastPlotterResult, 0) << testing::PrintToString(journal);
    NVPlotLibrary::PausePlot();
    NVPlotLibrary::Plot_Job_beenden();

    const std::vector<std::string> jobs = ReceivedJobs();
    ASSERT_FALSE(jobs.empty());
    std::string received;
    for (const std::string& job : jobs)
        received += job;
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
