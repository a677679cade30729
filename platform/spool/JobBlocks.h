#pragma once
// The bytes of a running job that a back-end collects before its device gets them, as the spooler
// it stands in for collects a job: they go out in blocks through the back-end's one write loop.
//
// A block goes out when it is full; what is held goes out on Flush (the writer calls it when an
// export returns, before every read from the device, and at the end of the job). While the job is
// held (Hold) nothing goes out until Release. A failed send fails the job: what was held is gone,
// and Add gives the failure back at once without sending (so Flush and Release find nothing to
// send), until Start begins the next job or Drop throws the job away. A dead device therefore
// holds the writer for one time-out and not one per block.

#include "platform/spool/Spool.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Spool {

inline constexpr std::size_t DeviceBlockSize = 65536;
// A plain file takes larger blocks: the page cache fills at a fraction of the kernel's cost per
// 64 KiB write, and no device waits on the other end.
inline constexpr std::size_t FileBlockSize = std::size_t{1} << 20;
inline constexpr std::size_t SmallestLineBlockSize = 1024;

// A serial line's block: what the line carries in about a tenth of a second, at least
// SmallestLineBlockSize and at most DeviceBlockSize bytes.
std::size_t LineBlockSize(uint32_t baudRate);

class JobBlocks {
public:
    // Sends the bytes to the device: Ok when all went, else the failure with sent set to how many did.
    using Sender = std::function<SpoolResult(std::string_view bytes, std::size_t& sent)>;

    JobBlocks(std::size_t blockSize, Sender send);

    // A new job: nothing held, sent or failed.
    void Start();
    // Takes the bytes into the job; full blocks go out unless the job is held. Inline: it runs for
    // every statement of a job.
    SpoolResult Add(std::string_view bytes) {
        if (failure_ != SpoolResult::Ok || (!holding_ && held_.size() + bytes.size() >= blockSize_)) {
            return AddWithBlocks(bytes);
        }
        held_.append(bytes);
        taken_ += bytes.size();
        return SpoolResult::Ok;
    }
    // Sends what is held, unless the job is held. Ok when nothing is held.
    SpoolResult Flush();
    void Hold();
    // Ends the hold and sends what is held.
    SpoolResult Release();
    // Throws away what is held and the failure; the hold ends.
    void Drop();
    // Of the bytes the job took (Add gave Ok), those a failed send left unsent: the rest of the
    // block it cut short and what was held behind it. 0 while nothing failed.
    uint64_t Unsent() const { return unsent_; }

private:
    SpoolResult AddWithBlocks(std::string_view bytes);
    SpoolResult Send(std::string_view bytes);

    std::size_t blockSize_;
    Sender send_;
    std::string held_;
    bool holding_ = false;
    SpoolResult failure_ = SpoolResult::Ok;
    uint64_t taken_ = 0; // bytes of Add calls that gave Ok
    uint64_t sent_ = 0;
    uint64_t unsent_ = 0;
};

} // namespace Spool
