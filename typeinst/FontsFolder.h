#pragma once

#include <filesystem>

// Where typeinst takes font files from.
namespace FontsFolder {

// Machine setting in section [SOFTWARE\norvane] that names another fonts folder; a relative value is taken
// from the program folder. The folder must be one fontconfig reads.
inline constexpr const char* kSettingName = "FontsFolder";

// The machine setting, else the user's fonts folder fontconfig reads ($XDG_DATA_HOME/fonts, by default
// ~/.local/share/fonts). Empty when neither the setting nor a home folder is known.
std::filesystem::path Locate();

} // namespace FontsFolder
