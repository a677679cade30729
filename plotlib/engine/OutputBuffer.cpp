/*
 * Owns the one statement buffer and the record of its destination, through which texts, job calls
 * and status queries reach the current channel.
 */
#include "plotlib/engine/OutputBuffer.h"

#include "plotlib/engine/MemorySink.h"

#include <cstring>

namespace OutputBuffer {

char HpglOutputBuffer[BufferSize] = {};

namespace {

MemorySink defaultSink;

} // namespace

Sending sending{&defaultSink};

void SetOutputChannel(OutputChannel* c) {
    sending.Channel = c ? c : &defaultSink;
    // WriteOutputBuffer tries Held before Send, so a pointer left from the former channel would
    // collect this channel's statements there.
    sending.Held = sending.Channel->Held();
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
    return sending.Channel->StartJob(startPaused != 0);
}

int16_t FinishPlotJob() {
    return sending.Channel->FinishJob();
}

int16_t ChannelStatus() {
    return sending.Status;
}

int64_t JobByteCount() {
    return sending.ByteCount;
}

} // namespace OutputBuffer
