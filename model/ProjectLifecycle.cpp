/*
 * Keeps the list of open projects and the global position in it (LastProject, CurrentProject,
 * ProjectNumber, CurrentBasePlate) in step while projects are added, closed and removed.
 * NewProject picks a device, adds a record and asks for a base plate, and takes the record back
 * when none comes. Closing puts the save question first and removes the record after it. The
 * project that becomes current by a removal still needs LoadProjectDevice, which brings up its
 * device, pictures and menu and resets the views through InitViews.
 */
#include "model/ProjectLifecycle.h"

#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <filesystem>
#include <limits>

namespace project {

namespace {

int16_t Incremented(int16_t value) {
    // The limit is tested before adding, because the sum is computed as an int and the cast back
    // would turn 32768 into -32768.
    if (value == std::numeric_limits<int16_t>::max())
        throw AppError(ErrOverflow, "Overflow");
    return static_cast<int16_t>(value + 1);
}

void ShowProjectCaption() {
    Neighbours().SetCaption(AppTitle + ": " + CurrentProjectRecord().FileName);
}

} // namespace

bool NeverSaved(const ProjectRecord& record) {
    return !std::filesystem::path(record.FileName).has_parent_path();
}

std::string ProjectName(const ProjectRecord& record) {
    return std::filesystem::path(record.FileName).stem().string();
}

std::string DefaultFileName(int32_t number) {
    std::string name;
    Others.Lookup("defaultFileName", name);
    return name + " " + std::to_string(number) + ".mpr";
}

void RenameNumberedProjects(const std::string& oldName) {
    std::string newName;
    Others.Lookup("defaultFileName", newName);
    if (oldName.empty() || newName.empty() || oldName == newName)
        return;
    const std::string prefix = oldName + " ";
    const std::string extension = ".mpr";
    for (ProjectRecord& project : Projects) {
        const std::string& name = project.FileName;
        if (!NeverSaved(project) || !name.starts_with(prefix) || !name.ends_with(extension))
            continue;
        // The prefix ends in a space and the extension has none, so the two cannot overlap in a
        // matching name and the length never drops below zero. With oldName "Project", the name
        // "Project 12.mpr" has 14 characters, and 14 - 8 - 4 leaves the two of "12".
        const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
        // A part that is empty or holds anything but digits is no project number: "Project .mpr"
        // and "Project 12a.mpr" keep their names.
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
            project.FileName = newName + " " + number + extension;
    }
    if (HasCurrentProject())
        ShowProjectCaption();
    Neighbours().RefreshProjectMenu();
}

void AddProject(bool addTreeNode) {
    // Runs while CurrentProject still points at the project being left.
    if (HasCurrentProject())
        Neighbours().RemovePictures();
    LastProject = Incremented(LastProject);
    ProjectNumber = Incremented(ProjectNumber);
    CurrentProject = LastProject;
    if (LastProject == 0)
        Neighbours().ShowExplorer(true);
    ProjectRecord record;
    record.FileName = DefaultFileName(ProjectNumber);
    record.DeviceType = DeviceState.CurrentDeviceType;
    // CurrentProject already points at this slot, so CurrentProjectRecord() can be used only once
    // the slot exists; the caption below reads it.
    Projects.resize(static_cast<size_t>(LastProject) + 1);
    Projects.back() = std::move(record);
    ShowProjectCaption();
    UndoRedo::InitUndo();
    Neighbours().RefreshProjectMenu();
    if (addTreeNode)
        Neighbours().AddProjectNode();
    CurrentBasePlate = -1;
}

void NewProject(bool askDevice) {
    if (HasCurrentProject())
        Neighbours().ClearHighlighting(true);
    std::string deviceType;
    if (!askDevice)
        deviceType =
            !DeviceState.ChosenDeviceType.empty() ? DeviceState.ChosenDeviceType : DeviceState.StdDeviceType;
    if (Common::SelectDevice(deviceType)) {
        // Read before AddProject raises it, as this is the value DropUnfilledProject puts back.
        const int16_t number = ProjectNumber;
        AddProject(true);
        if (Neighbours().NewBasePlate()) {
            CurrentProjectRecord().Modified = FlagTrue;
            Neighbours().ResetToolbar();
        } else {
            DropUnfilledProject(number);
        }
    }
    Neighbours().EnableMenuItems();
}

void DropUnfilledProject(int16_t number) {
    // If the save question is cancelled, the project stays and so does its number.
    if (!CloseProject())
        return;
    // A project without a base plate never was.
    ProjectNumber = number;
    if (Projects.empty())
        Neighbours().ResetView();
    else
        LoadProjectDevice(0);
}

bool MayDiscardProject() {
    auto& record = CurrentProjectRecord();
    if (record.Modified == FlagFalse)
        return true;
    switch (Messages::ShowQuestionCancelWith("msg019", ProjectName(record), 0)) {
    case Messages::IdYes:
        Neighbours().SaveProject(NeverSaved(record));
        // The record is read again after the save: a cancelled dialog or a failed write leaves
        // Modified set, and the project then stays open.
        return CurrentProjectRecord().Modified == FlagFalse;
    case Messages::IdNo:
        return true;
    default:
        return false;
    }
}

bool CloseProject() {
    if (!HasCurrentProject())
        return false;
    Neighbours().ClearHighlighting(true);
    if (!MayDiscardProject())
        return false;
    RemoveProject();
    return true;
}

void RemoveProject() {
    Messages::Guard("Project.RemoveProject", [] {
        if (!HasCurrentProject())
            throw AppError(ErrSubscriptOutOfRange, "No current project");
        Neighbours().RemovePictures();
        if (Projects.size() == 1) {
            Projects.clear();
            CurrentProject = -1;
            return;
        }
        // The tree node goes while CurrentProject still denotes the project to remove. After the
        // erase the same index would mean the next project or lie past the end.
        Neighbours().RemoveProjectNode(true);
        Projects.erase(Projects.begin() + CurrentProject);
        LastProject = static_cast<int16_t>(Projects.size() - 1);
        CurrentProject = 0;
    });
}

void LoadProjectDevice(int32_t basePlateIndex) {
    Messages::IgnoreErrors([] {
        Common::MakeDeviceCurrent(CurrentProjectRecord().DeviceType);
        Common::SetWorkArea();
    });
    Messages::IgnoreErrors(ShowProjectCaption);
    LastOutputBasePlate = -1;
    UndoRedo::InitUndo();
    Neighbours().RefreshProjectMenu();
    // Set ahead of LoadPictures and InitViews, which work on the current base plate.
    CurrentBasePlate = basePlateIndex;
    Neighbours().LoadPictures();
    InitViews();
    Neighbours().ResetToolbar();
}

void InitViews() {
    basePlateFromFixture = false;
    useFirstFixtureId = false;
    // With -1 no segment is chosen: AddElement then starts at segment 0, and LabelAt throws for
    // that index.
    CurrentSegment = -1;
    EndlessScroll = 0;
    Neighbours().SetVisibleArea();
    Neighbours().RefreshView();
    Neighbours().ProcessEvents();
    Neighbours().RefreshEndlessCount();
    Neighbours().RefreshScrollBars();
    Neighbours().RefreshBasePlateMenu();
}

} // namespace project
