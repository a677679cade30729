#pragma once

#include "plotlib/engine/OutputChannel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The library's one output buffer: every HP-GL statement is formatted into it and sent at once to
// the current output channel; it holds nothing from one statement to the next.

namespace OutputBuffer {

inline constexpr std::size_t BufferSize = 128; // texts up to 127 characters and the NUL
inline constexpr int16_t ChannelWriteFailed = -4;

extern char HpglOutputBuffer[BufferSize];

// Where the buffer goes, and what became of it.
struct Sending {
    OutputChannel* Channel = nullptr;
    HeldStatements* Held = nullptr; // the channel's, asked for as it became the output channel
    int16_t Status = 0;
    int64_t ByteCount = 0;
};
extern Sending sending;

// Null selects the built-in memory sink.
void SetOutputChannel(OutputChannel* channel);

// Sends the first length characters a writer formatted into the buffer (and their NUL); on failure
// the channel status becomes -4. Inline: it runs for every statement of a job.
inline bool WriteOutputBuffer(std::size_t length) {
    const std::string_view text(HpglOutputBuffer, std::min(length, BufferSize - 1));
    if (!(sending.Held != nullptr && sending.Held->Append(text)) && !sending.Channel->Send(text)) {
        sending.Status = ChannelWriteFailed;
        return false;
    }
    sending.ByteCount += static_cast<int64_t>(text.size());
    return true;
}
// Sends a text of at most 127 characters through the buffer.
bool WriteText(const char* text, std::size_t length);

int16_t StartPlotJob(uint8_t startPaused);
int16_t FinishPlotJob();

int16_t ChannelStatus();
int64_t JobByteCount();

} // namespace OutputBuffer
