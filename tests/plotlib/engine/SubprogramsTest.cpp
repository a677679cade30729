/*
 * Checks that a program text called from within another one runs to its end and hands the caller's
 * reading state back unchanged. The fixture builds a caller that has stopped partway through its
 * own program. The tests then set the interpreter's call depth and block levels by hand to reach
 * the limits without real nesting.
 */
#include "plotlib/engine/Subprograms.h"

#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MessageCodes.h"
#include "tests/plotlib/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

class SubprogramTest : public EngineTest::EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        context.ProgramStart = caller;
        // Past the first statement, so that a restored position can be told from a mere reset to
        // the start.
        context.Position = caller + 2;
        context.Arguments = &arguments;
        context.Flags = RunFlag::ReportOpenBlocks;
        context.ContextKind = Context::StartupOrGlyph;
        context.StatementIndex = 32;
    }
    const char* caller = "J1\rE\r";
    StatementArguments arguments;
    ReaderContext context;
};

TEST_F(SubprogramTest, RunsAndRestoresTheCaller) {
    EXPECT_EQ(CallSubprogram(context, "A=1\rE\r"), MsgOk);
    EXPECT_EQ(EngineTest::NumberOf("A"), 1);
    EXPECT_EQ(Interpreter.CallDepth, 0);
    EXPECT_EQ(context.ProgramStart, caller);
    EXPECT_EQ(context.Position, caller + 2);
    EXPECT_EQ(context.StatementIndex, 32);
    EXPECT_EQ(context.Flags, RunFlag::ReportOpenBlocks);
}

TEST_F(SubprogramTest, CallDepthIsBounded) {
    // The last depth that still allows a call; one more is refused.
    Interpreter.CallDepth = MaxCallDepth - 1;
    EXPECT_EQ(CallSubprogram(context, "E\r"), MsgOk);
    Interpreter.CallDepth = MaxCallDepth;
    EXPECT_EQ(CallSubprogram(context, "E\r"), MsgTooManyJumps);
}

TEST_F(SubprogramTest, EndChecksTheBlocksOfItsOwnFrame) {
    ASSERT_EQ(RunCommandProgram("IF 1\rA=1\rFI\rE\r"), MsgOk);
    // Stands for an IF the caller still has open. Ending the subprogram must not report it, while
    // an IF of the subprogram's own must be reported.
    Interpreter.BlockLevel = 1;
    Interpreter.BlockActive[1] = 1;
    Interpreter.BlockKind[1] = BlockIf;
    EXPECT_EQ(CallSubprogram(context, "A=2\rE\r"), MsgOk);
    EXPECT_EQ(CallSubprogram(context, "IF 1\rE\r"), MsgBlockNotClosed);
    Interpreter.BlockLevel = 1;
    // A GOTO never closes the levels of the caller's frame.
    EXPECT_EQ(CallSubprogram(context, "GOTO %L\rFI\rFI\r%L\rE\r"), MsgOk);
    EXPECT_EQ(Interpreter.BlockLevel, 1);
}

} // namespace
