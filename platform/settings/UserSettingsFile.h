#pragma once
// The per-user settings in their INI file, its text read and written by Qt's settings (QSettings in
// its INI format, the dialect of the file's earlier versions). The file itself is opened as every
// file from outside is (platform/files): read when the store is made, only when it is a regular file
// of at most MaxUserSettingsBytes. One that is not (a folder, a FIFO, a device, a file too large or
// one that cannot be read) is Unusable: the store holds only what is written while the program runs
// and never writes over the file. A missing file holds no values.
//
// Every write reads the file again, so that values another run of the program stored meanwhile
// stay, sets the value and writes the whole file in its place (SafeSave.h: a link followed to its
// file and kept, a target that is no regular file never replaced), its folder made when missing.
// Values of kinds the program does not read (lists, sizes) are kept as Qt's settings read them. A
// value that could not be stored is read back all the same and goes with the next write that is.

#include "platform/settings/UserSettings.h"

#include <filesystem>
#include <map>

namespace Settings {

// Far beyond any settings file the program writes; what is larger is no settings file.
inline constexpr long MaxUserSettingsBytes = 1L << 20;

class UserSettingsFile : public UserSettings {
public:
    // $XDG_CONFIG_HOME/norvane/norvane.ini (~/.config when XDG_CONFIG_HOME is not set).
    static std::string DefaultPath();

    explicit UserSettingsFile(std::filesystem::path path);
    std::optional<std::string> Read(std::string_view section, std::string_view name) const override;
    bool Write(std::string_view section, std::string_view name, std::string_view value) override;
    std::string File() const override { return path_.string(); }
    std::optional<OutsideFile::Outcome> Unusable() const override { return unusable_; }
    std::string WriteFailure() const override { return writeFailure_; }

private:
    std::filesystem::path path_;
    // The file's values that are texts, by the key Qt's settings give them ("section/name").
    std::map<std::string, std::string> texts_;
    std::optional<OutsideFile::Outcome> unusable_;
    std::string writeFailure_;
    // The values written since the last write that was stored (all of them while the file is
    // Unusable), by key.
    std::map<std::string, std::string> unstored_;
};

} // namespace Settings
