/*
 * Checks the helpers that cut, scan, print and compare short texts. Scanning and printing run from
 * tables of cases, one parameterised test for each direction, and the other helpers have plain
 * tests. A scan that is refused gives infinity and a refused print gives an empty text, so the
 * tables hold good and bad formats side by side.
 */
#include "plotlib/engine/StringFunctions.h"

#include "plotlib/engine/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace Engine;

// The result of a failed scan. Infinity equals itself, so the cases can compare it with EXPECT_EQ,
// which a NaN would never pass.
constexpr double Huge = std::numeric_limits<double>::infinity();

TEST(CutText, KeepsOrCutsOut) {
    EXPECT_EQ(CutText("ABCDEF", 1, 2), "BC");
    // Two negative positions cut out instead of keeping: -2 and -3 stand for the zero-based
    // positions 1 and 2, so B and C go.
    EXPECT_EQ(CutText("ABCDEF", -2, -3), "ADEF");
    EXPECT_EQ(CutText("ABCDEF", 4, 99), "EF");
    // After a first position of zero or more, a last position of -1 means up to the end.
    EXPECT_EQ(CutText("ABCDEF", 3, -1), "DEF");
    EXPECT_EQ(CutText("ABCDEF", 4, 2), "");
    EXPECT_EQ(CutText("ABCDEF", 10, 20), "");
    EXPECT_EQ(CutText("", 0, 0), "");
}

struct ScanCase {
    const char* Text;
    const char* Format;
    double Value;
};

class TextToNumbers : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TextToNumbers, Scan) {
    EXPECT_EQ(TextToNumber(GetParam().Text, GetParam().Format), GetParam().Value)
        << GetParam().Text << " " << GetParam().Format;
}

// The format must use up the whole text: "%2d" takes 12 from "123" and fails on the 3 left over.
// Exactly one conversion is needed, so "%d%d" and "12" fail too. "%u" wraps to 16 bits, which
// turns -1 into 65535.
INSTANTIATE_TEST_SUITE_P(
    Formats, TextToNumbers,
    ::testing::Values(ScanCase{"12", "%d", 12}, ScanCase{"12x", "%d", Huge}, ScanCase{"A", "%c", 65},
                      ScanCase{" -12", "%d", -12}, ScanCase{"ff", "%x", 255}, ScanCase{"0x1F", "%x", 31},
                      ScanCase{"17", "%o", 15}, ScanCase{"-1", "%u", 65535}, ScanCase{"2.5e1", "%f", 25},
                      ScanCase{"+.5", "%g", 0.5}, ScanCase{"X=7 mm", "X=%d mm", 7},
                      ScanCase{"X=7", "Y=%d", Huge}, ScanCase{"123", "%2d", Huge}, ScanCase{"", "%d", Huge},
                      ScanCase{"12", "%d%d", Huge}, ScanCase{"12", "%n", Huge}, ScanCase{"12", "%s", Huge},
                      ScanCase{"12", "%*d", Huge}, ScanCase{"12", "%i", Huge}, ScanCase{"12", "12", Huge}));

struct PrintCase {
    double Value;
    const char* Format;
    int Decimals;
    const char* Text;
};

class NumbersToText : public ::testing::TestWithParam<PrintCase> {};

TEST_P(NumbersToText, Print) {
    EXPECT_EQ(NumberToText(GetParam().Value, GetParam().Format, GetParam().Decimals), GetParam().Text)
        << GetParam().Format;
}

// Decimals puts a point that many digits from the right of a "%d" result: 1234 with 2 gives 12.34,
// 5 with 2 gives .5 without a filling zero, and -1 leaves the point out. "%c" and "%f" ignore it.
// Fractions are dropped towards zero, so -7.9 prints as -0007.
INSTANTIATE_TEST_SUITE_P(
    Formats, NumbersToText,
    ::testing::Values(PrintCase{1234, "%d", 2, "12.34"}, PrintCase{1234, "%d", 0, "1234."},
                      PrintCase{5, "%d", 2, ".5"}, PrintCase{1234, "%d", -1, "1234"},
                      PrintCase{-7.9, "%+05d", -1, "-0007"}, PrintCase{7, "%-4d|", -1, "7   |"},
                      PrintCase{255, "%#x", -1, "0xff"}, PrintCase{255, "%X", -1, "FF"},
                      PrintCase{8, "%o", -1, "10"}, PrintCase{-1, "%u", -1, "65535"},
                      PrintCase{65, "%c", 3, "A"}, PrintCase{2.5, "%f", 2, "2.500000"},
                      PrintCase{2.5, "%8.2f", -1, "    2.50"}, PrintCase{2.5, "%08.2f", -1, "00002.50"},
                      PrintCase{1234.5, "%e", -1, "1.234500e+03"}, PrintCase{0.0001, "%g", -1, "0.0001"},
                      PrintCase{1e20, "%G", -1, "1E+20"}, PrintCase{3, "X=%d mm", -1, "X=3 mm"},
                      PrintCase{3, "%d%%", -1, "3%"}, PrintCase{3, "%s", -1, ""}, PrintCase{3, "%n", -1, ""},
                      PrintCase{3, "%*d", -1, ""}, PrintCase{3, "%d%d", -1, ""}, PrintCase{3, "%#f", -1, ""},
                      PrintCase{3, "%y", -1, ""}, PrintCase{NAN, "%d", -1, ""},
                      PrintCase{1e300, "%d", -1, ""}, PrintCase{3, "%256d", -1, ""}));

TEST(NumbersToText, LongResultsAreCutToTheBuffer) {
    const std::string text = NumberToText(1e300, "%f", -1);
    // The exact decimal value of the double, as printf writes it, cut to the buffer.
    EXPECT_EQ(text, "100000000000000005250476025520442024870446858110815915491585");
    EXPECT_EQ(NumberToText(1, "%.255f", -1).size(), static_cast<size_t>(NumberTextCapacity));
    // The digit stands at the far right of the 255 columns, so the cut leaves only blanks.
    EXPECT_EQ(NumberToText(1, "%255d", -1), std::string(NumberTextCapacity, ' '));
}

TEST(CompareNames, TerminatorsCountAsEnd) {
    EXPECT_EQ(CompareNames("AB CD", "AB\r", 5, " \r"), 0);
    EXPECT_NE(CompareNames("ABC", "ABD", 5, " \r"), 0);
    // At most five characters are compared, so the differing sixth does not count.
    EXPECT_EQ(CompareNames("ABCDEF", "ABCDEX", 5, " \r"), 0);
}

} // namespace
