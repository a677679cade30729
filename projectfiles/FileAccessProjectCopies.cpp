#include "projectfiles/FileAccessProjectCopies.h"

#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "platform/dialogs/Dialogs.h"
#include "projectfiles/FileAccessPaths.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>
#include <system_error>

namespace FileAccess {

namespace {

namespace fs = std::filesystem;

bool HasCurrentProject() {
    return CurrentProject >= 0 && static_cast<std::size_t>(CurrentProject) < Projects.size();
}

// The name of the current project's file with its extension, when that file exists: the bare name
// would open the dialog on the picture folder beside the file, or on nothing it can take.
std::string CurrentProjectName() {
    std::error_code error;
    if (!HasCurrentProject() || !fs::is_regular_file(CurrentProjectRecord().FileName, error))
        return {};
    return GetFileName(CurrentProjectRecord().FileName, true);
}

std::string ChooseFile(Dialogs::FileDialogRequest request) {
    request.filter = Others.Text("cdgProjectFiles");
    const auto chosen = Dialogs::FileDialog().Choose(request);
    return chosen ? *chosen : std::string();
}

std::string ChooseProject(std::string_view titleKey) {
    Dialogs::FileDialogRequest request;
    request.kind = Dialogs::FileDialogRequest::Kind::Open;
    request.name = std::string(titleKey);
    request.title = Others.Text(titleKey);
    request.folder = project::ProjectFolder();
    request.fileName = CurrentProjectName();
    return ChooseFile(request);
}

std::string ChooseCopyName(const std::string& source, const std::string& openFolder) {
    Dialogs::FileDialogRequest request;
    request.kind = Dialogs::FileDialogRequest::Kind::Save;
    request.name = "cdgInsertProject";
    request.title = Others.Text("cdgInsertProject");
    const std::string projectFolder = project::ProjectFolder();
    const std::string personal = GetPersonalFolder();
    request.folder = projectFolder == openFolder && !personal.empty() ? personal : projectFolder;
    request.fileName = GetFileName(source, true);
    request.confirmOverwrite = true;
    return ChooseFile(request);
}

bool IsFolder(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder, error);
}

// Both name one folder or one file, however they are written.
bool SamePlace(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) {
        const bool same = fs::equivalent(a, b, error);
        if (!error)
            return same;
    }
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

bool IsLink(const fs::path& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// Deletes every file of the folder, leaving its subfolders; throws on a failure. A folder that is a
// symbolic link is never followed: the files it points to are not the project's.
void EmptyFolder(const fs::path& folder) {
    if (IsLink(folder))
        return;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code error;
        if (!entry.is_directory(error) || IsLink(entry.path()))
            fs::remove(entry.path());
    }
}

// The picture folder of a deleted project: a link goes alone, a folder with its files.
void RemovePictureFolder(const fs::path& folder) {
    if (IsLink(folder)) {
        fs::remove(folder);
        return;
    }
    if (IsFolder(folder)) {
        EmptyFolder(folder);
        fs::remove(folder);
    }
}

// Makes the target folder ready: after msg139 an existing one is emptied (a link is replaced by a
// folder of its own), a missing one created. False on Cancel.
bool PrepareTargetFolder(const fs::path& folder) {
    if (IsFolder(folder)) {
        if (!Messages::ShowWarningWithStyle("msg139", folder.string(), Messages::MbDefaultButton2))
            return false;
        if (IsLink(folder)) {
            fs::remove(folder);
            fs::create_directory(folder);
        }
        EmptyFolder(folder);
        return true;
    }
    fs::create_directory(folder);
    return true;
}

void CopyFiles(const fs::path& from, const fs::path& to, ProjectRecord* redirected) {
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.is_directory())
            continue;
        const fs::path name = entry.path().filename();
        fs::copy_file(entry.path(), to / name, fs::copy_options::overwrite_existing);
        if (!redirected)
            continue;
        const std::string oldName = (from / name).string();
        const int32_t last =
            std::min<int32_t>(redirected->LastPicture, static_cast<int32_t>(redirected->Pictures.size()) - 1);
        for (int32_t i = 0; i <= last; ++i) {
            if (redirected->Pictures[static_cast<std::size_t>(i)] == oldName) {
                redirected->Pictures[static_cast<std::size_t>(i)] = (to / name).string();
                break;
            }
        }
    }
}

void CopyProjectFiles() {
    const std::string source = ChooseProject("cdgCopyProject");
    if (source.empty())
        return;
    const std::string target = ChooseCopyName(source, project::ProjectFolder());
    if (target.empty())
        return;
    const fs::path sourceFolder = PictureFolder(source);
    const fs::path targetFolder = PictureFolder(target);
    if (SamePlace(source, target) || (IsFolder(sourceFolder) && SamePlace(sourceFolder, targetFolder)))
        return;
    const bool withPictures = IsFolder(sourceFolder) && !targetFolder.empty();
    if (withPictures && !PrepareTargetFolder(targetFolder))
        return;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    if (withPictures)
        CopyFiles(sourceFolder, targetFolder, nullptr);
}

void CloseDeletedProject(const std::string& file) {
    auto& neighbours = ModelNeighbours::Current();
    if (!HasCurrentProject() || CurrentProjectRecord().FileName != file)
        return;
    CurrentProjectRecord().Modified = FlagFalse;
    if (project::CloseProject()) {
        if (CurrentProject == -1)
            neighbours.ResetView();
        else
            project::LoadProjectDevice(0);
    }
    neighbours.EnableMenuItems();
}

void DeleteProjectFiles() {
    const std::string file = ChooseProject("cdgDeleteProject");
    if (file.empty() || !Messages::ShowWarning("msg134", Messages::MbDefaultButton2))
        return;
    RemovePictureFolder(PictureFolder(file));
    fs::remove(file);
    ModelNeighbours::Current().UpdateRecentFiles(file, false);
    CloseDeletedProject(file);
}

} // namespace

fs::path PictureFolder(const std::string& projectFile) {
    const fs::path path(projectFile);
    if (!path.has_extension())
        return {};
    return fs::path(path).replace_extension();
}

void CopyProject() {
    Messages::IgnoreErrors(CopyProjectFiles);
}

void DeleteProject() {
    Messages::IgnoreErrors(DeleteProjectFiles);
}

bool CopyProjectPictures(const std::string& oldPath, const std::string& newPath) {
    bool copied = false;
    Messages::Guard("CopyProjectPictures", [&] {
        const fs::path oldFolder = PictureFolder(oldPath);
        const fs::path newFolder = PictureFolder(newPath);
        if (!IsFolder(oldFolder) || newFolder.empty() || SamePlace(oldFolder, newFolder)) {
            copied = true;
            return;
        }
        if (!PrepareTargetFolder(newFolder))
            return;
        CopyFiles(oldFolder, newFolder, HasCurrentProject() ? &CurrentProjectRecord() : nullptr);
        copied = true;
    });
    return copied;
}

} // namespace FileAccess
