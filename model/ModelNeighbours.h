#pragma once
// The services of the windows around the project model that it calls back: redrawing, menus, the
// project tree, the devices dialog, and the base-plate and save commands. The program installs the
// real ones; until then (and in tests that install nothing) the defaults below stand in: they do
// nothing, except ResetView and ClearHighlighting, which keep the model's state right.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ModelNeighbours {

class Services {
public:
    virtual ~Services() = default;

    // Marking view
    virtual void RefreshView() {}
    virtual void SetVisibleArea() {}
    virtual void RefreshScrollBars() {}
    virtual void RefreshBasePlateMenu() {}
    virtual void RefreshProjectMenu() {}
    virtual void RefreshEndlessCount() {}
    virtual void ProcessEvents() {}
    virtual void LoadPictures() {}
    virtual void RemovePictures() {}
    // The state with no project: no project, every current index -1, ProjectNumber 0, the caption
    // AppTitle, the start device and an empty undo ring.
    virtual void ResetView();
    // Clears the selection: with clearSegments the segment highlights first, then every selected
    // marking, and every selection variable.
    virtual void ClearHighlighting(bool clearSegments);

    // Main window
    virtual void EnableMenuItems() {}
    virtual void ResetToolbar() {}
    virtual void SetCaption(const std::string& caption) {}
    // menuItem is "mnuUndo" or "mnuRedo".
    virtual void SetMenuCaption(std::string_view menuItem, const std::string& caption) {}

    // Project tree
    virtual void ShowExplorer(bool show) {}
    virtual void BuildTree(bool replaceExisting, bool selectBasePlate) {}
    virtual void AddProjectNode() {}
    virtual void RemoveProjectNode(int32_t projectIndex) {}
    virtual void AddElementNode(int32_t segmentIndex) {}

    // The devices dialog opened for a new project; true when left with OK, which has made its device
    // current (CurrentDeviceType, CurrentDeviceName, CurrentPrinterName).
    virtual bool ChooseDeviceForNewProject() { return false; }

    // The new-base-plate command for the current project; true when a base plate was added.
    virtual bool NewBasePlate() { return false; }
    // The save command for the current project; it clears Modified when the project was saved.
    virtual void SaveProject(bool saveAs) {}
};

Services& Current();
// Installs the services; nullptr goes back to the defaults.
void Install(std::shared_ptr<Services> services);

} // namespace ModelNeighbours
