#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace OutsideFile {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

int Descriptor::Release() {
    return std::exchange(fd_, -1);
}

bool Outcome::Missing() const {
    return !opened && (error == ENOENT || error == ENOTDIR);
}

std::string Outcome::Reason() const {
    return refusal.empty() ? std::string(std::strerror(error)) : refusal;
}

std::string Outcome::Describe(const std::filesystem::path& path) const {
    return path.string() + ": " + Reason();
}

OpenedFile OpenRegularFile(const std::filesystem::path& path, off_t maxBytes) {
    OpenedFile result;
    Outcome& outcome = result.outcome;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        outcome.error = errno;
        return result;
    }
    outcome.opened = true;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        outcome.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        outcome.error = EINVAL;
        outcome.refusal =
            S_ISDIR(info.st_mode) ? "it is a folder, not a regular file" : "it is not a regular file";
    } else if (info.st_size > maxBytes) {
        outcome.error = EFBIG;
        outcome.refusal = "it holds " + std::to_string(info.st_size) +
                          " bytes, more than the program reads (" + std::to_string(maxBytes) + ")";
    } else {
        result.file = std::move(file);
        result.size = info.st_size;
    }
    return result;
}

FileBytes ReadRegularFile(const std::filesystem::path& path, off_t maxBytes) {
    FileBytes result;
    OpenedFile opened = OpenRegularFile(path, maxBytes);
    result.outcome = std::move(opened.outcome);
    if (!result.outcome.Ok())
        return result;
    // One byte past the bound tells a file that grew while it was read.
    const auto limit = static_cast<std::size_t>(maxBytes) + 1;
    std::string& bytes = result.bytes;
    bytes.resize(std::min(limit, static_cast<std::size_t>(opened.size) + 1));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() == limit)
                break;
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const ssize_t got = ::read(opened.file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.outcome.error = errno;
            bytes.clear();
            return result;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    if (filled == limit) {
        result.outcome.error = EFBIG;
        result.outcome.refusal = "it grew beyond " + std::to_string(maxBytes) + " bytes while it was read";
        bytes.clear();
    }
    return result;
}

} // namespace OutsideFile
