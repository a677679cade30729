/*
 * Brings the main window's variable menus, the box of tag counts and the recent-file list into
 * line with the program's state, and puts the view back to its state without projects. The window
 * is reached through Host(), and without a host the menu functions do nothing, while ResetView
 * still resets the program's state. The recent files have no list of their own here: the captions
 * of menu items 1 to 5 are the list, which UpdateRecentFiles edits and SaveRecentFiles writes to
 * the settings.
 */
#include "view/VisuMenus.h"

#include "data/CheckedMath.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/settings/UserSettings.h"
#include "projectfiles/FileAccessPaths.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/VisuZoom.h"

#include <array>
#include <filesystem>

namespace Visu {

namespace {

using Menu = ViewHost::Menu;
constexpr int32_t kRecentFiles = 5;
constexpr std::string_view kSettingsSection = "Settings";

// Items 0 to last captioned, the rest above removed, the check on current.
template <class Caption> void RefreshWindowMenu(Menu menu, int32_t last, int32_t current, Caption&& caption) {
    ViewHost* host = Host();
    // With last below 0 the menu is left as it is, not emptied; ResetView trims the menus itself
    // for that reason.
    if (host == nullptr || last < 0) {
        return;
    }
    for (int32_t i = 0; i <= last; ++i) {
        // Each item is guarded on its own, so an error in one caption does not keep the others
        // from being refreshed.
        Messages::IgnoreErrors([&] {
            if (host->MenuItemCount(menu) <= i) {
                host->AddMenuItem(menu);
            }
            host->SetMenuItemVisible(menu, i, true);
            host->SetMenuItemCaption(menu, i, caption(i));
            host->SetMenuItemChecked(menu, i, false);
        });
    }
    Messages::IgnoreErrors([&] {
        // With four items and last 1, items 0 and 1 are captioned above and items 3 and 2 are
        // removed here.
        while (host->MenuItemCount(menu) > last + 1) {
            host->RemoveLastMenuItem(menu);
        }
    });
    Messages::IgnoreErrors([&] {
        // A current index outside 0 to last leaves no item checked, since the loop above cleared
        // the marks.
        if (current >= 0 && current <= last) {
            host->SetMenuItemChecked(menu, current, true);
        }
    });
}

void RemoveAllButFirst(ViewHost& host, Menu menu) {
    while (host.MenuItemCount(menu) > 1) {
        host.RemoveLastMenuItem(menu);
    }
}

// The recent-file menu has items 0 (the separator) to 5.
void EnsureRecentItems(ViewHost& host) {
    // Item 0 counts too, so the loop ends at six items.
    while (host.MenuItemCount(Menu::Files) <= kRecentFiles) {
        host.AddMenuItem(Menu::Files);
    }
}

} // namespace

void RefreshBasePlateMenu() {
    const ProjectRecord& project = CurrentProjectRecord();
    RefreshWindowMenu(Menu::BasePlates, project.LastBasePlate, CurrentBasePlate,
                      [&](int32_t i) { return project.BasePlates.at(static_cast<size_t>(i)).Caption; });
}

void RefreshProjectMenu() {
    RefreshWindowMenu(Menu::Projects, LastProject, CurrentProject, [](int32_t i) {
        return FileAccess::GetFileName(Projects.at(static_cast<size_t>(i)).FileName, false);
    });
}

void RefreshEndlessCount() {
    ViewHost* host = Host();
    if (host == nullptr) {
        return;
    }
    // Cleared before the checks, so the box stays empty when the first label of the first segment
    // is missing or not endless.
    host->ClearTagCounts();
    const auto& segments = CurrentBasePlateRecord().Segments;
    if (segments.empty() || segments[0].ElementName.empty() || segments[0].Labels.empty()) {
        return;
    }
    const LabelRecord& label = segments[0].Labels[0];
    if (!label.LabelType.starts_with("Endless")) {
        return;
    }
    constexpr std::array<int16_t, 11> kFactors{1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100};
    for (const int16_t factor : kFactors) {
        // Offers multiples of the label's VCount: 3 gives 3, 6, 9, 12, 15, 30 and so on up to 300.
        // The product is formed in 32 bits and then narrowed through To16, because a VCount of 400
        // times 100 no longer fits 16 bits.
        host->AddTagCount(std::to_string(CheckedMath::To16(static_cast<int32_t>(label.VCount) * factor)));
    }
    host->SetTagCountText(std::to_string(label.TagPositions.size()));
}

void ResetView() {
    ViewHost* host = Host();
    if (host != nullptr) {
        host->Surface().Clear();
        host->SurfaceChanged();
    }
    LastProject = -1;
    ProjectNumber = 0;
    ResetCurrentPosition();
    ModelNeighbours::Services& neighbours = ModelNeighbours::Current();
    neighbours.SetCaption(AppTitle);
    if (host != nullptr) {
        // Item 0 has to stay, as the menu arrays need it.
        RemoveAllButFirst(*host, Menu::BasePlates);
        RemoveAllButFirst(*host, Menu::Projects);
    }
    neighbours.AddRootNode();
    neighbours.ShowExplorer(false);
    neighbours.ResetToolbar();
    RefreshScrollBars();
    Common::InitDeviceType();
    UndoRedo::InitUndo();
}

void UpdateRecentFiles(const std::string& fileName, bool insert) {
    ViewHost* host = Host();
    if (host == nullptr) {
        return;
    }
    EnsureRecentItems(*host);
    int32_t listed = 0;
    for (int32_t i = 1; i <= kRecentFiles && listed == 0; ++i) {
        // Captions are compared exactly, so another spelling of the same path counts as a
        // different file.
        if (host->MenuItemCaption(Menu::Files, i) == fileName) {
            listed = i;
        }
    }
    if (insert) {
        // A file already listed keeps its place; it is not moved to the top.
        if (listed != 0) {
            return;
        }
        // Runs from the bottom up so that each caption is read before it is overwritten. A, B, C,
        // D, E with F inserted becomes F, A, B, C, D, and E drops out.
        for (int32_t i = kRecentFiles; i > 1; --i) {
            host->SetMenuItemCaption(Menu::Files, i, host->MenuItemCaption(Menu::Files, i - 1));
        }
        host->SetMenuItemCaption(Menu::Files, 1, fileName);
    } else if (listed != 0) {
        // Closes the gap from the top down: removing B from A, B, C, D, E leaves A, C, D, E and an
        // empty last item.
        for (int32_t i = listed; i < kRecentFiles; ++i) {
            host->SetMenuItemCaption(Menu::Files, i, host->MenuItemCaption(Menu::Files, i + 1));
        }
        host->SetMenuItemCaption(Menu::Files, kRecentFiles, "");
    }
    for (int32_t i = 1; i <= kRecentFiles; ++i) {
        host->SetMenuItemVisible(Menu::Files, i, !host->MenuItemCaption(Menu::Files, i).empty());
    }
    // The separator shows only when there is a first entry below it.
    host->SetMenuItemVisible(Menu::Files, 0, host->MenuItemVisible(Menu::Files, 1));
}

void SaveRecentFiles() {
    ViewHost* host = Host();
    if (host == nullptr) {
        return;
    }
    for (int32_t n = 1; n <= kRecentFiles; ++n) {
        Messages::IgnoreErrors([&] {
            // Items 1 to 5 may not have been created yet; a missing one is saved as empty.
            const std::string caption =
                n < host->MenuItemCount(Menu::Files) ? host->MenuItemCaption(Menu::Files, n) : std::string();
            std::error_code error;
            const bool exists = !caption.empty() && std::filesystem::exists(caption, error);
            // A file that no longer exists is saved as empty in its own slot. Later entries do not
            // move up, and the menu keeps its caption.
            Settings::SaveSetting(kSettingsSection, "File" + std::to_string(n), exists ? caption : "");
        });
    }
}

} // namespace Visu
