#pragma once
// The screen faces of the plotter fonts, which ship as TrueType files in the "fonts" folder of the
// program folder beside the plotter fonts they stand for: made available to this program at start-up
// (Qt application fonts), so that the catalogue's faces are there without the font tool.

#include <filesystem>
#include <string>
#include <vector>

namespace Fonts {

// The folder of the program folder that holds the faces.
inline constexpr const char* kFacesFolder = "fonts";

// The largest face file read: far beyond the faces the build makes.
inline constexpr long MaxFaceFileBytes = 64L * 1024 * 1024;

// Makes every TrueType file (".ttf") of the folder's faces folder available to this program, each file
// once however often it is called, in the order of their names; returns the families the files added
// hold. A file is read as every file from outside is (platform/files): one that is no regular file,
// is larger than MaxFaceFileBytes or that Qt cannot read is passed over. Without a QGuiApplication
// nothing is added.
std::vector<std::string> AddProgramFaces(const std::filesystem::path& programFolder);

} // namespace Fonts
