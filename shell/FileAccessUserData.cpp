#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/Trimmed.h"
#include "shell/Global.h"
#include "shell/Messages.h"
#include "shell/NetworkIni.h"
#include "shell/TextLines.h"
#include "shell/Win32Api.h"

#include <QDir>
#include <QStandardPaths>

#include <climits>
#include <optional>
#include <system_error>
#include <vector>

namespace FileAccess {

namespace {

namespace fs = std::filesystem;

constexpr const char* UserFileName = "User.mdb";
// The longest path the system takes (PATH_MAX counts the closing NUL).
constexpr std::size_t MaxPathBytes = PATH_MAX - 1;

// msg097 for the shared user file looked for at path, which comes from a line of Network.ini: quoted
// as every text from outside is.
void ShowNoSharedUserFile(const std::string& path) {
    Messages::ShowMessageWith("msg097", Quoted(path));
}

// The program's file name without extension, the last part of its settings key.
std::string ProgramName() {
    const std::string key = Win32Api::ProgramKey();
    return key.substr(key.find_last_of('\\') + 1);
}

// A missing folder on the way is "path not found", the one failure that falls back to the program folder.
AppError FileSystemError(const std::error_code& ec, const fs::path& path) {
    const bool missing = ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
    return AppError(missing ? ErrPathNotFound : ErrPathFileAccess, ec.message() + ": " + path.string());
}

void CreateFolderIfMissing(const fs::path& folder) {
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (ec)
        throw FileSystemError(ec, folder);
}

// Copies through a temporary file in the target folder, so an interrupted copy never leaves a
// truncated user file that later starts would take for a good one.
void CopyUserFile(const fs::path& source, const fs::path& target) {
    if (!fs::is_regular_file(source))
        throw AppError(ErrFileNotFound, "File not found: " + source.string());
    const fs::path partial = target.string() + ".partial";
    std::error_code ec;
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(partial, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw FileSystemError(ec, target);
    }
}

void SeedUserFile(const fs::path& userDataFolder, const std::string& personalFolder,
                  const fs::path& programFolder) {
    const fs::path target = userDataFolder / UserFileName;
    if (fs::exists(target))
        return;
    const std::string previous(Registry::TrimmedBlanks(Win32Api::GetProgramValue("PreviousVersion")));
    const fs::path previousFile = fs::path(personalFolder) / previous / UserFileName;
    if (!previous.empty() && fs::is_regular_file(previousFile))
        CopyUserFile(previousFile, target);
    else
        CopyUserFile(programFolder / UserFileName, target);
}

void ShowStartupError(const AppError& e) {
    Dialogs::MessageBox().Show({"SetWorkingDirectory",
                                std::to_string(e.number) + ": " + e.what(),
                                Messages::MbOk + Messages::MbIconCritical,
                                {}});
}

// The user data folder in the documents folder, created and seeded; throws on the first failure.
void PrepareUserDataFolder(const std::string& personalFolder, const fs::path& programFolder) {
    try {
        UserDataFolder = (fs::path(personalFolder) / ProgramName()).string();
        CreateFolderIfMissing(UserDataFolder);
        SeedUserFile(UserDataFolder, personalFolder, programFolder);
    } catch (const fs::filesystem_error& e) {
        throw FileSystemError(e.code(), e.path1());
    }
}

} // namespace

// A fresh Linux account often has no documents folder yet; it is created, so that the user data never
// falls back into the program folder and its shipped template.
std::string GetPersonalFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder.toStdString();
}

void SetWorkingDirectory() {
    SetWorkingDirectory(GetPersonalFolder(), Global::ProgramFolder());
}

void SetWorkingDirectory(const std::string& personalFolder, const fs::path& programFolder) {
    try {
        if (personalFolder.empty())
            UserDataFolder = programFolder.string();
        else
            PrepareUserDataFolder(personalFolder, programFolder);
    } catch (const AppError& e) {
        if (e.number != ErrPathNotFound) {
            ShowStartupError(e);
            return;
        }
        UserDataFolder = programFolder.string();
    }
    try {
        CreateFolderIfMissing(fs::path(UserDataFolder) / "Projects");
    } catch (const AppError& e) {
        ShowStartupError(e);
    }
}

std::string GetUserDatabasePath() {
    return GetUserDatabasePath(Global::ProgramFolder());
}

std::string GetUserDatabasePath(const fs::path& programFolder) {
    const std::string result = UserDataFolder + "/";
    const fs::path ini = programFolder / "Network.ini";
    if (!fs::exists(ini))
        return result;
    NetworkIniFolder found;
    try {
        found = SharedFolderOfLines(ReadTextLines(ini));
    } catch (const AppError& e) {
        // A file that is there and is not read says why; the own user file is used.
        if (e.number != ErrFileNotFound) {
            Messages::ShowAppError("FileAccess.GetUserDatabasePath", e);
            return result;
        }
    }
    std::optional<std::string>& folder = found.folder;
    if (!folder) {
        ShowNoSharedUserFile(found.lastLine + UserFileName);
        return result;
    }
    if (folder->empty() || folder->back() != '/')
        folder->push_back('/');
    const std::string path = *folder + UserFileName;
    // A folder the system cannot look into (a name too long, no right to it) holds no user file.
    std::error_code error;
    if (path.size() <= MaxPathBytes && fs::is_regular_file(path, error))
        return *folder;
    ShowNoSharedUserFile(path);
    return result;
}

} // namespace FileAccess
