#pragma once
// How the import's readers take a file's bytes: only a regular file of at most MaxFileBytes, opened
// without waiting (OutsideFile::ReadRegularFile); a refusal becomes the ReadError the import window
// tells (TooLarge for the size bound, CannotOpen for every other one), with the reason in the
// opening's words. Each reader then splits the bytes in its own format.

#include "import/RowSink.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Import {

// The bytes of the file; CannotOpen or TooLarge with the reason otherwise.
ReadResult ReadFileBytes(const std::filesystem::path& file, std::string& bytes);

// What split gives over the file's bytes, or the ReadError of a file not read.
ReadResult ReadFileWith(const std::filesystem::path& file,
                        const std::function<ReadResult(std::string_view bytes)>& split);

} // namespace Import
