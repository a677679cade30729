#include "data/DatabaseConnections.h"

#include "data/DataState.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/Global.h"
#include "shell/ProgramEnd.h"
#include "shell/Win32Api.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// The data files carry no password, so the password settings of an installation are left unread.

namespace DatabaseConnections {

namespace {

// What is wrong with a setting, as the program's end names it.
std::string_view ProblemWords(Win32Api::ValueProblem problem) {
    switch (problem) {
    case Win32Api::ValueProblem::Unusable:
        return "cannot be read";
    case Win32Api::ValueProblem::Empty:
        return "is empty";
    case Win32Api::ValueProblem::TooLong:
        return "is too long";
    default:
        return "is missing";
    }
}

// The setting's value; when there is none, why is shown in the error box under the location, naming
// the setting and where the machine settings come from (the texts may not be loaded yet), and
// start-up ends.
std::string RequiredSetting(std::string_view name, std::string_view location) {
    Win32Api::ProgramValue read = Win32Api::ReadProgramValue(name);
    if (read.problem != Win32Api::ValueProblem::None) {
        Messages::ShowErrFunction(location, ErrInvalidProcedureCall,
                                  read.description +
                                      ": the data files cannot be opened and the program ends");
        throw ProgramEnd{1, "the machine setting \"" + std::string(name) + "\" " +
                                std::string(ProblemWords(read.problem))};
    }
    return std::move(read.value);
}

std::filesystem::path SharedFilePath(std::string_view setting, std::string_view location) {
    const std::filesystem::path path = RequiredSetting(setting, location);
    return path.is_absolute() ? path : std::filesystem::path(Global::ProgramFolder()) / path;
}

// A database the engine opens may still hold no user data: an empty file (one left by a full disk or
// a crash) opens as an empty database. Every user file, of every version, holds its elements and
// their labels.
void CheckUserFile(const Db::Connection& connection) {
    const Db::Rowset tables = connection.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                               "IN ('Elements', 'Labels') COLLATE NOCASE");
    if (tables.RecordCount() == 2)
        return;
    const std::filesystem::path& file = connection.File();
    std::error_code error;
    const bool empty = std::filesystem::file_size(file, error) == 0 && !error;
    throw AppError(ErrDatabase, file.string() + (empty ? " is empty" : " holds no user elements and labels") +
                                    ": it is no user data file. Once it is moved away, the next start sets "
                                    "up a new one");
}

void OpenOrEnd(Db::Connection& connection, const std::filesystem::path& file, Db::OpenMode mode,
               std::string_view location, void (*check)(const Db::Connection&) = nullptr) {
    if (!Messages::Guard(location, [&] {
            connection.Open(file, mode);
            if (check != nullptr)
                check(connection);
        })) {
        connection.Close();
        throw ProgramEnd{1, std::string(location) + ": " + file.string() + " cannot be opened"};
    }
}

void CloseIfOpen(Db::Connection& connection, std::string_view location) {
    Messages::Guard(location, [&] { connection.Close(); });
}

void OpenShared(Db::Connection& connection, std::string_view setting, Db::OpenMode mode,
                std::string_view location) {
    OpenOrEnd(connection, SharedFilePath(setting, location), mode, location);
}

} // namespace

void OpenConnectionDatabase() {
    const bool transfer = Global::ParseBooleanSetting(Win32Api::GetProgramValue("Transfer"));
    OpenShared(conDatabase, "conDatabase", transfer ? Db::OpenMode::ReadWrite : Db::OpenMode::ReadOnly,
               "DatabaseConnections.OpenConnectionDatabase");
}

void OpenConnectionDevices() {
    OpenShared(conDevices, "conDevices", Db::OpenMode::ReadOnly, "DatabaseConnections.OpenConnectionDevices");
}

void OpenConnectionLanguage() {
    OpenShared(conLanguage, "conLanguage", Db::OpenMode::ReadOnly,
               "DatabaseConnections.OpenConnectionLanguage");
}

void OpenConnectionManufacturer() {
    OpenShared(conManufacturer, "conManufacturer", Db::OpenMode::ReadOnly,
               "DatabaseConnections.OpenConnectionManufacturer");
}

void OpenConnectionUser() {
    constexpr std::string_view location = "DatabaseConnections.OpenConnectionUser";
    const std::string name = RequiredSetting("conUser", location);
    OpenOrEnd(conUser, FileAccess::GetUserDatabasePath() + name, Db::OpenMode::ReadWrite, location,
              CheckUserFile);
}

void CloseConnectionDatabase() {
    CloseIfOpen(conDatabase, "DatabaseConnections.CloseConnectionDatabase");
}

void CloseConnectionDevices() {
    CloseIfOpen(conDevices, "DatabaseConnections.CloseConnectionDevices");
}

void CloseConnectionLanguage() {
    CloseIfOpen(conLanguage, "DatabaseConnections.CloseConnectionLanguage");
}

void CloseConnectionManufacturer() {
    CloseIfOpen(conManufacturer, "DatabaseConnections.CloseConnectionManufacturer");
}

void CloseConnectionUser() {
    CloseIfOpen(conUser, "DatabaseConnections.CloseConnectionUser");
}

} // namespace DatabaseConnections
