#include "model/ProjectOpenSave.h"

#include "data/CheckedMath.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectBeingRead.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/registry/FoldedName.h"
#include "platform/settings/UserSettings.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace project {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view SettingsSection = "Settings";
constexpr std::string_view ProjectPathSetting = "ProjectPath";
constexpr std::string_view ProjectFileExtension = ".mpr";

// The last three characters, upper-cased: the kind of a project file.
std::string FileKind(const std::string& fileName) {
    return Registry::UpperAscii(
        std::string_view(fileName).substr(fileName.size() - std::min<size_t>(3, fileName.size())));
}

std::string FolderOf(const std::string& fileName) {
    return fs::path(fileName).parent_path().string();
}

// A chosen file outside the folder the dialog started in makes its folder the remembered one.
void RememberFolder(const std::string& fileName, const std::string& initialFolder) {
    const std::string folder = FolderOf(fileName);
    if (fs::path(folder).lexically_normal() != fs::path(initialFolder).lexically_normal())
        Settings::SaveSetting(SettingsSection, ProjectPathSetting, folder);
}

bool IsOpen(const std::string& fileName) {
    return std::any_of(Projects.begin(), Projects.end(),
                       [&](const ProjectRecord& record) { return SameFile(record.FileName, fileName); });
}

std::string AskProjectToOpen() {
    Dialogs::FileDialogRequest request;
    request.kind = Dialogs::FileDialogRequest::Kind::Open;
    request.name = "cdgOpenProject";
    request.title = Others.Text("cdgOpenProject");
    request.folder = ProjectFolder();
    request.filter = Others.Text("cdgAllProjectFiles");
    const auto chosen = Dialogs::FileDialog().Choose(request);
    if (!chosen || chosen->empty())
        return {};
    if (FileKind(*chosen) == "MPR")
        RememberFolder(*chosen, request.folder);
    return *chosen;
}

// A new slot at the end of the open projects, made current.
void AddProjectSlot(ProjectRecord project) {
    LastProject = CheckedMath::To16(LastProject + 1);
    ProjectNumber = CheckedMath::To16(ProjectNumber + 1);
    CurrentProject = LastProject;
    Projects.push_back(std::move(project));
    if (CurrentProject == 0)
        Neighbours().ShowExplorer(true);
}

void ActivateProject(const std::string& fileName) {
    auto& neighbours = Neighbours();
    neighbours.SetCaption(AppTitle + ": " + CurrentProjectRecord().FileName);
    UndoRedo::InitUndo();
    neighbours.RefreshProjectMenu();
    CurrentBasePlate = 0;
    neighbours.LoadPictures();
    InitViews();
    neighbours.BuildTree(false, true);
    if (FileKind(fileName) == "NVP")
        SaveProject(true);
    else
        CurrentProjectRecord().Modified = FlagFalse;
    neighbours.ResetToolbar();
    neighbours.UpdateRecentFiles(fileName, true);
}

// The project current before a failed open is current again, with its device; without one the
// view shows no project.
void KeepPreviousProject() {
    if (!HasCurrentProject()) {
        Neighbours().ResetView();
        return;
    }
    Messages::IgnoreErrors([] {
        Common::MakeDeviceCurrent(CurrentProjectRecord().DeviceType);
        Common::SetWorkArea();
    });
}

// A project file is read into a record of its own: the open projects and the current one stay as
// they were until the read is complete and its device chosen.
void OpenProjectFile(const std::string& fileName) {
    ProjectRecord opened;
    opened.FileName = fileName;
    bool read = false;
    {
        const ReadingProjectInto reading(opened);
        read = Neighbours().OpenProjectFromFile(fileName) && Neighbours().CheckProjectFonts();
    }
    if (!read || !Common::SelectDevice(opened.DeviceType)) {
        KeepPreviousProject();
        return;
    }
    if (HasCurrentProject())
        Neighbours().RemovePictures();
    AddProjectSlot(std::move(opened));
    ActivateProject(fileName);
}

// An old text project is converted by placing its elements through the model's commands, which
// work on the current project: it is built in a current slot, which is taken away again on failure.
void ConvertTextProject(const std::string& fileName) {
    const int16_t previous = CurrentProject;
    if (HasCurrentProject())
        Neighbours().RemovePictures();
    ProjectRecord converted;
    converted.FileName = fileName;
    AddProjectSlot(std::move(converted));
    auto& neighbours = Neighbours();
    if (neighbours.OpenProjectFromNvpFile(fileName) && neighbours.CheckProjectFonts() &&
        Common::SelectDevice(CurrentProjectRecord().DeviceType)) {
        ActivateProject(fileName);
        return;
    }
    AbandonProject(previous);
}

void OpenChosenFile(const std::string& fileName) {
    auto& neighbours = Neighbours();
    if (FileKind(fileName) == "XML") {
        if (neighbours.OpenProjectFromXml(fileName))
            neighbours.BuildTree(false, true);
        return;
    }
    // A text project is open under the name of its conversion.
    const std::string openName = FileKind(fileName) == "NVP" ? ConvertedProjectName(fileName) : fileName;
    if (HasCurrentProject() && IsOpen(openName)) {
        Messages::ShowMessageWith("msg141", openName);
        neighbours.RefreshView();
        neighbours.EnableMenuItems();
        return;
    }
    neighbours.SetBusyCursor(true);
    if (FileKind(fileName) == "NVP")
        ConvertTextProject(fileName);
    else
        OpenProjectFile(fileName);
    neighbours.EnableMenuItems();
    neighbours.SetBusyCursor(false);
}

// Input to the main window is off while the command runs, however it ends.
class MainWindowDisabled {
public:
    MainWindowDisabled() { Neighbours().SetMainWindowEnabled(false); }
    ~MainWindowDisabled() {
        Neighbours().ProcessEvents();
        Neighbours().SetMainWindowEnabled(true);
    }
    MainWindowDisabled(const MainWindowDisabled&) = delete;
    MainWindowDisabled& operator=(const MainWindowDisabled&) = delete;
};

bool HasDefaultName(const ProjectRecord& record) {
    return record.FileName.starts_with(Others.Text("defaultFileName"));
}

std::optional<std::string> AskSaveName(const ProjectRecord& record, const std::string& initialFolder) {
    Dialogs::FileDialogRequest request;
    request.kind = Dialogs::FileDialogRequest::Kind::Save;
    request.name = "cdgSaveProject";
    request.title = Others.Text("cdgSaveProject");
    request.folder = initialFolder;
    request.fileName = record.FileName;
    request.filter = Others.Text("cdgProjectFiles");
    request.confirmOverwrite = true;
    auto chosen = Dialogs::FileDialog().Choose(request);
    if (!chosen || chosen->empty())
        return std::nullopt;
    if (!fs::path(*chosen).has_extension())
        *chosen += ProjectFileExtension;
    return chosen;
}

// Writes the project under a new name. On failure the project keeps its old name and nothing else
// changes; the writer has reported why.
bool SaveUnderNewName(const std::string& fileName, const std::string& initialFolder) {
    auto& neighbours = Neighbours();
    const std::string oldName = CurrentProjectRecord().FileName;
    if (CurrentProjectRecord().LastPicture >= 0 && !neighbours.CopyProjectPictures(oldName, fileName))
        return false;
    CurrentProjectRecord().FileName = fileName;
    if (!neighbours.SaveProjectToFile()) {
        CurrentProjectRecord().FileName = oldName;
        return false;
    }
    neighbours.SetCaption(AppTitle + ": " + fileName);
    neighbours.SetProjectMenuCaption(CurrentProject, ProjectName(CurrentProjectRecord()));
    neighbours.RenameProjectNode();
    neighbours.UpdateRecentFiles(fileName, true);
    RememberFolder(fileName, initialFolder);
    return true;
}

bool WriteProject(bool saveAs) {
    auto& record = CurrentProjectRecord();
    // A project renamed before its first save has no folder yet: it is never written into the
    // working directory.
    if (!saveAs && !HasDefaultName(record) && !project::NeverSaved(record))
        return Neighbours().SaveProjectToFile();
    const std::string initialFolder = ProjectFolder();
    const auto chosen = AskSaveName(record, initialFolder);
    if (!chosen)
        return false;
    if (*chosen != record.FileName)
        return SaveUnderNewName(*chosen, initialFolder);
    return Neighbours().SaveProjectToFile();
}

} // namespace

void AbandonProject(int16_t previous) {
    RemoveProject();
    if (Projects.empty()) {
        Neighbours().ResetView();
        return;
    }
    CurrentProject = std::clamp<int16_t>(previous, 0, LastProject);
    LoadProjectDevice(0);
    // Removing the abandoned project's node highlighted the first project.
    Neighbours().SelectProjectNode(0);
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) {
        const bool same = fs::equivalent(a, b, error);
        if (!error)
            return same;
    }
    return a == b;
}

std::string ProjectFolder() {
    return Settings::GetSetting(SettingsSection, ProjectPathSetting,
                                (fs::path(UserDataFolder) / "Projects").string());
}

void OpenProject(std::string& fileName) {
    const MainWindowDisabled disabled;
    if (HasCurrentProject())
        Neighbours().ClearHighlighting(true);
    if (fileName.empty())
        fileName = AskProjectToOpen();
    if (!fileName.empty())
        OpenChosenFile(fileName);
}

bool SaveProject(bool saveAs) {
    try {
        if (!WriteProject(saveAs))
            return false;
        CurrentProjectRecord().Modified = FlagFalse;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace project
