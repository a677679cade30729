#pragma once
// What a layout editor's window asks of its rules, the same in both editors: the picture drawn
// again, the zoom steps, the window's width and scroll range, scrolling, and the mouse on the
// canvas (button and shift as MouseButtons counts them, positions in canvas pixels).

#include <cstdint>

namespace LayoutEditors {

class CanvasRules {
public:
    virtual void DrawLayout() = 0;
    virtual void Enlarge() = 0;
    virtual void Reduce() = 0;
    // The window's width for the zoom, twips.
    virtual int32_t WindowWidthTwips() const = 0;
    // The scroll bar's maximum for a client area of that height, pixels; never below 0.
    virtual int32_t ScrollMaximum(int32_t clientHeight) const = 0;
    virtual void ScrollTo(int32_t position) = 0;
    // True when the context menu is to open for a press of the button.
    virtual bool OpensPopup(int32_t button) const = 0;
    virtual void MouseDown(int32_t button, int32_t shift, float x, float y) = 0;
    virtual void MouseMove(int32_t buttons, int32_t shift, float x, float y) = 0;
    virtual void MouseUp() = 0;

protected:
    ~CanvasRules() = default;
};

} // namespace LayoutEditors
