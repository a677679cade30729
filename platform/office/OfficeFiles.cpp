/*
 * Opens an office file through OutsideFile, copies up to headBytes from its start for the caller's
 * format tests, and returns them with the still open descriptor. DescriptorPath then names that
 * descriptor for libraries that take a path.
 */
#include "platform/office/OfficeFiles.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace Office {

CheckedFile CheckOfficeFile(const std::filesystem::path& file, off_t maxBytes, std::size_t headBytes) {
    OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(file, maxBytes);
    CheckedFile checked;
    if (!opened.outcome.Ok()) {
        // EFBIG marks a file over maxBytes; other errors become CannotOpen.
        checked.failure = opened.outcome.error == EFBIG ? Failure::TooLarge : Failure::CannotOpen;
        checked.reason = opened.outcome.Reason();
        return checked;
    }
    checked.size = opened.size;
    checked.head.resize(headBytes);
    std::size_t filled = 0;
    // Read where they stand, so that the reader after the check starts at the file's first byte.
    while (filled < headBytes) {
        const ssize_t got = ::pread(opened.file.Get(), checked.head.data() + filled, headBytes - filled,
                                    static_cast<off_t>(filled));
        // A signal interrupted the read before it gave a byte; the same range is asked for again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            checked.failure = Failure::CannotOpen;
            checked.reason = OutsideFile::Outcome{errno, true, {}}.Reason();
            checked.head.clear();
            return checked;
        }
        // The file is shorter than headBytes, so head is cut to what was read.
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    checked.head.resize(filled);
    checked.file = std::move(opened.file);
    return checked;
}

std::string DescriptorPath(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

} // namespace Office
