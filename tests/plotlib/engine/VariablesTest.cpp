/*
 * Checks the engine's variable store: globals, permanents and locals that share one table of
 * slots, and the strings that share one heap. Most tests run short host programs, with statements
 * ended by \r and the program by E, and then look at the return code, the values and the store's
 * own counters. Values persist from one RunCommandProgram to the next within a test, so later
 * programs build on earlier ones.
 */
#include "plotlib/engine/Variables.h"

#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "tests/plotlib/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace Engine;
using EngineTest::NumberOf;
using EngineTest::TextOf;

class VariableStoreTest : public EngineTest::EngineTestBase {
protected:
    // A glyph program's text state is current while locals are to live.
    void EnterGlyphTextState() { Settings.Text = &GlyphText; }
    // Settings.Text points at this member after EnterGlyphTextState, so it has to outlive every
    // program run in the test.
    TextState GlyphText;
};

std::string Name(int i) {
    return "V" + std::to_string(i);
}

// The three kinds take 100 slots each and fill the table together, after which each kind is
// refused.
TEST_F(VariableStoreTest, ThreeHundredSlotsInAnyMix) {
    EnterGlyphTextState();
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(DeclareLocals((Name(i) + "\r").c_str()), MsgOk) << i;
        ASSERT_EQ(DeclarePermanents(("P" + std::to_string(i) + "\r").c_str()), MsgOk) << i;
        ASSERT_NE(CreateGlobal(("G" + std::to_string(i)).c_str(), VariableNumber), NoVariable) << i;
    }
    EXPECT_EQ(DeclareLocals("X\r"), MsgOutOfVariableSpace);
    EXPECT_EQ(DeclarePermanents("X\r"), MsgOutOfVariableSpace);
    EXPECT_EQ(CreateGlobal("X", VariableNumber), NoVariable);
    // Deleting one global frees exactly one slot: X takes it and Y finds none.
    EXPECT_EQ(RunCommandProgram("DEL G0\rX=1\rE\r"), 0);
    EXPECT_EQ(RunCommandProgram("Y=1\rE\r"), MsgOutOfVariableSpace);
}

TEST_F(VariableStoreTest, TheThreeHundredAndFirstAssignmentFails) {
    std::string program;
    for (int i = 0; i < VariableSlotCount; ++i) {
        program += Name(i) + "=" + std::to_string(i) + "\r";
    }
    EXPECT_EQ(RunCommandProgram((program + "E\r").c_str()), 0);
    EXPECT_EQ(NumberOf("V299"), 299);
    EXPECT_EQ(RunCommandProgram("V300=1\rE\r"), MsgOutOfVariableSpace);
}

// PERM works both ways round: B is declared before it has a value, while &S already holds its text
// and keeps it.
TEST_F(VariableStoreTest, DelKeepsPermanentsAndDelPermClearsAll) {
    ASSERT_EQ(RunCommandProgram("A=1\rPERM B\rB=2\r&S=\"TEXT\"\rPERM &S\rDEL\rE\r"), 0);
    EXPECT_TRUE(std::isnan(NumberOf("A")));
    EXPECT_EQ(NumberOf("B"), 2);
    EXPECT_EQ(TextOf("&S"), "TEXT");
    ASSERT_EQ(RunCommandProgram("DEL PERM\rE\r"), 0);
    EXPECT_TRUE(std::isnan(NumberOf("B")));
    // Nothing may be left behind: the heap is empty again and GlobalFree is back at the last slot,
    // 299.
    EXPECT_EQ(Variables.HeapTop, 0);
    EXPECT_EQ(Variables.GlobalFree, VariableSlotCount - 1);
}

TEST_F(VariableStoreTest, PermOnAGlobalKeepsItsValue) {
    ASSERT_EQ(RunCommandProgram("A=5\rC=6\rPERM A\rDEL\rE\r"), 0);
    EXPECT_EQ(NumberOf("A"), 5);
    EXPECT_TRUE(std::isnan(NumberOf("C")));
}

TEST_F(VariableStoreTest, DelOfAListAndOfAMissingName) {
    // C is permanent, which protects it from a plain DEL but not from a DEL that names it.
    ASSERT_EQ(RunCommandProgram("A=1\rB=2\rPERM C\rDEL A, C\rE\r"), 0);
    EXPECT_TRUE(std::isnan(NumberOf("A")));
    EXPECT_EQ(NumberOf("B"), 2);
    EXPECT_TRUE(std::isnan(NumberOf("C")));
    EXPECT_EQ(RunCommandProgram("DEL Z\rE\r"), MsgUnknownVariable);
    EXPECT_EQ(RunCommandProgram("DEL SIN\rE\r"), MsgSyntaxError);
}

// Both locals named A keep their own slot, and a lookup finds the newer. DEL A removes just that
// one, and the older A shows again with its value 1.
TEST_F(VariableStoreTest, NewerLocalHidesOlder) {
    EnterGlyphTextState();
    ASSERT_EQ(RunCommandProgram("LOCAL A\rA=1\rLOCAL A\rA=2\rE\r"), 0);
    EXPECT_EQ(NumberOf("A"), 2);
    EXPECT_EQ(Variables.LocalCount, 2);
    ASSERT_EQ(RunCommandProgram("DEL A\rE\r"), 0);
    EXPECT_EQ(NumberOf("A"), 1);
}

// Outside a glyph text state LOCAL is accepted without an error but declares nothing.
TEST_F(VariableStoreTest, LocalsLiveOnlyInAGlyphTextState) {
    ASSERT_EQ(RunCommandProgram("LOCAL A\rE\r"), 0);
    EXPECT_TRUE(std::isnan(NumberOf("A")));
    EXPECT_EQ(Variables.LocalCount, 0);
}

TEST_F(VariableStoreTest, StringsMoveWhenTheyGrow) {
    ASSERT_EQ(RunCommandProgram("&A=\"ONE\"\r&B=\"TWO\"\r&A=\"A LONGER TEXT\"\rE\r"), 0);
    EXPECT_EQ(TextOf("&A"), "A LONGER TEXT");
    EXPECT_EQ(TextOf("&B"), "TWO");
    // A string takes its bytes and a closing zero, rounded up to a multiple of 8: TWO needs 4 and
    // gets 8, A LONGER TEXT needs 14 and gets 16. The block &A had before is closed up, or the top
    // would be higher.
    EXPECT_EQ(Variables.HeapTop, 8 + 16);
    ASSERT_EQ(RunCommandProgram("&A=\"\"\rDEL &B\rE\r"), 0);
    EXPECT_EQ(TextOf("&A"), "");
    // An empty string still occupies 8 bytes for its zero.
    EXPECT_EQ(Variables.HeapTop, 8);
}

TEST_F(VariableStoreTest, StringHeapIsBoundedAtItsSize) {
    // 46 strings of 64 bytes and one of 56 fill the 3000 bytes exactly.
    const std::string text63(63, 'X');
    std::string program;
    for (int i = 0; i < 46; ++i) {
        // 59 characters and the zero make 60 bytes, rounded up to 64.
        program += "&S" + std::to_string(i) + "=\"" + text63.substr(0, 59) + "\"\r";
    }
    ASSERT_EQ(RunCommandProgram((program + "E\r").c_str()), 0);
    EXPECT_EQ(Variables.HeapTop, 46 * 64);
    ASSERT_EQ(RunCommandProgram(("&T=\"" + std::string(55, 'Y') + "\"\rE\r").c_str()), 0);
    EXPECT_EQ(Variables.HeapTop, StringHeapSize);
    // With the heap full even an empty string is refused, as it needs a block too.
    EXPECT_EQ(RunCommandProgram("&U=\"\"\rE\r"), MsgOutOfVariableSpace);
    // 56 characters and the zero need 64 bytes, 8 more than the block &T has. The failed
    // assignment must leave the old text in place.
    EXPECT_EQ(RunCommandProgram(("&T=\"" + std::string(56, 'Z') + "\"\rE\r").c_str()), MsgOutOfVariableSpace);
    EXPECT_EQ(TextOf("&T"), std::string(55, 'Y'));
}

TEST_F(VariableStoreTest, AssignmentRules) {
    EXPECT_EQ(RunCommandProgram("TH =5\rE\r"), 0);
    EXPECT_EQ(Variables.Slots[LookupVariable("TH")].Number, 5);
    EXPECT_EQ(RunCommandProgram("A=(1\rE\r"), MsgSyntaxError);
    // The variable is created before its expression is read, so a syntax error leaves it behind
    // with the value 0.
    EXPECT_EQ(NumberOf("A"), 0);
    EXPECT_EQ(RunCommandProgram("&S=\"X\"\r&S=&NONE\rE\r"), MsgUnknownVariable);
    EXPECT_EQ(TextOf("&S"), "X");
    // The second and third characters, B and C, are cut out.
    EXPECT_EQ(RunCommandProgram("&S=SCUT(\"ABCDEF\",-2,-3)\rE\r"), 0);
    EXPECT_EQ(TextOf("&S"), "ADEF");
    // The last argument places the decimal point two digits from the right.
    EXPECT_EQ(RunCommandProgram("&S=NTOS(1234,\"%d\",2)\rE\r"), 0);
    EXPECT_EQ(TextOf("&S"), "12.34");
    // An expression in single quotes inside a string is replaced by its formatted value: 2*3 under
    // 02.1 gives two digits before the point and one after, 06.0.
    EXPECT_EQ(RunCommandProgram("&S=\"V='2*3:02.1'\"\rE\r"), 0);
    EXPECT_EQ(TextOf("&S"), "V=06.0");
}

// A global and a permanent exist, so the listing meets both kinds; just the return code is
// checked.
TEST_F(VariableStoreTest, ListingRunsAProgramPerVariable) {
    ASSERT_EQ(RunCommandProgram("A=1\rPERM B\rVDIAG\rE\r"), 0);
}

} // namespace
