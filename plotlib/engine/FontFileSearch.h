#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where the font files lie: the "fonts" folder beside the plotter library, then the library's own
// folder. Names in the font tables are written with "\" and looked up without regard to case.

// The folder of the file this code was loaded from (the plotter library, or a program that links
// the engine statically).
std::filesystem::path ModuleFolder();

// The existing file or folder that matches relative ("\" or "/" separated) under base, each part
// compared without regard to ASCII case; nothing when there is none.
std::optional<std::filesystem::path> ResolvePathNoCase(const std::filesystem::path& base,
                                                       std::string_view relative);

// The paths tried for a table's file name, in order: fonts/<file>, the same with its extension
// replaced by a subfolder of the file's base name, <file>, and the same replacement.
std::vector<std::string> FontFileCandidates(std::string_view tableFile);

struct FoundFontFile {
    std::filesystem::path path;
    std::vector<uint8_t> bytes; // at most the size of the memory image, never empty
};

// The first candidate under libraryFolder that reads (not missing, not empty).
std::optional<FoundFontFile> ReadFontFileFrom(const std::filesystem::path& libraryFolder,
                                              std::string_view tableFile);

} // namespace Engine
