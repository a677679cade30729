#pragma once
// A parallel port's status and control registers. A port is opened by its number (LPT1 is
// /dev/parport0) and claimed for this program alone until the Registers object is destroyed, which
// releases it. Register reads and writes do not wait.
//
// Back-ends: ParportPpdev.h (the kernel's ppdev) and, for tests, the device simulator
// (plotsim/core/SimParallelPort.h); CurrentOpener() is the one place that chooses.

#include <cstdint>
#include <memory>
#include <string_view>

namespace Parport {

enum class ParportResult : uint8_t {
    Ok,
    NoPort,            // no such port, or its device node cannot be opened
    ClaimFailed,       // the port is held by another driver or program
    HandshakeTimedOut, // the device stopped answering the handshake
    Count
};

std::string_view ResultName(ParportResult result);
std::string_view ResultText(ParportResult result);

// Status register bits.
inline constexpr uint8_t StatusError = 1u << 3;
inline constexpr uint8_t StatusSelect = 1u << 4;
inline constexpr uint8_t StatusPaperEnd = 1u << 5;
inline constexpr uint8_t StatusAcknowledge = 1u << 6;
inline constexpr uint8_t StatusBusy = 1u << 7; // the line is inverted: the bit reads 1 while not busy
// Control register bits.
inline constexpr uint8_t ControlStrobe = 1u << 0;
inline constexpr uint8_t ControlAutoFeed = 1u << 1;

class Registers {
public:
    virtual ~Registers() = default;
    virtual uint8_t ReadStatus() = 0;
    virtual uint8_t ReadControl() = 0;
    virtual void WriteControl(uint8_t value) = 0;
};

struct OpenedPort {
    std::unique_ptr<Registers> Port;
    ParportResult Result = ParportResult::NoPort;
};

class PortOpener {
public:
    virtual ~PortOpener() = default;
    // Opens and claims LPT<portNumber>; port numbers start at 1.
    virtual OpenedPort Open(uint32_t portNumber) = 0;
};

// The opener given to SetCurrentOpener, else ppdev's.
PortOpener& CurrentOpener();
// Null restores ppdev's. The caller keeps the opener alive while it is current.
void SetCurrentOpener(PortOpener* opener);

// Sets or clears one control bit, keeping the others.
void SetControlBit(Registers& port, uint8_t bit, bool on);

} // namespace Parport
