#pragma once
// The layout of the main window's client area, as plain arithmetic in pixels: both toolbars stacked
// at the top, the project tree down the left edge with the splitter beside it, the drawing area right
// of them, the scroll bars along its right and bottom edges and the square between them.

#include <cstdint>
#include <optional>
#include <string>

namespace MainWindow {

// The tree pane's width when the setting "ProjectExplorer" holds no whole number of 0 or more.
inline constexpr int32_t kDefaultExplorerWidth = 100;

struct Box {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Box&) const = default;
};

struct FrameInputs {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t applicationToolbarHeight = 0;
    int32_t formToolbarHeight = 0;
    int32_t explorerWidth = kDefaultExplorerWidth; // the setting "ProjectExplorer"
    int32_t splitterWidth = 0;                     // picMove
    int32_t scrollBarExtent = 0;                   // thickness of a scroll bar
    bool projectOpen = false;                      // CurrentProject 0 or more
    bool explorerChecked = false;                  // the check mark of mnuShowProjectExplorer
};

struct FrameLayout {
    int32_t viewTop = 0;
    int32_t viewLeft = 0;
    bool explorerShown = false; // trvProjects and picMove visible
    Box tree;                   // trvProjects
    Box splitter;               // picMove
    Box horizontal;             // scbHorizontal
    Box vertical;               // scbVertical
    Box rightBottom;            // lblRightBottom
    bool operator==(const FrameLayout&) const = default;
};

// The pane width stored in the setting: a whole number of 0 or more, else the default.
int32_t ExplorerWidthOf(const std::optional<std::string>& setting);

// True when the client point lies in the drawing area: right of the tree and the splitter, below
// the toolbars, above and left of the scroll bars and their corner.
bool InDrawingArea(const FrameLayout& layout, int32_t x, int32_t y);

// The layout of the resize (the tree never wider than half the client), with the explorer shown when a
// project is open and its item checked.
FrameLayout LayOutFrame(const FrameInputs& inputs);
// The part of the layout that showing or hiding the explorer changes: the tree, the splitter,
// ViewLeft and the horizontal scroll bar from the splitter's right edge to the vertical bar.
void PlaceExplorer(const FrameInputs& inputs, bool show, FrameLayout& layout);
// The splitter dragged by dx pixels: its left edge stays between the client's left edge and half the
// client width, the tree ends at it and the horizontal scroll bar starts right of it up to the
// vertical one. The drawing area's left edge does not move while dragging.
void DragSplitter(int32_t dx, int32_t clientWidth, FrameLayout& layout);
// The release: the drawing area starts right of the splitter.
void ReleaseSplitter(FrameLayout& layout);

} // namespace MainWindow
