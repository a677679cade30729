// The redraw of a large plotter base plate (2000 tags) and of an endless web, each tag with one
// filled one-line marking in the screen face of its plotter font, drawn on a 1600 x 1000 image
// through the QPainter surface.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchProjects.h"
#include "data/LookupLists.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Colors.h"
#include "shell/ProgramFaces.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/Win32ApiView.h"

#include <QFontDatabase>

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace {

class BenchHost : public Visu::ViewHost {
public:
    Gdi::ImageSurface surface{1600, 1000};
    Gdi::Surface& Surface() override { return surface; }
    void SurfaceChanged() override {}
    int32_t ViewLeft() const override { return 0; }
    int32_t ViewTop() const override { return 0; }
    int32_t RightBottomLeft() const override { return 1600; }
    int32_t RightBottomTop() const override { return 1000; }
    bool ShowLabelInfoChecked() const override { return false; }
    void DisableToolbar() override {}
    bool ScrollBarEnabled(Bar) const override { return false; }
    int32_t ScrollBarMax(Bar) const override { return 0; }
    int32_t ScrollBarValue(Bar) const override { return 0; }
    void SetScrollBarEnabled(Bar, bool) override {}
    void SetScrollBarMax(Bar, int16_t) override {}
    void SetScrollBarValue(Bar, int16_t) override {}
    void SetZoomChecked(bool) override {}
    void SetZoomButtonPressed(bool) override {}
    void SetMousePointer(Pointer) override {}
    int32_t MenuItemCount(Menu) const override { return 1; }
    void AddMenuItem(Menu) override {}
    void RemoveLastMenuItem(Menu) override {}
    std::string MenuItemCaption(Menu, int32_t) const override { return {}; }
    bool MenuItemVisible(Menu, int32_t) const override { return false; }
    void SetMenuItemCaption(Menu, int32_t, const std::string&) override {}
    void SetMenuItemVisible(Menu, int32_t, bool) override {}
    void SetMenuItemChecked(Menu, int32_t, bool) override {}
    void ClearTagCounts() override {}
    void AddTagCount(const std::string&) override {}
    void SetTagCountText(const std::string&) override {}
    Gdi::Rect WindowRect() const override { return {0, 0, 1600, 1000}; }
    Gdi::Point ClientOrigin() const override { return {}; }
};

// A filled marking over the tag: one line of "HP_2" 3 mm high, centred on (originX, 2 mm).
MarkingRecord OneLineMarking(const TagPosition& tag, int32_t originX, const std::string& text) {
    MarkingRecord marking = Bench::FilledMarkingOver(tag);
    marking.Format.LineCount = 1;
    marking.Format.FontName = "HP_2";
    marking.Format.CellHeight = 30;
    marking.Format.CharWidth = 15;
    marking.Format.Alignment = 6;
    marking.Format.OriginX = originX;
    marking.Format.OriginY = 2000;
    marking.Format.Bold = 400;
    marking.Lines[0] = text;
    return marking;
}

// Makes the segment the only one of the only project's plate, shown at the default zoom.
void UseOnlySegment(const std::string& deviceType, SegmentRecord segment) {
    BasePlateRecord basePlate;
    basePlate.Zoom = DefaultZoom;
    basePlate.Segments.push_back(std::move(segment));
    Bench::UseOnlyPlate(deviceType, "", std::move(basePlate));
}

// 40 labels of 50 tags, 9 x 6 mm each, in rows over a 500 x 300 mm plate.
void MakeLargePlate() {
    ResetProjectState();
    SegmentRecord segment;
    segment.ElementName = "Terminal blocks";
    segment.Right = 500000;
    segment.Bottom = 300000;
    segment.VisibleLeft = 1000;
    segment.VisibleTop = 1000;
    segment.VisibleRight = 499000;
    segment.VisibleBottom = 299000;
    for (int l = 0; l < 40; ++l) {
        LabelRecord label = Bench::MarkingLabel("Terminal blocks\\" + std::to_string(l), "Strip");
        for (int t = 0; t < 50; ++t) {
            const TagPosition tag = Bench::TagAt(2000 + t * 9500, 2000 + l * 7000, 9000, 6000);
            label.TagPositions.push_back(tag);
            label.Markings.push_back(OneLineMarking(tag, 4500, "X" + std::to_string(t + 1)));
        }
        segment.Labels.push_back(label);
    }
    UseOnlySegment("Plotter TX 300", std::move(segment));
}

// Colours loaded and a plate of 300 mm shown 1000 pixels high; done before the project is made.
void PrepareView() {
    Bench::GuiApplication();
    Colors::LoadColors();
    DefaultZoom = 1000.0F / 300000.0F;
    MaxZoom = 11 * DefaultZoom;
}

// Redraws the current base plate on the bench host once per round.
void MeasureRefresh(benchmark::State& state) {
    BenchHost host;
    Visu::InstallHost(&host);
    for (auto _ : state) {
        Win32Api::RefreshView();
        benchmark::DoNotOptimize(host.surface.Image().constBits());
    }
    Visu::InstallHost(nullptr);
}

// The face list gives HP_2 its built screen face, as the catalogue does; false when the face is not
// there.
bool UseScreenFaceOfHp2(benchmark::State& state, KeyedList& faces) {
    Fonts::AddProgramFaces(NORVANE_BIN_DIR);
    if (!QFontDatabase::families().contains("Norvane HP 2")) {
        state.SkipWithError("the screen faces are not built");
        return false;
    }
    faces.Clear();
    faces.Add("HP_2", "Norvane HP 2");
    return true;
}

void BM_RefreshViewOf2000Tags(benchmark::State& state) {
    PrepareView();
    if (!UseScreenFaceOfHp2(state, PlotterTtfFaceList))
        return;
    MakeLargePlate();
    MeasureRefresh(state);
}
BENCHMARK(BM_RefreshViewOf2000Tags)->Unit(benchmark::kMillisecond);

// An endless web of 30000 tags in use, 10 x 6 mm side by side, each with one filled one-line marking.
void MakeLongWeb() {
    ResetProjectState();
    SegmentRecord segment;
    segment.ElementName = "Endless labels";
    segment.Right = 400000;
    segment.Bottom = 20000;
    segment.VisibleRight = 400000;
    segment.VisibleBottom = 20000;
    LabelRecord label = Bench::MarkingLabel("Endless labels", "Endless");
    label.VCount = 1;
    label.HCount = 30000;
    label.HPitch = 10000;
    label.LastTagInUse = 29999;
    for (int t = 0; t < 30000; ++t) {
        const TagPosition tag = Bench::TagAt(t * 10000, 0, 9500, 6000);
        label.TagPositions.push_back(tag);
        label.Markings.push_back(OneLineMarking(tag, 4750, std::to_string(t + 1)));
    }
    segment.Labels.push_back(label);
    UseOnlySegment("Printer Endless", std::move(segment));
}

void BM_RefreshViewOfEndlessWeb(benchmark::State& state) {
    PrepareView();
    if (!UseScreenFaceOfHp2(state, FontFaceList))
        return;
    MakeLongWeb();
    MeasureRefresh(state);
}
BENCHMARK(BM_RefreshViewOfEndlessWeb)->Unit(benchmark::kMillisecond);

} // namespace
