/*
 * Turns the client size, toolbar heights and stored pane width into a FrameLayout, and adjusts
 * that same struct while the splitter is dragged. LayOutFrame computes it from scratch;
 * DragSplitter then moves the tree edge, the splitter and the horizontal bar, and ReleaseSplitter
 * brings viewLeft up to date once the drag ends. Nothing here touches a widget, so the caller has
 * to apply the boxes.
 */
#include "mainwindow/FrameLayout.h"

#include <algorithm>
#include <charconv>

namespace MainWindow {

int32_t ExplorerWidthOf(const std::optional<std::string>& setting) {
    if (!setting || setting->empty())
        return kDefaultExplorerWidth;
    int32_t width = 0;
    const char* first = setting->data();
    const char* last = first + setting->size();
    const auto [end, error] = std::from_chars(first, last, width);
    // Requiring end to reach last refuses trailing text such as "120px", and an overflowing number
    // arrives as an error; "-5" parses and is caught by the sign test.
    if (error != std::errc() || end != last || width < 0)
        return kDefaultExplorerWidth;
    return width;
}

// Needs the tree, the splitter and vertical.left already set. With a tree of 100, a splitter of 4
// and vertical.left at 783, a shown explorer makes the bar start at 104 and 679 wide.
void PlaceExplorer(const FrameInputs& inputs, bool show, FrameLayout& layout) {
    layout.explorerShown = show && inputs.explorerChecked;
    layout.viewLeft = layout.explorerShown ? layout.tree.width + layout.splitter.width : 0;
    layout.horizontal.left = layout.explorerShown ? layout.splitter.left + layout.splitter.width : 0;
    layout.horizontal.width = std::max(0, layout.vertical.left - layout.horizontal.left);
}

void DragSplitter(int32_t dx, int32_t clientWidth, FrameLayout& layout) {
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires.
    const int32_t left = std::clamp(layout.splitter.left + dx, 0, std::max(0, clientWidth / 2));
    layout.splitter.left = left;
    layout.tree.width = left;
    layout.horizontal.left = left + layout.splitter.width;
    layout.horizontal.width = std::max(0, layout.vertical.left - layout.horizontal.left);
}

bool InDrawingArea(const FrameLayout& layout, int32_t x, int32_t y) {
    return x >= layout.viewLeft && y >= layout.viewTop && x < layout.vertical.left &&
           y < layout.horizontal.top;
}

void ReleaseSplitter(FrameLayout& layout) {
    layout.viewLeft = layout.tree.width + layout.splitter.width;
}

FrameLayout LayOutFrame(const FrameInputs& inputs) {
    FrameLayout layout;
    layout.viewTop = inputs.applicationToolbarHeight + inputs.formToolbarHeight;
    const int32_t below = std::max(0, inputs.clientHeight - layout.viewTop);
    // A stored width is bounded as a drag bounds it, so that the drawing area always shows.
    const int32_t explorerWidth = std::clamp(inputs.explorerWidth, 0, std::max(0, inputs.clientWidth / 2));
    layout.tree = {0, layout.viewTop, explorerWidth, below};
    layout.splitter = {layout.tree.width, layout.tree.top, inputs.splitterWidth, layout.tree.height};
    layout.horizontal.height = inputs.scrollBarExtent;
    layout.vertical.width = inputs.scrollBarExtent;
    layout.horizontal.top = inputs.clientHeight - layout.horizontal.height;
    layout.vertical.left = inputs.clientWidth - layout.vertical.width;
    PlaceExplorer(inputs, inputs.projectOpen, layout);
    layout.vertical.top = layout.viewTop;
    layout.vertical.height = std::max(0, layout.horizontal.top - layout.vertical.top);
    layout.rightBottom = {layout.vertical.left, layout.horizontal.top, layout.vertical.width,
                          layout.horizontal.height};
    return layout;
}

} // namespace MainWindow
