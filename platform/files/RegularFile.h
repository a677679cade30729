#pragma once
// The one way a reader of outside files opens them: without waiting (a FIFO with no writer, a
// terminal or a device would hold the caller for good), only a regular file, and only one of at most
// the reader's size bound, checked before anything is read. A refusal says why in words that follow
// the file's name ("<path>: it is not a regular file").

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace OutsideFile {

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int Get() const { return fd_; }
    // The descriptor, which the caller closes from now on.
    int Release();

private:
    int fd_ = -1;
};

// Why a file was not read, as the operator is told it.
enum class Cause {
    NotFound,     // no such file, or a part of its path is no folder
    NoPermission, // the system does not let this user read it
    Folder,       // it is a folder
    NotRegular,   // a device, a FIFO, a socket
    TooLarge,     // beyond the reader's bound, or it grew beyond it while it was read
    Other,        // any other failure of the system (the error number says which)
};

// The words a failure's cause is told in: the program installs those of its language at start, so
// that a box in German says it in German. Without them (the tools, the tests of this folder), or
// where they give no words (the language data not yet read), the refusal or the system's own text is
// told.
using CauseWords = std::string (*)(Cause cause, int error);
void SpeakCauses(CauseWords words);

// What an opening or a whole read did: on success error is 0 and refusal empty.
struct Outcome {
    int error = 0;         // errno of the failed step; EINVAL or EFBIG with a refusal
    bool opened = false;   // the failure came after the file was opened (it exists)
    std::string refusal;   // why a file that opened is not read: not a regular file, too large
    bool isFolder = false; // the file that is not a regular one is a folder

    bool Ok() const { return error == 0; }
    bool Missing() const;
    Cause CauseOf() const;
    // The cause in the installed words; without them the refusal, else the system's text.
    std::string Reason() const;
    // "<path>: <reason>".
    std::string Describe(const std::filesystem::path& path) const;
};

struct OpenedFile {
    Descriptor file; // open for reading (non-blocking, close-on-exec) when outcome.Ok()
    off_t size = 0;
    Outcome outcome;
};

// Opens path for reading when it is a regular file of at most maxBytes.
OpenedFile OpenRegularFile(const std::filesystem::path& path, off_t maxBytes);

struct FileBytes {
    std::string bytes;
    Outcome outcome;
};

// The whole of a regular file of at most maxBytes; a file that grows past the bound while it is
// read is refused too.
FileBytes ReadRegularFile(const std::filesystem::path& path, off_t maxBytes);

// The same in steps, for a reader that looks at a file's first bytes before it reads the rest: each
// reads on from where the opened file stands, appends to read.bytes and, on a failure, sets
// read.outcome and empties read.bytes.
//
// Reads until read.bytes holds count bytes or the file ends.
void ReadHead(const OpenedFile& opened, std::size_t count, FileBytes& read);
// Reads to the end of a file opened with maxBytes; one that has grown past maxBytes since it was
// opened is refused as ReadRegularFile refuses it.
void ReadRest(const OpenedFile& opened, off_t maxBytes, FileBytes& read);

} // namespace OutsideFile
