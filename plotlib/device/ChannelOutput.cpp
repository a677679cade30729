/*
 * Passes the engine's job start, statements and job end on to the functions of Channels, narrowing
 * their 32-bit result codes to 16 bits.
 */
#include "plotlib/device/ChannelOutput.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/StatementRun.h"

int16_t ChannelOutput::StartJob(bool startPaused) {
    return static_cast<int16_t>(Channels::StartPlotJob(startPaused ? 1 : 0));
}

int16_t ChannelOutput::FinishJob() {
    return static_cast<int16_t>(Channels::FinishPlotJob());
}

bool ChannelOutput::Send(std::string_view text) {
    return Channels::HoldStatement(text);
}

HeldStatements* ChannelOutput::Held() {
    return &Channels::heldRun.Held;
}
