// The passes end to end: a fixture plate through the built plotter library to the simulated A3
// plotter behind libquslink-sim.so; hp2xx renders the job the device received, and the drawing is
// checked in millimetres against the points the passes computed.

#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "output/plot/FixtureCheck.h"
#include "output/plot/GraphicPass.h"
#include "output/plot/MarkingTextPass.h"
#include "output/plot/PlotRun.h"
#include "output/plot/TextPlacement.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "tests/output/plot/PassFixture.h"
#include "tests/plotbinding/SimulatedPlotter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using TestSupport::Path;
using TestSupport::Point;

constexpr double ToleranceMm = 0.05;
// The A3 plotter's work area begins 5 mm left of its HP-GL origin (the library's device table).
constexpr double WorkAreaOriginMm = 5.0;
constexpr const char* Font = "HP_2";
constexpr int32_t Height = 50; // 5 mm
constexpr int32_t Width = 100;

// A device point in the HP-GL's millimetres.

Point Mm(int32_t x, int32_t y) {
    return {x / 1000.0 + WorkAreaOriginMm, y / 1000.0};
}

// hp2xx draws the picture from the corner of its extent; the drawing is moved back so that the
// rectangle's lower left corner lies at its place.
void PlaceByRectangle(std::vector<Path>& paths, const Point& lowerLeft, double width, double height) {
    for (const Path& path : paths) {
        double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
        for (const Point& p : path) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        if (path.size() >= 4 && std::abs(right - left - width) < ToleranceMm &&
            std::abs(top - bottom - height) < ToleranceMm) {
            const double dx = lowerLeft.x - left, dy = lowerLeft.y - bottom;
            for (Path& moved : paths)
                for (Point& p : moved)
                    p = {p.x + dx, p.y + dy};
            return;
        }
    }
    ADD_FAILURE() << "no rectangle of " << width << " x " << height << " mm was drawn";
}

bool Near(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y) <= ToleranceMm;
}

class PlotSimulatorTest : public PassFixture {
protected:
    PlotSimulatorTest() : PassFixture(false) {}
    void SetUp() override {
        hp2xx = TestSupport::FindProgram("hp2xx");
        if (hp2xx.empty())
            GTEST_SKIP() << "hp2xx is not installed (Debian package hp2xx): the rendering check is skipped";
        std::string fixtures = "fixtures=";
        for (const int32_t code : {48, 128, 130, 132})
            fixtures += std::to_string(TestSupport::DeviceAnswerOf(code)) + " ";
        device.Start("1.0.1.5 A3", fixtures + "\n");
        CurrentPlotter = PlotterInfo{};
        CurrentPlotter.Index = -1;
    }
    void TearDown() override { device.Stop(); }

    // The jobs the device received, rendered at true size without the device's escape sequences.
    std::vector<Path> ReceivedDrawing() {
        job.clear();
        for (const std::string& received : device.ReceivedJobs())
            job += received;
        EXPECT_FALSE(job.empty()) << "no job reached the device";
        return device.Render(hp2xx, job, "job");
    }

    static int32_t Measure(const std::string& text) {
        const char* bytes = text.c_str();
        const char* font = Font;
        return NVPlotLibrary::Plotter_Textlaenge(&bytes, &font, &Height, &Width);
    }

    // A pen dot at the point: a move there, then the pen down and up again without a move. hp2xx
    // draws nothing for it, so the job's own statements are read (units of 10 µm).
    bool DotAt(const Point& at) const {
        const std::string move = "PA" + std::to_string(std::lround(at.x * 100)) + "," +
                                 std::to_string(std::lround(at.y * 100)) + ";";
        return std::regex_search(job, std::regex(move + "\\s*;PD;;PU;"));
    }

    std::string hp2xx;
    TestSupport::SimulatedPlotter device;
    std::string job; // the received jobs, without the escape sequences
};

MarkingRecord Marking(const std::string& text, int32_t left, int32_t bottom, int32_t rotation) {
    MarkingRecord marking;
    marking.Left = left;
    marking.Bottom = bottom;
    marking.Format.LineCount = 1;
    marking.Format.Rotation = rotation;
    marking.Format.FontName = Font;
    marking.Format.FontHeight = Height;
    marking.Format.FontWidth = Width;
    marking.Format.PlotterPen = 1;
    marking.Lines[0] = text;
    return marking;
}

// The points of every path within the band of a text line: along its direction from the start, up to
// half the band's width across it.
struct Band {
    Point start;
    double dx, dy; // unit direction
    double across;
};
std::pair<double, double> AlongRange(const std::vector<Path>& paths, const Band& band, double reach) {
    double low = 1e9, high = -1e9;
    for (const Path& path : paths)
        for (const Point& p : path) {
            const double along = (p.x - band.start.x) * band.dx + (p.y - band.start.y) * band.dy;
            const double side = -(p.x - band.start.x) * band.dy + (p.y - band.start.y) * band.dx;
            if (along < -2 || along > reach + 2 || side < -1.5 || side > band.across)
                continue;
            low = std::min(low, along);
            high = std::max(high, along);
        }
    return {low, high};
}

TEST_F(PlotSimulatorTest, TheReceivedJobDrawsEveryItemWhereThePassesComputedIt) {
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false));
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(journal);

    SegmentRecord& tags = AddSegment();
    LabelRecord label;
    label.LabelName = "T";
    label.LabelType = "Tag";
    label.TagPositions.assign(4, TagPosition{});
    label.HasMarkings = label.HasRadialMarkings = label.HasShapes = FlagTrue;
    label.Markings = {Marking("ROT0", 20000, 40000, 0), Marking("R90", 120000, 60000, 900),
                      Marking("R180", 200000, 40000, 1800), Marking("R270", 250000, 30000, 2700)};
    RadialMarkingRecord radial;
    radial.CenterX = 150000;
    radial.CenterY = 150000;
    radial.Format.LineCount = 1;
    radial.Format.FontName = Font;
    radial.Format.FontHeight = Height;
    radial.Format.FontWidth = Width;
    radial.Format.PlotterPen = 1;
    radial.Lines[0] = "AB";
    for (auto* values : {&radial.Format.ValueList1, &radial.Format.ValueList2, &radial.Format.ValueList5})
        values->Resize(1, 2);
    radial.Format.ValueList1(0, 0) = -10000; // left of the centre, upright
    radial.Format.ValueList2(0, 1) = 10000;  // above it, turned by 90 degrees
    radial.Format.ValueList5(0, 1) = 900;
    label.RadialMarkings = {radial};
    label.Shapes = {{20000, 200000, 60000, 230000, 0}, {100000, 200000, 140000, 230000, -1}};
    tags.Labels.push_back(label);
    FlagAll(0, 0);

    SegmentRecord& strips = AddSegment(200000, 150000);
    LabelRecord strip;
    strip.LabelName = "S";
    strip.LabelType = "Strip";
    strip.Orientation = 2;
    strip.TagPositions = {{FlagFalse, FlagFalse, 200000, 150000, 210000, 250000}};
    strip.HasSeparators = FlagTrue;
    strip.Separators = {{200000, 170000, 210000, 170000}, {200000, 190001, 210000, 190000}};
    strips.Labels.push_back(strip);
    FlagAll(1, 0);
    OutputRowCounts = {0, 0};
    OutputRows = {{OutputRow{}, OutputRow{FlagTrue, FlagFalse, 0, 0, 0}}};

    options.AnyPen = true;
    ASSERT_TRUE(MarkingTextPass::Run(OutputPass::Device::Plotter, 0, {}, options, hooks, calibration));
    ASSERT_TRUE(GraphicPass::Run(OutputPass::Device::Plotter, {}, options, hooks, calibration));
    ASSERT_GE(NVPlotLibrary::Plot_Job_beenden(), 0);
    std::vector<Path> paths = ReceivedDrawing();
    ASSERT_FALSE(paths.empty());
    PlaceByRectangle(paths, Mm(20000, 66000), 40, 30);

    const auto drawn = [&](const Point& target) {
        return std::any_of(paths.begin(), paths.end(), [&](const Path& path) {
            return std::any_of(path.begin(), path.end(), [&](const Point& p) { return Near(p, target); });
        });
    };
    // The rectangle's corners and the ellipse's box.
    for (const Point& corner : {Mm(20000, 96000), Mm(60000, 96000), Mm(60000, 66000), Mm(20000, 66000)})
        EXPECT_TRUE(drawn(corner)) << corner.x << ", " << corner.y;
    for (const Point& extreme : {Mm(100000, 81000), Mm(140000, 81000), Mm(120000, 96000), Mm(120000, 66000)})
        EXPECT_TRUE(drawn(extreme)) << extreme.x << ", " << extreme.y;
    // The strip's dots, the second on the even neighbour of its half.
    EXPECT_TRUE(DotAt(Mm(205000, 126000)));
    EXPECT_TRUE(DotAt(Mm(205000, 106000)));

    // Each straight text from its start along its line over its measured length.
    const struct {
        const char* text;
        int32_t rotation;
        Point start;
    } lines[] = {
        {"ROT0", 0, Mm(20000, 256000 + 5 * Height)},
        {"R90", 900, Mm(120000 - 5 * Height, 236000)},
        {"R180", 1800, Mm(200000, 256000 - 5 * Height)},
        {"R270", 2700, Mm(250000 + 5 * Height, 266000)},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text);
        const double theta = line.rotation / 1800.0 * TextPlacement::Pi;
        const Band band{line.start, std::round(std::cos(theta)), std::round(std::sin(theta)), Height / 10.0};
        const double length = Measure(line.text) / 1000.0;
        const auto [low, high] = AlongRange(paths, band, length);
        EXPECT_GE(low, -ToleranceMm);
        EXPECT_LE(high, length + ToleranceMm);
        EXPECT_GT(high - low, 0.6 * length) << "ink over most of the measured length";
    }
    // The radial characters, centred on their reference points.
    const double half = Measure("A") / 2000.0;
    const auto [lowA, highA] =
        AlongRange(paths, {Mm(140000 - Measure("A") / 2, 146000), 1, 0, Height / 10.0}, 2 * half);
    EXPECT_GE(lowA, -ToleranceMm);
    EXPECT_LE(highA, 2 * half + ToleranceMm);
    EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
}

// The plot dialog's side of a run: fixtures checked with the rules, statuses kept.
class RunDialog : public PlotRun::Dialog {
public:
    void ShowStatus(const std::string& text, bool) override { statuses.push_back(text); }
    bool CheckFixtures(bool ask) override { return FixtureCheck::CheckFixtures(ask, {}); }
    std::vector<std::string> statuses;
};

TEST_F(PlotSimulatorTest, ATwoPenRunSelectsEachPlaceBeforeItsPensTexts) {
    DeviceState.CurrentDeviceType = "Plotter A3";
    SegmentRecord& segment = AddSegment();
    segment.FixtureID = 48;
    AddSegment().FixtureID = 130;
    LabelRecord label;
    label.LabelName = "T";
    label.TagPositions.assign(2, TagPosition{});
    label.HasMarkings = label.HasShapes = FlagTrue;
    label.Markings = {Marking("FIVE", 20000, 40000, 0), Marking("TWO", 20000, 60000, 0)};
    label.Shapes = {{20000, 200000, 60000, 230000, 0}};
    label.Markings[0].Format.PlotterPen = 5;
    label.Markings[1].Format.PlotterPen = 2;
    Segments()[0].Labels.push_back(label);
    FlagAll(0, 0);
    PlotRun::Settings settings;
    settings.Pass.PlacePens = {5, 2, 0, 0};
    settings.GraphicsToPlot = true;
    settings.GraphicPlace = 1;
    settings.GraphicSpeed = 20;
    RunDialog dialog;
    OutputPass::RunReport report;
    ASSERT_TRUE(PlotRun::PlotBasePlate(settings, dialog, report)) << testing::PrintToString(journal);
    EXPECT_EQ(PlotterFixtures, (std::vector<int32_t>{48, 128, 130, 132}));
    ASSERT_GE(NVPlotLibrary::Plot_Job_beenden(), 0);
    std::vector<Path> paths = ReceivedDrawing();
    PlaceByRectangle(paths, Mm(20000, 66000), 40, 30);
    const std::size_t place1 = job.find("SP1;"), place2 = job.find("SP2;");
    ASSERT_NE(place1, std::string::npos);
    ASSERT_NE(place2, std::string::npos);
    EXPECT_LT(place1, place2);
    // Pen 5's text is drawn between the two selections, pen 2's after the second (units of 10 µm).
    const std::size_t five = job.find(",25625;"), two = job.find(",23625;");
    EXPECT_LT(place1, five);
    EXPECT_LT(five, place2);
    EXPECT_LT(place2, two);
    EXPECT_EQ(job.rfind("SP0;") > two, true) << "the pen is put away at the end";
    for (const auto& [text, y] : {std::pair{"FIVE", 256000}, std::pair{"TWO", 236000}}) {
        const double length = Measure(text) / 1000.0;
        const Point start = Mm(20000, y + 5 * Height);
        double low = 1e9, high = -1e9;
        for (const Path& path : paths)
            for (const Point& p : path)
                if (std::abs(p.y - start.y - 2) < 3) {
                    low = std::min(low, p.x - start.x);
                    high = std::max(high, p.x - start.x);
                }
        EXPECT_GT(high - low, 0.6 * length) << text;
    }
    // The record names what the device received: the opening, which drew nothing, and the plot,
    // each whole in a file of its own beside the log and the single transfers.
    const std::filesystem::path record = device.Folder() / "record";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(record))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"empty-1.hpgl", "events.log", "plot-1.hpgl", "transfers"}));
    const std::string plot = TestSupport::ReadFile(record / "plot-1.hpgl");
    EXPECT_TRUE(plot.starts_with("IN;IP0,0,4000,4000;SC0,10000,0,10000;")) << "it draws at its own scale";
    EXPECT_NE(plot.find("SP1;"), std::string::npos);
    EXPECT_NE(plot.find("SP2;"), std::string::npos);
    const std::string drawn = std::regex_replace(plot, std::regex("\x1b\\.[^:;]*[:;]"), "");
    EXPECT_EQ(device.Render(hp2xx, drawn, "plot-1").size(), device.Render(hp2xx, job, "all").size())
        << "the plot file alone draws every path of the run";
    DeviceState = DeviceStateRecord{};
}

} // namespace
