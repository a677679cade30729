#pragma once

#include <filesystem>
#include <string>

// How a font name from the command line becomes a file of the fonts folder.
namespace FontPath {

// The fonts folder, a separator and the name together have at most this many bytes.
inline constexpr std::size_t kMaxPathLength = 2047;

enum class Verdict {
    Inside,  // the path lies below the fonts folder
    Outside, // the name's ".." leads out of the fonts folder
    TooLong, // the path is longer than kMaxPathLength
    NoFile,  // the path is the fonts folder itself, or the folder cannot be resolved
};

struct Resolved {
    Verdict verdict;
    std::filesystem::path file;   // when Inside: the font file below folder, "..", "." removed, links kept
    std::filesystem::path folder; // when Inside: the fonts folder, symbolic links resolved
};

// The arguments after the program name joined by single blanks; quotes and blanks stay as they are.
std::string ArgumentText(int argc, char** argv);

// Appends name to the folder as text, so that an absolute name still lies below the folder, and normalises
// the result lexically: symbolic links below the folder are left for fontconfig to follow.
Resolved Resolve(const std::filesystem::path& folder, const std::string& name);

// True when path is folder or lies below it. Both are resolved paths.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

} // namespace FontPath
