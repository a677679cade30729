// One keystroke in the marking editor as the label preview sees it: the row's texts taken over, the
// radial marking laid out again with the built plotter library (three lines of 20 characters, each
// character measured) and the whole picture drawn on the window's image. Aim: under 30 ms.

#include "bench/support/BenchApplication.h"
#include "markingeditor/LabelPreviewRules.h"
#include "markingeditor/MarkingEditor.h"
#include "model/DeviceTypes.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Colors.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace {

// Times the way from one changed grid cell to a finished picture. RoundTag replaces the global
// project list with a single ring on a single label and points the current indices at it, and the
// benchmark sets the global radial format before it builds the editor and the preview rules. The
// rules draw through ImageHost, which lends out its own in-memory image. Each pass writes one
// cell, has the rules refresh row 1 and reads a pixel back. The counters and the optional
// screenshot come after the loop and cost no measured time.
class ImageHost : public MarkingEditorRules::PreviewHost {
public:
    Gdi::Surface& Surface() override { return image; }
    // Grants the requested size unchanged and resizes the image before returning, so the surface
    // already matches the size the caller gets back.
    MarkingEditorRules::PreviewPoint ResizeClient(int32_t width, int32_t height) override {
        image.Resize(width, height);
        return {width, height};
    }
    // Starts as one pixel and gets its working size through ResizeClient.
    Gdi::ImageSurface image{1, 1};
};

// A round tag of 30 mm with one ring segment from 30 to 330 degrees between radii 6 and 14 mm.
void RoundTag() {
    RadialMarkingRecord ring;
    ring.CenterX = ring.CenterY = 15000;
    ring.DegreesBegin = 30;
    ring.DegreesEnd = 330;
    constexpr int32_t inner = 6000;
    constexpr int32_t outer = 14000;
    // Lengths are thousandths of a millimetre. The inner box runs from 9000 to 21000 and the outer
    // one from 1000 to 29000, which leaves 1 mm to the edge of the 30000 tag.
    ring.InnerLeft = ring.InnerTop = 15000 - inner;
    ring.InnerRight = ring.InnerBottom = 15000 + inner;
    ring.OuterLeft = ring.OuterTop = 15000 - outer;
    ring.OuterRight = ring.OuterBottom = 15000 + outer;
    // 0 degrees up, counter-clockwise.
    const auto point = [&](int32_t degrees, int32_t& x, int32_t& y) {
        // y grows downwards, hence both subtractions. For 30 degrees x is 15000 - 7000 = 8000 and
        // y is 15000 - 12124 = 2876; 330 degrees gives x = 22000 at the same y, so the open part
        // of the ring is at the top.
        const double a = degrees * std::numbers::pi / 180.0;
        x = 15000 - static_cast<int32_t>(std::lround(outer * std::sin(a)));
        y = 15000 - static_cast<int32_t>(std::lround(outer * std::cos(a)));
    };
    point(ring.DegreesBegin, ring.StartX, ring.StartY);
    point(ring.DegreesEnd, ring.EndX, ring.EndY);
    ring.Selected = FlagTrue;

    LabelRecord label;
    label.LabelName = "Round";
    label.LabelType = "Tag";
    label.FrameType = -1;
    label.HasRadialMarkings = FlagTrue;
    label.TagPositions = {TagPosition{FlagFalse, FlagFalse, 0, 0, 30000, 30000}};
    label.RadialMarkings = {ring};
    SegmentRecord segment;
    segment.ElementName = "Round";
    segment.Labels = {label};
    BasePlateRecord plate;
    plate.Segments = {segment};
    ProjectRecord project;
    project.DeviceType = "Plotter A3";
    project.BasePlates = {plate};
    project.LastBasePlate = 0;
    Projects = {project};
    // Each list above holds exactly one entry, so index 0 is the only valid choice on every level.
    CurrentProject = CurrentBasePlate = CurrentSegment = CurrentLabel = CurrentTag = CurrentMarking = 0;
    RadialMarkingMode = FlagTrue;
    DeviceState.CurrentDeviceType = "Plotter A3";
}

void RefreshPreviewTexts(benchmark::State& state) {
    Bench::GuiApplication();
    Colors::LoadColors();
    RoundTag();
    Fonts::FixPlotterFont("ISO_3098");
    // A reference, not a copy: the assignments below change the global working format itself.
    RadialMarkingFormat& format = WorkingRadialMarkingFormat;
    format.FontName = "ISO_3098";
    format.LineCount = 3;
    format.FontHeight = 20;
    format.CellHeight = 25;
    format.CharWidth = 11;
    format.FontWidth = 100;
    format.LinePitch = 2500;
    format.Alignment = 6;

    MarkingEditorRules::MarkingEditor editor;
    editor.grid.SetRows(2);
    editor.grid.gridColumns = 4;
    const std::array<std::string, 3> lines = {"X1-A23:004 Terminal", "K4-B17:120 Feed 24V",
                                              "PE-N 400V AC L1L2L3"};
    // The texts have 19 characters each. The appended x makes them 20 and is the place that the
    // loop overwrites.
    for (int32_t c = 1; c <= 3; ++c)
        editor.grid.fgdPreview.SetCell(1, c, lines[static_cast<size_t>(c - 1)] + "x");
    ImageHost host;
    MarkingEditorRules::LabelPreviewRules preview(editor, host);
    editor.preview = &preview;
    preview.Load();
    std::string line = editor.grid.fgdPreview.Cell(1, 1);
    char typed = 'a';
    for (auto _ : state) {
        // Only the last character changes, so the line stays at 20 characters, and two passes in a
        // row never write the same text, even when z wraps round to a.
        line.back() = typed;
        typed = typed == 'z' ? 'a' : static_cast<char>(typed + 1);
        editor.grid.fgdPreview.SetCell(1, 1, line);
        preview.RefreshPreviewTexts(1);
        benchmark::DoNotOptimize(host.image.GetPixel(100, 100));
    }
    const auto& shown = preview.previewRadialMarkings.at(0);
    state.counters["characters_laid_out"] =
        shown.Format.ValueList5.Lines() * shown.Format.ValueList5.Characters();
    // Proof that the library measured: the angle of the first line's last character, tenths of a degree.
    state.counters["last_angle"] = shown.Format.ValueList5(0, 19);
    state.counters["window_width"] = preview.windowSize.x;
    if (const char* shot = std::getenv("NORVANE_SHOT"))
        host.image.Image().save(shot);
}

BENCHMARK(RefreshPreviewTexts)->Unit(benchmark::kMillisecond);

} // namespace
