// Handlers of the control statements: IF / ELSE / FI, WHILE / WEND, GOTO and E.

#include "plotlib/engine/StatementHandlers.h"

#include "plotlib/engine/ControlFlow.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MessageCodes.h"

namespace Engine::Handlers {

namespace {

// Opens the level even when the condition is false: SkipBlock then leaves Position at the ELSE, FI
// or WEND, and the handler of that line needs the level to be open.
uint16_t OpenBlock(ReaderContext& context, uint8_t kind) {
    InterpreterState& state = Interpreter;
    if (state.BlockLevel >= HighestOpenableLevel) {
        return MsgTooManyBlocks;
    }
    const uint8_t outer = state.BlockLevel;
    const uint8_t level = static_cast<uint8_t>(outer + 1);
    const bool condition = context.Arguments->Value1 != 0;
    // Under an inactive outer level the condition is not stored. Else tests the outer level first,
    // so a stale value there has no effect.
    if (state.BlockActive[outer] != 0) {
        state.BlockCondition[level] = condition ? 1 : 0;
    }
    state.BlockActive[level] = state.BlockActive[outer] != 0 && condition ? 1 : 0;
    state.BlockKind[level] = kind;
    state.BlockLevel = level;
    if (kind == BlockWhile) {
        state.BlockStart[level] = context.Arguments->Text;
    }
    if (state.BlockActive[level] == 0) {
        return SkipBlock(kind, context.Position);
    }
    return MsgOk;
}

} // namespace

uint16_t If(ReaderContext& context) {
    return OpenBlock(context, BlockIf);
}

uint16_t While(ReaderContext& context) {
    return OpenBlock(context, BlockWhile);
}

uint16_t Else(ReaderContext& context) {
    InterpreterState& state = Interpreter;
    const uint8_t level = state.BlockLevel;
    if (state.BlockKind[level] != BlockIf || level == 0) {
        return MsgMisplacedElse;
    }
    // The else part runs only if the IF was false: a stored condition of 1 gives 0 here and the
    // text up to FI is skipped.
    state.BlockActive[level] = state.BlockActive[level - 1] != 0 && state.BlockCondition[level] == 0 ? 1 : 0;
    if (state.BlockActive[level] == 0) {
        return SkipBlock(BlockElsePart, context.Position);
    }
    return MsgOk;
}

uint16_t Fi(ReaderContext&) {
    InterpreterState& state = Interpreter;
    // Level 0 lies outside all blocks and must not be closed, whatever its BlockKind holds.
    if (state.BlockKind[state.BlockLevel] != BlockIf || state.BlockLevel == 0) {
        return MsgMisplacedFi;
    }
    --state.BlockLevel;
    return MsgOk;
}

uint16_t Wend(ReaderContext& context) {
    InterpreterState& state = Interpreter;
    const uint8_t level = state.BlockLevel;
    if (state.BlockKind[level] != BlockWhile || level == 0) {
        return MsgMisplacedWend;
    }
    // An active loop goes back to its WHILE, which opens the level anew and tests the condition
    // again, so the level is closed here in either case. After a false condition Position stays as
    // it is.
    if (state.BlockActive[level] != 0) {
        context.Position = state.BlockStart[level];
    }
    --state.BlockLevel;
    return MsgOk;
}

uint16_t Goto(ReaderContext& context) {
    // On an inactive level the jump is passed over without an error. Otherwise Text and Value1
    // carry the label and its length.
    if (!IsCurrentLevelActive()) {
        return MsgOk;
    }
    return SeekLabel(context.Arguments->Text, context.Arguments->Value1, context.Position, context);
}

// With the open-block check of the host runs, an IF or WHILE still open in this frame is reported.
uint16_t End(ReaderContext& context) {
    const InterpreterState& state = Interpreter;
    const bool check =
        (context.Flags & RunFlag::ReportOpenBlocks) != 0 && (context.Flags & RunFlag::PanelContext) == 0;
    // Compared with the level the frame began at, not with 0, so blocks opened before the frame do
    // not count.
    if (check && state.BlockLevel != state.FrameLevel[state.FrameIndex]) {
        return MsgBlockNotClosed;
    }
    return MsgEndOfProgram;
}

} // namespace Engine::Handlers
