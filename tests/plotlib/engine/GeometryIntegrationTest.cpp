// Renders the engine's HP-GL with hp2xx (true size, SVG) and checks the drawn paths in millimetres,
// once drawn through the geometry modules and once through a program run by the interpreter.

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglWriter.h"
#include "tests/plotlib/engine/DrawingSession.h"
#include "tests/plotlib/engine/GeometrySession.h"
#include "tests/plotlib/engine/SvgPaths.h"

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Three device steps, as GeometrySession writes 100 steps to the millimetre by default.
constexpr double ToleranceMm = 0.03;

// Each test draws a figure through Render and, in most cases, again through RenderProgram, then
// puts both results through the same checks. A difference between the geometry modules and the
// interpreter therefore shows up as a failure of one of the two.
class Hp2xxRendering : public testing::Test {
protected:
    void SetUp() override {
        hp2xx = TestSupport::FindProgram("hp2xx");
        if (hp2xx.empty()) {
            // A skip in SetUp keeps the test body from running.
            GTEST_SKIP()
                << "hp2xx is not installed (Debian package hp2xx): the HP-GL rendering check is skipped";
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "norvane-hpgl-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // TearDown also runs after a skip, when no folder has been made and the path is still
        // empty.
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }

    // One job with the drawing, rendered. The pen starts up at (1, 1) mm: hp2xx begins an SVG path
    // only at a pen-up move.
    std::vector<Path> Render(const std::function<void(GeometrySession&)>& draw) {
        GeometrySession session;
        session.text.CharacterHeight = 1.0;
        // The transforms are computed from the state structs, so a changed field has no effect
        // until Build runs again.
        session.Build();
        HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
        Geometry::SetPenState(0);
        GeometrySession::Move(1, 1);
        draw(session);
        // The order matters: moves still held back are written first, then the open statement is
        // closed, and only then the job ends.
        Geometry::FlushPendingDrawing();
        HpglWriter::TerminateHpglStatement();
        HpglWriter::EndHpglJob();
        return RenderHpgl(session.sink.Data());
    }

    // The same through the interpreter, as an export runs its program after the job header.
    std::vector<Path> RenderProgram(const std::string& program) {
        DrawingSession session;
        HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
        // P and BX1Y1 lift the pen and place it at (1, 1), as Render does with its first move.
        std::string hpgl = session.Draw("P\rBX1Y1\r" + program);
        HpglWriter::EndHpglJob();
        return RenderHpgl(hpgl + session.sink.Data());
    }

    // Both renderings of a test use the same two file names, so the paths are read back before the
    // function returns.
    std::vector<Path> RenderHpgl(const std::string& data) {
        const std::filesystem::path hpgl = dir / "drawing.hpgl";
        const std::filesystem::path svg = dir / "drawing.svg";
        // The stream is a temporary and closes here, before hp2xx opens the file.
        std::ofstream(hpgl, std::ios::binary) << data;
        EXPECT_TRUE(TestSupport::RunProgram(hp2xx, {"-t", "-m", "svg", "-f", svg.string(), hpgl.string()}));
        return ReadSvgPaths(svg);
    }

    std::string hp2xx;
    std::filesystem::path dir;
};

// Compares differences and not positions, so the place of the drawing on the page does not matter.
void ExpectStep(const Point& from, const Point& to, double dx, double dy) {
    EXPECT_NEAR(to.x - from.x, dx, ToleranceMm);
    EXPECT_NEAR(to.y - from.y, dy, ToleranceMm);
}

// Distance between the two ends, which is the length only for a straight path such as a dash.
double Length(const Path& p) {
    return std::hypot(p.back().x - p.front().x, p.back().y - p.front().y);
}

TEST_F(Hp2xxRendering, OneMillimetreSquare) {
    const std::vector<Path> drawn = Render([](GeometrySession&) {
        GeometrySession::Move(1, 2);
        Geometry::SetPenState(2);
        GeometrySession::Move(1, 0);
        GeometrySession::Move(0, 1);
        GeometrySession::Move(-1, 0);
        GeometrySession::Move(0, -1);
    });
    const std::vector<Path> run = RenderProgram("SX1Y2\rP3\rSX1\rSY1\rSX-1\rSY-1\rP\rE\r");
    for (const std::vector<Path>& paths : {drawn, run}) {
        ASSERT_EQ(paths.size(), 1u);
        // Four sides give five points, because the last point repeats the first.
        ASSERT_EQ(paths[0].size(), 5u);
        ExpectStep(paths[0][0], paths[0][1], 1, 0);
        ExpectStep(paths[0][1], paths[0][2], 0, 1);
        ExpectStep(paths[0][2], paths[0][3], -1, 0);
        ExpectStep(paths[0][3], paths[0][4], 0, -1);
    }
}

TEST_F(Hp2xxRendering, TenMillimetreLinesInBothAxes) {
    const std::vector<Path> drawn = Render([](GeometrySession&) {
        Geometry::SetPenState(3);
        GeometrySession::Move(10, 0);
        Geometry::SetPenState(0);
        GeometrySession::Move(-10, 0);
        Geometry::SetPenState(3);
        GeometrySession::Move(0, 10);
    });
    const std::vector<Path> run = RenderProgram("P3\rSX10\rP\rSX-10\rP3\rSY10\rP\rE\r");
    for (const std::vector<Path>& paths : {drawn, run}) {
        ASSERT_EQ(paths.size(), 2u);
        ExpectStep(paths[0].front(), paths[0].back(), 10, 0);
        ExpectStep(paths[1].front(), paths[1].back(), 0, 10);
        // The pen-up move back by 10 mm makes both lines start at the same point and splits the
        // drawing into two paths.
        ExpectStep(paths[0].front(), paths[1].front(), 0, 0);
    }
}

TEST_F(Hp2xxRendering, CircleOfFiveMillimetres) {
    const std::vector<Path> drawn = Render([](GeometrySession&) {
        Geometry::SetPenState(3);
        // Centre and end are relative to the pen. The end {0, 0} is the starting point itself,
        // which gives a full circle.
        Arcs::SetArcCentre({5.0, 0.0});
        Arcs::SetArcEnd({0.0, 0.0});
        Arcs::DrawArc(1, Transforms::Graphics());
    });
    const std::vector<Path> run = RenderProgram("P3\rCCX5\rCL\rP\rE\r");
    for (const std::vector<Path>& paths : {drawn, run}) {
        ASSERT_EQ(paths.size(), 1u);
        const Path& circle = paths[0];
        // The pen starts at the left edge of the circle, so the centre lies one radius to its
        // right.
        const Point centre = {circle.front().x + 5.0, circle.front().y};
        for (const Point& p : circle) {
            EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 5.0, ToleranceMm);
        }
        ExpectStep(circle.front(), circle.back(), 0, 0);
    }
}

TEST_F(Hp2xxRendering, QuarterArcCounterClockwise) {
    const std::vector<Path> drawn = Render([](GeometrySession&) {
        Geometry::SetPenState(3);
        Arcs::SetArcCentre({5.0, 0.0});
        Arcs::SetArcSweep(90.0);
        Arcs::DrawArc(1, Transforms::Graphics());
    });
    const std::vector<Path> run = RenderProgram("P3\rCCX5\rCLA90\rP\rE\r");
    for (const std::vector<Path>& paths : {drawn, run}) {
        ASSERT_EQ(paths.size(), 1u);
        const Path& arc = paths[0];
        // The start is at 180 degrees as seen from the centre. A sweep of +90 leads to 270
        // degrees, the lowest point: 5 to the right and 5 down.
        ExpectStep(arc.front(), arc.back(), 5, -5);
        const Point centre = {arc.front().x + 5.0, arc.front().y};
        for (const Point& p : arc) {
            EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 5.0, ToleranceMm);
            // The radius check alone would also accept an arc that goes the long way round over
            // the top to the same end.
            EXPECT_LE(p.y, arc.front().y + ToleranceMm);
        }
    }
}

// Diagonal, since hp2xx cannot scale a picture without height.
TEST_F(Hp2xxRendering, DashedLine) {
    const std::vector<Path> drawn = Render([](GeometrySession& session) {
        session.lineType = {1.0, 1.0, 2};
        // The line type was changed after Render had built the transforms, so they are built
        // again. The program sets the same values with LA, LW and LS.
        session.Build();
        Geometry::SetPenState(3);
        GeometrySession::Move(3, 4);
    });
    const std::vector<Path> run = RenderProgram("TH1\rLA2\rLW1\rLS1\rP3\rSX3Y4\rP\rE\r");
    // The line is 5 mm long (3, 4, 5). At a character height of 1 a dash takes 0.9 and a gap 0.3,
    // so dashes start every 1.2 mm; the fifth starts at 4.8 and has only 0.2 left.
    const double dashes[] = {0.9, 0.9, 0.9, 0.9, 0.2};
    for (const std::vector<Path>& paths : {drawn, run}) {
        ASSERT_EQ(paths.size(), 5u);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_NEAR(Length(paths[i]), dashes[i], ToleranceMm) << "dash " << i;
            const double along =
                std::hypot(paths[i].front().x - paths[0].front().x, paths[i].front().y - paths[0].front().y);
            EXPECT_NEAR(along, 1.2 * double(i), ToleranceMm) << "dash " << i;
        }
    }
}

// A rectangle frame around a 10 mm line: 0.1 heights of margin, the cell of a character above.
TEST_F(Hp2xxRendering, RectangleFrame) {
    const std::vector<Path> paths = RenderProgram("FRR\rP3\rSX10\rP\rFR0\rE\r");
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_EQ(paths[1].size(), 5u);
    const Point& start = paths[0].front();
    // The frame follows the line as the second path and runs counter-clockwise from its lower
    // right corner. With a height of 3.5 the margin is 0.35, which puts the right side at 10 +
    // 0.35. From the line's start, the bottom is at -1.75, the top at -1.75 + 6.65 = 4.9 and the
    // left side at 10.35 - 12.1 = -1.75.
    ExpectStep(start, paths[1][0], 10.35, -1.75);
    ExpectStep(paths[1][0], paths[1][1], 0, 6.65);
    ExpectStep(paths[1][1], paths[1][2], -12.1, 0);
    ExpectStep(paths[1][2], paths[1][3], 0, -6.65);
    ExpectStep(paths[1][3], paths[1][4], 12.1, 0);
}

} // namespace
