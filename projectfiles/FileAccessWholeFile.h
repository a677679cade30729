#pragma once
// FileAccess, reading a whole file of outside bytes (project files, exchange files, old text
// projects): one reader, so that each of them tells a missing file from one it cannot read, and one
// way to tell the operator why a read failed.

#include "platform/files/RegularFile.h"

#include <sys/types.h>

#include <string>
#include <string_view>

namespace FileAccess {

// The largest file read: far beyond any project a work area holds, small enough that its records fit
// in memory.
inline constexpr off_t MaxWholeFileBytes = off_t{256} << 20;

// The file's bytes, or why it was not read (OutsideFile::ReadRegularFile within MaxWholeFileBytes).
OutsideFile::FileBytes ReadWholeFile(const std::string& path);

// How a reader reports a file or folder that does not exist.
enum class MissingFile {
    Message, // msg000 with the path and the system's words (the project readers)
    Error,   // an error like any other (the exchange import)
};

// True when read holds the file's bytes. Otherwise a missing file or folder shows msg000 with
// "<path>: <the system's words>" and gives false when missing is Message; every other failure throws
// AppError, ErrFileNotFound for a missing file and ErrPathFileAccess else, whose description is the
// path and why: the reader's own refusal ("it is not a regular file"), else the system's words for
// the error. A tellKey not empty tells the
// operator of the thrown error in that message text, with the path (AppError::Tell).
bool ReadSucceeded(const std::string& path, const OutsideFile::FileBytes& read, MissingFile missing,
                   std::string_view tellKey = {});

} // namespace FileAccess
