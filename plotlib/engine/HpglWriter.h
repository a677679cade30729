#pragma once

#include "plotlib/engine/DecimalText.h"
#include "plotlib/engine/OutputBuffer.h"

#include <cstddef>
#include <cstdint>

// Writes every HP-GL statement the library sends, one at a time, through the output buffer. A
// relative-move statement stays open for further coordinate pairs until a pen change, an absolute
// move, another statement or the terminator closes it with ";".

namespace HpglWriter {

inline constexpr uint8_t ModeHpgl = 3;

// Statement closed, gate off, relative output released, tracking not suspended.
void ResetHpglOutput();
// Opens the gate, starts the job and writes the header for the active device type; a non-zero
// result of starting the job is returned and no header is written.
int16_t WriteJobHeader(uint8_t mode, uint8_t startPaused, uint8_t reserved, uint16_t ignored);
// ";SP0;" and the end of the job, with the gate open; 0 and nothing written otherwise.
int16_t EndHpglJob();
// A statement of the caller's own, written whatever the gate.
void WriteHpgl(const char* text);
void TerminateHpglStatement();

void DisableHpglOutput();
int16_t EnableHpglOutput();
void SuspendPenTracking(uint8_t on);
// Held back around an absolute move, whose relative steps are not written.
void HoldRelativeOutput(bool hold);

void WritePenChange(int16_t down);

struct WriterRecord {
    uint8_t StatementClosed = 1;
    uint8_t HpglOutputEnabled = 0;
    uint8_t RelativeHeld = 0;
    uint8_t TrackingSuspended = 0;
    int16_t WrittenPen = 0;
    uint8_t OutputMode = ModeHpgl;
};
extern WriterRecord writer;

// Any move WriteRelativeMove does not take in line.
void WriteRelativeMoveOtherwise(int32_t dx, int32_t dy, int16_t pen);
// Device steps; pen non-zero = down. A pen change alone is a move of (0, 0). Inline: nearly every
// step of a drawing adds its pair to the open statement, and while the channel holds statements
// it is formatted straight into them; any other move goes the long way, which gives the same
// bytes.
inline void WriteRelativeMove(int32_t dx, int32_t dy, int16_t pen) {
    constexpr std::size_t Room = 2 * (1 + DecimalText::LongestNumber) + DecimalText::Overrun;
    HeldStatements* const held = OutputBuffer::sending.Held;
    if (writer.StatementClosed || !writer.HpglOutputEnabled || writer.RelativeHeld ||
        (pen != 0 ? 1 : 0) != writer.WrittenPen || (dx == 0 && dy == 0) || held == nullptr ||
        held->Length == 0 || held->Capacity - held->Length < Room) {
        WriteRelativeMoveOtherwise(dx, dy, pen);
        return;
    }
    char* const start = held->Bytes + held->Length;
    char* out = start;
    *out++ = ',';
    out = DecimalText::AppendNumber(out, dx);
    *out++ = ',';
    out = DecimalText::AppendNumber(out, dy);
    const auto length = static_cast<std::size_t>(out - start);
    held->Length += length;
    OutputBuffer::sending.ByteCount += static_cast<int64_t>(length);
}
void WriteAbsoluteMove(int32_t x, int32_t y);

// The written pen state becomes the engine's pen-down-written bit.
void ResetDeviceTracking();

} // namespace HpglWriter
