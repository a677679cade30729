#include "plotlib/engine/OutputBuffer.h"

#include "plotlib/engine/MemorySink.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace OutputBuffer {

char HpglOutputBuffer[BufferSize] = {};

namespace {

MemorySink defaultSink;
OutputChannel* channel = &defaultSink;
int16_t status = 0;
int64_t byteCount = 0;

} // namespace

void SetOutputChannel(OutputChannel* c) {
    channel = c ? c : &defaultSink;
}

bool WriteOutputBuffer() {
    return WriteOutputBuffer(strnlen(HpglOutputBuffer, BufferSize - 1));
}

bool WriteOutputBuffer(std::size_t length) {
    const std::string_view text(HpglOutputBuffer, std::min(length, BufferSize - 1));
    if (!channel->Send(text)) {
        status = ChannelWriteFailed;
        return false;
    }
    byteCount += static_cast<int64_t>(text.size());
    return true;
}

bool WriteText(const char* text, std::size_t length) {
    if (length >= BufferSize) {
        length = BufferSize - 1;
    }
    std::memcpy(HpglOutputBuffer, text, length);
    HpglOutputBuffer[length] = '\0';
    return WriteOutputBuffer(length);
}

int16_t StartPlotJob(uint8_t startPaused) {
    return channel->StartJob(startPaused != 0);
}

int16_t FinishPlotJob() {
    return channel->FinishJob();
}

int16_t ChannelStatus() {
    return status;
}

int64_t JobByteCount() {
    return byteCount;
}

} // namespace OutputBuffer
