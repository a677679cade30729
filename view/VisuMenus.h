#pragma once
// The main window's lists that follow the open projects: the base-plate and project window menus, the
// recent-file menu and its settings, the endless tag counts, and the view with no project.

#include <string>

namespace Visu {

// Items 0 to the last base plate (project), captioned, the current one checked; items above removed.
// Each step goes on after an error.
void RefreshBasePlateMenu();
void RefreshProjectMenu();
// The tag counts V x 1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100 of an endless web, and its number of tags.
// A count beyond 16 bits is an overflow error.
void RefreshEndlessCount();
// The state without a project: surface cleared, indices -1, caption, menus, tree, toolbar, scroll
// bars, start device and an empty undo ring.
void ResetView();
// Inserts a file not listed yet at the top of the recent files (the fifth drops off), or removes one,
// moving the later ones up. Items show exactly when their caption is not empty, the separator with
// item 1.
void UpdateRecentFiles(const std::string& fileName, bool insert);
// Writes the recent files to the settings "File1" to "File5"; an empty caption or a vanished file
// writes an empty value at its place.
void SaveRecentFiles();

} // namespace Visu
