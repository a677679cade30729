// The drillings editor's picture of a 400 x 20 mm label with 100 drillings (circles, ovals and
// rectangles, some selected) on a 1920-pixel screen at the zoom it opens with, drawn whole as after
// every mouse move. Aim: under 4 ms.

#include "layouteditors/DrillingEditor.h"
#include "platform/gdi/ImageSurface.h"

#include <benchmark/benchmark.h>

namespace {

class ImageHost : public LayoutEditors::DrillingHost, public UndoRedo::DesignerUndoForm {
public:
    Gdi::ImageSurface image{1920, 760};
    Gdi::Surface& Canvas() override { return image; }
    void CanvasChanged() override {}
    void ShowCaptions(const LayoutEditors::DrillingCaptions&) override {}
    void ShowCoordinates(const std::array<std::string, LayoutEditors::DrillingBoxCount>&) override {}
    void SetEditButtons(const LayoutEditors::DrillingButtons&) override {}
    void SetZoomButtons(const LayoutEditors::ZoomButtons&) override {}
    void SetCrossCursor(bool) override {}
    void ShowOptions(const LayoutEditors::DrillingOptions&) override {}
    UndoRedo::DesignerUndoForm& UndoForm() override { return *this; }
    void SetControlEnabled(std::string_view, bool) override {}
};

void DrawLayoutOfOneHundredDrillings(benchmark::State& state) {
    ImageHost host;
    LayoutEditors::ScreenMetrics metrics;
    metrics.screenWidth = 1920;
    LayoutEditors::DrillingEditor editor(host, metrics);
    LabelLayout& l = editor.layout;
    l.LabelWidth = 40000;
    l.LabelHeight = 2000;
    l.FrameRadius = 150;
    editor.view.FitLabel(l.LabelWidth, l.LabelHeight);
    editor.view.Place(editor.layout);
    constexpr int16_t kinds[] = {-1, -4, -5, 0};
    for (int32_t i = 0; i < 100; ++i) {
        const int32_t x = 100 + 395 * i;
        l.Drillings.push_back({i % 7 == 0 ? FlagTrue : FlagFalse, kinds[i % 4], -1, x, 500, x + 300, 1500});
    }
    l.HasDrillings = FlagTrue;
    for (auto _ : state)
        editor.DrawLayout();
    state.counters["drillings"] = static_cast<double>(l.Drillings.size());
}

BENCHMARK(DrawLayoutOfOneHundredDrillings)->Unit(benchmark::kMillisecond);

} // namespace
