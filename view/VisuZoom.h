#pragma once
// Zoom and scrolling of the marking view: the zoom steps, the zoom tool, the visible area, the scroll
// bars, scrolling the current tag or marking into sight, and the mouse wheel. Every change ends in
// Win32Api::RefreshView, which rebuilds the view from the base plate's Zoom, ViewX and ViewY.
//
// The scroll unit: a bar value v stands for ViewX = -v * 2500 (ViewY likewise); on an endless web
// (segment 0 holds an element whose label 0's type begins with "Endless") the horizontal value stands
// for EndlessScroll = v * VCount. Bar values are 16-bit: one beyond is an overflow error, never a
// wrap. Errors reach the calling handler.

#include <cstdint>

namespace Visu {

// The scroll step in micrometres.
inline constexpr int32_t kScrollStep = 2500;

// One zoom step at (x, y), pixels from the drawing area's corner: coarse through 1, 2, 4, 7 and 11 x
// DefaultZoom, fine by DefaultZoom / 5 between DefaultZoom and MaxZoom. Nothing off every segment.
void ZoomStep(bool zoomIn, bool fine, int32_t x, int32_t y);
void ToggleZoomMode();
void SetVisibleArea();
void RefreshScrollBars();
void ScrollHorizontal(int16_t value);
void ScrollVertical(int16_t value);
// Scrolls the current tag (ShowCurrentItem; on an endless web one column at most) or the current
// strip marking (ShowCurrentItemX) into sight horizontally, with a 2500 um margin, and the current tag
// vertically (ShowCurrentItemY).
void ShowCurrentItem(bool endless);
void ShowCurrentItemX();
void ShowCurrentItemY();
// The wheel: keys as MK_ flags, delta +-120 per notch, x and y global screen pixels. Inside the main
// window it zooms in zoom mode and scrolls otherwise.
void MouseWheel(int32_t keys, int32_t delta, int32_t x, int32_t y);
// One scroll step in the wheel's direction, whatever the size of delta.
void ScrollByWheel(int32_t delta);
void ToggleWheelDirection();
void GetWindowOrigin();

} // namespace Visu
