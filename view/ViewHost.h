#pragma once
// What the marking view needs of the main window: its drawing surface and the controls the view's
// rules read and move. The main window implements it and installs itself with Visu::InstallHost once
// its surface exists; tests install a fake. Without a host nothing is drawn and the controls are left
// alone.
//
// Plain C++: the view's rules run without widgets. The window maps the calls onto its QScrollBars,
// QActions, QComboBox and QCursor.

#include "platform/gdi/Surface.h"

#include <cstdint>
#include <string>

namespace Visu {

class ViewHost {
public:
    virtual ~ViewHost() = default;

    // Drawing area. The surface covers the window's client area in device pixels (the window blits it
    // in its paintEvent); the drawing area starts at (ViewLeft, ViewTop) on it.
    virtual Gdi::Surface& Surface() = 0;
    // Called after a redraw has drawn on the surface: the window schedules a repaint.
    virtual void SurfaceChanged() = 0;
    // The drawing area's left edge: right of the project tree and splitter, 0 while the tree is hidden.
    virtual int32_t ViewLeft() const = 0;
    // The drawing area's top edge: below the toolbars.
    virtual int32_t ViewTop() const = 0;
    // Left and top of the marker lblRightBottom at the drawing area's lower right corner.
    virtual int32_t RightBottomLeft() const = 0;
    virtual int32_t RightBottomTop() const = 0;
    // The check mark of mnuShowLabelInfo: label names are written into the picture.
    virtual bool ShowLabelInfoChecked() const = 0;

    // Format toolbar: disables it and its combo boxes.
    virtual void DisableToolbar() = 0;

    // Scroll bars scbHorizontal and scbVertical. Max and value are 16-bit; the view checks them before
    // it calls. A value set here while Visu::SuppressScrollEvents holds must not scroll.
    enum class Bar { Horizontal, Vertical };
    virtual bool ScrollBarEnabled(Bar bar) const = 0;
    virtual int32_t ScrollBarMax(Bar bar) const = 0;
    virtual int32_t ScrollBarValue(Bar bar) const = 0;
    virtual void SetScrollBarEnabled(Bar bar, bool enabled) = 0;
    virtual void SetScrollBarMax(Bar bar, int16_t max) = 0;
    virtual void SetScrollBarValue(Bar bar, int16_t value) = 0;

    // Zoom mode: the check of mnuZoom, the toolbar button "btnZoom" pressed, and the mouse pointer
    // (the arrow, or the zoom pointer the window made from "Zoom.ico").
    enum class Pointer { Arrow, Zoom };
    virtual void SetZoomChecked(bool checked) = 0;
    virtual void SetZoomButtonPressed(bool pressed) = 0;
    virtual void SetMousePointer(Pointer pointer) = 0;

    // Menu arrays mnuBasePlates, mnuProjects and mnuFiles: items 0 to ItemCount - 1. Item 0 always
    // exists (for mnuFiles it is the separator above the recent files); AddMenuItem appends one item
    // (hidden, empty, unchecked) and RemoveLastMenuItem removes the last one above item 0.
    enum class Menu { BasePlates, Projects, Files };
    virtual int32_t MenuItemCount(Menu menu) const = 0;
    virtual void AddMenuItem(Menu menu) = 0;
    virtual void RemoveLastMenuItem(Menu menu) = 0;
    virtual std::string MenuItemCaption(Menu menu, int32_t item) const = 0;
    virtual bool MenuItemVisible(Menu menu, int32_t item) const = 0;
    virtual void SetMenuItemCaption(Menu menu, int32_t item, const std::string& caption) = 0;
    virtual void SetMenuItemVisible(Menu menu, int32_t item, bool visible) = 0;
    virtual void SetMenuItemChecked(Menu menu, int32_t item, bool checked) = 0;

    // The format toolbar's box cmbNoOfTags of tag counts of an endless label.
    virtual void ClearTagCounts() = 0;
    virtual void AddTagCount(const std::string& text) = 0;
    virtual void SetTagCountText(const std::string& text) = 0;

    // The main window's frame in global screen pixels, and the global position of the client origin
    // the surface's pixels count from.
    virtual Gdi::Rect WindowRect() const = 0;
    virtual Gdi::Point ClientOrigin() const = 0;
};

// The host in use, or nullptr before the main window has installed one.
ViewHost* Host();
// Installs the host (nullptr removes it); the caller keeps it alive while it is installed.
void InstallHost(ViewHost* host);

} // namespace Visu
