/*
 * Sends HP-GL text to the output buffer and keeps in one shared record what the device has been
 * told so far. The record holds whether a relative statement is still open, whether output is
 * enabled and which pen state was last written. Relative moves extend the open statement, and
 * other writers end it first. The inline WriteRelativeMove in the header reads the same record, so
 * both paths depend on its fields being kept exact.
 */
#include "plotlib/engine/HpglWriter.h"

#include "plotlib/engine/DecimalText.h"
#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/OutputBuffer.h"

#include <cstring>

namespace HpglWriter {

WriterRecord writer;

namespace {

constexpr char HeaderWithPenUp[] = "IN;IP0,0,4000,4000;SC0,10000,0,10000;PU;";
constexpr char HeaderWithEscape[] = "IN;IP0,0,4000,4000;SC0,10000,0,10000;\x1b.0;";
constexpr char PenDownText[] = "\n;PD";
constexpr char PenUpText[] = "\nPU";
constexpr char JobEndText[] = ";SP0;";

template <std::size_t N> void WriteLiteral(const char (&text)[N]) {
    OutputBuffer::WriteText(text, N - 1);
}

// Writes the ";" whether or not output is enabled; a second call writes nothing.
void CloseStatement() {
    if (!writer.StatementClosed) {
        WriteLiteral(";");
        writer.StatementClosed = 1;
    }
}

// prefix x "," y suffix, formatted straight into the output buffer and sent. The literals' sizes
// are known here, so their copies need no call.
template <std::size_t P, std::size_t S>
void WritePair(const char (&prefix)[P], int32_t x, int32_t y, const char (&suffix)[S]) {
    // S counts the suffix's closing NUL, so the terminator written at the end has its room too.
    static_assert(P - 1 + 2 * DecimalText::LongestNumber + 1 + S + DecimalText::Overrun <=
                  OutputBuffer::BufferSize);
    char* const start = OutputBuffer::HpglOutputBuffer;
    std::memcpy(start, prefix, P - 1);
    char* out = DecimalText::AppendNumber(start + P - 1, x);
    *out++ = ',';
    out = DecimalText::AppendNumber(out, y);
    std::memcpy(out, suffix, S - 1);
    out += S - 1;
    *out = '\0';
    OutputBuffer::WriteOutputBuffer(static_cast<std::size_t>(out - start));
}

} // namespace

// WrittenPen is left as it is; ResetDeviceTracking sets it.
void ResetHpglOutput() {
    writer.StatementClosed = 1;
    writer.HpglOutputEnabled = 0;
    writer.OutputMode = ModeHpgl;
    writer.RelativeHeld = 0;
    writer.TrackingSuspended = 0;
}

int16_t WriteJobHeader(uint8_t mode, uint8_t startPaused, uint8_t, uint16_t) {
    writer.OutputMode = mode;
    writer.HpglOutputEnabled = 1;
    const int16_t started = OutputBuffer::StartPlotJob(startPaused);
    if (started != 0) {
        return started;
    }
    // Ends a relative statement left open earlier, so that the header does not run into it.
    CloseStatement();
    if (DeviceTypes::HeaderEndsWithPenUp(DeviceTypes::ActiveDeviceTypeCode())) {
        WriteLiteral(HeaderWithPenUp);
    } else {
        WriteLiteral(HeaderWithEscape);
    }
    writer.StatementClosed = 1;
    return 0;
}

int16_t EndHpglJob() {
    if (!writer.HpglOutputEnabled) {
        return 0;
    }
    // The text begins with its own ";", which ends any open relative statement.
    WriteLiteral(JobEndText);
    writer.StatementClosed = 1;
    return OutputBuffer::FinishPlotJob();
}

// The text must be complete statements, because the record says closed afterwards. Longer text
// goes out in pieces of at most BufferSize - 1 characters.
void WriteHpgl(const char* text) {
    CloseStatement();
    std::size_t length = std::strlen(text);
    while (length > 0) {
        const std::size_t piece = length < OutputBuffer::BufferSize ? length : OutputBuffer::BufferSize - 1;
        OutputBuffer::WriteText(text, piece);
        text += piece;
        length -= piece;
    }
    writer.StatementClosed = 1;
}

void TerminateHpglStatement() {
    CloseStatement();
}

// An open statement stays marked open, and the next CloseStatement still ends it.
void DisableHpglOutput() {
    writer.HpglOutputEnabled = 0;
    writer.RelativeHeld = 0;
    writer.TrackingSuspended = 0;
}

int16_t EnableHpglOutput() {
    writer.HpglOutputEnabled = 1;
    writer.TrackingSuspended = 0;
    return 0;
}

void SuspendPenTracking(uint8_t on) {
    writer.TrackingSuspended = on;
}

void HoldRelativeOutput(bool hold) {
    writer.RelativeHeld = hold ? 1 : 0;
}

// Does not record the new state; WriteRelativeMoveOtherwise does that after the move. down must be
// 0 or 1, as it is compared with WrittenPen directly.
void WritePenChange(int16_t down) {
    if (!writer.HpglOutputEnabled || down == writer.WrittenPen) {
        return;
    }
    CloseStatement();
    if (down) {
        WriteLiteral(PenDownText);
    } else {
        WriteLiteral(PenUpText);
    }
}

void WriteRelativeMoveOtherwise(int32_t dx, int32_t dy, int16_t pen) {
    const int16_t down = pen != 0 ? 1 : 0;
    // Most moves keep the pen as it was written.
    if (down != writer.WrittenPen) {
        // Goes before the coordinates so that the move is made with the new pen. It also closes
        // the statement, so the pair below starts a new PR.
        WritePenChange(down);
    }
    if (writer.HpglOutputEnabled && !writer.RelativeHeld && (dx != 0 || dy != 0)) {
        // Steps (3, 4) and (5, 0) with an unchanged pen give "PR3,4" and then ",5,0".
        if (writer.StatementClosed) {
            WritePair("PR", dx, dy, "");
        } else {
            WritePair(",", dx, dy, "");
        }
        writer.StatementClosed = 0;
    }
    // Recorded even with output disabled, when no pen text was written; only suspension keeps the
    // old value.
    if (!writer.TrackingSuspended) {
        writer.WrittenPen = down;
    }
}

void WriteAbsoluteMove(int32_t x, int32_t y) {
    if (!writer.HpglOutputEnabled) {
        return;
    }
    CloseStatement();
    WritePair("PA", x, y, ";\n");
    writer.StatementClosed = 1;
}

void ResetDeviceTracking() {
    // The moves compare this with 0 or 1, so it relies on the bit having the value 1.
    writer.WrittenPen = static_cast<int16_t>(Geometry::State().Flags & EngineFlags::PenDownWritten);
}

} // namespace HpglWriter
