#pragma once
// The one opening of every office file, before a library, a converter or a child process reads it: a
// regular file (a FIFO or a device would hold the reader until its time limit) of at most the reader's
// size bound, opened without waiting. The readers go on from the descriptor it gives, never from the
// file's name again, so that a file swapped after the check is not the one read.

#include "platform/files/RegularFile.h"
#include "platform/office/OfficeDocuments.h"

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace Office {

struct CheckedFile {
    Failure failure = Failure::None; // CannotOpen, or TooLarge above the bound
    std::string reason{};            // why it failed, in the words that follow the file's name
    OutsideFile::Descriptor file{};  // open for reading at its start when it did not fail
    std::string head{};              // its first bytes, as many as were asked for and it holds
    off_t size = 0;
};

CheckedFile CheckOfficeFile(const std::filesystem::path& file, off_t maxBytes, std::size_t headBytes = 0);

// The name under which this process, or a child forked from it, opens the file of the descriptor
// again: /proc/self/fd/<descriptor>.
std::string DescriptorPath(int descriptor);

} // namespace Office
