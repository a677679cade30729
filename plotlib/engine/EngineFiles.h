#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

// Whole-file reads of the engine (font files, glyph files, program files), bounded before allocation.

constexpr size_t kMaxEngineFileSize = 262144;

enum class FileReadStatus {
    Ok,
    Missing, // not there, not a regular file, or unreadable
    Empty,
    TooLarge, // larger than the bound: refused before anything is allocated
};

struct FileReadResult {
    FileReadStatus status;
    std::vector<uint8_t> bytes; // the whole file when status is Ok
};

// The whole file; a file larger than maxBytes is refused (TooLarge).
FileReadResult ReadWholeFile(const std::filesystem::path& path, size_t maxBytes = kMaxEngineFileSize);

// At most the first maxBytes of the file (a font file fills the memory image as far as it goes).
FileReadResult ReadFileHead(const std::filesystem::path& path, size_t maxBytes = kMaxEngineFileSize);

} // namespace Engine
