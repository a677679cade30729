/*
 * Opens a file from outside, checks it through its descriptor and reads it within a byte bound.
 * OpenRegularFile hands over the descriptor only when the checks pass; ReadHead and ReadRest then
 * share ReadUntil, which appends to the same buffer. Failures travel in an Outcome, as an errno
 * value plus a refusal text where the program itself declined, and CauseOf and Reason turn that
 * into words. SpeakCauses sets the one process-wide hook for those words.
 */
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
        // Release leaves the other object at -1, so the descriptor has one owner and is closed
        // once.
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
    // ENOENT and ENOTDIR count only when the opening itself failed; after it the file is known to
    // exist.
    return !opened && (error == ENOENT || error == ENOTDIR);
}

namespace {

CauseWords& Words() {
    static CauseWords words = nullptr;
    return words;
}

} // namespace

void SpeakCauses(CauseWords words) {
    Words() = words;
}

Cause Outcome::CauseOf() const {
    if (Missing())
        return Cause::NotFound;
    switch (error) {
    case EACCES:
    case EPERM:
        return Cause::NoPermission;
    case EISDIR:
        return Cause::Folder;
    case EFBIG:
        return Cause::TooLarge;
    case EINVAL:
        // EINVAL can also come from a system call; only a refusal text marks it as the type
        // check's.
        if (!refusal.empty())
            return isFolder ? Cause::Folder : Cause::NotRegular;
        return Cause::Other;
    default:
        return Cause::Other;
    }
}

std::string Outcome::Reason() const {
    // An empty answer from the hook falls through to the refusal or the system's text.
    if (Words() != nullptr)
        if (std::string said = Words()(CauseOf(), error); !said.empty())
            return said;
    return refusal.empty() ? std::string(std::strerror(error)) : refusal;
}

std::string Outcome::Describe(const std::filesystem::path& path) const {
    return path.string() + ": " + Reason();
}

OpenedFile OpenRegularFile(const std::filesystem::path& path, off_t maxBytes) {
    OpenedFile result;
    Outcome& outcome = result.outcome;
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        outcome.error = errno;
        return result;
    }
    outcome.opened = true;
    struct stat info {};
    // Asking the descriptor rather than the path makes sure the file checked is the one read
    // later.
    if (::fstat(file.Get(), &info) != 0) {
        outcome.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        outcome.error = EINVAL;
        outcome.isFolder = S_ISDIR(info.st_mode);
        outcome.refusal =
            S_ISDIR(info.st_mode) ? "it is a folder, not a regular file" : "it is not a regular file";
    } else if (info.st_size > maxBytes) {
        outcome.error = EFBIG;
        outcome.refusal = "it holds " + std::to_string(info.st_size) +
                          " bytes, more than the program reads (" + std::to_string(maxBytes) + ")";
    } else {
        // On the other branches the descriptor stays in the local and is closed on return.
        result.file = std::move(file);
        result.size = info.st_size;
    }
    return result;
}

namespace {

// Reads the file on into read.bytes until it ends or they are limit bytes; room is made for the
// expected size and one byte more at first. A failed read sets read.outcome and empties read.bytes.
void ReadUntil(const OpenedFile& opened, std::size_t limit, std::size_t expected, FileBytes& read) {
    std::string& bytes = read.bytes;
    std::size_t filled = bytes.size();
    if (filled >= limit)
        return;
    // The extra byte lets the end be seen without growing: for 100 bytes expected the buffer is
    // 101, the first read can fill 100 and the next returns 0.
    bytes.resize(std::min(limit, std::max(filled, expected) + 1));
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() == limit)
                break;
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const ssize_t got = ::read(opened.file.Get(), bytes.data() + filled, bytes.size() - filled);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.outcome.error = errno;
            bytes.clear();
            return;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // Cuts off the unused room, so that the size equals the bytes read.
    bytes.resize(filled);
}

} // namespace

void ReadHead(const OpenedFile& opened, std::size_t count, FileBytes& read) {
    // The count includes bytes already held: with 10 held and a count of 16, at most 6 more are
    // read.
    ReadUntil(opened, count, count, read);
}

void ReadRest(const OpenedFile& opened, off_t maxBytes, FileBytes& read) {
    // One byte past the bound tells a file that grew while it was read.
    const auto limit = static_cast<std::size_t>(maxBytes) + 1;
    ReadUntil(opened, limit, static_cast<std::size_t>(opened.size), read);
    // With a bound of 1000 the limit is 1001: a file of exactly 1000 bytes passes, and a 1001st
    // byte refuses it.
    if (read.bytes.size() == limit) {
        read.outcome.error = EFBIG;
        read.outcome.refusal = "it grew beyond " + std::to_string(maxBytes) + " bytes while it was read";
        read.bytes.clear();
    }
}

FileBytes ReadRegularFile(const std::filesystem::path& path, off_t maxBytes) {
    FileBytes result;
    OpenedFile opened = OpenRegularFile(path, maxBytes);
    result.outcome = std::move(opened.outcome);
    if (result.outcome.Ok())
        ReadRest(opened, maxBytes, result);
    return result;
}

} // namespace OutsideFile
