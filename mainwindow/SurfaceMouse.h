#pragma once
// The mouse on the drawing surface: a press selects the segment and the tag under the pointer (or
// zooms with the zoom tool), a drag with Alt or from a selection spans a selection rectangle, and a
// double click places an element, removes one or opens the marking editor. Positions are pixels of
// the window's client area; the window supplies what only it can do through SurfaceWindow.

#include <array>
#include <cstdint>

namespace MainWindow {

inline constexpr int32_t kLeftButton = 1;
inline constexpr int32_t kRightButton = 2;
inline constexpr int32_t kMiddleButton = 4;
// Shift states, compared whole: Ctrl+Shift is none of them.
inline constexpr int32_t kNoModifier = 0;
inline constexpr int32_t kShiftModifier = 1;
inline constexpr int32_t kCtrlModifier = 2;
inline constexpr int32_t kAltModifier = 4;

class SurfaceWindow {
public:
    virtual ~SurfaceWindow() = default;
    virtual int32_t ViewLeft() const = 0;
    virtual int32_t ViewTop() const = 0;
    // The drawing area's right and bottom edges: the vertical bar's left, the horizontal bar's top.
    virtual int32_t ViewRight() const = 0;
    virtual int32_t ViewBottom() const = 0;
    // Whether the invisible key receiver txtDummy holds the focus, and giving it the focus.
    virtual bool DummyHasFocus() const = 0;
    virtual void FocusDummy() = 0;
    virtual void SelectCurrentNode(int32_t segment) = 0;
    virtual void ShowSelectionFormat() = 0;
    virtual void DisableToolbar() = 0;
    virtual void EnableMenuItems() = 0;
    // The capital-height check of the selection before the marking editor opens, recording no undo
    // step; versalHeightsValid takes its result.
    virtual bool CheckEditedVersalHeights() = 0;
    virtual void ClearDisplayedFormat() = 0;
    // The format toolbar's font-height limits of the current marking (fontLimits): plain and with
    // ascenders or descenders along the marking's width, then the same across it.
    virtual std::array<int32_t, 4> FontLimits() const = 0;
    // After a typed key: the capital-height check again; when its result changed, versalHeightsValid
    // follows and the line-distance list is rebuilt.
    virtual void CheckTypedVersalHeights() = 0;
    // mnuPopup at the pointer.
    virtual void ShowPopupMenu() = 0;
    // Lets the windows redraw once; no mouse or key input is handled inside it.
    virtual void DoEvents() = 0;
};

struct MouseEventArgs {
    int32_t button = 0; // the button that changed, or held while moving
    int32_t shift = kNoModifier;
    int32_t x = 0;
    int32_t y = 0;
};

// What the surface keeps from one event to the next.
struct SurfaceMouseState {
    bool doubleClickAllowed = false;
    int32_t lastMouseX = 0;
    int32_t lastMouseY = 0;
    // The press point and the moving corner of the selection rectangle, micrometres.
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t cornerX = 0;
    int32_t cornerY = 0;
};

void SurfaceMouseDown(SurfaceWindow& window, SurfaceMouseState& state, const MouseEventArgs& args);
void SurfaceMouseMove(SurfaceWindow& window, SurfaceMouseState& state, const MouseEventArgs& args);
void SurfaceMouseUp(SurfaceWindow& window, SurfaceMouseState& state, const MouseEventArgs& args);
// Ends silently on any error.
void SurfaceDoubleClick(SurfaceWindow& window, SurfaceMouseState& state);

} // namespace MainWindow
