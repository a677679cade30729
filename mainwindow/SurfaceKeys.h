#pragma once
// The keyboard on the drawing surface, the key-down step: Enter, Tab and the arrow keys move from tag
// to tag through the labels of one name, Home, Page Up, Page Down and End from base plate to base
// plate, the keypad's + and - zoom while the zoom tool is on, and Alt+Enter types a line break into
// the selected tag. Key codes are the virtual-key codes below; the shift state counts as the mouse's.
// A failing statement is skipped and the handler goes on with the next one.

#include "mainwindow/SurfaceMouse.h"
#include "mainwindow/SurfaceTyping.h"

#include <cstdint>

namespace MainWindow {

inline constexpr int16_t kKeyBackspace = 8;
inline constexpr int16_t kKeyTab = 9;
inline constexpr int16_t kKeyEnter = 13;
inline constexpr int16_t kKeyPageUp = 33;
inline constexpr int16_t kKeyPageDown = 34;
inline constexpr int16_t kKeyEnd = 35;
inline constexpr int16_t kKeyHome = 36;
inline constexpr int16_t kKeyLeft = 37;
inline constexpr int16_t kKeyUp = 38;
inline constexpr int16_t kKeyRight = 39;
inline constexpr int16_t kKeyDown = 40;
inline constexpr int16_t kKeyAdd = 107;      // the numeric keypad's +
inline constexpr int16_t kKeySubtract = 109; // the numeric keypad's -

void SurfaceKeyDown(SurfaceWindow& window, SurfaceTypingState& typing, int16_t keyCode, int16_t shift);

} // namespace MainWindow
