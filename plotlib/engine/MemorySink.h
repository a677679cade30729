#pragma once

#include "plotlib/engine/OutputChannel.h"

#include <string>

// An output channel that keeps everything sent in memory; jobs always start and finish.
class MemorySink final : public OutputChannel {
public:
    int16_t StartJob(bool startPaused) override;
    int16_t FinishJob() override;
    bool Send(std::string_view text) override;

    const std::string& Data() const { return data_; }
    bool JobRunning() const { return jobRunning_; }
    void Clear() { data_.clear(); }

private:
    std::string data_;
    bool jobRunning_ = false;
};
