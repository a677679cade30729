#include "data/DatabaseConnections.h"

#include "data/Connections.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/Global.h"
#include "shell/ProgramEnd.h"
#include "shell/Win32Api.h"

#include <filesystem>
#include <string>
#include <string_view>

// The data files carry no password, so the password settings of an installation are left unread.

namespace DatabaseConnections {

namespace {

std::string RequiredSetting(std::string_view name) {
    std::string value = Win32Api::GetProgramValue(name);
    if (value.empty())
        throw ProgramEnd{1, "the machine setting \"" + std::string(name) + "\" is missing"};
    return value;
}

std::filesystem::path SharedFilePath(std::string_view setting) {
    const std::filesystem::path path = RequiredSetting(setting);
    return path.is_absolute() ? path : std::filesystem::path(Global::ProgramFolder()) / path;
}

void OpenOrEnd(Db::Connection& connection, const std::filesystem::path& file, Db::OpenMode mode,
               std::string_view location) {
    if (!Messages::Guard(location, [&] { connection.Open(file, mode); }))
        throw ProgramEnd{1, std::string(location) + ": " + file.string() + " cannot be opened"};
}

void CloseIfOpen(Db::Connection& connection, std::string_view location) {
    Messages::Guard(location, [&] { connection.Close(); });
}

} // namespace

void OpenConnectionDatabase() {
    const bool transfer = Global::ParseBooleanSetting(Win32Api::GetProgramValue("Transfer"));
    OpenOrEnd(conDatabase, SharedFilePath("conDatabase"),
              transfer ? Db::OpenMode::ReadWrite : Db::OpenMode::ReadOnly,
              "DatabaseConnections.OpenConnectionDatabase");
}

void OpenConnectionDevices() {
    OpenOrEnd(conDevices, SharedFilePath("conDevices"), Db::OpenMode::ReadOnly,
              "DatabaseConnections.OpenConnectionDevices");
}

void OpenConnectionLanguage() {
    OpenOrEnd(conLanguage, SharedFilePath("conLanguage"), Db::OpenMode::ReadOnly,
              "DatabaseConnections.OpenConnectionLanguage");
}

void OpenConnectionManufacturer() {
    OpenOrEnd(conManufacturer, SharedFilePath("conManufacturer"), Db::OpenMode::ReadOnly,
              "DatabaseConnections.OpenConnectionManufacturer");
}

void OpenConnectionUser() {
    const std::string name = RequiredSetting("conUser");
    OpenOrEnd(conUser, FileAccess::GetUserDatabasePath() + name, Db::OpenMode::ReadWrite,
              "DatabaseConnections.OpenConnectionUser");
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
