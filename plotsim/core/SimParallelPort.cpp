/*
 * Plays the device side of a half-byte handshake: the host sets auto feed, reads four bits from
 * the status lines, clears auto feed and repeats. SimRegisters keeps the position in the current
 * answer and fetches the next one from the model when that is used up.
 */
#include "plotsim/core/SimParallelPort.h"

#include <string>

namespace PlotSim {
namespace {

using namespace Parport;

// Busy carries bit 0 inverted, so nibble 0 gives StatusBusy alone and nibble 5 gives StatusSelect
// alone. Acknowledge is left out, which tells the host that data is ready.
uint8_t StatusOfNibble(uint8_t nibble) {
    return static_cast<uint8_t>(
        ((nibble & 1) == 0 ? StatusBusy : 0) | ((nibble & 2) != 0 ? StatusPaperEnd : 0) |
        ((nibble & 4) != 0 ? StatusSelect : 0) | ((nibble & 8) != 0 ? StatusError : 0));
}

class SimRegisters final : public Registers {
public:
    explicit SimRegisters(SimParallelPort& port) : port_(port) {}

    uint8_t ReadStatus() override {
        ++port_.StatusReads;
        Present();
        return presenting_ ? StatusOfNibble(CurrentNibble())
                           : static_cast<uint8_t>(StatusAcknowledge | StatusBusy);
    }
    uint8_t ReadControl() override { return control_; }
    void WriteControl(uint8_t value) override {
        control_ = value;
        // The position moves on only if a nibble was on the lines, so clearing auto feed twice
        // skips nothing.
        if ((control_ & ControlAutoFeed) == 0 && presenting_) {
            presenting_ = false;
            ++nibble_;
        }
        Present();
    }

private:
    // Puts the next half byte on the lines while auto feed asks for it.
    void Present() {
        if ((control_ & ControlAutoFeed) == 0 || presenting_ || !port_.Model().Connected()) {
            return;
        }
        if (port_.StallAfterNibbles != 0 && sent_ >= port_.StallAfterNibbles) {
            return;
        }
        // There are two nibbles per byte. The test also holds at the start, when answer_ is empty.
        if (nibble_ >= answer_.size() * 2) {
            std::optional<std::string> next = port_.Model().TakeAnswer();
            if (!next) {
                return;
            }
            answer_ = std::move(*next);
            nibble_ = 0;
        }
        presenting_ = true;
        ++sent_;
    }

    uint8_t CurrentNibble() const {
        const auto byte = static_cast<uint8_t>(answer_[nibble_ / 2]);
        // The low half goes first: 'K' (0x4B) is sent as 0xB, then 0x4.
        return nibble_ % 2 == 0 ? static_cast<uint8_t>(byte & 0xF) : static_cast<uint8_t>(byte >> 4);
    }

    SimParallelPort& port_;
    uint8_t control_ = 0;
    std::string answer_;
    std::size_t nibble_ = 0;
    std::size_t sent_ = 0;
    bool presenting_ = false;
};

} // namespace

OpenedPort SimParallelPort::Open(uint32_t portNumber) {
    if (portNumber != portNumber_) {
        return {nullptr, ParportResult::NoPort};
    }
    if (!Claimable) {
        return {nullptr, ParportResult::ClaimFailed};
    }
    ++Opens;
    return {std::make_unique<SimRegisters>(*this), ParportResult::Ok};
}

} // namespace PlotSim
