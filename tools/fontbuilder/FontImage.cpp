/*
 * Turns a set of outlines into the bytes of one font image: a set-up program at the start, fixed
 * tables after it, then zero-terminated glyph programs appended from kFirstGlyphAt on.
 * BuildFontImage first renders each outline to text with GlyphProgram, because the total size
 * decides whether the set-up program must name a high table, and only then lays out the image.
 * GlyphProgram and GlyphMetrics scale by the same factor and round through Milli, so the drawn
 * advance and the table widths agree. Glyphs with identical programs share one copy.
 */
#include "tools/fontbuilder/FontImage.h"

#include "plotlib/engine/MemoryImage.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

using namespace Engine;

namespace {

constexpr int kCodes = 256;

// Pairs narrowed by kerning, in thousandths of the character height.
struct KerningPair {
    char left;
    char right;
    int16_t value;
};
constexpr KerningPair kKerningPairs[] = {
    {'A', 'V', -100}, {'V', 'A', -100}, {'A', 'W', -80},  {'W', 'A', -80},  {'A', 'T', -80}, {'T', 'A', -80},
    {'A', 'Y', -100}, {'Y', 'A', -100}, {'L', 'T', -100}, {'L', 'V', -100}, {'L', 'W', -80}, {'L', 'Y', -100},
    {'P', 'A', -80},  {'F', 'A', -60},  {'T', 'a', -80},  {'T', 'e', -80},  {'T', 'o', -80}, {'V', 'a', -60},
    {'V', 'e', -60},  {'V', 'o', -60},  {'Y', 'a', -60},  {'Y', 'e', -60},  {'Y', 'o', -60}, {'W', 'a', -40},
};
// The extra entry leaves room for zero bytes after the last pair; the image starts zero-filled, so
// nothing else has to write them.
static_assert((std::size(kKerningPairs) + 1) * MemoryImage::kKerningPairBytes <= kFirstGlyphAt - kPairListAt);

// Thousandths of a glyph unit.
int64_t Milli(double units) {
    return static_cast<int64_t>(std::nearbyint(units * 1000.0));
}

// Prints thousandths as a decimal without trailing zeros. Adding 1000 to the fraction keeps its
// leading zeros: -1050 gives magnitude 1050, fraction 50, "1050" cut to "050", trimmed to "05",
// and so "-1.05".
std::string Decimal(int64_t milli) {
    std::string text = milli < 0 ? "-" : "";
    const int64_t magnitude = milli < 0 ? -milli : milli;
    char buffer[32];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude / 1000).ptr);
    int64_t fraction = magnitude % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += "." + digits;
    }
    return text;
}

std::string Move(int64_t dx, int64_t dy) {
    // No movement yields no statement at all, and a zero axis is left out: (1500, 0) becomes
    // "SX1.5" and a carriage return.
    if (dx == 0 && dy == 0) {
        return {};
    }
    std::string statement = "S";
    if (dx != 0) {
        statement += "X" + Decimal(dx);
    }
    if (dy != 0) {
        statement += "Y" + Decimal(dy);
    }
    return statement + "\r";
}

std::string Hex4(uint32_t value) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i) {
        text[static_cast<size_t>(i)] = kHex[value & 0xF];
        value >>= 4;
    }
    return text;
}

struct Metrics {
    int64_t left;
    int64_t width;
    int64_t right;
};

Metrics GlyphMetrics(const Outline& outline, double k) {
    const int64_t advance = Milli((outline.right - outline.left) * k);
    if (!outline.HasInk()) {
        return {0, advance, 0};
    }
    const int64_t left = Milli((outline.MinX() - outline.left) * k);
    const int64_t inkEnd = Milli((outline.MaxX() - outline.left) * k);
    // The right part is the remainder of the rounded advance, so left + width + right equals the
    // advance exactly.
    return {left, inkEnd - left, advance - inkEnd};
}

void PutI16LowFirst(std::vector<uint8_t>& image, size_t at, int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    image[at] = static_cast<uint8_t>(v & 0xFF);
    image[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A metric of a present glyph: never the missing mark.
int16_t WidthValue(int64_t value) {
    if (value <= MemoryImage::kMissingWidth || value > std::numeric_limits<int16_t>::max()) {
        throw std::runtime_error("glyph width does not fit the width table");
    }
    return static_cast<int16_t>(value);
}

std::string SetUpProgram(const FontImageSpec& spec, bool highTable) {
    std::string name = spec.blockName.substr(0, kBlockNameLength);
    name.resize(kBlockNameLength, ' ');
    const std::string tables = Hex4(kOffsetTableAt) + (highTable ? ":" + Hex4(kHighTableAt) : "");
    const std::string kerning = spec.kerning ? "\rKP" + Hex4(kPairListAt) : "";
    return "NC0 00F0" + name + "\rIT" + tables + "\rIR" + tables + "\rIW" + Hex4(kWidthTableAt) + "," +
           std::to_string(kAdvanceDivisor) + kerning + "\rE\r";
}

} // namespace

std::string GlyphProgram(const Outline& outline, double k, double baseline) {
    // Both lambdas give absolute thousandths from the glyph origin, with y turned to grow upward.
    // Moves are differences of these: with k = 1/3, x of 1, 2, 3 become 333, 667, 1000, so the
    // steps are 333, 334, 333 and still sum to 1000.
    const auto x = [&](double hx) { return Milli((hx - outline.left) * k); };
    const auto y = [&](double hy) { return Milli((baseline - hy) * k); };
    std::string program = "P0\r";
    int64_t px = 0;
    int64_t py = 0;
    for (const Stroke& stroke : outline.strokes) {
        program += Move(x(stroke.front().x) - px, y(stroke.front().y) - py);
        px = x(stroke.front().x);
        py = y(stroke.front().y);
        program += "P3\r";
        // A one-point stroke skips this loop: the pen goes down and up on the spot and leaves a
        // dot.
        for (size_t i = 1; i < stroke.size(); ++i) {
            program += Move(x(stroke[i].x) - px, y(stroke[i].y) - py);
            px = x(stroke[i].x);
            py = y(stroke[i].y);
        }
        program += "P0\r";
    }
    program += Move(Milli((outline.right - outline.left) * k) - px, -py);
    return program + "E\r";
}

std::vector<uint8_t> BuildFontImage(const FontImageSpec& spec) {
    const double k = spec.unitsPerHersheyUnit;
    std::vector<std::string> programs(kCodes);
    size_t programBytes = 0;
    for (const auto& [code, outline] : spec.glyphs) {
        programs.at(static_cast<size_t>(code)) = GlyphProgram(outline, k, spec.baseline);
        programBytes += programs[static_cast<size_t>(code)].size() + 1;
    }
    // The estimate counts each program in full, including duplicates that are stored only once
    // below, so it errs toward using a high table.
    const bool highTable = kFirstGlyphAt + programBytes > MemoryImage::kSectionSize;
    const std::string setUp = SetUpProgram(spec, highTable);
    // Keeping the size below the start of the width table leaves at least one zero byte after the
    // program.
    if (setUp.size() >= kWidthTableAt) {
        throw std::runtime_error("set-up program too long");
    }

    std::vector<uint8_t> image(kFirstGlyphAt, 0);
    std::copy(setUp.begin(), setUp.end(), image.begin());
    if (spec.kerning) {
        size_t at = kPairListAt;
        for (const KerningPair& pair : kKerningPairs) {
            image[at] = static_cast<uint8_t>(pair.left);
            image[at + 1] = static_cast<uint8_t>(pair.right);
            PutI16LowFirst(image, at + 2, pair.value);
            at += MemoryImage::kKerningPairBytes;
        }
    }
    std::map<std::string, uint32_t> placed;
    for (int code = 0; code < kCodes; ++code) {
        const size_t widthAt = kWidthTableAt + static_cast<size_t>(code) * MemoryImage::kWidthEntryBytes;
        const std::string& program = programs[static_cast<size_t>(code)];
        // A rendered program holds at least the pen-up and end statements, so an empty one means
        // the code has no outline; its offset stays 0.
        if (program.empty()) {
            PutI16LowFirst(image, widthAt + 2, MemoryImage::kMissingWidth);
            continue;
        }
        const Metrics m = GlyphMetrics(spec.glyphs.at(code), k);
        PutI16LowFirst(image, widthAt, WidthValue(m.left));
        PutI16LowFirst(image, widthAt + 2, WidthValue(m.width));
        PutI16LowFirst(image, widthAt + 4, WidthValue(m.right));

        auto [it, fresh] = placed.try_emplace(program, static_cast<uint32_t>(image.size()));
        if (fresh) {
            // Only the low 16 bits go into the offset table, so a program at 0x10000 would read as
            // 0 there; one padding byte moves it to 0x10001.
            if ((image.size() & 0xFFFF) == 0) {
                image.push_back(0); // offset 0 means "no glyph"
                it->second = static_cast<uint32_t>(image.size());
            }
            image.insert(image.end(), program.begin(), program.end());
            image.push_back(0);
        }
        const uint32_t address = it->second;
        if (!highTable && address > 0xFFFF) {
            throw std::runtime_error("glyph beyond the first section without a high table");
        }
        // Offsets are stored high byte first, unlike the widths. Address 0x12345 puts 23 45 here
        // and 01 in the high table.
        image[kOffsetTableAt + 2 * static_cast<size_t>(code)] = static_cast<uint8_t>((address >> 8) & 0xFF);
        image[kOffsetTableAt + 2 * static_cast<size_t>(code) + 1] = static_cast<uint8_t>(address & 0xFF);
        if (highTable) {
            image[kHighTableAt + static_cast<size_t>(code)] = static_cast<uint8_t>(address >> 16);
        }
    }
    if (image.size() > MemoryImage::kCapacity) {
        throw std::runtime_error("font does not fit the memory image");
    }
    return image;
}
