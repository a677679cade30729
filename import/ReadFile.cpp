#include "import/ReadFile.h"

#include "platform/files/RegularFile.h"

#include <cerrno>
#include <utility>

namespace Import {

ReadError ReadFileBytes(const std::filesystem::path& file, std::string& bytes) {
    OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(file, static_cast<off_t>(MaxFileBytes));
    if (!read.outcome.Ok())
        return read.outcome.error == EFBIG ? ReadError::TooLarge : ReadError::CannotOpen;
    bytes = std::move(read.bytes);
    return ReadError::None;
}

ReadResult ReadFileWith(const std::filesystem::path& file,
                        const std::function<ReadResult(std::string_view bytes)>& split) {
    std::string bytes;
    if (const ReadError error = ReadFileBytes(file, bytes); error != ReadError::None)
        return {error};
    return split(bytes);
}

} // namespace Import
