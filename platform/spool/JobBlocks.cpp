/*
 * Gathers the bytes of a job into blocks of a fixed size and passes them to the Sender. The inline
 * Add keeps what leaves the block unfilled and turns to AddWithBlocks for the rest. AddWithBlocks,
 * Flush and Release all go through Send, which alone counts sent bytes and records a failure. Drop
 * leaves the counters standing, so each job has to begin with Start.
 */
#include "platform/spool/JobBlocks.h"

#include <algorithm>

namespace Spool {

// 9600 baud gives 96, raised to 1024; 115200 gives 1152.
std::size_t LineBlockSize(uint32_t baudRate) {
    return std::clamp<std::size_t>(baudRate / 100u, SmallestLineBlockSize, DeviceBlockSize);
}

JobBlocks::JobBlocks(std::size_t blockSize, Sender send) : blockSize_(blockSize), send_(std::move(send)) {
    held_.reserve(blockSize_);
}

void JobBlocks::Start() {
    Drop();
    taken_ = 0;
    sent_ = 0;
    unsent_ = 0;
}

SpoolResult JobBlocks::AddWithBlocks(std::string_view bytes) {
    if (failure_ != SpoolResult::Ok) {
        return failure_;
    }
    // Kept because the loop shortens bytes; a call that fails returns before adding it to taken_.
    const std::size_t taking = bytes.size();
    // Full blocks go out straight from the caller's bytes once the held block is topped up.
    while (!holding_ && held_.size() + bytes.size() >= blockSize_) {
        std::string_view block = bytes;
        if (!held_.empty()) {
            const std::size_t topUp = blockSize_ - held_.size();
            held_.append(bytes.substr(0, topUp));
            bytes.remove_prefix(topUp);
            block = held_;
        } else {
            block = bytes.substr(0, blockSize_);
            bytes.remove_prefix(blockSize_);
        }
        if (const SpoolResult sent = Send(block); sent != SpoolResult::Ok) {
            return sent;
        }
        held_.clear();
    }
    held_.append(bytes);
    taken_ += taking;
    return SpoolResult::Ok;
}

SpoolResult JobBlocks::Flush() {
    if (holding_ || held_.empty()) {
        return SpoolResult::Ok;
    }
    const SpoolResult sent = Send(held_);
    held_.clear();
    return sent;
}

void JobBlocks::Hold() {
    holding_ = true;
}

SpoolResult JobBlocks::Release() {
    holding_ = false;
    std::string_view rest = held_;
    while (!rest.empty()) {
        const std::string_view block = rest.substr(0, blockSize_);
        // A failed Send has cleared held_, which rest points into, so the loop must not go on.
        if (const SpoolResult sent = Send(block); sent != SpoolResult::Ok) {
            return sent;
        }
        rest.remove_prefix(block.size());
    }
    held_.clear();
    return SpoolResult::Ok;
}

void JobBlocks::Drop() {
    held_.clear();
    holding_ = false;
    failure_ = SpoolResult::Ok;
}

SpoolResult JobBlocks::Send(std::string_view bytes) {
    std::size_t sent = 0;
    const SpoolResult result = send_(bytes, sent);
    sent_ += std::min(sent, bytes.size());
    if (result != SpoolResult::Ok) {
        failure_ = result;
        held_.clear();
        // sent_ can be ahead of taken_: with blocks of 1024 and 1000 held, an Add of 3000 whose
        // second block fails has sent 1024 against 1000 taken. The test keeps the unsigned
        // difference from wrapping.
        unsent_ = taken_ > sent_ ? taken_ - sent_ : 0;
    }
    return result;
}

} // namespace Spool
