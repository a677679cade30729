#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Where the HP-GL reader takes its characters from: a file read as bytes through a buffer of its
// own, or a text in memory. The end of the file, a read error or a NUL ends the input for good.
//
// The characters of the current command are recorded (at most HistorySize of them) so that a scanner
// may push the last character back and read it again. Past the limit recording stops and a pushed
// back character waits in a slot of its own, so nothing is lost in a long command.

namespace HpglReader {

inline constexpr int EndOfInput = -1;
inline constexpr size_t HistorySize = 256;
inline constexpr size_t FileBufferSize = 65536;

class Input {
public:
    static Input FromFile(std::FILE* file);
    static Input FromText(const char* text, size_t length);

    // The next character (0..255), or EndOfInput.
    int Next();
    // The character last returned by Next is read again next.
    void PushBack();
    bool AtEnd() const { return ended_ && replay_ == length_ && held_ < 0; }
    // A new command: the history starts empty.
    void ClearHistory();

private:
    int Fetch();
    int Refill();

    std::FILE* file_ = nullptr;
    const unsigned char* text_ = nullptr;
    size_t textLength_ = 0;
    size_t textAt_ = 0;
    bool ended_ = false;

    std::array<unsigned char, HistorySize> history_{};
    size_t length_ = 0;
    size_t replay_ = 0;
    int last_ = EndOfInput;
    bool lastRecorded_ = false;
    int held_ = EndOfInput;

    // File input only: the bytes read ahead.
    std::array<unsigned char, FileBufferSize>* buffer_ = nullptr;
    size_t bufferAt_ = 0;
    size_t bufferFill_ = 0;

    friend class FileInput;
};

// Next and Fetch run once for every byte of a file: their common path is inline.
inline int Input::Fetch() {
    if (!ended_ && file_ != nullptr && buffer_ != nullptr && bufferAt_ < bufferFill_) {
        const int c = (*buffer_)[bufferAt_++];
        if (c != 0) {
            return c;
        }
        ended_ = true;
        return EndOfInput;
    }
    return Refill();
}

inline int Input::Next() {
    if (held_ >= 0) {
        last_ = held_;
        held_ = EndOfInput;
        lastRecorded_ = false;
        return last_;
    }
    if (replay_ < length_) {
        last_ = history_[replay_++];
        lastRecorded_ = true;
        return last_;
    }
    last_ = Fetch();
    lastRecorded_ = false;
    if (last_ >= 0 && length_ < HistorySize) {
        history_[length_++] = static_cast<unsigned char>(last_);
        replay_ = length_;
        lastRecorded_ = true;
    }
    return last_;
}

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
