#include "plotlib/engine/FontImageCache.h"

#include "plotlib/engine/FontFileSearch.h"

#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <list>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

namespace FontImageCache {
namespace {

struct FileStamp {
    int64_t size = -1;
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct Entry {
    std::string libraryFolder;
    std::string tableFile;
    FileStamp stamp;
    std::shared_ptr<const CachedFont> font;
    uint64_t checked; // the round in which the file was last looked at
};

// The kernel's notices of changes to the cached files and their folders (a file replaced by a
// rename shows in its folder): while nothing was noticed, the files need not be looked at.
class ChangeNotices {
public:
    ChangeNotices() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), complete_(fd_ >= 0) {}
    ~ChangeNotices() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    ChangeNotices(const ChangeNotices&) = delete;
    ChangeNotices& operator=(const ChangeNotices&) = delete;

    void Watch(const std::filesystem::path& file) {
        constexpr uint32_t kFileEvents =
            IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
        constexpr uint32_t kFolderEvents =
            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        complete_ = complete_ && inotify_add_watch(fd_, file.c_str(), kFileEvents) >= 0 &&
                    inotify_add_watch(fd_, folder.c_str(), kFolderEvents) >= 0;
    }

    // True when something may have changed since the last call: a notice came, or a file could not
    // be watched. Every export asks, so the common answer costs one light call: the count of the
    // notices' bytes waiting, read away only when there are some.
    bool AnyChange() {
        const bool changed = !complete_;
        if (fd_ < 0) {
            return changed;
        }
        int waiting = 0;
        if (ioctl(fd_, FIONREAD, &waiting) == 0 && waiting == 0) {
            return changed;
        }
        // Notices wait, or their count is unknown: read them away and look at the files again.
        alignas(inotify_event) char buffer[4096];
        while (read(fd_, buffer, sizeof buffer) > 0) {
        }
        return true;
    }

private:
    int fd_;
    bool complete_;
};

struct Cache {
    std::list<Entry> entries; // most recently used first
    size_t held = 0;
    uint64_t round = 0;
    uint32_t checks = 0;
    std::unique_ptr<ChangeNotices> notices; // from the kChecksBeforeNotices-th check on
};

// Outside the cache, so that Clear moves it on; read at every table switch.
uint64_t generation = 0;

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{static_cast<int64_t>(status.st_size), static_cast<int64_t>(status.st_mtim.tv_sec),
                     static_cast<int64_t>(status.st_mtim.tv_nsec)};
}

void Drop(Cache& cache, std::list<Entry>::iterator it) {
    cache.held -= it->font->bytes->size();
    cache.entries.erase(it);
    ++generation;
}

} // namespace

std::shared_ptr<const CachedFont> Find(const std::filesystem::path& libraryFolder,
                                       std::string_view tableFile) {
    Cache& cache = TheCache();
    const std::string& folderText = libraryFolder.native();
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
        if (it->tableFile != tableFile || it->libraryFolder != folderText) {
            continue;
        }
        bool unchanged = it->checked == cache.round;
        if (!unchanged) {
            const std::optional<FileStamp> stamp = StampOf(it->font->path);
            unchanged = stamp && *stamp == it->stamp;
            it->checked = cache.round;
        }
        if (unchanged) {
            cache.entries.splice(cache.entries.begin(), cache.entries, it);
            return cache.entries.front().font;
        }
        Drop(cache, it);
        break;
    }
    std::optional<FoundFontFile> found = ReadFontFileFrom(libraryFolder, tableFile);
    if (!found) {
        return nullptr;
    }
    auto font = std::make_shared<const CachedFont>(
        CachedFont{found->path, found->path.has_parent_path() ? found->path.parent_path() : libraryFolder,
                   std::make_shared<const std::vector<uint8_t>>(std::move(found->bytes))});
    if (cache.notices) {
        cache.notices->Watch(font->path);
    }
    const std::optional<FileStamp> stamp = StampOf(font->path);
    if (!stamp || font->bytes->size() > kCapacityBytes) {
        ++generation;
        return font;
    }
    while (cache.held + font->bytes->size() > kCapacityBytes && !cache.entries.empty()) {
        Drop(cache, std::prev(cache.entries.end()));
    }
    cache.entries.push_front(Entry{folderText, std::string(tableFile), *stamp, font, cache.round});
    cache.held += font->bytes->size();
    return font;
}

void CheckFilesAgain() {
    ++TheCache().round;
    ++generation;
}

void CheckChangedFiles() {
    Cache& cache = TheCache();
    if (cache.notices) {
        if (cache.notices->AnyChange()) {
            CheckFilesAgain();
        }
        return;
    }
    // Each file is looked at once more after its watch is set, so that a change made before it
    // counts too.
    if (++cache.checks >= kChecksBeforeNotices) {
        cache.notices = std::make_unique<ChangeNotices>();
        for (const Entry& entry : cache.entries) {
            cache.notices->Watch(entry.font->path);
        }
    }
    CheckFilesAgain();
}

uint64_t Generation() {
    return generation;
}

size_t HeldBytes() {
    return TheCache().held;
}

void Clear() {
    TheCache() = Cache{};
    ++generation;
}

} // namespace FontImageCache

} // namespace Engine
