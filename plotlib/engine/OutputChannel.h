#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Where the HP-GL of a job goes: a device channel of the transport, or a memory sink.

// The statements a channel collects for its running job and hands on in one piece. While Length is
// not 0 a statement that fits is appended to them, by the channel's Send or, in place of that call,
// by the writer itself.
struct HeldStatements {
    char* Bytes = nullptr;
    std::size_t Length = 0;
    std::size_t Capacity = 0;

    // Appends text when statements are held and it fits; false, with nothing done, otherwise.
    // Inline: it runs for every statement of a job.
    bool Append(std::string_view text) {
        const std::size_t size = text.size();
        if (Length == 0 || size > Capacity - Length) {
            return false;
        }
        char* const to = Bytes + Length;
        const char* const from = text.data();
        // Nearly every statement is a coordinate pair of 4 to 16 bytes: two copies of eight or of
        // four that overlap, in place of a call.
        if (size >= 8 && size <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4 && size < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else {
            std::memcpy(to, from, size);
        }
        Length += size;
        return true;
    }
};

class OutputChannel {
public:
    virtual ~OutputChannel() = default;

    // Starts a job when none is running; 0, or a negative channel code.
    virtual int16_t StartJob(bool startPaused) = 0;
    // Ends the running job; 0, or a negative channel code.
    virtual int16_t FinishJob() = 0;
    // Sends one statement text; true when the whole text was accepted.
    virtual bool Send(std::string_view text) = 0;
    // The statements the channel holds, for the whole time it is the output channel; null for a
    // channel that sends each statement as it comes.
    virtual HeldStatements* Held() { return nullptr; }
};
