/*
 * Finds the settings file and answers lookups from a copy parsed at first use. Each lookup goes
 * through Sections, which calls Load once; the mutable members let this happen in const methods.
 * Later changes to the file go unseen.
 */
#include "platform/registry/MachineSettingsFile.h"

#include "platform/error/QuotedText.h"
#include "platform/files/RegularFile.h"

#include <cstdlib>
#include <sstream>

namespace Registry {

namespace {

std::string CannotRead(const std::filesystem::path& path, std::string_view why) {
    return "cannot read the machine settings file " + QuotedPath(path.string()) + ": " + std::string(why);
}

} // namespace

std::filesystem::path LocateMachineConfig(const std::filesystem::path& programFolder) {
    // An empty variable counts as unset; a set path is returned without checking that it exists.
    if (const char* configured = std::getenv("NORVANE_MACHINE_CONFIG"); configured && *configured) {
        return configured;
    }
    if (!programFolder.empty()) {
        std::error_code error;
        const auto beside = programFolder / ".." / "etc" / "norvane" / "machine.ini";
        if (std::filesystem::exists(beside, error)) {
            // Folds ".." by text alone: /opt/n/bin gives /opt/n/etc/norvane/machine.ini.
            return beside.lexically_normal();
        }
    }
    return "/etc/norvane/machine.ini";
}

MachineSettingsFile::MachineSettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<std::string> MachineSettingsFile::Read(std::string_view key, std::string_view valueName) const {
    return Sections().Read(key, valueName);
}

std::string MachineSettingsFile::Source() const {
    return "the machine settings file " + QuotedPath(path_.string());
}

std::optional<std::string> MachineSettingsFile::Unusable() const {
    try {
        // Called only to force the load; the error text is already in unusable_ when the exception
        // arrives.
        Sections();
    } catch (const ReadError&) {
    }
    return unusable_;
}

const MachineSections& MachineSettingsFile::Sections() const {
    if (!loaded_) {
        Load();
    }
    return sections_;
}

void MachineSettingsFile::Load() const {
    // Set before reading, so a failure throws once and later lookups find empty sections instead
    // of retrying.
    loaded_ = true;
    const OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(path_, MaxMachineConfigBytes);
    if (read.outcome.Missing()) {
        unusable_ = Source() + " does not exist";
        return;
    }
    if (!read.outcome.Ok()) {
        unusable_ = CannotRead(path_, read.outcome.Reason());
        throw ReadError(*unusable_);
    }
    std::istringstream text(read.bytes);
    sections_ = MachineSections::Parse(text);
}

} // namespace Registry
