/*
 * Swaps a file's contents by building the new version under a temporary name and renaming it into
 * place, so a reader sees either the old bytes or the new ones. WriteFile follows links, refuses
 * what it must not replace, clears leftovers of earlier saves, then writes, sets the mode,
 * flushes, closes and renames, in that order. The first step that fails supplies the error text
 * and skips the rename. The write call is state shared by the whole process and has no lock, so
 * swap it only while no save is running.
 */
#include "platform/files/SafeSave.h"

#include "platform/files/NewFileMode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace SafeSave {

namespace {

namespace fs = std::filesystem;

WriteCall& CurrentWriteCall() {
    static WriteCall call;
    return call;
}

ssize_t WriteSome(int fd, const char* data, std::size_t size) {
    const WriteCall& call = CurrentWriteCall();
    return call ? call(fd, data, size) : ::write(fd, data, size);
}

// The error number is a parameter because building the text could itself change errno.
std::string SystemError(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

std::string NotRegular(const fs::path& file) {
    return "cannot write over " + file.string() + ": it is not a regular file";
}

// The temporaries a save of the file makes are "." + its name + "." + six characters (mkstemp).
std::string TemporaryPrefix(const fs::path& file) {
    return "." + file.filename().string() + ".";
}

// Removes the temporaries an interrupted save of the file left beside it.
void RemoveStaleTemporaries(const fs::path& folder, const fs::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The length test keeps other files' temporaries: for "a" the prefix is ".a." and a match
        // has 9 characters, so ".a.b.XXXXXX" of the file "a.b", with 11, stays.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            fs::is_regular_file(fs::symlink_status(it->path(), error)))
            fs::remove(it->path(), error);
    }
}

// The file the target names: a symbolic link followed to its end.
fs::path ResolvedTarget(const fs::path& target) {
    std::error_code error;
    fs::path resolved = target;
    // The limit of 40 hops ends a cycle of links. The path is then still a link, which lstat
    // reports as no regular file, so the save is refused.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(resolved, error)); ++hops) {
        const fs::path link = fs::read_symlink(resolved, error);
        if (error)
            break;
        // A relative link counts from the folder that holds it: "/a/link" naming "data/x" gives
        // "/a/data/x".
        resolved = link.is_absolute() ? link : resolved.parent_path() / link;
    }
    return resolved;
}

// write may take fewer bytes than offered: if 4 of 10 are taken, the next call gets the remaining
// 6 from offset 4. Empty input succeeds without a call.
bool WriteAll(int fd, std::string_view bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        // Zero bytes without an error would repeat this loop forever, so it is reported as a full
        // disk.
        if (written == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The rename lives in the folder's own data, which needs its own flush. A failure here is not
// reported, as the new file is already in place.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void SetWriteCall(WriteCall call) {
    CurrentWriteCall() = std::move(call);
}

bool NoRegularFile(const fs::path& target) {
    struct stat old {};
    return ::lstat(ResolvedTarget(target).c_str(), &old) == 0 && !S_ISREG(old.st_mode);
}

bool WriteProtected(const fs::path& target) {
    const fs::path file = ResolvedTarget(target);
    struct stat old {};
    // A file made read-only stays, whoever saves (access(2) grants root every file).
    return ::stat(file.c_str(), &old) == 0 &&
           ((old.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0);
}

bool WriteFile(const fs::path& target, std::string_view bytes, std::string& error) {
    const fs::path file = ResolvedTarget(target);
    fs::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    struct stat old {};
    const bool exists = ::lstat(file.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        error = NotRegular(file);
        return false;
    }
    // Needed because a rename asks for write permission on the folder, not on the file, and would
    // replace a read-only file.
    if (WriteProtected(file)) {
        error = SystemError("cannot write over", file, EACCES);
        return false;
    }
    RemoveStaleTemporaries(folder, file);
    std::string temporary = (folder / (TemporaryPrefix(file) + "XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = SystemError("cannot create a temporary file in", folder, errno);
        return false;
    }
    // mkstemp creates the file for its owner alone, so the mode has to be set: an old st_mode of
    // 0100640 masked with 07777 gives 0640.
    const mode_t mode = exists ? (old.st_mode & 07777) : NewFile::Mode();
    int failure = 0;
    std::string step;
    // Saves errno at once, before close or unlink can overwrite it.
    const auto failed = [&](const char* what) {
        failure = errno;
        step = what;
    };
    if (!WriteAll(fd, bytes, failure))
        step = "cannot write";
    else if (::fchmod(fd, mode) != 0)
        failed("cannot set the permissions of");
    else if (::fsync(fd) != 0)
        failed("cannot flush");
    // The descriptor is closed after a failure too, but an earlier reason is kept.
    if (::close(fd) != 0 && step.empty())
        failed("cannot close");
    // Looked at again just before the rename: what took the target's place meanwhile stays too.
    const bool taken = step.empty() && NoRegularFile(file);
    if (!taken && step.empty() && ::rename(temporary.c_str(), file.c_str()) != 0)
        failed("cannot replace");
    if (taken || !step.empty()) {
        ::unlink(temporary.c_str());
        error = taken ? NotRegular(file) : SystemError(step, file, failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace SafeSave
