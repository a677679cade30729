#pragma once

#include "plotlib/engine/OutputChannel.h"

#include <cstddef>
#include <cstdint>

// The library's one output buffer: every HP-GL statement is formatted into it and sent at once to
// the current output channel; it holds nothing from one statement to the next.

namespace OutputBuffer {

inline constexpr std::size_t BufferSize = 128; // texts up to 127 characters and the NUL
inline constexpr int16_t ChannelWriteFailed = -4;

extern char HpglOutputBuffer[BufferSize];

// Null selects the built-in memory sink.
void SetOutputChannel(OutputChannel* channel);

// Sends the NUL-terminated text in the buffer; on failure the channel status becomes -4.
bool WriteOutputBuffer();
// The same for a writer that formatted length characters (and the NUL) into the buffer itself.
bool WriteOutputBuffer(std::size_t length);
// Sends a text of at most 127 characters through the buffer.
bool WriteText(const char* text, std::size_t length);

int16_t StartPlotJob(uint8_t startPaused);
int16_t FinishPlotJob();

int16_t ChannelStatus();
int64_t JobByteCount();

} // namespace OutputBuffer
