/*
 * Checks how expression text becomes numbers, flags and label references, and what the caller's
 * read position and output hold after a success or a failure. Most tests hand a text ending in a
 * carriage return straight to an evaluator function; the last ones run whole programs and read the
 * variables back. Tests that touch variables or interpreter settings use a fixture that resets the
 * engine before and after, so a name such as x is certain to be undefined. The nesting, whole
 * number and label tests use texts without variables and do without that reset.
 */
#include "plotlib/engine/ExpressionEvaluator.h"

#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/RandomNumbers.h"
#include "tests/plotlib/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale.h>
#include <string>

namespace {

using namespace Engine;

// Value and Used count only when Result is 0; rows that expect an error carry zeros there.
struct ExpressionCase {
    const char* Text;
    int16_t Result;
    double Value;
    int Used; // characters the expression used
};

class Evaluating : public EngineTest::EngineTestBase {};

// Takes WithParamInterface rather than TestWithParam because the engine fixture already derives
// from testing::Test, and a second Test base would make the class ambiguous.
class Expressions : public EngineTest::EngineTestBase,
                    public ::testing::WithParamInterface<ExpressionCase> {};

// The odd starting value makes a stray write visible: on an error both the read position and the
// output must be as they were before the call.
TEST_P(Expressions, Evaluate) {
    const ExpressionCase& c = GetParam();
    const std::string text = c.Text;
    const char* position = text.c_str();
    double value = -12345.0;
    EXPECT_EQ(EvaluateNumber(position, value), c.Result) << c.Text;
    if (c.Result == 0) {
        EXPECT_NEAR(value, c.Value, 1e-9) << c.Text;
        EXPECT_EQ(position - text.c_str(), c.Used) << c.Text;
    } else {
        EXPECT_EQ(position, text.c_str()) << c.Text;
        EXPECT_EQ(value, -12345.0) << c.Text;
    }
}

// Reading stops at the first character that cannot continue the expression: "10Y20" gives 10 after
// 2 characters, and "1 lt 2 lt 3" gives 1 after 7, as comparisons do not chain. "1 or 0 and 0" is
// 1 because "and" binds tighter. Angles are in degrees, int(-2.5) rounds down to -3, sign(0) is 1,
// and srch counts from 0 with -1 for not found. Three nested max calls pass, a fourth is a syntax
// error. An unknown variable gives -4, while exist(x) answers 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Expressions,
    ::testing::Values(
        ExpressionCase{"10Y20\r", 0, 10, 2}, ExpressionCase{"-2*3\r", 0, -6, 4},
        ExpressionCase{"-(2)\r", 0, -2, 4}, ExpressionCase{"sin(30)\r", 0, 0.5, 7},
        ExpressionCase{"SIN(30)\r", -3, 0, 0}, ExpressionCase{"2+SIN(30)\r", 0, 2.5, 9},
        ExpressionCase{"   \r", 0, 0, 0}, ExpressionCase{"1 EQ 1\r", 0, 1, 6},
        ExpressionCase{"2 ge 3\r", 0, 0, 6}, ExpressionCase{"1 lt 2 lt 3\r", 0, 1, 7},
        ExpressionCase{"1234567890\r", -3, 0, 0},
        ExpressionCase{"123456789.123456789\r", 0, 123456789.123456789, 19},
        ExpressionCase{".5\r", 0, 0.5, 2}, ExpressionCase{"max(2, 3)\r", 0, 3, 9},
        ExpressionCase{"sign(0)\r", 0, 1, 7}, ExpressionCase{"sign(-0.1)\r", 0, -1, 10},
        ExpressionCase{"int(-2.5)\r", 0, -3, 9}, ExpressionCase{"pow(2,10)\r", 0, 1024, 9},
        ExpressionCase{"atan(1)\r", 0, 45, 7}, ExpressionCase{"acos(0)\r", 0, 90, 7},
        ExpressionCase{"1 or 0 and 0\r", 0, 1, 12}, ExpressionCase{"not 0\r", 0, 1, 5},
        ExpressionCase{"not not 5\r", 0, 1, 9}, ExpressionCase{"(1+2\r", -3, 0, 0},
        ExpressionCase{"1+eq\r", -3, 0, 0}, ExpressionCase{"abcdef\r", -3, 0, 0},
        ExpressionCase{"x\r", -4, 0, 0}, ExpressionCase{"exist(x)\r", 0, 0, 8},
        ExpressionCase{"exist(1)\r", -3, 0, 0}, ExpressionCase{"slen(\"AB\"\"C\")\r", 0, 4, 13},
        ExpressionCase{"slen(scut(\"ABCDEF\",1,2))\r", 0, 2, 24},
        ExpressionCase{"ston(\"12\",\"%d\")\r", 0, 12, 15}, ExpressionCase{"ston(\"A\",\"%c\")\r", 0, 65, 14},
        ExpressionCase{"srch(\"ABC\",\"C\")\r", 0, 2, 15}, ExpressionCase{"srch(\"ABC\",\"X\")\r", 0, -1, 15},
        ExpressionCase{"scomp(\"A\",\"B\")\r", 0, -1, 14}, ExpressionCase{"scut(\"A\",1,2)\r", -3, 0, 0},
        ExpressionCase{"fnxt(1,2,3,\"A\")\r", 0, 0, 15}, ExpressionCase{"fnxt(1,2,3,\"A\",5)\r", -3, 0, 0},
        ExpressionCase{"max(1,max(2,max(3,4)))\r", 0, 4, 22},
        ExpressionCase{"max(1,max(2,max(3,max(4,5))))\r", -3, 0, 0},
        ExpressionCase{"pi\r", 0, 3.141592653589793, 2}, ExpressionCase{"err\r", 0, 0, 3},
        ExpressionCase{"th+tw\r", 0, 4.5, 5}, ExpressionCase{"ta\r", 0, 90, 2},
        ExpressionCase{"bn\r", 0, 1, 2}, ExpressionCase{"ispb(64)\r", 0, 0, 8},
        ExpressionCase{"5:2\r", 0, 5, 1}));

// "12" alone converts to 12, but the trailing x turns the value into infinity. The result code is
// still 0, so a caller can tell only from the value.
TEST_F(Evaluating, HugeIsInfinity) {
    const char* text = "ston(\"12x\",\"%d\")\r";
    double value = 0;
    ASSERT_EQ(EvaluateNumber(text, value), 0);
    EXPECT_EQ(value, std::numeric_limits<double>::infinity());
}

TEST(ExpressionNesting, BoundedAtTheLimit) {
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '(') + "1" +
               std::string(static_cast<size_t>(depth), ')') + "\r";
    };
    const std::string fits = nested(MaxExpressionNesting);
    const std::string beyond = nested(MaxExpressionNesting + 1);
    double value = 0;
    const char* p = fits.c_str();
    EXPECT_EQ(EvaluateExpression(p, value), 0);
    p = beyond.c_str();
    EXPECT_EQ(EvaluateExpression(p, value), ReadSyntaxError);
    // These calls are never closed and so are errors at any depth; what counts is that the
    // evaluator returns one instead of recursing until the stack runs out.
    std::string calls;
    for (int i = 0; i < 10000; ++i) {
        calls += "abs(";
    }
    calls += "1\r";
    p = calls.c_str();
    EXPECT_EQ(EvaluateExpression(p, value), ReadSyntaxError);
    // Alternates numeric and text functions, so the depth has to stay bounded across both kinds of
    // argument.
    std::string cuts;
    for (int i = 0; i < 10000; ++i) {
        cuts += "slen(scut(";
    }
    cuts += "\"A\"\r";
    p = cuts.c_str();
    EXPECT_EQ(EvaluateExpression(p, value), ReadSyntaxError);
    // A run of signs opens no parenthesis, yet it must end in an error as well.
    std::string minus(100000, '-');
    minus += "1\r";
    p = minus.c_str();
    EXPECT_EQ(EvaluateExpression(p, value), ReadSyntaxError);
}

struct WholeCase {
    const char* Text;
    int16_t Result;
    uint16_t Whole;
    uint16_t Flag;
};

class WholeNumbers : public ::testing::TestWithParam<WholeCase> {};

// Both outputs start at 77, so a row expecting 77 means that the evaluator left the output alone.
TEST_P(WholeNumbers, RoundHalfDownAndWrap) {
    const WholeCase& c = GetParam();
    const char* p = c.Text;
    uint16_t whole = 77;
    EXPECT_EQ(EvaluateWhole(p, whole), c.Result) << c.Text;
    EXPECT_EQ(whole, c.Whole) << c.Text;
    p = c.Text;
    uint16_t flag = 77;
    EXPECT_EQ(EvaluateFlag(p, flag), c.Result) << c.Text;
    EXPECT_EQ(flag, c.Flag) << c.Text;
}

// A half rounds down, then the number wraps at 65536: -2.5 becomes -3 and reads as 65533, and
// 65536 becomes 0. The flag follows the rounded and wrapped number, so 0.5 and 65536 both give 0.
// Empty text succeeds but differs between the two: the whole number stays untouched while the flag
// is set to 0.
INSTANTIATE_TEST_SUITE_P(Cases, WholeNumbers,
                         ::testing::Values(WholeCase{"2.5\r", 0, 2, 1}, WholeCase{"-2.5\r", 0, 65533, 1},
                                           WholeCase{"0.5\r", 0, 0, 0}, WholeCase{"65536\r", 0, 0, 0},
                                           WholeCase{"65535.5\r", 0, 65535, 1}, WholeCase{"\r", 0, 77, 0},
                                           WholeCase{"X\r", -3, 77, 77}, WholeCase{"0/0\r", -2, 77, 77},
                                           WholeCase{"-1/0\r", -2, 77, 77}));

// A leading blank is skipped and the percent sign is not counted in the length. Eleven characters,
// none at all, or a missing percent sign are syntax errors.
TEST(LabelReference, ReadsUpToTenCharacters) {
    const char* label = nullptr;
    uint16_t length = 0;
    const char* p = " %ABCDEFGHIJ\r";
    EXPECT_EQ(ReadLabelReference(p, label, length), 0);
    EXPECT_EQ(length, MaxLabelLength);
    EXPECT_EQ(*p, '\r');
    p = " %ABCDEFGHIJK\r";
    EXPECT_EQ(ReadLabelReference(p, label, length), ReadSyntaxError);
    p = "%\r";
    EXPECT_EQ(ReadLabelReference(p, label, length), ReadSyntaxError);
    p = "ABC\r";
    EXPECT_EQ(ReadLabelReference(p, label, length), ReadSyntaxError);
}

TEST_F(Evaluating, RandomNumbersFollowTheSeed) {
    ASSERT_EQ(RunCommandProgram("RND 1\rA=rnd(32767)\rB=rnd(32767)\rE\r"), 0);
    // Seeding again restarts the sequence, so the two direct draws must repeat what the program
    // stored in A and B.
    SeedRandom(1);
    const int first = NextRandom();
    const int second = NextRandom();
    EXPECT_EQ(first, 41);
    EXPECT_EQ(EngineTest::NumberOf("A"), first);
    EXPECT_EQ(EngineTest::NumberOf("B"), second);
}

TEST_F(Evaluating, GermanLocaleReadsAndWritesTheSame) {
    locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (german == static_cast<locale_t>(nullptr)) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    }
    // German uses a decimal comma, which would upset C library conversions of "1.5". The locale is
    // switched for this thread only and put back before it is freed, since freeing one still in
    // use is undefined.
    const locale_t previous = uselocale(german);
    const int16_t result = RunCommandProgram("A=1.5*2\r&B=NTOS(2.5,\"%f\",-1)\rC=STON(\"0.25\",\"%f\")\rE\r");
    uselocale(previous);
    freelocale(german);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(EngineTest::NumberOf("A"), 3.0);
    EXPECT_EQ(EngineTest::TextOf("&B"), "2.500000");
    EXPECT_EQ(EngineTest::NumberOf("C"), 0.25);
}

} // namespace
