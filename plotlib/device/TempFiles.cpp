#include "plotlib/device/TempFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace TempFiles {
namespace {

constexpr mode_t OwnerOnly = 0700;
constexpr mode_t OthersBits = 0077;

std::filesystem::path TempRoot() {
    const char* configured = std::getenv("TMPDIR");
    return configured != nullptr && *configured == '/' ? configured : "/tmp";
}

bool IsOwnFolder(const std::filesystem::path& folder) {
    struct stat status {};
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
    const int descriptor = mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    return TempFile{descriptor, name};
}

} // namespace TempFiles
