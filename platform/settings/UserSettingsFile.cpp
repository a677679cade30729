#include "platform/settings/UserSettingsFile.h"

#include "platform/files/SafeSave.h"

#include <QStandardPaths>

#include <system_error>

namespace Settings {

namespace {

// The file's values; a failure other than a missing file sets outcome.
IniText ReadValues(const std::filesystem::path& path, OutsideFile::Outcome& outcome) {
    OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(path, MaxUserSettingsBytes);
    outcome = read.outcome.Missing() ? OutsideFile::Outcome{} : std::move(read.outcome);
    return outcome.Ok() ? IniText::Parse(read.bytes) : IniText{};
}

} // namespace

std::string UserSettingsFile::DefaultPath() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/norvane/norvane.ini")
        .toStdString();
}

UserSettingsFile::UserSettingsFile(std::filesystem::path path) : path_(std::move(path)) {
    OutsideFile::Outcome outcome;
    values_ = ReadValues(path_, outcome);
    if (!outcome.Ok())
        unusable_ = std::move(outcome);
}

std::optional<std::string> UserSettingsFile::Read(std::string_view section, std::string_view name) const {
    return values_.Value(section, name);
}

bool UserSettingsFile::Write(std::string_view section, std::string_view name, std::string_view value) {
    values_.Set(section, name, value);
    if (unusable_)
        return true;
    unstored_.push_back({std::string(section), std::string(name), std::string(value)});
    OutsideFile::Outcome outcome;
    IniText stored = ReadValues(path_, outcome);
    if (!outcome.Ok()) {
        writeFailure_ = outcome.Describe(path_);
        return false;
    }
    for (const auto& [inSection, named, text] : unstored_)
        stored.Set(inSection, named, text);
    std::error_code ignored;
    std::filesystem::create_directories(path_.parent_path(), ignored);
    if (!SafeSave::WriteFile(path_, stored.Bytes(), writeFailure_))
        return false;
    values_ = std::move(stored);
    unstored_.clear();
    writeFailure_.clear();
    return true;
}

} // namespace Settings
