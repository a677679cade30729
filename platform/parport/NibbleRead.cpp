/*
 * Reads an answer byte by byte through a handshake on the status and control lines.
 * ReadNibbleAnswer calls ReadByte until the end byte, the length limit or a timeout; ReadByte
 * joins two halves, each taken by ReadHalf after acknowledge has gone low. A wait that runs out of
 * polls ends the whole read.
 */
#include "platform/parport/NibbleRead.h"

namespace Parport {
namespace {

bool AcknowledgeIs(Registers& port, bool high) {
    return ((port.ReadStatus() & StatusAcknowledge) != 0) == high;
}

bool WaitFirstEdge(Registers& port, const Sleeper& sleep) {
    for (uint32_t poll = 0; poll < FirstEdgePolls; ++poll) {
        if (AcknowledgeIs(port, false)) {
            return true;
        }
        sleep(FirstEdgeSleepMs);
    }
    return false;
}

bool WaitEdge(Registers& port, bool high) {
    for (uint32_t poll = 0; poll < FollowingEdgePolls; ++poll) {
        if (AcknowledgeIs(port, high)) {
            return true;
        }
    }
    return false;
}

// Reads the nibble on the lines once acknowledge is low, then ends its handshake.
bool ReadHalf(Registers& port, uint8_t& nibble) {
    // The status is sampled before auto feed is cleared, because clearing it tells the device that
    // the nibble has been taken.
    nibble = NibbleOfStatus(port.ReadStatus());
    SetControlBit(port, ControlAutoFeed, false);
    return WaitEdge(port, true);
}

bool ReadByte(Registers& port, const Sleeper& sleep, uint8_t& byte) {
    uint8_t low = 0;
    uint8_t high = 0;
    SetControlBit(port, ControlAutoFeed, true);
    if (!WaitFirstEdge(port, sleep) || !ReadHalf(port, low)) {
        return false;
    }
    SetControlBit(port, ControlAutoFeed, true);
    if (!WaitEdge(port, false) || !ReadHalf(port, high)) {
        return false;
    }
    // A low half of 0x1 and a high half of 0x4 give 0x41.
    byte = static_cast<uint8_t>(high << 4 | low);
    return true;
}

} // namespace

uint8_t NibbleOfStatus(uint8_t status) {
    // With select set and the other three lines clear, the result is 1 | 4 = 5, as a clear busy
    // line counts as a one.
    return static_cast<uint8_t>(
        ((status & StatusBusy) == 0 ? 1 : 0) | ((status & StatusPaperEnd) != 0 ? 2 : 0) |
        ((status & StatusSelect) != 0 ? 4 : 0) | ((status & StatusError) != 0 ? 8 : 0));
}

ParportResult ReadNibbleAnswer(Registers& port, const Sleeper& sleep, std::size_t maxLength,
                               std::string& answer) {
    answer.clear();
    SetControlBit(port, ControlStrobe, false);
    SetControlBit(port, ControlAutoFeed, true);
    // With a maxLength of 0 no byte is read and the result is Ok.
    while (answer.size() < maxLength) {
        uint8_t byte = 0;
        if (!ReadByte(port, sleep, byte)) {
            return ParportResult::HandshakeTimedOut;
        }
        if (byte == static_cast<uint8_t>(AnswerEnd)) {
            break;
        }
        answer.push_back(static_cast<char>(byte));
    }
    return ParportResult::Ok;
}

} // namespace Parport
