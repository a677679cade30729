#include "platform/office/OfficeFiles.h"

#include "platform/files/RegularFile.h"

#include <unistd.h>

#include <cerrno>

namespace Office {

CheckedFile CheckOfficeFile(const std::filesystem::path& file, off_t maxBytes, std::size_t headBytes) {
    const OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(file, maxBytes);
    if (!opened.outcome.Ok())
        return {opened.outcome.error == EFBIG ? Failure::TooLarge : Failure::CannotOpen};
    CheckedFile checked;
    checked.size = opened.size;
    checked.head.resize(headBytes);
    std::size_t filled = 0;
    while (filled < headBytes) {
        const ssize_t got = ::read(opened.file.Get(), checked.head.data() + filled, headBytes - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Failure::CannotOpen};
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    checked.head.resize(filled);
    return checked;
}

} // namespace Office
