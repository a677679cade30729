/*
 * Reads a file within the size bound and reports a refusal as a ReadResult; ReadFileWith runs the
 * caller's split only after a successful read.
 */
#include "import/ReadFile.h"

#include "platform/files/RegularFile.h"

#include <cerrno>
#include <utility>

namespace Import {

ReadResult ReadFileBytes(const std::filesystem::path& file, std::string& bytes) {
    OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(file, static_cast<off_t>(MaxFileBytes));
    // EFBIG alone marks the size bound. On a refusal the caller's bytes stay unchanged.
    if (!read.outcome.Ok())
        return {read.outcome.error == EFBIG ? ReadError::TooLarge : ReadError::CannotOpen, false, false,
                read.outcome.Reason()};
    bytes = std::move(read.bytes);
    return {};
}

ReadResult ReadFileWith(const std::filesystem::path& file,
                        const std::function<ReadResult(std::string_view bytes)>& split) {
    std::string bytes;
    if (ReadResult opened = ReadFileBytes(file, bytes); !opened.Ok())
        return opened;
    return split(bytes);
}

} // namespace Import
