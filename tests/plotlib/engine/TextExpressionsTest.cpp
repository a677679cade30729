/*
 * Checks how numbers become text under a format code, how quoted texts are read, and how
 * expressions between apostrophes are replaced by their values. Each test collects its result in a
 * text buffer of fixed capacity, and results that are too long are cut rather than refused.
 */
#include "plotlib/engine/TextExpressions.h"

#include "plotlib/engine/Interpreter.h"
#include "tests/plotlib/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine;

struct Buffer {
    Buffer() { InitTextBuffer(Text, QuotedTextCapacity, Storage); }
    char Storage[QuotedTextCapacity + 1] = {};
    TextBuffer Text;
    // Takes the length from the buffer, so the comparison does not depend on a closing zero.
    std::string str() const { return std::string(Text.Characters, Text.Length); }
};

struct FormatCase {
    double Value;
    const char* Code;
    std::string Text;
    uint16_t CodeLength;
};

class NumberFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormats, FormatNumber) {
    const FormatCase& c = GetParam();
    Buffer buffer;
    // Starts at a value no case expects, so a code length of 0 has to be written by the call.
    uint16_t used = 99;
    EXPECT_EQ(FormatNumber(c.Value, buffer.Text, c.Code, used), 0);
    EXPECT_EQ(buffer.str(), c.Text) << (c.Code ? c.Code : "(none)");
    EXPECT_EQ(used, c.CodeLength);
}

// The digits before the separator are a minimum: "05.2" pads 2.5 to 00002.50, yet "2.0" keeps all
// four digits of 1234. N leaves the count free, and the separator in the code is the one printed.
INSTANTIATE_TEST_SUITE_P(
    Codes, NumberFormats,
    ::testing::Values(FormatCase{2.5, "05.2", "00002.50", 4}, FormatCase{2.5, "+N,1", "+2,5", 4},
                      FormatCase{2.5, nullptr, "2.5", 0}, FormatCase{3, nullptr, "3", 0},
                      FormatCase{3, "", "3", 0}, FormatCase{-0.125, "N,N", "-0,125", 3},
                      FormatCase{2.5, "05", "00002.5", 2}, FormatCase{1234.5, "2.0", "1234", 3},
                      FormatCase{1e300, nullptr,
                                 "100000000000000005250476025520442024870446858110815915491585", 0}));

TEST(QuotedTexts, DoubledQuotesStandForOne) {
    Buffer read;
    const char* p = "  \"X\"\"Y\"  Z\r";
    ASSERT_EQ(ReadQuotedText(p, read.Text), 0);
    EXPECT_EQ(read.str(), "X\"Y");
    // The pointer ends behind the closing quote and the blanks after it, ready for the next item.
    EXPECT_EQ(*p, 'Z');
    Buffer unclosed;
    // The carriage return ends the search, so the quote behind it does not close the text.
    const char* q = "\"ABC\r\"";
    EXPECT_EQ(ReadQuotedText(q, unclosed.Text), -3);
    const char* r = "ABC\r";
    EXPECT_EQ(ReadQuotedText(r, unclosed.Text), -3);
}

TEST(QuotedTexts, CutAtTheCapacity) {
    Buffer read;
    const std::string text = "\"" + std::string(70, 'A') + "\"\r";
    const char* p = text.c_str();
    ASSERT_EQ(ReadQuotedText(p, read.Text), 0);
    EXPECT_EQ(read.str(), std::string(QuotedTextCapacity, 'A'));
}

struct ExpansionCase {
    const char* Source;
    int16_t Result;
    const char* Text;
};

class Expansion : public EngineTest::EngineTestBase, public ::testing::WithParamInterface<ExpansionCase> {};

TEST_P(Expansion, ExpandText) {
    // Gives A and &S their values first; B and &NO stay unset for the cases that expect -4.
    ASSERT_EQ(RunCommandProgram("A=2.5\r&S=\"HI\"\rE\r"), 0);
    const ExpansionCase& c = GetParam();
    Buffer source;
    AppendText(c.Source, source.Text);
    Buffer destination;
    EXPECT_EQ(ExpandText(source.Text, destination.Text), c.Result) << c.Source;
    EXPECT_EQ(destination.str(), c.Text) << c.Source;
}

// A format code after the colon applies to numbers, as in 2.5*2 printed as 00005.00, and is
// ignored for a text such as &S. A missing closing apostrophe gives -3, but the value already
// written stays in the destination.
INSTANTIATE_TEST_SUITE_P(Texts, Expansion,
                         ::testing::Values(ExpansionCase{"A''B", 0, "A'B"},
                                           ExpansionCase{"V='A'", 0, "V=2.5"},
                                           ExpansionCase{"V='A*2:05.2' mm", 0, "V=00005.00 mm"},
                                           ExpansionCase{"'&S'!", 0, "HI!"},
                                           ExpansionCase{"'&S:05'!", 0, "HI!"}, ExpansionCase{"'&'", -3, ""},
                                           ExpansionCase{"'&NO'", -4, ""}, ExpansionCase{"'B'", -4, ""},
                                           ExpansionCase{"'A", -3, "2.5"}, ExpansionCase{"'(1'", -3, ""}));

} // namespace
