/*
 * Runs short command programs and checks the message each run returns, often together with the
 * value left in variable A, which shows how far the program got. A carriage return ends each
 * statement and E ends the program. A table of programs covers blocks, jumps and error handlers;
 * the separate tests cover contexts, run flags and the limits on nesting, look-ahead and statement
 * count. Some tests set fields of the shared Interpreter state before a run, to reach a condition
 * without building it up through programs.
 */
#include "plotlib/engine/Interpreter.h"

#include "plotlib/engine/ControlFlow.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/ReaderContext.h"
#include "tests/plotlib/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace Engine;
using EngineTest::NumberOf;

// A count of zero gives an empty string, so limits can be used directly as counts.
std::string Repeat(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

struct ControlFlowCase {
    const char* Name;
    std::string Program;
    int16_t Message;
    double A; // value of A afterwards
};

class ControlFlow : public EngineTest::EngineTestBase,
                    public ::testing::WithParamInterface<ControlFlowCase> {};

// A is checked after failing runs too, since statements before the failure keep their effect. An A
// that was never assigned reads as NaN, which equals nothing, so a program that skips its
// assignments has to set A beforehand.
TEST_P(ControlFlow, RunsProgram) {
    const ControlFlowCase& c = GetParam();
    EXPECT_EQ(RunCommandProgram(c.Program.c_str()), c.Message) << c.Name;
    EXPECT_EQ(NumberOf("A"), c.A) << c.Name;
}

// A false IF passes over a nested block together with that block's ELSE, so NestedElseInFalseIf
// ends with 2 and not 3. An ELSE reached after the true branch searches for FI and fails on a
// second ELSE, whereas one reached from the ELSE branch is carried out. GotoIntoWhileBody enters
// below the condition, yet WEND goes back to test it, so A stops at 3. GotoBackward leaves its IF
// three times by jumping and must not leave those levels open, or E would report 0x408. In
// ErrRecovers, LVER 9 jumps to the handler, where ERR yields 0x103.
INSTANTIATE_TEST_SUITE_P(
    Programs, ControlFlow,
    ::testing::Values(
        ControlFlowCase{"EmptyLinesSkipped", "\r\r\rA=1\r\r\rE\r", 0, 1},
        ControlFlowCase{"ShortLinesKeepTheirCr", "C\rA=1\rT\rA=A+1\rE\r", 0, 2},
        ControlFlowCase{"IfTrue", "A=0\rIF 1\rA=1\rFI\rE\r", 0, 1},
        ControlFlowCase{"IfFalse", "A=0\rIF 0\rA=1\rFI\rE\r", 0, 0},
        ControlFlowCase{"IfFalseRunsElse", "IF 0\rA=1\rELSE\rA=2\rFI\rE\r", 0, 2},
        ControlFlowCase{"IfTrueSkipsElse", "IF 1\rA=1\rELSE\rA=2\rFI\rE\r", 0, 1},
        ControlFlowCase{"NestedIfInFalseIf", "A=0\rIF 0\rIF 1\rA=1\rFI\rA=2\rFI\rE\r", 0, 0},
        ControlFlowCase{"NestedElseInFalseIf", "A=0\rIF 0\rIF 1\rA=1\rELSE\rA=3\rFI\rELSE\rA=2\rFI\rE\r", 0,
                        2},
        ControlFlowCase{"SecondElseCarriedOut", "IF 0\rA=1\rELSE\rA=2\rELSE\rFI\rE\r", 0, 2},
        ControlFlowCase{"SecondElseSkipped", "A=0\rIF 1\rELSE\rA=2\rELSE\rFI\rE\r", -3, 0},
        ControlFlowCase{"While", "A=0\rWHILE A LT 3\rA=A+1\rWEND\rE\r", 0, 3},
        ControlFlowCase{"WhileFalse", "A=5\rWHILE 0\rA=1\rWEND\rE\r", 0, 5},
        ControlFlowCase{"WhileInFalseIf", "A=0\rIF 0\rWHILE 1\rA=1\rWEND\rFI\rE\r", 0, 0},
        ControlFlowCase{"Goto", "A=1\rGOTO %SKIP\rA=2\r%SKIP\rE\r", 0, 1},
        ControlFlowCase{"GotoMissingLabel", "A=1\rGOTO %NONE\rE\r", -3, 1},
        ControlFlowCase{"GotoIntoWhileBody", "A=0\rGOTO %IN\rWHILE A LT 3\r%IN\rA=A+1\rWEND\rE\r", 0, 3},
        ControlFlowCase{"GotoBackward", "A=0\r%L\rA=A+1\rIF A LT 4\rGOTO %L\rFI\rE\r", 0, 4},
        ControlFlowCase{"OpenIfAtEnd", "A=1\rIF 1\rE\r", 0x408, 1},
        ControlFlowCase{"OpenWhileAtEnd", "A=1\rWHILE 0\rE\r", -3, 1},
        ControlFlowCase{"MisplacedElse", "A=1\rELSE\rE\r", 0x406, 1},
        ControlFlowCase{"MisplacedFi", "A=1\rFI\rE\r", 0x407, 1},
        ControlFlowCase{"MisplacedWend", "A=1\rWEND\rE\r", 0x405, 1},
        ControlFlowCase{"FiWithBlanks", "A=1\rIF 1\rFI   \rE\r", 0, 1},
        ControlFlowCase{"NoEnd", "A=1\r", 0x102, 1},
        ControlFlowCase{"NoEndInsideFalseIf", "A=1\rIF 0\rA=2\r", -3, 1},
        ControlFlowCase{"ErrRecovers", "ERR %FAIL\rA=1\rLVER 9\rA=2\rGOTO %END\r%FAIL\rA=ERR\r%END\rE\r", 0,
                        0x103},
        ControlFlowCase{"ErrWithoutLabelRemovesHandler", "ERR %FAIL\rERR\rA=1\rLVER 9\r%FAIL\rE\r", 0x103, 1},
        ControlFlowCase{"ErrMissingLabelKeepsMessage", "ERR %NONE\rA=1\rLVER 9\rE\r", 0x103, 1},
        ControlFlowCase{"UnknownVariable", "A=B\rE\r", 0x401, 0},
        ControlFlowCase{"AsFails", "A=1\rAS X\rE\r", 0x101, 1},
        ControlFlowCase{"AnchReadsTheRestAsStatement", "ANCH A=7\rE\r", 0, 7},
        ControlFlowCase{"TextHeightOutOfRange", "A=1\rTH0.05\rE\r", 0x105, 1},
        ControlFlowCase{"TextHeightAtLimit", "A=1\rTH10000\rE\r", 0, 1},
        ControlFlowCase{"BadParameter", "A=1\rLS10\rE\r", 0x103, 1},
        ControlFlowCase{"SyntaxError", "A=1\rLSX\rE\r", 0x102, 1},
        ControlFlowCase{"EmptyWholeKeepsAnEarlierValue", "A=1\rLVER3\rLVER\rE\r", 0, 1},
        ControlFlowCase{"ArgumentRecordStartsCleared", "A=1\rLVER\rE\r", 0x103, 1}));

class Interpreting : public EngineTest::EngineTestBase {};

TEST_F(Interpreting, StatementOutsideItsContextIsSkippedOrRefused) {
    using EngineTest::Run;
    // IA is allowed only in character-table set-up programs.
    EXPECT_EQ(Run("A=1\rIA1\rA=2\rE\r", 0, Context::StartupOrGlyph), MsgOk);
    // A value of 2 shows that the run went on behind the skipped IA1 instead of ending quietly
    // there.
    EXPECT_EQ(NumberOf("A"), 2);
    EXPECT_EQ(Run("IA1\rE\r", RunFlag::ReportRefused, Context::StartupOrGlyph), MsgNotAllowedHere);
    EXPECT_EQ(Run("IA1\rE\r", 0, Context::TableSetup), MsgOk);
    // Flag 0x4 checks in context 3, which reports every refusal.
    EXPECT_EQ(Run("A=3\rE\r", RunFlag::CheckContext3, Context::Host), MsgOk);
    // The same program passes under the flag value in the next check, so the refusal comes from
    // the context check and not from B itself.
    EXPECT_EQ(Run("B\rE\r", RunFlag::CheckContext3, Context::Host), MsgNotAllowedHere);
    EXPECT_EQ(Run("B\rE\r", 0x00000100, Context::Host), MsgOk);
}

// Only an unbroken row counts: a recognised statement between two unknown ones starts the count
// again, so the third program passes with as many QQ lines as made the second fail. Strict refuses
// the very first.
TEST_F(Interpreting, UnrecognisedStatementsInARow) {
    EXPECT_EQ(RunCommandProgram((Repeat("QQ\r", MaxUnrecognisedInRow - 1) + "E\r").c_str()), MsgOk);
    EXPECT_EQ(RunCommandProgram((Repeat("QQ\r", MaxUnrecognisedInRow) + "E\r").c_str()), MsgError);
    EXPECT_EQ(RunCommandProgram((Repeat("QQ\rA=1\r", MaxUnrecognisedInRow) + "E\r").c_str()), MsgOk);
    EXPECT_EQ(EngineTest::Run("QQ\rE\r", RunFlag::Strict, Context::Host), MsgError);
}

TEST_F(Interpreting, UnrecognisedStatementNeedsItsCrWithinTheLookAhead) {
    // The reader looks ahead from behind the two characters of the statement code.
    const std::string atLimit = std::string(2 + UnrecognisedLookAhead - 1, 'Q') + "\rE\r";
    // Here the look-ahead is filled entirely by Q, which puts the carriage return one character
    // out of reach. In the other text it is the last character seen.
    const std::string beyond = std::string(2 + UnrecognisedLookAhead, 'Q') + "\rE\r";
    EXPECT_EQ(RunCommandProgram(atLimit.c_str()), MsgOk);
    EXPECT_EQ(RunCommandProgram(beyond.c_str()), MsgError);
}

TEST_F(Interpreting, NestingIsBoundedAtNineteenLevels) {
    const int open = HighestOpenableLevel;
    EXPECT_EQ(RunCommandProgram((Repeat("IF 1\r", open) + "A=1\r" + Repeat("FI\r", open) + "E\r").c_str()),
              MsgOk);
    EXPECT_EQ(NumberOf("A"), 1);
    // No FI is needed, because the run already fails at the IF that would open one level too many.
    EXPECT_EQ(RunCommandProgram((Repeat("IF 1\r", open + 1) + "E\r").c_str()), MsgTooManyBlocks);
}

TEST_F(Interpreting, LevelsThatAJumpOpensAreBounded) {
    const int open = HighestOpenableLevel;
    // The jump itself has to open every level it passes on the way to the label. If it did not,
    // the FI lines behind %L would be reported as misplaced.
    const std::string fits = "GOTO %L\r" + Repeat("IF 1\r", open) + "%L\r" + Repeat("FI\r", open) + "E\r";
    const std::string beyond = "GOTO %L\r" + Repeat("IF 1\r", open + 1) + "%L\rE\r";
    EXPECT_EQ(RunCommandProgram(fits.c_str()), MsgOk);
    EXPECT_EQ(RunCommandProgram(beyond.c_str()), MsgTooManyBlocks);
}

TEST_F(Interpreting, SkippedNestingIsBoundedByTheSkipStack) {
    // The false outer IF takes one entry of the skip stack itself, which leaves one less than its
    // depth for the blocks inside.
    const int inner = SkipStackDepth - 1;
    const std::string fits = "IF 0\r" + Repeat("IF 1\r", inner) + Repeat("FI\r", inner) + "FI\rA=1\rE\r";
    const std::string beyond = "IF 0\r" + Repeat("IF 1\r", inner + 1) + Repeat("FI\r", inner + 1) + "FI\rE\r";
    EXPECT_EQ(RunCommandProgram(fits.c_str()), MsgOk);
    EXPECT_EQ(NumberOf("A"), 1);
    EXPECT_EQ(RunCommandProgram(beyond.c_str()), MsgTooManyBlocks);
}

// The failure strikes inside an open WHILE. If its level survived the run, the lone WEND of the
// next program would match it and not be refused.
TEST_F(Interpreting, AFailedHostRunLeavesNoLevelOpen) {
    EXPECT_EQ(RunCommandProgram("WHILE 1\rLVER 9\rWEND\rE\r"), MsgBadParameter);
    EXPECT_EQ(Interpreter.BlockLevel, 0);
    EXPECT_EQ(RunCommandProgram("WEND\rE\r"), MsgMisplacedWend);
}

TEST_F(Interpreting, StatementBudgetStopsEndlessLoops) {
    Testing::LimitStatements(1000);
    EXPECT_EQ(RunCommandProgram("WHILE 1\rWEND\rE\r"), MsgError);
    // The limit is set again before each run because the endless loop before it has used up its
    // statements.
    Testing::LimitStatements(1000);
    EXPECT_EQ(RunCommandProgram("%L\rGOTO %L\rE\r"), MsgError);
    Testing::LimitStatements(1000);
    // The handler jumps back to the failing statement for ever. The result must be the budget's
    // MsgError and not the message of LVER, so running out of statements cannot be caught by ERR.
    EXPECT_EQ(RunCommandProgram("ERR %L\r%L\rLVER 9\rE\r"), MsgError);
}

TEST_F(Interpreting, ReadOnlyRunRecognisesWithoutCarryingOut) {
    EXPECT_EQ(EngineTest::Run("A=1\rE\r", RunFlag::ReadOnly, Context::Host), MsgOk);
    // The run reports success, so only the missing value tells that the assignment was not carried
    // out. NaN needs isnan, as it never compares equal.
    EXPECT_TRUE(std::isnan(NumberOf("A")));
}

TEST_F(Interpreting, SingleStatementRunReturnsAfterOne) {
    EXPECT_EQ(EngineTest::Run("A=1\rA=2\rE\r", RunFlag::SingleStatement, Context::Host), MsgOk);
    // The second assignment would have made this 2.
    EXPECT_EQ(NumberOf("A"), 1);
}

TEST_F(Interpreting, BeforeTheFirstResetStatementsAreNotCarriedOut) {
    // A freshly constructed state stands for the time before any reset. Programs then still run
    // through to MsgOk, but without effect.
    Interpreter = InterpreterState{};
    EXPECT_EQ(RunCommandProgram("A=1\rE\r"), MsgOk);
    EXPECT_TRUE(std::isnan(NumberOf("A")));
}

TEST_F(Interpreting, NestedRunsAreBounded) {
    // The depth is set by hand in place of real nested runs. One level below the limit still
    // admits a run, and the next does not, so A keeps the 1 from the first program.
    Interpreter.InterpreterDepth = MaxRunDepth - 2;
    EXPECT_EQ(RunCommandProgram("A=1\rE\r"), MsgOk);
    Interpreter.InterpreterDepth = MaxRunDepth - 1;
    EXPECT_EQ(RunCommandProgram("A=2\rE\r"), MsgTooManySubprograms);
    EXPECT_EQ(NumberOf("A"), 1);
}

TEST_F(Interpreting, CrLfLinesReadLikeCrInFileMode) {
    // With this source kind, the line feed behind each carriage return must be dropped; otherwise
    // it would stand at the start of the next statement and hide IF, FI or E.
    Interpreter.ProgramSourceKind = 2;
    EXPECT_EQ(RunCommandProgram("A=1\r\nIF 1\r\nA=2\r\nFI\r\nE\r\n"), MsgOk);
    EXPECT_EQ(NumberOf("A"), 2);
}

} // namespace
