/*
 * Checks the readers of a font's memory image, a run of equal blocks in which each header names
 * the next block, with tables for glyph offsets, widths and kerning reached by address. The tests
 * on built fonts take those addresses from the set-up statements near the start of the image and
 * pass them to the readers. The other tests lay out small images by hand, so that each address and
 * byte is known. Many cases cut an image short or point a table beyond its end, where a reader has
 * to report failure instead of reading on.
 */
#include "plotlib/engine/FontFiles.h"
#include "plotlib/engine/MemoryImage.h"

#include "tests/plotlib/engine/FontTestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;
using namespace Engine::MemoryImage;

namespace {

// An image of whole blocks with the given header texts at their starts.
std::vector<uint8_t> Blocks(std::initializer_list<std::pair<int, std::string>> headers, int count) {
    // Blocks without a text stay zero and so do not begin with NC, which the tests of broken
    // chains rely on. Each text has to fit between its block's start and the end of the image, as
    // the copy does not check.
    std::vector<uint8_t> image(static_cast<size_t>(count) * kBlockSize, 0);
    for (const auto& [block, text] : headers) {
        std::memcpy(image.data() + static_cast<size_t>(block) * kBlockSize, text.data(), text.size());
    }
    return image;
}

// Header('3', "00", "FIRST      ") gives "NC3 00F0FIRST      " followed by a carriage return and
// the E statement. The digit after NC is the number of the next block, with 0 as the end of the
// chain, and names are padded to 11 characters because a shorter one is a syntax error.
std::string Header(char next, const char* type, const char* name) {
    return std::string("NC") + next + " " + type + "F0" + name + "\rE\r";
}

// The hexadecimal address that follows a set-up statement of the built font ("IT0700" → 0x700).
uint32_t SetUpAddress(const std::vector<uint8_t>& image, const char* statement) {
    // Only the first 0x100 bytes are searched, so the image must be at least that long and the
    // set-up statements must lie within them.
    const std::string text(image.begin(), image.begin() + 0x100);
    // The carriage return in front keeps the two letters from matching in the middle of another
    // statement. It also shifts the digits: in "\rIT0700" they start at offset 3. A result of 0
    // means that the statement is absent.
    const size_t at = text.find(std::string("\r") + statement);
    return at == std::string::npos ? 0
                                   : static_cast<uint32_t>(std::stoul(text.substr(at + 3, 4), nullptr, 16));
}

// The high table a set-up statement names behind its first address ("IT0700:0900" → 0x900), 0 when
// it names none: a font larger than one section has one.
uint32_t SetUpHighTable(const std::vector<uint8_t>& image, const char* statement) {
    const std::string text(image.begin(), image.begin() + 0x100);
    const size_t at = text.find(std::string("\r") + statement);
    // In "\rIT0700:0900" the colon is at offset 7 and the second address starts at offset 8.
    return at == std::string::npos || text[at + 7] != ':'
               ? 0
               : static_cast<uint32_t>(std::stoul(text.substr(at + 8, 4), nullptr, 16));
}

// Sum of the X moves of a glyph program made of P0, P3, S and a final E, in thousandths; -1 for any
// other statement.
int64_t ProgramAdvance(const std::string& program) {
    // Group 2 is the number behind X. A Y move is accepted but not counted, since only the
    // horizontal advance matters.
    static const std::regex statement(R"(P0|P3|E|S(X(-?[0-9]+(\.[0-9]+)?))?(Y-?[0-9]+(\.[0-9]+)?)?)");
    int64_t advance = 0;
    size_t start = 0;
    while (start < program.size()) {
        const size_t end = program.find('\r', start);
        const std::string line = program.substr(start, end - start);
        std::smatch match;
        // A line must end in a carriage return and match the pattern, and E must be the last line
        // and nowhere else. The test for npos comes first, so end + 1 is only computed from a real
        // position.
        if (end == std::string::npos || !std::regex_match(line, match, statement) ||
            (line == "E") != (end + 1 == program.size())) {
            return -1;
        }
        if (match[2].matched) {
            // Rounding each move keeps a product that lands just below a whole number from losing
            // a thousandth: X1.5 adds 1500.
            advance += std::llround(std::stod(match[2].str()) * 1000);
        }
        start = end + 1;
    }
    return advance;
}

} // namespace

TEST(FontMemoryImage, BuiltHp2HasOneCharacterTableWithWidthsAndGlyphPrograms) {
    const std::vector<uint8_t> image = ReadBuiltFont("hp2.bin");
    ASSERT_FALSE(image.empty()) << "the fonts are built by the norvane_fonts target";
    MemoryDirectory directory{};
    ASSERT_EQ(ScanBlockChain(image, directory), 0);
    EXPECT_EQ(directory.TableCount, 1);
    EXPECT_EQ(directory.DataCount, 0);
    EXPECT_STREQ(directory.Records[0].BlockName, "HP_2       ");
    EXPECT_EQ(directory.Records[0].BlockType, kCharacterTableBlock);

    const uint32_t offsets = SetUpAddress(image, "IT");
    const uint32_t widths = SetUpAddress(image, "IW");
    ASSERT_NE(offsets, 0u);
    ASSERT_NE(widths, 0u);

    GlyphLocation glyph{};
    ASSERT_EQ(FindGlyphInImage(image, 0, offsets, 0, 'A', glyph), 0);
    // The string is built up to the first zero byte, so this relies on a zero behind the glyph
    // program in the image.
    const std::string program(reinterpret_cast<const char*>(image.data() + glyph.program));
    EXPECT_EQ(program.rfind("P0\r", 0), 0u);
    EXPECT_NE(program.find("P3\r"), std::string::npos);
    EXPECT_EQ(program.substr(program.size() - 2), "E\r");
    EXPECT_EQ(FindGlyphInImage(image, 0, offsets, 0, 1, glyph), kGlyphMissing);

    std::array<int32_t, kSingleByteCodes> advance{};
    double average = 0;
    ASSERT_EQ(ReadCharacterWidths(image, widths, advance, average), 0);
    EXPECT_GT(average, 0);
    EXPECT_GT(advance['W'], advance['i']);
    EXPECT_GT(advance[' '], 0);
    // The same missing character looks different in the two readers: the array of advances holds 0
    // for it, while its width entry below holds kMissingWidth.
    EXPECT_EQ(advance[1], 0);
    WidthEntry a{};
    ASSERT_TRUE(ReadWidthEntry(image, widths, 'A', a));
    EXPECT_GT(a.left, 0);
    EXPECT_GT(a.width, a.left);
    WidthEntry missing{};
    ASSERT_TRUE(ReadWidthEntry(image, widths, 1, missing));
    EXPECT_EQ(missing.width, kMissingWidth);

    int16_t kerning = 0;
    ASSERT_TRUE(FindKerningPair(image, SetUpAddress(image, "KP"), 'A', 'V', kerning));
    // A negative value moves the two letters closer together. A pair that is not listed is
    // reported by the return value, as for A and B below.
    EXPECT_LT(kerning, 0);
    EXPECT_FALSE(FindKerningPair(image, SetUpAddress(image, "KP"), 'A', 'B', kerning));
}

TEST(FontMemoryImage, EveryBuiltFontHoldsGlyphProgramsThatAdvanceByTheirWidths) {
    for (uint32_t number :
         {1, 7, 8, 10, 13, 15, 16, 18, 20, 21, 22, 25, 29, 33, 36, 37, 39, 40, 41, 42, 43}) {
        const std::vector<uint8_t> image = ReadBuiltFont(FindFontFileInfo(number)->file);
        ASSERT_FALSE(image.empty()) << number;
        MemoryDirectory directory{};
        ASSERT_EQ(ScanBlockChain(image, directory), 0) << number;
        const uint32_t offsets = SetUpAddress(image, "IT");
        const uint32_t high = SetUpHighTable(image, "IT");
        // A two-byte offset reaches no further than one section, so exactly the images larger than
        // that need a high table to name the section of each glyph.
        EXPECT_EQ(high != 0, image.size() > kSectionSize) << number;
        const uint32_t widths = SetUpAddress(image, "IW");
        int glyphs = 0;
        for (uint16_t code = 0; code < kSingleByteCodes; ++code) {
            GlyphLocation glyph{};
            WidthEntry width{};
            ASSERT_TRUE(ReadWidthEntry(image, widths, code, width));
            // The tables have to agree on what is missing: a code without a glyph must also have
            // no width.
            if (FindGlyphInImage(image, 0, offsets, high, code, glyph) != 0) {
                EXPECT_EQ(width.width, kMissingWidth) << number << " " << code;
                continue;
            }
            ++glyphs;
            const std::string program(reinterpret_cast<const char*>(image.data() + glyph.program));
            // The pen moves of the drawn glyph must add up to left, width and right together,
            // otherwise text measured by the table would not match text as plotted.
            EXPECT_EQ(ProgramAdvance(program), width.left + width.width + width.right)
                << number << " " << code;
        }
        // Codes missing from both tables pass the loop without complaint, so this count keeps a
        // nearly empty font from passing as a whole.
        EXPECT_GT(glyphs, 60) << number;
    }
}

TEST(FontMemoryImage, TruncatedFontsAreRefusedInsideTheLoadedBytes) {
    const std::vector<uint8_t> whole = ReadBuiltFont("hp2.bin");
    ASSERT_FALSE(whole.empty());
    const uint32_t offsets = SetUpAddress(whole, "IT");
    const uint32_t widths = SetUpAddress(whole, "IW");
    GlyphLocation glyph{};
    ASSERT_EQ(FindGlyphInImage(whole, 0, offsets, 0, 'A', glyph), 0);

    // Cut exactly where the program of A begins: the header and the offset table are still there,
    // but the offset now points just behind the last byte.
    const std::vector<uint8_t> beforeGlyph(whole.begin(), whole.begin() + glyph.program);
    MemoryDirectory directory{};
    EXPECT_EQ(ScanBlockChain(beforeGlyph, directory), 0);
    EXPECT_EQ(FindGlyphInImage(beforeGlyph, 0, offsets, 0, 'A', glyph), kGlyphMissing);

    // Only 100 bytes of the width table are left. Reading all widths needs the whole table and
    // fails, and the glyph program of A lies behind the cut as well.
    const std::vector<uint8_t> inWidths(whole.begin(), whole.begin() + widths + 100);
    std::array<int32_t, kSingleByteCodes> advance{};
    double average = 0;
    EXPECT_EQ(ReadCharacterWidths(inWidths, widths, advance, average), kBadParameter);
    EXPECT_EQ(FindGlyphInImage(inWidths, 0, offsets, 0, 'A', glyph), kGlyphMissing);

    // Ten bytes hold the eight fixed characters of the header and two of the name, so the header
    // is recognised but incomplete. An empty image, in contrast, has no block at all.
    const std::vector<uint8_t> inHeader(whole.begin(), whole.begin() + 10);
    EXPECT_EQ(ScanBlockChain(inHeader, directory), kSyntaxError);
    EXPECT_EQ(ScanBlockChain(Image{}, directory), kNoMemoryBlock);
}

TEST(FontMemoryImage, ChainsOfBlocks) {
    MemoryDirectory directory{};
    // Block 0 links straight to block 3. Blocks 1 and 2 are left zero and would end the scan with
    // an error if the blocks were read in sequence instead of by their links.
    const auto image =
        Blocks({{0, Header('3', "00", "FIRST      ")}, {3, Header('0', "10", "DATA       ")}}, 4);
    ASSERT_EQ(ScanBlockChain(image, directory), 0);
    EXPECT_EQ(directory.TableCount, 1);
    EXPECT_EQ(directory.DataCount, 1);
    EXPECT_EQ(directory.Records[1].BlockNumber, 3);
    EXPECT_STREQ(directory.Records[1].BlockName, "DATA       ");
    EXPECT_EQ(directory.Records[1].BlockType, kDataBlock);

    // The data block comes first in the chain here, so the order of the records has to differ from
    // the order of the visits.
    const auto loop =
        Blocks({{0, Header('1', "10", "D0         ")}, {1, Header('0', "00", "T1         ")}}, 2);
    ASSERT_EQ(ScanBlockChain(loop, directory), 0); // the link back to block 0 ends the chain
    EXPECT_EQ(directory.TableCount, 1);
    EXPECT_EQ(directory.Records[0].BlockNumber, 1); // character tables come first
    EXPECT_EQ(directory.Records[1].BlockNumber, 0);

    int visits = 0;
    // The second call returns an error, which becomes the result of the whole scan. The block it
    // was called for is already recorded by then, so both blocks are counted below.
    const auto failing = [&](BlockRecord&) { return static_cast<uint16_t>(++visits == 2 ? 0x123 : 0); };
    EXPECT_EQ(ScanBlockChain(image, directory, failing), 0x123);
    EXPECT_EQ(directory.TableCount + directory.DataCount, 2);
}

TEST(FontMemoryImage, BadChainsAndHeaders) {
    struct Case {
        std::vector<uint8_t> image;
        uint16_t message;
        // Number of blocks in the directory when the scan gives up. A good block 0 stays recorded
        // although its link is bad, while a fault in block 0 itself leaves nothing.
        uint16_t recorded;
    };
    const Case cases[] = {
        {Blocks({{0, Header('2', "00", "T0         ")}}, 3), kNoMemoryBlock, 1}, // block 2 without NC
        {Blocks({{0, Header('5', "00", "T0         ")}}, 2), kNoMemoryBlock, 1}, // link past the image
        {Blocks({{0, "NC0 00F0SHORT\rE\r"}}, 1), kSyntaxError, 0},               // name of 5 characters
        {Blocks({{0, "NCx 00F0NAMENAMENAM\r"}}, 1), kSyntaxError, 0},            // no link digit
        {Blocks({{0, Header('0', "20", "T0         ")}}, 1), kBadParameter, 0},  // neither type 0 nor 10
        {Blocks({{0, "P3\rE\r"}}, 1), kNoMemoryBlock, 0},                        // not a header
    };
    for (const Case& c : cases) {
        MemoryDirectory directory{};
        EXPECT_EQ(ScanBlockChain(c.image, directory), c.message);
        EXPECT_EQ(directory.TableCount + directory.DataCount, c.recorded);
    }
}

TEST(FontMemoryImage, GlyphLookupChecksEveryAddressAgainstTheLoadedBytes) {
    // Two sections and 16 bytes make 0x20010 bytes, so that an address in section 2 can lie just
    // past the end.
    std::vector<uint8_t> image(2 * kSectionSize + 16, 0);
    const uint32_t offsets = 0x100;
    const uint32_t high = 0x400;
    // Offsets are stored with the high byte first, two bytes for each code: the entry of A (0x41)
    // is at 0x100 + 0x82 = 0x182.
    const auto entry = [&](uint16_t code, uint16_t offset) {
        image[offsets + 2 * code] = static_cast<uint8_t>(offset >> 8);
        image[offsets + 2 * code + 1] = static_cast<uint8_t>(offset & 0xFF);
    };
    entry('A', 0x1234);
    // An offset of 0 marks a code without a glyph.
    entry('B', 0);
    entry('C', 0x0020);
    image[high + 'C'] = 2; // section 2: 0x20020 lies past the image
    // The high table has one byte for each code, the number of its section: 1 * 0x10000 + 0x1234 =
    // 0x11234, the address that the base 0x10000 gives without a high table.
    image[high + 'A'] = 1;
    GlyphLocation glyph{};
    EXPECT_EQ(FindGlyphInImage(image, 0, 0, 0, 'A', glyph), kNoOffsetTable);
    // The base is added to the glyph's offset but not to the address of the offset table, which is
    // still read at 0x100.
    ASSERT_EQ(FindGlyphInImage(image, 0x10000, offsets, 0, 'A', glyph), 0);
    EXPECT_EQ(glyph.program, 0x11234u);
    EXPECT_EQ(glyph.base, 0x10000u);
    ASSERT_EQ(FindGlyphInImage(image, 0, offsets, high, 'A', glyph), 0);
    EXPECT_EQ(glyph.program, 0x11234u);
    EXPECT_EQ(FindGlyphInImage(image, 0, offsets, 0, 'B', glyph), kGlyphMissing);
    EXPECT_EQ(FindGlyphInImage(image, 0, offsets, high, 'C', glyph), kGlyphMissing);
    // The table entry is readable, but 0x20000 + 0x1234 = 0x21234 is past the end.
    EXPECT_EQ(FindGlyphInImage(image, 0x20000, offsets, 0, 'A', glyph), kGlyphMissing);
    // The entry of code 0 begins on the last byte of the image, so its second byte is already
    // outside.
    EXPECT_EQ(FindGlyphInImage(image, 0, static_cast<uint32_t>(image.size() - 1), 0, 0, glyph),
              kGlyphMissing);
    // A high table that starts at the end of the image has no byte for A, although the offset
    // table itself is fine.
    EXPECT_EQ(FindGlyphInImage(image, 0, offsets, static_cast<uint32_t>(image.size()), 'A', glyph),
              kGlyphMissing);
}

TEST(FontMemoryImage, TablesThatRunPastTheImage) {
    std::vector<uint8_t> image(0x200, 0);
    std::array<int32_t, kSingleByteCodes> widths{};
    double average = 0;
    EXPECT_EQ(ReadCharacterWidths(image, 0x100, widths, average), kBadParameter);
    EXPECT_EQ(ReadCharacterWidths(image, 0, widths, average), kBadParameter);
    WidthEntry entry{};
    // An entry takes 6 bytes and 256 bytes are left behind 0x100. Entry 41 ends at 42 * 6 = 252
    // and fits, entry 42 would end at 258. Single entries can thus be read from a table that is
    // too short to be read whole.
    EXPECT_TRUE(ReadWidthEntry(image, 0x100, 41, entry));
    EXPECT_FALSE(ReadWidthEntry(image, 0x100, 42, entry));

    // Each entry has the two characters and a signed 16-bit value, low byte first: 0x9C, 0xFF is
    // 0xFF9C, or -100. An entry of zeros ends the list.
    const uint8_t pairs[] = {'A', 'V', 0x9C, 0xFF, 'T', 'o', 10, 0, 0, 0, 0, 0};
    std::memcpy(image.data() + 0x1F0, pairs, sizeof pairs);
    int16_t value = 0;
    ASSERT_TRUE(FindKerningPair(image, 0x1F0, 'A', 'V', value));
    EXPECT_EQ(value, -100);
    // The order of the two characters counts: A before V is listed, V before A is not.
    EXPECT_FALSE(FindKerningPair(image, 0x1F0, 'V', 'A', value));
    // One whole entry and three bytes of the next are left, so the search has to stop at the end
    // of the bytes.
    std::vector<uint8_t> open(image.begin(), image.begin() + 0x1F0 + 7); // list without its end entry
    EXPECT_FALSE(FindKerningPair(open, 0x1F0, 'X', 'Y', value));

    KerningClasses classes{};
    EXPECT_FALSE(ReadKerningClasses(image, 0x100, 'A', classes)); // 320 bytes do not fit behind 0x100
    // One byte holds both classes of a character: the high nibble 3 is its class as the follower,
    // the low nibble 5 its class as the leader.
    image[0x10 + 'A'] = 0x35;
    // The values form rows of 16 nibbles, one row for each leader class: 16 * 5 + 3 = 83, so byte
    // 41 of the values, and the odd index picks the low nibble.
    image[0x10 + kKerningClassBytes + (16 * 5 + 3) / 2] = 0x07; // row 5, column 3: odd entry, low nibble
    ASSERT_TRUE(ReadKerningClasses(image, 0x10, 'A', classes));
    EXPECT_EQ(classes.asFollower, 3);
    EXPECT_EQ(classes.asLeader, 5);
    ASSERT_TRUE(ReadKerningClasses(image, 0x10, 200, classes));
    // The structure still held 3 from the read for A, so the 0 shows that it was overwritten.
    EXPECT_EQ(classes.asFollower, 0);
    uint8_t kern = 0;
    ASSERT_TRUE(ReadClassKerning(image, 0x10, 5, 3, kern));
    EXPECT_EQ(kern, 7);
}

// A pair list read whole finds what the walk of the list finds: a pair listed twice keeps its first
// value, nothing after the end entry counts, and a list the bytes cut off ends with its last whole
// entry.
TEST(FontMemoryImage, APairListReadWholeAnswersAsItsWalk) {
    const uint8_t pairs[] = {'T', 'o', 10,   0,    'A', 'V', 0x9C, 0xFF, 'A', 'V', 5, 0,
                             'L', 'T', 0xF6, 0xFF, 0,   0,   0,    0,    'W', 'a', 7, 0};
    std::vector<uint8_t> image(0x100, 0);
    image.insert(image.end(), std::begin(pairs), std::end(pairs));
    std::vector<uint8_t> cut(image.begin(), image.begin() + 0x100 + 14); // 'L' 'T' half there
    struct Case {
        const char* name;
        const std::vector<uint8_t>* bytes;
        uint32_t list;
    };
    // The last two cases have no list to read: one address is behind the bytes, the other is 0.
    // Both readers must then find none of the pairs.
    for (const Case& c : {Case{"whole", &image, 0x100}, Case{"cut", &cut, 0x100},
                          Case{"past the bytes", &image, 0x1000}, Case{"none", &image, 0}}) {
        const KerningPairs read = ReadKerningPairs(*c.bytes, c.list);
        // Besides listed pairs, this asks for W and a, which stand behind the end entry, for A and
        // V reversed, and for the zeros of the end entry itself.
        for (const auto& [left, right] : std::initializer_list<std::pair<uint8_t, uint8_t>>{
                 {'T', 'o'}, {'A', 'V'}, {'L', 'T'}, {'W', 'a'}, {'V', 'A'}, {0, 0}}) {
            // Both results start from the same odd value, so the comparison after a miss also
            // shows whether the two readers treat their output alike.
            int16_t walked = 1234;
            int16_t looked = 1234;
            const bool inWalk = FindKerningPair(*c.bytes, c.list, left, right, walked);
            EXPECT_EQ(read.Find(left, right, looked), inWalk) << c.name << ' ' << left << right;
            EXPECT_EQ(looked, walked) << c.name << ' ' << left << right;
        }
    }
    // The loop only shows that both readers agree. These fixed answers rule out that they agree on
    // something wrong, such as the second value, 5, for A and V.
    int16_t value = 0;
    ASSERT_TRUE(ReadKerningPairs(image, 0x100).Find('A', 'V', value));
    EXPECT_EQ(value, -100);
    EXPECT_FALSE(ReadKerningPairs(cut, 0x100).Find('L', 'T', value));
    EXPECT_FALSE(ReadKerningPairs(image, 0x100).Find('W', 'a', value));
}
