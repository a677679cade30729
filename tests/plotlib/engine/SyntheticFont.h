#pragma once

// Small plotter-font images for tests, laid out like the built fonts: the set-up program at the
// start of block 0, a width table at 0x0100, the offset table at 0x0700, a pair list at 0x0A00 and
// glyph programs from 0x0B00.

#include <cstdint>
#include <string>
#include <string_view>

class SyntheticFont {
public:
    static constexpr uint32_t kWidths = 0x0100;
    static constexpr uint32_t kOffsets = 0x0700;
    static constexpr uint32_t kPairs = 0x0A00;
    static constexpr uint32_t kGlyphs = 0x0B00;

    // "NC<next> <type>F0<name>\r" followed by the rest of the block's program.
    static std::string Header(int next, int type, std::string_view name) {
        std::string padded(name.substr(0, 11));
        padded.resize(11, ' ');
        const char digits[] = "0123456789ABCDEF";
        return std::string("NC") + digits[next & 0xF] + " " + char('0' + type / 10) + char('0' + type % 10) +
               "F0" + padded + "\r";
    }

    // The set-up program of the built fonts with the given statements.
    explicit SyntheticFont(std::string_view setUp = "IT0700\rIR0700\rIW0100,1000\rKP0A00\r") {
        Put(0, Header(0, 0, "TEST") + std::string(setUp) + "E\r");
        Put(kPairs, std::string(4, '\0'));
        next_ = kGlyphs;
    }

    SyntheticFont& Put(uint32_t at, std::string_view bytes) {
        if (bytes_.size() < at + bytes.size()) {
            bytes_.resize(at + bytes.size(), '\0');
        }
        bytes_.replace(at, bytes.size(), bytes);
        return *this;
    }
    SyntheticFont& PutU16BigEndian(uint32_t at, uint32_t value) {
        return Put(at, std::string{char(value >> 8 & 0xFF), char(value & 0xFF)});
    }
    SyntheticFont& PutI16(uint32_t at, int value) {
        return Put(at, std::string{char(value & 0xFF), char(value >> 8 & 0xFF)});
    }

    // A glyph program (ending in E) for code, with its width entry (left 0, right 0).
    SyntheticFont& Glyph(uint8_t code, std::string_view program, int width = 1000) {
        PutU16BigEndian(kOffsets + 2u * code, next_);
        Put(next_, program);
        next_ += static_cast<uint32_t>(program.size()) + 1;
        Put(next_ - 1, std::string(1, '\0'));
        return Width(code, 0, width, 0);
    }
    SyntheticFont& Width(uint8_t code, int left, int width, int right) {
        PutI16(kWidths + 6u * code, left);
        PutI16(kWidths + 6u * code + 2, width);
        return PutI16(kWidths + 6u * code + 4, right);
    }
    // Pair list entries from kPairs on, ended by an entry with right code 0.
    SyntheticFont& Pair(int index, uint8_t left, uint8_t right, int value) {
        Put(kPairs + 4u * index, std::string{char(left), char(right)});
        PutI16(kPairs + 4u * index + 2, value);
        return Put(kPairs + 4u * (index + 1), std::string(4, '\0'));
    }

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    uint32_t next_ = kGlyphs;
};
