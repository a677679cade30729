#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>

// Where the HP-GL reader takes its characters from: a file read as bytes through a buffer of its
// own, or a text in memory. The end of the file, a read error or a NUL ends the input for good.
//
// A scanner may push the character it read last back and read it again; it waits in a slot of its
// own, so nothing is lost however long a command is.

namespace HpglReader {

inline constexpr int EndOfInput = -1;
inline constexpr size_t FileBufferSize = 65536;

class Input {
public:
    static Input FromFile(std::FILE* file);
    static Input FromText(const char* text, size_t length);

    // The next character (0..255), or EndOfInput. Inline: it runs for every byte of a file.
    int Next() {
        if (held_ >= 0) {
            last_ = held_;
            held_ = EndOfInput;
            return last_;
        }
        last_ = Fetch();
        return last_;
    }
    // The character last returned by Next is read again next.
    void PushBack() {
        if (last_ >= 0) {
            held_ = last_;
            last_ = EndOfInput;
        }
    }
    bool AtEnd() const { return ended_ && held_ < 0; }
    // The bytes read ahead and not yet taken, for a scanner that looks at many before it takes
    // them: empty while a character waits pushed back or once the input has ended. A NUL among them
    // is still the end, which Next reports.
    std::pair<const unsigned char*, const unsigned char*> Ahead() const {
        if (held_ >= 0 || ended_) {
            return {nullptr, nullptr};
        }
        if (buffer_ != nullptr) {
            return {buffer_->data() + bufferAt_, buffer_->data() + bufferFill_};
        }
        return {text_ + textAt_, text_ + textLength_};
    }
    // Takes the first count bytes of Ahead(), as that many calls of Next would; none of them can be
    // pushed back.
    void Take(size_t count) {
        (buffer_ != nullptr ? bufferAt_ : textAt_) += count;
        last_ = EndOfInput;
    }
    // A new command: the character read last can no longer be pushed back (one pushed back and not
    // yet read again stays in front of the input).
    void StartCommand() { last_ = EndOfInput; }

private:
    int Fetch() {
        if (!ended_ && buffer_ != nullptr && bufferAt_ < bufferFill_) {
            const int c = (*buffer_)[bufferAt_++];
            if (c != 0) {
                return c;
            }
            ended_ = true;
            return EndOfInput;
        }
        return Refill();
    }
    // The slow path of Fetch: the next buffer of the file, a text in memory, or the end.
    int Refill();

    std::FILE* file_ = nullptr;
    const unsigned char* text_ = nullptr;
    size_t textLength_ = 0;
    size_t textAt_ = 0;
    bool ended_ = false;
    int last_ = EndOfInput;
    int held_ = EndOfInput;

    // File input only: the bytes read ahead.
    std::array<unsigned char, FileBufferSize>* buffer_ = nullptr;
    size_t bufferAt_ = 0;
    size_t bufferFill_ = 0;

    friend class FileInput;
};

// Owns the read-ahead buffer of a file input for the time the file is read.
class FileInput {
public:
    explicit FileInput(std::FILE* file);
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;
    Input& Get() { return input_; }

private:
    std::array<unsigned char, FileBufferSize> buffer_{};
    Input input_;
};

} // namespace HpglReader
