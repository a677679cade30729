#pragma once
// The first check of every office file, before a converter or a child process reads it: a regular
// file (a FIFO or a device would hold the reader until its time limit) of at most the reader's size
// bound, opened without waiting.

#include "platform/office/OfficeDocuments.h"

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace Office {

struct CheckedFile {
    Failure failure = Failure::None; // CannotOpen, or TooLarge above the bound
    std::string head{};              // its first bytes, as many as were asked for and it holds
    off_t size = 0;
};

CheckedFile CheckOfficeFile(const std::filesystem::path& file, off_t maxBytes, std::size_t headBytes = 0);

} // namespace Office
