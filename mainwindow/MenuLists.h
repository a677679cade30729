#pragma once
// What the main window's load builds into its menus from stored data: the recent-file list and the
// items of the mirror characters.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace MainWindow {

inline constexpr int kRecentFileCount = 5;

// The recent files to show, most recent first: the settings "File1" to "File5" in order, each read by
// readSetting; empty entries and files that exist no longer are skipped.
std::vector<std::string> RecentFiles(const std::function<std::string(int number)>& readSetting,
                                     const std::function<bool(const std::string& path)>& exists);

// One caption per character of the text (UTF-8): the character between two double quotes.
std::vector<std::string> MirrorCharCaptions(std::string_view characters);
// The character a mirror item's caption stands for: what lies between its quotes.
std::string MirrorCharOf(std::string_view caption);

} // namespace MainWindow
