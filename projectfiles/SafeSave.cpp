/*
 * Replaces a file's content in one step: WriteFile puts the bytes into a temporary file beside the
 * target, sets its mode, flushes it and renames it over the target, so the old content stays until
 * the new is complete. A failure on the way removes the temporary file. The bytes go through
 * WriteSome, where a call set with SetWriteCall takes the place of ::write for the whole process.
 */
#include "projectfiles/SafeSave.h"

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

std::string SystemError(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

mode_t NewFileMode() {
    // umask can be read just by setting it, hence the second call. With a mask of 022 a new file
    // gets 0644 instead of mkstemp's 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file the target names: a symbolic link followed to its end.
fs::path ResolvedTarget(const fs::path& target) {
    std::error_code error;
    fs::path resolved = target;
    // Renaming onto a link would replace the link itself. The limit of 40 hops ends a circle of
    // links.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(resolved, error)); ++hops) {
        const fs::path link = fs::read_symlink(resolved, error);
        if (error)
            break;
        resolved = link.is_absolute() ? link : resolved.parent_path() / link;
    }
    return resolved;
}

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
        // A write that takes nothing would repeat for ever, so it counts as a full disk.
        if (written == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The new name is an entry of the folder, so the folder needs a flush of its own.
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

bool WriteFile(const fs::path& target, std::string_view bytes, std::string& error) {
    const fs::path file = ResolvedTarget(target);
    fs::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    // In the target's own folder, because rename cannot cross file systems.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = SystemError("cannot create a temporary file in", folder, errno);
        return false;
    }
    struct stat old {};
    const mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    int failure = 0;
    std::string step;
    // Must run straight after the failing call, before another one changes errno; WriteAll fills
    // failure itself.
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
    // Closes after a failure too, but keeps the first error.
    if (::close(fd) != 0 && step.empty())
        failed("cannot close");
    if (step.empty() && ::rename(temporary.c_str(), file.c_str()) != 0)
        failed("cannot replace");
    if (!step.empty()) {
        ::unlink(temporary.c_str());
        error = SystemError(step, file, failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace SafeSave
