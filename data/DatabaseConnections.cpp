#include "data/DatabaseConnections.h"

#include "data/CollectionsTexts.h"
#include "data/DataFileSchemas.h"
#include "data/DataState.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/FoldedName.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/Global.h"
#include "shell/ProgramEnd.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"

#include <algorithm>
#include <filesystem>
#include <functional>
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

// A table of a database with its columns, as the engine names them.
struct TableColumns {
    std::string table;
    std::vector<std::string> columns;
};

std::vector<TableColumns> TablesAndColumns(const Db::Connection& connection) {
    const Db::Rowset rows =
        connection.Query("SELECT m.name, p.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p "
                         "WHERE m.type = 'table' ORDER BY m.rowid, p.cid");
    std::vector<TableColumns> tables;
    for (std::size_t row = 0; row < rows.RecordCount(); ++row) {
        const std::string table = rows.At(row, 0).Text();
        if (tables.empty() || tables.back().table != table)
            tables.push_back({table, {}});
        tables.back().columns.push_back(rows.At(row, 1).Text());
    }
    return tables;
}

// What of the table and its columns the file's tables lack, as a box names it ("the column Use of
// the table Elements"); empty when they lack nothing. Names compare without regard to case.
std::string Lacked(const std::vector<TableColumns>& held, std::string_view table,
                   const std::vector<std::string>& columns) {
    const auto found = std::find_if(held.begin(), held.end(), [&](const TableColumns& there) {
        return Registry::EqualsFolded(there.table, table);
    });
    if (found == held.end())
        return "the table " + std::string(table);
    std::string missing;
    int count = 0;
    for (const std::string& column : columns) {
        const bool there =
            std::any_of(found->columns.begin(), found->columns.end(),
                        [&](const std::string& name) { return Registry::EqualsFolded(name, column); });
        if (!there) {
            missing += (missing.empty() ? "" : ", ") + column;
            ++count;
        }
    }
    if (missing.empty())
        return {};
    return (count > 1 ? "the columns " : "the column ") + missing + " of the table " + std::string(table);
}

// What the file lacks of the first table of its kind's schema that it lacks anything of; empty when
// it holds every table and column of the schema.
std::string LackedOfSchema(const Db::Connection& connection, DataFileSchemas::Kind kind) {
    Db::Connection schema;
    schema.OpenMemory(DataFileSchemas::Script(kind));
    const std::vector<TableColumns> held = TablesAndColumns(connection);
    for (const TableColumns& made : TablesAndColumns(schema))
        if (std::string lacked = Lacked(held, made.table, made.columns); !lacked.empty())
            return lacked;
    return {};
}

[[noreturn]] void LacksWhatIsRead(const Db::Connection& connection, std::string_view lacked,
                                  std::string_view tail) {
    throw AppError(ErrDatabase, QuotedPath(connection.File().string()) + " lacks " + std::string(lacked) +
                                    ", which the program reads" + std::string(tail));
}

// A shared data file holds every table and column its schema makes: one of another version, or one
// put together by hand, is named with the first it lacks.
void RequireSchema(const Db::Connection& connection, DataFileSchemas::Kind kind, std::string_view kindWords) {
    if (const std::string lacked = LackedOfSchema(connection, kind); !lacked.empty())
        LacksWhatIsRead(connection, lacked, ": it is no " + std::string(kindWords) + " file of this version");
}

void CheckCatalogue(const Db::Connection& connection) {
    RequireRows(connection, "Elements", "catalogue elements", "catalogue");
    RequireSchema(connection, DataFileSchemas::Kind::Catalogue, "catalogue");
}

void CheckDevices(const Db::Connection& connection) {
    RequireRows(connection, "DeviceTypes", "device types", "devices data");
    RequireSchema(connection, DataFileSchemas::Kind::Devices, "devices data");
}

void CheckLanguages(const Db::Connection& connection) {
    RequireRows(connection, "Languages", "languages", "language data");
    RequireSchema(connection, DataFileSchemas::Kind::Language, "language data");
}

void CheckManufacturers(const Db::Connection& connection) {
    RequireRows(connection, "Manufacturer", "manufacturers", "manufacturer data");
    RequireSchema(connection, DataFileSchemas::Kind::Manufacturer, "manufacturer data");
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

// Runs the action on the connection under the location's error box; after a failure the connection
// is closed and start-up ends, naming the file.
void RunOrEnd(Db::Connection& connection, std::string_view location, const std::string& file,
              const std::function<void()>& action) {
    if (!Messages::Guard(location, action)) {
        connection.Close();
        throw ProgramEnd{1, std::string(location) + ": " + QuotedPath(file) + " cannot be opened"};
    }
}

void OpenOrEnd(Db::Connection& connection, const std::filesystem::path& file, Db::OpenMode mode,
               std::string_view location, void (*check)(const Db::Connection&)) {
    RunOrEnd(connection, location, file.string(), [&] {
        connection.Open(file, mode);
        check(connection);
    });
}

// The check of a file opened before, as OpenOrEnd runs its check.
void CheckOrEnd(Db::Connection& connection, std::string_view location, const std::function<void()>& check) {
    RunOrEnd(connection, location, connection.File().string(), check);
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

void CheckLanguageTable() {
    CheckOrEnd(conLanguage, "DatabaseConnections.OpenConnectionLanguage", [] {
        const Db::Rowset named =
            conLanguage.Query("SELECT TableName FROM Languages WHERE TableName = ?", {LanguageTable});
        const std::string table = named.Empty() ? LanguageTable : Db::ToText(named.At(0, 0));
        const std::vector<std::string> columns(Collections::kTextTableColumns.begin(),
                                               Collections::kTextTableColumns.end());
        const std::string lacked =
            named.Empty() ? "the table " + table : Lacked(TablesAndColumns(conLanguage), table, columns);
        if (!lacked.empty())
            LacksWhatIsRead(conLanguage, lacked, ": it is no language data file of this version");
    });
}

void CheckUpdatedUserFile() {
    CheckOrEnd(conUser, "DatabaseConnections.OpenConnectionUser", [] {
        if (const std::string lacked = LackedOfSchema(conUser, DataFileSchemas::Kind::User); !lacked.empty())
            LacksWhatIsRead(conUser, lacked, kNewUserFile);
    });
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
