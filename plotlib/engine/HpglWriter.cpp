#include "plotlib/engine/HpglWriter.h"

#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/OutputBuffer.h"

#include <array>
#include <bit>
#include <cstring>

namespace HpglWriter {
namespace {

constexpr char HeaderWithPenUp[] = "IN;IP0,0,4000,4000;SC0,10000,0,10000;PU;";
constexpr char HeaderWithEscape[] = "IN;IP0,0,4000,4000;SC0,10000,0,10000;\x1b.0;";
constexpr char PenDownText[] = "\n;PD";
constexpr char PenUpText[] = "\nPU";
constexpr char JobEndText[] = ";SP0;";

struct WriterRecord {
    uint8_t StatementClosed = 1;
    uint8_t HpglOutputEnabled = 0;
    uint8_t RelativeHeld = 0;
    uint8_t TrackingSuspended = 0;
    int16_t WrittenPen = 0;
    uint8_t OutputMode = ModeHpgl;
};

WriterRecord writer;

template <std::size_t N> void WriteLiteral(const char (&text)[N]) {
    OutputBuffer::WriteText(text, N - 1);
}

void CloseStatement() {
    if (!writer.StatementClosed) {
        WriteLiteral(";");
        writer.StatementClosed = 1;
    }
}

constexpr std::array<uint32_t, 10> DigitCountLimits = {0,      10,      100,      1000,      10000,
                                                       100000, 1000000, 10000000, 100000000, 1000000000};

constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The eight decimal digits of u (below 10^8), zero-padded, as the bytes of a word: the first digit
// in the lowest byte.
[[gnu::always_inline]] inline uint64_t EightDigits(uint32_t u) {
    const auto pair = [](uint32_t p) {
        uint16_t bytes = 0;
        std::memcpy(&bytes, &DigitPairs[2 * p], sizeof bytes);
        return uint64_t{bytes};
    };
    const uint32_t high = u / 10000;
    const uint32_t low = u % 10000;
    return pair(high / 100) | pair(high % 100) << 16 | pair(low / 100) << 32 | pair(low % 100) << 48;
}

// v in decimal, as std::to_chars writes it. Below 10^4 and below 10^8 the digits are made as one
// word and stored at once, so up to seven bytes past the end may be overwritten (the writer formats
// into a buffer with room for that); beyond them the digit count comes from the bit width rather than
// from a comparison per digit. Returns the end.
[[gnu::always_inline]] inline char* AppendNumber(char* out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    if (v < 0) {
        *out++ = '-';
        u = 0u - u;
    }
    // Nearly every step of a drawing: up to four digits, from two pairs, as one word.
    if (std::endian::native == std::endian::little && u < 10000) {
        const std::size_t digits = 1 + (u >= 10 ? 1 : 0) + (u >= 100 ? 1 : 0) + (u >= 1000 ? 1 : 0);
        uint16_t high = 0;
        uint16_t low = 0;
        std::memcpy(&high, &DigitPairs[2 * (u / 100)], sizeof high);
        std::memcpy(&low, &DigitPairs[2 * (u % 100)], sizeof low);
        const uint32_t word = (uint32_t{high} | uint32_t{low} << 16) >> (8 * (4 - digits));
        std::memcpy(out, &word, sizeof word);
        return out + digits;
    }
    // floor(log10) of the bit width's power of two, then one more where u reaches the next power.
    const auto guess = static_cast<std::size_t>((std::bit_width(u | 1u) * 1233) >> 12);
    const std::size_t digits = guess + (u >= DigitCountLimits[guess] ? 1 : 0);
    if (std::endian::native == std::endian::little && digits <= 8) {
        const uint64_t word = EightDigits(u) >> (8 * (8 - digits));
        std::memcpy(out, &word, sizeof word);
        return out + digits;
    }
    char* const end = out + digits;
    char* at = end;
    while (u >= 100) {
        const std::size_t pair = 2 * (u % 100);
        u /= 100;
        *--at = DigitPairs[pair + 1];
        *--at = DigitPairs[pair];
    }
    if (u >= 10) {
        *--at = DigitPairs[2 * u + 1];
        *--at = DigitPairs[2 * u];
    } else {
        *--at = static_cast<char>('0' + u);
    }
    return end;
}

// prefix x "," y suffix, formatted straight into the output buffer and sent. The literals' sizes
// are known here, so their copies need no call.
template <std::size_t P, std::size_t S>
void WritePair(const char (&prefix)[P], int32_t x, int32_t y, const char (&suffix)[S]) {
    constexpr std::size_t LongestNumber = 11;
    static_assert(P - 1 + 2 * LongestNumber + 1 + S + 7 <= OutputBuffer::BufferSize);
    char* const start = OutputBuffer::HpglOutputBuffer;
    std::memcpy(start, prefix, P - 1);
    char* out = AppendNumber(start + P - 1, x);
    *out++ = ',';
    out = AppendNumber(out, y);
    std::memcpy(out, suffix, S - 1);
    out += S - 1;
    *out = '\0';
    OutputBuffer::WriteOutputBuffer(static_cast<std::size_t>(out - start));
}

} // namespace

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
    WriteLiteral(JobEndText);
    writer.StatementClosed = 1;
    return OutputBuffer::FinishPlotJob();
}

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

void WriteRelativeMove(int32_t dx, int32_t dy, int16_t pen) {
    const int16_t down = pen != 0 ? 1 : 0;
    // Most moves keep the pen as it was written.
    if (down != writer.WrittenPen) {
        WritePenChange(down);
    }
    if (writer.HpglOutputEnabled && !writer.RelativeHeld && (dx != 0 || dy != 0)) {
        if (writer.StatementClosed) {
            WritePair("PR", dx, dy, "");
        } else {
            WritePair(",", dx, dy, "");
        }
        writer.StatementClosed = 0;
    }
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
    writer.WrittenPen = static_cast<int16_t>(Geometry::State().Flags & EngineFlags::PenDownWritten);
}

} // namespace HpglWriter
