#pragma once
// FileAccess, paths and documents: splitting a path at its last "/", the newest firmware image of a
// device, and opening a document of the program folder with the desktop's viewer.

#include <cstdint>
#include <filesystem>
#include <string>

namespace FileAccess {

// The part after the last "/" (the whole path without one); without keepExtension less its last four
// characters, and "" when it is shorter than that.
std::string GetFileName(const std::string& path, bool keepExtension);
// The part before the last "/"; "" when there is none.
std::string GetFilePath(const std::string& path);

// The newest firmware image "kp5_<version>?<A3|A4>.cas" for the device type code (3 and 9 take A3,
// every other A4) in <program folder>/Firmware, or in the program folder itself without that folder.
// The four version characters ("1-23") are compared as text. True, with the image's path and its
// description ("1.23 A3"), when one was found. The process's current directory is not touched.
bool GetFirmwareFile(std::string& filePath, std::string& description, int32_t typeCode);
bool GetFirmwareFile(const std::filesystem::path& programFolder, std::string& filePath,
                     std::string& description, int32_t typeCode);

// Opens <program folder>/<document> with the desktop's viewer; msg096 with the quoted path when the
// document is missing or no viewer could be started.
void OpenPdfFile(const std::string& document);
void OpenPdfFile(const std::filesystem::path& programFolder, const std::string& document);

} // namespace FileAccess
