#pragma once
// Temporary files of the plotter library, in a folder of the user's own: "norvane-<uid>" in $TMPDIR
// (else /tmp), made with mode 0700 when missing. A folder of that name that is a link, belongs to
// another user or is open to others is refused.

#include <filesystem>
#include <optional>
#include <string_view>

namespace TempFiles {

struct TempFile {
    int Descriptor; // open for writing
    std::filesystem::path Path;
};

// The folder; nullopt when it cannot be made or is refused.
std::optional<std::filesystem::path> UserTempFolder();

// A new file "<prefix>XXXXXX<suffix>" in that folder from mkstemps; nullopt when it cannot be made.
std::optional<TempFile> CreateTempFile(std::string_view prefix, std::string_view suffix);

} // namespace TempFiles
