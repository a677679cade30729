#pragma once
// The part of a back-end whose running job collects its bytes in blocks (JobBlocks.h) that does not
// depend on the device: the job's number, and the calls that only hand the bytes to the blocks while
// a job runs. The back-end starts, pauses, ends and aborts its jobs itself.

#include "platform/spool/JobBlocks.h"
#include "platform/spool/Spool.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Spool {

class BlockedJobPrinter : public Printer {
public:
    uint32_t JobId() const final { return jobId_; }

    SpoolResult Write(std::string_view bytes) final {
        return jobId_ == 0 ? SpoolResult::NoJob : blocks_.Add(bytes);
    }

    SpoolResult Flush() final { return jobId_ == 0 ? SpoolResult::Ok : blocks_.Flush(); }

    uint64_t UnsentBytes() const final { return blocks_.Unsent(); }

protected:
    BlockedJobPrinter(std::size_t blockSize, JobBlocks::Sender send) : blocks_(blockSize, std::move(send)) {}

    JobBlocks blocks_;
    uint32_t jobId_ = 0; // 0 while no job runs
};

} // namespace Spool
