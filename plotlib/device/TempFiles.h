#pragma once
// Temporary files of the plotter library, in a folder of the user's own: "norvane-<uid>" in $TMPDIR
// (else /tmp), made with mode 0700 when missing. A folder of that name that is a link, belongs to
// another user or is open to others is refused.
//
// A file made here is locked (flock) for as long as its descriptor is open, so that a sweep by
// another program run leaves it alone; a job file that nothing holds any more is stale.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace TempFiles {

// What a temporary file leaves free on its file system: the rest of the machine keeps room to work.
inline constexpr uint64_t MinFreeBytes = uint64_t{64} << 20;
// A file younger than this is never swept: it may be one another run has just made and not yet locked.
inline constexpr int64_t StaleAfterSeconds = 60;

struct TempFile {
    int Descriptor; // open for writing, locked
    std::filesystem::path Path;
};

// The folder; nullopt when it cannot be made or is refused.
std::optional<std::filesystem::path> UserTempFolder();

// A new file "<prefix>XXXXXX<suffix>" in that folder from mkstemps; nullopt when it cannot be made.
std::optional<TempFile> CreateTempFile(std::string_view prefix, std::string_view suffix);

// Whether the file system of the open file takes bytes more and still leaves MinFreeBytes free.
bool HasRoomFor(int descriptor, uint64_t bytes);

// Deletes the files "<prefix>*<suffix>" of the folder that no open descriptor locks and that are
// older than StaleAfterSeconds: those a run ended without deleting (killed, crashed). The number
// deleted.
int RemoveStaleTempFiles(std::string_view prefix, std::string_view suffix);

namespace Testing {
// The free bytes HasRoomFor sees in place of the file system's; nullopt goes back to them.
void SetFreeBytes(std::optional<uint64_t> bytes);
} // namespace Testing

} // namespace TempFiles
