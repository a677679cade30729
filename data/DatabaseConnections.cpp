#include "data/DatabaseConnections.h"

#include "data/DataState.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/FoldedName.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/Global.h"
#include "shell/ProgramEnd.h"
#include "shell/Win32Api.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// The tables of the file among names (program constants), in the file's own spelling.
std::vector<std::string> TablesOf(const Db::Connection& connection,
                                  std::initializer_list<const char*> names) {
    std::string list;
    Db::Params params;
    for (const char* name : names) {
        list += list.empty() ? "?" : ", ?";
        params.emplace_back(std::string(name));
    }
    const Db::Rowset tables = connection.Query(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name COLLATE NOCASE IN (" + list + ")",
        params);
    std::vector<std::string> found;
    for (std::size_t row = 0; row < tables.RecordCount(); ++row)
        found.push_back(tables.At(row, 0).Text());
    return found;
}

bool IsEmptyFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::file_size(file, error) == 0 && !error;
}

// A database the engine opens may still hold none of the data it is named for: an empty file (one
// left by a full disk or a crash) opens as an empty database, and so does a device such a file was
// swapped for. holdsNo says what the file lacks then ("device types").
[[noreturn]] void NoSuchData(const Db::Connection& connection, std::string_view holdsNo,
                             std::string_view kind, std::string_view advice = {}) {
    const std::filesystem::path& file = connection.File();
    throw AppError(ErrDatabase, QuotedPath(file.string()) +
                                    (IsEmptyFile(file) ? " is empty" : " holds no " + std::string(holdsNo)) +
                                    ": it is no " + std::string(kind) + " file" + std::string(advice));
}

constexpr std::string_view kNewUserFile = ". Once it is moved away, the next start sets up a new one";

// A shared data file holds its rows of the table it is read for.
void RequireRows(const Db::Connection& connection, const char* table, std::string_view holdsNo,
                 std::string_view kind) {
    if (TablesOf(connection, {table}).empty() ||
        connection.Query("SELECT 1 FROM " + std::string(table) + " LIMIT 1").RecordCount() == 0)
        NoSuchData(connection, holdsNo, kind);
}

void CheckCatalogue(const Db::Connection& connection) {
    RequireRows(connection, "Elements", "catalogue elements", "catalogue");
}

void CheckDevices(const Db::Connection& connection) {
    RequireRows(connection, "DeviceTypes", "device types", "devices data");
}

void CheckLanguages(const Db::Connection& connection) {
    RequireRows(connection, "Languages", "languages", "language data");
}

void CheckManufacturers(const Db::Connection& connection) {
    RequireRows(connection, "Manufacturer", "manufacturers", "manufacturer data");
}

// Every user file, of every version, holds its elements and their labels, and the tables the
// schema update does not make. A file that lacks one is named with the tables it lacks.
void CheckUserFile(const Db::Connection& connection) {
    if (TablesOf(connection, {"Elements", "Labels"}).size() != 2)
        NoSuchData(connection, "user elements and labels", "user data", kNewUserFile);
    const auto everyVersionHolds = {"ElementLabels",   "Markings",       "Drillings",    "Shapes",
                                    "Separators",      "FixtureIDs",     "DBUpdate",     "Options",
                                    "MarkingDefaults", "DeviceSettings", "PrintSettings"};
    const std::vector<std::string> found = TablesOf(connection, everyVersionHolds);
    std::string missing;
    for (const char* table : everyVersionHolds) {
        const bool there = std::any_of(found.begin(), found.end(), [&](const std::string& name) {
            return Registry::EqualsFolded(name, table);
        });
        if (!there)
            missing += (missing.empty() ? "" : ", ") + std::string(table);
    }
    if (!missing.empty())
        throw AppError(ErrDatabase, QuotedPath(connection.File().string()) + " lacks the table" +
                                        (missing.find(',') != std::string::npos ? "s " : " ") + missing +
                                        ", which every user data file holds" + std::string(kNewUserFile));
}

void OpenOrEnd(Db::Connection& connection, const std::filesystem::path& file, Db::OpenMode mode,
               std::string_view location, void (*check)(const Db::Connection&)) {
    if (!Messages::Guard(location, [&] {
            connection.Open(file, mode);
            check(connection);
        })) {
        connection.Close();
        throw ProgramEnd{1, std::string(location) + ": " + QuotedPath(file.string()) + " cannot be opened"};
    }
}

void CloseIfOpen(Db::Connection& connection, std::string_view location) {
    Messages::Guard(location, [&] { connection.Close(); });
}

void OpenShared(Db::Connection& connection, std::string_view setting, Db::OpenMode mode,
                std::string_view location, void (*check)(const Db::Connection&)) {
    OpenOrEnd(connection, SharedFilePath(setting, location), mode, location, check);
}

} // namespace

void OpenConnectionDatabase() {
    const bool transfer = Global::ParseBooleanSetting(Win32Api::GetProgramValue("Transfer"));
    OpenShared(conDatabase, "conDatabase", transfer ? Db::OpenMode::ReadWrite : Db::OpenMode::ReadOnly,
               "DatabaseConnections.OpenConnectionDatabase", CheckCatalogue);
}

void OpenConnectionDevices() {
    OpenShared(conDevices, "conDevices", Db::OpenMode::ReadOnly, "DatabaseConnections.OpenConnectionDevices",
               CheckDevices);
}

void OpenConnectionLanguage() {
    OpenShared(conLanguage, "conLanguage", Db::OpenMode::ReadOnly,
               "DatabaseConnections.OpenConnectionLanguage", CheckLanguages);
}

void OpenConnectionManufacturer() {
    OpenShared(conManufacturer, "conManufacturer", Db::OpenMode::ReadOnly,
               "DatabaseConnections.OpenConnectionManufacturer", CheckManufacturers);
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
