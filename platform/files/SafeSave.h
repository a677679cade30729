#pragma once
// Saving a file without ever losing the old one: the bytes go to a temporary file made with mkstemp
// in the target's own folder, which is flushed to the disk, given the old file's permission bits (a
// new file 0666 less the umask) and renamed over the target; the folder is flushed last. A target
// that is a symbolic link is resolved first, so the link stays and its file is replaced. A target
// that is no regular file (a folder, a FIFO, a device, a socket) is never replaced: nothing is
// written. On any failure the temporary file is removed and the target is left as it was.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace SafeSave {

// Writes the bytes as the file at target. True when done; otherwise false with the reason (the
// path and the system's error text) in error.
bool WriteFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// The file at target (a link followed) exists and is write-protected: WriteFile leaves it alone.
bool WriteProtected(const std::filesystem::path& target);
// The file at target (a link followed) exists and is no regular file: WriteFile leaves it alone.
bool NoRegularFile(const std::filesystem::path& target);

// The call that writes to the temporary file, as write(2): tests put a failing one in its place.
using WriteCall = std::function<ssize_t(int fd, const char* data, std::size_t size)>;
// Replaces the write call; an empty one restores write(2).
void SetWriteCall(WriteCall call);

} // namespace SafeSave
