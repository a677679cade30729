#pragma once
// Reading a device's answer in nibble mode: the device puts four bits at a time on the status
// lines and the acknowledge line carries the handshake. For each half byte the host sets auto feed,
// waits for acknowledge low, reads the status, clears auto feed and waits for acknowledge high.
// Nibble bit 0 is NOT busy, bit 1 paper end, bit 2 select, bit 3 error; the low half comes first.
//
// The first edge of a byte is polled with sleeps of FirstEdgeSleepMs (about 10 s in all); every
// other edge is polled FollowingEdgePolls times without sleeping.

#include "platform/parport/Parport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Parport {

inline constexpr uint32_t FirstEdgePolls = 1000;
inline constexpr uint32_t FirstEdgeSleepMs = 10;
inline constexpr uint32_t FollowingEdgePolls = 10000;
inline constexpr char AnswerEnd = '\r';

using Sleeper = std::function<void(uint32_t milliseconds)>;

// Reads an answer that ends at a carriage return (not stored) or after maxLength bytes. Ok, or
// HandshakeTimedOut with the bytes read so far in answer.
ParportResult ReadNibbleAnswer(Registers& port, const Sleeper& sleep, std::size_t maxLength,
                               std::string& answer);

// The half byte the status register carries.
uint8_t NibbleOfStatus(uint8_t status);

} // namespace Parport
