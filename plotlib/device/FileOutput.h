#pragma once
// Files the library reads and writes itself (firmware images, documents, temporary job files): an
// owning FILE pointer, and the write of all bytes to a descriptor that blocks.

#include <cstdio>
#include <memory>
#include <string_view>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// Writes every byte to a regular file's descriptor; false on a write error.
bool WriteAll(int descriptor, std::string_view bytes);
