// An HP-GL file of lines and arcs rendered by hp2xx as it stands, and rendered again after the
// reader has plotted it through the engine and the writer: the two drawings lie on each other. The
// engine's chords are not hp2xx's, so every point of one drawing is compared with the polylines of
// the other.

#include "tests/plotlib/engine/DrawingSession.h"
#include "tests/plotlib/engine/SvgPaths.h"

#include "plotlib/engine/HpglReader.h"

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using TestSupport::Path;
using TestSupport::Point;
using TestSupport::PointsPerMm;
using TestSupport::ReadSvgPaths;

constexpr double ReaderToleranceMm = 0.05;

double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceToDrawing(const Point& p, const std::vector<Path>& drawing) {
    double best = INFINITY;
    for (const Path& path : drawing) {
        for (size_t i = 0; i < path.size(); ++i) {
            best = std::min(best, DistanceToSegment(p, path[i], path[i + 1 < path.size() ? i + 1 : i]));
        }
    }
    return best;
}

// The largest distance from a point of one drawing to the other drawing.
double LargestDeviation(const std::vector<Path>& from, const std::vector<Path>& to) {
    double largest = 0.0;
    for (const Path& path : from) {
        for (const Point& p : path) {
            largest = std::max(largest, DistanceToDrawing(p, to));
        }
    }
    return largest;
}

class HpglRoundTrip : public testing::Test {
protected:
    void SetUp() override {
        hp2xx = TestSupport::FindProgram("hp2xx");
        if (hp2xx.empty()) {
            GTEST_SKIP() << "hp2xx is not installed (Debian package hp2xx): the HP-GL round trip is skipped";
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "norvane-hpgl-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }

    std::vector<Path> Render(const std::filesystem::path& hpgl) {
        const std::filesystem::path svg = dir / (hpgl.stem().string() + ".svg");
        EXPECT_TRUE(TestSupport::RunProgram(hp2xx, {"-t", "-m", "svg", "-f", svg.string(), hpgl.string()}));
        return ReadSvgPaths(svg);
    }

    // The file plotted by the reader into one job of the writer.
    std::filesystem::path Replot(const std::filesystem::path& source) {
        DrawingSession session;
        HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
        EXPECT_EQ(HpglReader::PlotHpglFile(source.c_str(), 1000, 0, 0, 0), 0);
        Geometry::FlushPendingDrawing();
        HpglWriter::TerminateHpglStatement();
        HpglWriter::EndHpglJob();
        const std::filesystem::path replotted = dir / "replotted.hpgl";
        std::ofstream(replotted, std::ios::binary) << session.sink.Data();
        return replotted;
    }

    std::string hp2xx;
    std::filesystem::path dir;
};

TEST_F(HpglRoundTrip, LinesAndArcsKeepTheirGeometry) {
    const std::filesystem::path source =
        std::filesystem::path(NORVANE_FIXTURES) / "plotlib/hpgl/lines-and-arcs.plt";
    const std::vector<Path> direct = Render(source);
    const std::vector<Path> replotted = Render(Replot(source));
    ASSERT_FALSE(direct.empty());
    ASSERT_FALSE(replotted.empty());
    EXPECT_LE(LargestDeviation(direct, replotted), ReaderToleranceMm);
    EXPECT_LE(LargestDeviation(replotted, direct), ReaderToleranceMm);
}

} // namespace
