/*
 * Interprets the byte code of one glyph and draws it as relative pen moves. RenderStrokeGlyph
 * fetches an opcode, or reuses a repeated one, checks that its operands are present and hands them
 * to Move, which scales them and passes them to Geometry. The divisor and the repeat count live
 * only for one call, while the pen state belongs to Geometry and outlasts it. Strokes drawn before
 * a bad opcode is met are not taken back.
 */
#include "plotlib/engine/StrokeGlyphs.h"

#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/LibraryLog.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

namespace Engine {

namespace {

// A bounded big-endian reader over the glyph's bytes.
class ByteCode {
public:
    ByteCode(const uint8_t* bytes, size_t length) : bytes_(bytes), length_(length) {}

    // The reading methods do not check the length, so callers ask Has first. That keeps at_ within
    // length_; beyond it the subtraction would wrap to a huge count.
    bool Has(size_t count) const { return count <= length_ - at_; }
    size_t Position() const { return at_; }
    const uint8_t* Here() const { return bytes_ + at_; }
    uint8_t Byte() { return bytes_[at_++]; }
    int32_t Signed(int bytes) {
        uint32_t value = Unsigned(bytes);
        // Flipping the sign bit and subtracting it extends the sign: 0xFF becomes 0x7F - 0x80 =
        // -1. Four bytes already fill the result and are cast directly. bytes must be 1 to 4.
        const uint32_t sign = 1u << (8 * bytes - 1);
        return bytes == 4 ? static_cast<int32_t>(value)
                          : static_cast<int32_t>((value ^ sign)) - static_cast<int32_t>(sign);
    }
    uint32_t Unsigned(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value = value << 8 | bytes_[at_++];
        }
        return value;
    }

private:
    const uint8_t* bytes_;
    size_t length_;
    size_t at_ = 0;
};

int32_t Signed12(uint32_t value) {
    // Two's complement in 12 bits: 0xFFF is -1 and 0x800 is -2048.
    return (value & 0x800) != 0 ? static_cast<int32_t>(value) - 0x1000 : static_cast<int32_t>(value);
}

struct Operands {
    int width; // bytes per operand; 12 for the packed 12-bit pair
    bool x;
    bool y;
};

// Operand layout of the move opcodes of the pen-up group (16-30); the pen-down group adds 16.
bool MoveOperands(uint8_t opcode, Operands& operands) {
    switch (opcode) {
    case 17:
        operands = {1, true, true};
        return true;
    case 18:
        operands = {12, true, true};
        return true;
    case 19:
        operands = {2, true, true};
        return true;
    case 20:
        operands = {4, true, true};
        return true;
    case 22:
        operands = {1, true, false};
        return true;
    case 24:
        operands = {2, true, false};
        return true;
    case 25:
        operands = {4, true, false};
        return true;
    case 27:
        operands = {1, false, true};
        return true;
    case 29:
        operands = {2, false, true};
        return true;
    case 30:
        operands = {4, false, true};
        return true;
    default:
        return false;
    }
}

size_t OperandBytes(const Operands& operands) {
    if (operands.width == 12) {
        return 3;
    }
    // One operand per axis present: width 2 with both axes takes 4 bytes, with one axis 2.
    return static_cast<size_t>(operands.width) * ((operands.x ? 1 : 0) + (operands.y ? 1 : 0));
}

int16_t Move(ByteCode& code, const Operands& operands, bool down, double divisor) {
    int32_t dx = 0;
    int32_t dy = 0;
    if (operands.width == 12) {
        // Two 12-bit values share three bytes, x in the upper half: 01 2F FF gives 0x012 = 18 and
        // 0xFFF = -1.
        const uint32_t packed = code.Unsigned(3);
        dx = Signed12(packed >> 12);
        dy = Signed12(packed & 0xFFF);
    } else {
        dx = operands.x ? code.Signed(operands.width) : 0;
        dy = operands.y ? code.Signed(operands.width) : 0;
    }
    // Must stay ahead of SetPenState, so that it runs before this move's pen state is set.
    Underline::DrawPendingUnderlineIfOn();
    Geometry::SetPenState(down ? 3 : 0);
    return Geometry::MoveByUserVector({dx / divisor, dy / divisor}, &Transforms::Text());
}

int16_t Checksum(ByteCode& code, int lengthBytes) {
    if (!code.Has(static_cast<size_t>(lengthBytes) + 2)) {
        return kStrokeGlyphBad;
    }
    const uint32_t length = code.Unsigned(lengthBytes);
    const uint32_t stored = code.Unsigned(2);
    // The header has been read by now, so this checks the stretch itself. Here does not advance,
    // and the summed bytes are afterwards executed as ordinary opcodes.
    if (!code.Has(length)) {
        return kStrokeGlyphBad;
    }
    uint16_t sum = 0;
    for (uint32_t i = 0; i < length; ++i) {
        // The sum wraps at 65536 to match the two stored bytes.
        sum = static_cast<uint16_t>(sum + code.Here()[i]);
    }
    if (sum != stored) {
        LibraryLog::Write("checksum error, l\u00e4nge: %ld, \u00fcbergeben: %0X, gefunden: %0x \n",
                          static_cast<long>(length), static_cast<unsigned>(stored),
                          static_cast<unsigned>(sum));
        return kStrokeGlyphBad;
    }
    return 0;
}

} // namespace

int16_t RenderStrokeGlyph(const uint8_t* bytes, size_t length) {
    ByteCode code(bytes, length);
    double divisor = 3.0;
    uint8_t repeated = 0;
    uint32_t repeats = 0;
    // Stands until a move or a checksum replaces it; pen and divisor opcodes leave it alone.
    int16_t result = kStrokeGlyphNoMove;
    for (;;) {
        uint8_t opcode = repeated;
        if (repeats != 0) {
            --repeats;
        } else {
            // Running out of bytes before opcode 0 is an error, so an empty glyph is bad too.
            if (!code.Has(1)) {
                return kStrokeGlyphBad;
            }
            opcode = code.Byte();
        }
        if (opcode == 0) {
            return result;
        }
        Operands operands{};
        // The pen-down group is 16 to 30 shifted by 16. Gaps such as 21 or 37 fail in MoveOperands
        // and end in the last branch.
        const bool down = opcode >= 32 && opcode <= 46;
        if (opcode == 16 || opcode == 32) {
            Geometry::SetPenState(down ? 3 : 0);
        } else if (MoveOperands(down ? opcode - 16 : opcode, operands)) {
            if (!code.Has(OperandBytes(operands))) {
                return kStrokeGlyphBad;
            }
            result = Move(code, operands, down, divisor);
        } else if (opcode >= 49 && opcode <= 51) {
            if (!code.Has(1)) {
                return kStrokeGlyphBad;
            }
            // Only the opcode is repeated; each round reads fresh operands. 49, 50 and 51 repeat
            // strokes 33, 34 and 35, so 49 with count 3 is followed by three pairs of single
            // bytes. A count of 0 does nothing.
            repeats = code.Byte();
            repeated = static_cast<uint8_t>(opcode - 16);
        } else if (opcode >= 224 && opcode <= 229) {
            static constexpr double kDivisors[] = {1, 10, 100, 1000, 10000, 100000};
            // Holds for all later moves of this glyph until the next such opcode; 226 selects 100.
            divisor = kDivisors[opcode - 224];
        } else if (opcode >= 247 && opcode <= 250) {
            // 247 has a four-byte length, 250 a one-byte length.
            result = Checksum(code, 4 - (opcode - 247));
            if (result != 0) {
                return result;
            }
        } else {
            return kStrokeGlyphBad;
        }
    }
}

} // namespace Engine
