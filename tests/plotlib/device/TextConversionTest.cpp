// Text conversion into the plotter fonts' code pages: marks, decoding, code pages and the plotter
// table, and what each conversion writes.

#include "plotlib/device/TextConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Fills the output before each conversion. No expected output contains this byte, so a changed
// byte behind the expected end shows up as a write too far.
constexpr char Sentinel = 0x55;
constexpr char Diaeresis = static_cast<char>(0xA8); // a font's replacement character
constexpr uint32_t CodePageMinusOne = static_cast<uint32_t>(-1);

struct ConversionCase {
    const char* Name;
    Bytes Input;
    char Replacement;
    uint32_t CodePage;
    // Expected bytes that hold a zero are built with an explicit count, because a string made from
    // the literal alone would stop at the first zero.
    std::string Written; // the output's bytes, its zero included where one is written
    // Counts the converted bytes without the closing zero: "AB" with its zero has three bytes
    // written and a length of 2.
    uint32_t Length;
    // With code page 1 this is 0 for UTF-16 or unmarked input and the number of UTF-16 units for
    // UTF-8 input. With the other code pages it counts the bytes written including the zero, so
    // "A?" gives 3; it is 0 when nothing is written.
    int32_t Result;
};

// Code page 1 selects the plotter table, which works unit by unit: U+1F600 is two surrogates and
// gives "##", while code page 1252 treats it as one character and gives "#". The two also differ
// at a zero unit, which the table keeps and a code page stops at.
const ConversionCase ConversionCases[] = {
    {"NoMarkIsCopiedWithoutZero", {0x41, 0x42, 0x80}, 0, 1, "AB\x80", 3, 0},
    {"Utf16LowFirstInPlotterTable", {0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00}, 0, 1, std::string("AB\0", 3), 2, 0},
    {"Utf16HighFirstInPlotterTable",
     {0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42},
     0,
     1,
     std::string("AB\0", 3),
     2,
     0},
    {"OddUtf16ByteIsDropped", {0xFF, 0xFE, 0x41, 0x00, 0x42}, 0, 1, std::string("A\0", 2), 1, 0},
    {"EuroSignIsPlotterByte80", {0xFF, 0xFE, 0xAC, 0x20}, 0, 1, std::string("\x80\0", 2), 1, 0},
    {"PrivateUseF000IsPlotterByte7F", {0xFF, 0xFE, 0x00, 0xF0}, 0, 1, std::string("\x7F\0", 2), 1, 0},
    {"DeleteIsNotInPlotterTable", {0xFF, 0xFE, 0x7F, 0x00}, '#', 1, std::string("#\0", 2), 1, 0},
    {"UnmappableTakesFontReplacement",
     {0xFF, 0xFE, 0x2D, 0x4E},
     Diaeresis,
     1,
     std::string("\xA8\0", 2),
     1,
     0},
    {"UnmappableWithoutReplacementIsZero", {0xFF, 0xFE, 0x2D, 0x4E}, 0, 1, std::string("\0\0", 2), 1, 0},
    {"ZeroUnitKeptInPlotterTable",
     {0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00, 0x42, 0x00},
     0,
     1,
     std::string("A\0B\0", 4),
     3,
     0},
    {"Utf8ResultIsUnitCount",
     {0xEF, 0xBB, 0xBF, 0xC3, 0x84, 0xE2, 0x82, 0xAC},
     0,
     1,
     std::string("\xC4\x80\0", 3),
     2,
     2},
    {"Utf8IllFormedIsReplaced", {0xEF, 0xBB, 0xBF, 0x41, 0xFF, 0x42}, '#', 1, std::string("A#B\0", 4), 3, 3},
    {"Utf8AstralIsTwoUnitsInPlotterTable",
     {0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80},
     '#',
     1,
     std::string("##\0", 3),
     2,
     2},
    {"CodePage0Is1252", {0xFF, 0xFE, 0xC4, 0x00, 0xAC, 0x20}, 0, 0, std::string("\xC4\x80\0", 3), 2, 3},
    {"CodePage2Is1252", {0xFF, 0xFE, 0xAC, 0x20}, 0, 2, std::string("\x80\0", 2), 1, 2},
    {"CodePageMinusOneIs1252", {0xFF, 0xFE, 0xAC, 0x20}, 0, CodePageMinusOne, std::string("\x80\0", 2), 1, 2},
    {"CodePage3Is1251", {0xFF, 0xFE, 0x16, 0x04}, 0, 3, std::string("\xC6\0", 2), 1, 2},
    {"CodePageUnmappableTakesFontReplacement",
     {0xFF, 0xFE, 0x41, 0x00, 0x2D, 0x4E},
     Diaeresis,
     1252,
     std::string("A\xA8\0", 3),
     2,
     3},
    {"CodePageUnmappableWithoutReplacementIsQuestionMark",
     {0xFF, 0xFE, 0x41, 0x00, 0x2D, 0x4E},
     0,
     1252,
     std::string("A?\0", 3),
     2,
     3},
    {"CodePageNeverTransliterates", {0xFF, 0xFE, 0x01, 0x01}, '#', 1252, std::string("#\0", 2), 1, 2},
    {"CodePageAstralIsOneCharacter",
     {0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80},
     '#',
     1252,
     std::string("#\0", 2),
     1,
     2},
    {"CodePageLoneSurrogateIsReplaced",
     {0xFF, 0xFE, 0x00, 0xD8, 0x41, 0x00},
     '#',
     1252,
     std::string("#A\0", 3),
     2,
     3},
    {"CodePageStopsAtZeroUnit",
     {0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00, 0x42, 0x00},
     0,
     1252,
     std::string("A\0", 2),
     1,
     2},
    {"MultiByteCodePage", {0xFF, 0xFE, 0x2D, 0x4E}, 0, 936, std::string("\xD6\xD0\0", 3), 2, 3},
    {"UnknownCodePageWritesNothing", {0xFF, 0xFE, 0x41, 0x00}, 0, 99999, "", 0, 0},
    {"MarkAloneWritesNothing", {0xFF, 0xFE}, 0, 1, "", 0, 0},
    {"Utf8MarkAloneWritesNothing", {0xEF, 0xBB, 0xBF}, 0, 1252, "", 0, 0},
    {"ShortUtf8MarkIsNoMark", {0xEF, 0xBB}, 0, 1, "\xEF\xBB", 2, 0},
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

// Runs one row of the table and checks the return value, the length, the bytes and the first byte
// behind them, so that writing too little and writing too much both fail.
TEST_P(Conversion, WritesOnlyWhatTheRuleYields) {
    const ConversionCase& c = GetParam();
    std::array<char, 32> output{};
    output.fill(Sentinel);
    // A start value that no row expects, so a conversion that leaves the length untouched fails
    // even where 0 is expected.
    uint32_t length = 77;
    const int32_t result =
        TextConversion::ConvertToPlotterCharSet(c.Input.data(), static_cast<int32_t>(c.Input.size()),
                                                c.Replacement, c.CodePage, output.data(), length);
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(length, c.Length);
    EXPECT_EQ(std::string(output.data(), c.Written.size()), c.Written);
    // The longest expected output has four bytes, so this index stays well inside the 32-byte
    // buffer. A new row must keep its output below 32 bytes.
    EXPECT_EQ(output[c.Written.size()], Sentinel) << "written past the rule's size";
}

// GoogleTest builds the test names from these strings, so each row's name must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(TextConversion, Conversion, testing::ValuesIn(ConversionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A maximal part is the longest start of a valid sequence. E2 82 could still become a character,
// so the two bytes give one U+FFFD, but 80 cannot follow E0, so E0 80 80 gives three.
TEST(TextConversion, IllFormedUtf8BecomesOneReplacementPerMaximalPart) {
    const struct {
        Bytes Input;
        std::u16string Units;
    } cases[] = {
        {{0xC0, 0x80}, u"\uFFFD\uFFFD"},             // overlong lead
        {{0xE0, 0x80, 0x80}, u"\uFFFD\uFFFD\uFFFD"}, // overlong three-byte form
        {{0xED, 0xA0, 0x80}, u"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
        {{0xE2, 0x82}, u"\uFFFD"},                   // cut short
        {{0xE2, 0x82, 0x41}, u"\uFFFDA"},
        {{0xF4, 0x90, 0x80, 0x80}, u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {{0xF0, 0x9F, 0x98, 0x80}, u"\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextConversion::DecodeUtf8(c.Input), c.Units);
    }
}

} // namespace
