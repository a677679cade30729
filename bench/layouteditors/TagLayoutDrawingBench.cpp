// The label layout editor's picture of a 60 x 20 mm label at its largest zoom with 100 components
// (text areas, framed text areas, separators and drillings), drawn whole as after every
// mouse move. Aim: under 4 ms.

#include "layouteditors/TagLayoutEditor.h"
#include "platform/gdi/ImageSurface.h"

#include <benchmark/benchmark.h>

namespace {

// Draws a label layout with 100 components into an image in memory and times each full drawing.
// ImageHost stands in for the editor's window: it supplies the canvas and its own undo form, and
// answers the other calls with nothing, an empty text or false. The benchmark fills the editor's
// layout directly, after the view has been scaled and placed, and then calls only DrawLayout in
// the loop.
class ImageHost : public LayoutEditors::TagLayoutHost, public UndoRedo::DesignerUndoForm {
public:
    Gdi::ImageSurface image{1100, 760};
    Gdi::Surface& Canvas() override { return image; }
    void CanvasChanged() override {}
    void ShowCoordinates(const LayoutEditors::CoordinateView&) override {}
    std::string CoordinateText(int) const override { return {}; }
    void SetEditButtons(const LayoutEditors::EditButtons&) override {}
    void SetZoomButtons(const LayoutEditors::ZoomButtons&) override {}
    void SetMeasureItemsVisible(bool) override {}
    void SetMouseState(LayoutEditors::MouseState) override {}
    bool MeasureWithPen(const LayoutEditors::MeasureRequest&) override { return false; }
    UndoRedo::DesignerUndoForm& UndoForm() override { return *this; }
    void SetControlEnabled(std::string_view, bool) override {}
};

void DrawLayoutOfOneHundredComponents(benchmark::State& state) {
    // Declared before the editor that is given it, so it is destroyed after it.
    ImageHost host;
    LayoutEditors::TagLayoutEditor editor(host, LayoutEditors::ScreenMetrics{});
    LabelLayout& l = editor.layout;
    l.LabelWidth = 6000;
    l.LabelHeight = 2000;
    l.FrameRadius = 100;
    // The label's size is set before this call, the largest zoom is read after it, and the view is
    // placed once the zoom is final.
    editor.InitScale();
    editor.view.zoom = editor.view.maxZoom;
    editor.view.Place(editor.layout);
    // Each pass adds five components in a strip 290 wide: two markings, a shape, a separator and a
    // drilling. The last strip starts at 5610 and its separator stands at 5880, still inside the
    // width of 6000.
    for (int32_t i = 0; i < 20; ++i) {
        const int32_t x = 100 + 290 * i;
        l.Markings.push_back({i == 0 ? FlagTrue : FlagFalse, 0, -1, x, 100, x + 250, 600});
        // The size of Shapes is the index of the shape added on the next line, which has the same
        // rectangle. Adding the shape first would make the index one too high.
        l.Markings.push_back({FlagFalse, 0, static_cast<int32_t>(l.Shapes.size()), x, 700, x + 250, 1200});
        l.Shapes.push_back({FlagFalse, 0, -1, x, 700, x + 250, 1200});
        l.Separators.push_back({FlagFalse, 0, -1, x + 270, 100, x + 270, 1900});
        l.Drillings.push_back({FlagFalse, static_cast<int16_t>(i % 10), -1, x + 50, 1700, x + 200, 1850});
    }
    l.HasMarkings = l.HasShapes = l.HasSeparators = l.HasDrillings = FlagTrue;
    for (auto _ : state)
        editor.DrawLayout();
    state.counters["components"] =
        static_cast<double>(l.Markings.size() + l.Shapes.size() + l.Separators.size() + l.Drillings.size());
}
BENCHMARK(DrawLayoutOfOneHundredComponents)->Unit(benchmark::kMillisecond);

} // namespace
