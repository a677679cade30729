#pragma once
// The project file: a 28-byte header naming the layout's version, then one project record written
// field by field (little-endian, no padding; strings and arrays carry their own counts). The
// current layout is 5.2; files of 5.0 and 5.1 are read and converted. These declarations link
// neither Qt nor the program's other libraries, so the fuzz target and the benchmark use them as
// they are.

#include "data/ProjectRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ProjectFile {

enum class Version { V50, V51, V52 };

inline constexpr std::size_t HeaderSize = 28;
inline constexpr std::string_view Header50 = "Quillenstrand 5.0 DataFormat";
inline constexpr std::string_view Header51 = "Quillenstrand 5.1 DataFormat";
inline constexpr std::string_view Header52 = "Quillenstrand 5.2 DataFormat";

// The version whose header the bytes begin with, compared byte for byte; nullopt for anything else,
// a shorter text too.
std::optional<Version> VersionOfHeader(std::string_view fileBytes);

// Where and why a file could not be read; the offset counts from the file's first byte.
struct Damage {
    uint64_t offset = 0;
    std::string reason;
};

// What a reader made of a file. For 5.0 and 5.1 the project holds the old layout read into the
// current records (the fields the old layout lacks at their defaults, the fields it drops gone), to
// be converted with ConvertOldProject.
struct ReadOutcome {
    Version version = Version::V52;
    ProjectRecord project;
    std::optional<Damage> damage;
    // The offset of the first byte after the record when it was read. The format ends with its
    // record: bytes after it are no part of the project and tell of a damaged file.
    uint64_t recordEnd = 0;
};

// Reads the header and one project record from the file's bytes; bytes after the record are not
// read (recordEnd says where they begin). Texts other than the marking lines are converted from the code page
// to UTF-8 (a byte the code page does not define is damage); marking lines stay the bytes they are. Every
// count and length is checked against the bytes left before anything is allocated.
ReadOutcome Read(std::string_view fileBytes, int32_t codePage);

// Builds the current project from a 5.0 or 5.1 file read by Read: path is the file's path, which
// replaces a differing stored one and marks the project modified; every segment comes out Matching,
// the view of every base plate at 0, 0 and defaultZoom. The reason when the old record cannot be
// converted (an upper index beyond its array).
std::optional<std::string> ConvertOldProject(Version version, const ProjectRecord& old,
                                             const std::string& path, float defaultZoom,
                                             ProjectRecord& converted);

// Puts the view of the base plate at 0, 0 and zoom, where it starts in every project read from a
// file.
void StartView(BasePlateRecord& plate, float zoom);

// The file's bytes for the project in the 5.2 layout, texts converted to the code page. nullopt
// with the reason when a text has a character the code page cannot hold, a text is longer than
// 65535 bytes or an array longer than a 32-bit count.
std::optional<std::string> Write(const ProjectRecord& project, int32_t codePage, std::string& reason);

} // namespace ProjectFile
