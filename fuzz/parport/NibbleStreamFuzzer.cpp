// What a device on the parallel port puts on its status lines while the host reads its answer in
// nibble mode: every status read takes the next input byte, so the acknowledge handshake may stall,
// bounce or end anywhere. When the input is used up the lines stay as they were last, which the
// reader must meet with its bounded polls. The first input byte is the answer's length limit.

#include "platform/parport/NibbleRead.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class FuzzedPort final : public Parport::Registers {
public:
    FuzzedPort(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    uint8_t ReadStatus() override {
        if (at_ < size_) {
            last_ = data_[at_++];
        }
        return last_;
    }
    uint8_t ReadControl() override { return control_; }
    void WriteControl(uint8_t value) override { control_ = value; }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    uint8_t last_ = 0;
    uint8_t control_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t maxLength = data[0];
    FuzzedPort port(data + 1, size - 1);
    std::string answer;
    uint32_t slept = 0;
    const Parport::Sleeper sleep = [&slept](uint32_t milliseconds) { slept += milliseconds; };
    Parport::ReadNibbleAnswer(port, sleep, maxLength, answer);
    if (answer.size() > maxLength || answer.find(Parport::AnswerEnd) != std::string::npos ||
        slept > Parport::FirstEdgePolls * Parport::FirstEdgeSleepMs * (maxLength + 1)) {
        __builtin_trap();
    }
    return 0;
}
