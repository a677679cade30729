#pragma once
// Colors on windows: the configured form background of a fixed set of windows, and the program's icon.

#include "shell/Colors.h"

#include <filesystem>
#include <span>
#include <string_view>

class QWidget;

namespace Colors {

// The windows and controls that take ColorSettings.FormBackground, by window name.
struct BackColorRow {
    std::string_view window;
    bool windowItself;
    std::span<const std::string_view> controls;
};
// The row of the window name (compared exactly), or nullptr.
const BackColorRow* BackColorRowOf(std::string_view windowName);

// Gives the window (where its row says so) and the controls of its row, found by objectName among
// its descendants, ColorSettings.FormBackground. A window without a row and a control it lacks are
// passed over.
void ApplyBackColors(QWidget* window);

// Makes Icon.ico of the program folder (or the file given) the window's icon; a missing or
// unreadable file leaves the icon as it was.
void ApplyIcon(QWidget* window);
void ApplyIcon(QWidget* window, const std::filesystem::path& iconFile);

} // namespace Colors
