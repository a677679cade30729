#pragma once

#include <cstdint>
#include <string_view>

// Where the HP-GL of a job goes: a device channel of the transport, or a memory sink.

class OutputChannel {
public:
    virtual ~OutputChannel() = default;

    // Starts a job when none is running; 0, or a negative channel code.
    virtual int16_t StartJob(bool startPaused) = 0;
    // Ends the running job; 0, or a negative channel code.
    virtual int16_t FinishJob() = 0;
    // Sends one statement text; true when the whole text was accepted.
    virtual bool Send(std::string_view text) = 0;
};
