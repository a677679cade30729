#pragma once
// The engine's output channel over the current device channel: the engine's job header starts the
// job, its statements are written into it and its job end ends it (plotlib/device/Channels.h).

#include "plotlib/engine/OutputChannel.h"

class ChannelOutput final : public OutputChannel {
public:
    int16_t StartJob(bool startPaused) override;
    int16_t FinishJob() override;
    bool Send(std::string_view text) override;
    HeldStatements* Held() override;
};
