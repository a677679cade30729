/*
 * Keeps scratch files in a per-user folder and sweeps out those that earlier runs left behind.
 * Creating and sweeping both start from UserTempFolder, so neither goes on with a folder that
 * fails the ownership check. They meet through flock: CreateTempFile asks for an exclusive lock on
 * the descriptor it hands out, and the sweep deletes a file only after getting that same lock. The
 * free-space check stands apart and reads a static override that Testing can set.
 */
#include "plotlib/device/TempFiles.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace TempFiles {
namespace {

constexpr mode_t OwnerOnly = 0700;
constexpr mode_t OthersBits = 0077;

std::filesystem::path TempRoot() {
    const char* configured = std::getenv("TMPDIR");
    // A relative or empty TMPDIR falls back to /tmp, so the folder never depends on the working
    // directory.
    return configured != nullptr && *configured == '/' ? configured : "/tmp";
}

std::optional<uint64_t>& FreeBytesForTests() {
    static std::optional<uint64_t> bytes;
    return bytes;
}

// Whether the regular file of the folder is a stale one: not locked and old enough. It is deleted
// while the lock is held, so that no run takes it up meanwhile.
bool RemoveIfStale(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOFOLLOW makes it fail on a symbolic
    // link.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    bool removed = false;
    // The age test covers the moment between mkostemps and flock in CreateTempFile. LOCK_NB turns
    // a held lock into a skip instead of a wait.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        now - status.st_mtime >= StaleAfterSeconds && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        removed = ::unlink(file.c_str()) == 0;
    }
    ::close(descriptor);
    return removed;
}

bool IsOwnFolder(const std::filesystem::path& folder) {
    struct stat status {};
    // lstat judges a link as itself, so it fails S_ISDIR. Mode 0750 leaves 0050 after the mask and
    // is refused.
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & OthersBits) == 0;
}

} // namespace

std::optional<std::filesystem::path> UserTempFolder() {
    const std::filesystem::path folder = TempRoot() / ("norvane-" + std::to_string(geteuid()));
    if (mkdir(folder.c_str(), OwnerOnly) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    if (!IsOwnFolder(folder)) {
        return std::nullopt;
    }
    return folder;
}

std::optional<TempFile> CreateTempFile(std::string_view prefix, std::string_view suffix) {
    const std::optional<std::filesystem::path> folder = UserTempFolder();
    if (!folder) {
        return std::nullopt;
    }
    std::string name = (*folder / prefix).string() + "XXXXXX" + std::string(suffix);
    // The suffix length tells mkostemps where the six X end; it rewrites them inside name, which
    // is the real path afterwards.
    const int descriptor = mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    ::flock(descriptor, LOCK_EX | LOCK_NB);
    return TempFile{descriptor, name};
}

bool HasRoomFor(int descriptor, uint64_t bytes) {
    uint64_t free = 0;
    if (FreeBytesForTests()) {
        free = *FreeBytesForTests();
    } else {
        struct statvfs system {};
        if (::fstatvfs(descriptor, &system) != 0) {
            return true; // a file system that does not say lets the write itself fail
        }
        free = static_cast<uint64_t>(system.f_bavail) * system.f_frsize;
    }
    // Testing free >= bytes first keeps the unsigned subtraction from wrapping. With 70 MiB free,
    // a request for 6 MiB passes and one for 7 MiB fails.
    return free >= bytes && free - bytes >= MinFreeBytes;
}

int RemoveStaleTempFiles(std::string_view prefix, std::string_view suffix) {
    const std::optional<std::filesystem::path> folder = UserTempFolder();
    if (!folder) {
        return 0;
    }
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        const std::string name = entry.path().filename().string();
        // The strict size test stops prefix and suffix from overlapping: "ab" and "bc" do not
        // match "abc".
        if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix) && RemoveIfStale(entry.path())) {
            ++removed;
        }
    }
    return removed;
}

namespace Testing {

void SetFreeBytes(std::optional<uint64_t> bytes) {
    FreeBytesForTests() = bytes;
}

} // namespace Testing

} // namespace TempFiles
