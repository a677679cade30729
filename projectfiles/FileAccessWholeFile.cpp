#include "projectfiles/FileAccessWholeFile.h"

#include "platform/error/AppError.h"
#include "shell/Messages.h"

#include <cerrno>
#include <cstring>

namespace FileAccess {

bool ReadSucceeded(const std::string& path, const FileRead& read, MissingFile missing,
                   std::string_view tellKey) {
    if (read.error == 0)
        return true;
    const bool absent = !read.opened && (read.error == ENOENT || read.error == ENOTDIR);
    if (absent && missing == MissingFile::Message) {
        Messages::ShowMessageWith("msg000", std::strerror(read.error));
        return false;
    }
    AppError error(absent ? ErrFileNotFound : ErrPathFileAccess,
                   path + ": " +
                       (read.refusal.empty() ? std::string(std::strerror(read.error)) : read.refusal));
    if (!tellKey.empty())
        error.Tell(std::string(tellKey), path);
    throw error;
}

} // namespace FileAccess
