/*
 * Runs the program text at target as a nested interpreter run, then puts the caller's reading
 * context back whatever message the run returned.
 */
#include "plotlib/engine/Subprograms.h"

#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MessageCodes.h"

namespace Engine {

uint16_t CallSubprogram(ReaderContext& context, const char* target) {
    InterpreterState& state = Interpreter;
    // Tested before anything changes, so a refused call leaves context and state untouched.
    if (state.CallDepth >= MaxCallDepth) {
        return MsgTooManyJumps;
    }
    const char* programStart = context.ProgramStart;
    const char* position = context.Position;
    const uint16_t statementIndex = context.StatementIndex;
    const uint32_t flags = context.Flags;
    context.ProgramStart = target;
    context.Flags |= RunFlag::Subprogram;
    ++state.CallDepth;
    // Indexed by the new depth, so FrameLevel needs an entry at MaxCallDepth itself.
    state.FrameLevel[state.CallDepth] = state.BlockLevel;
    const uint16_t message = InterpretProgram(context);
    --state.CallDepth;
    state.FrameIndex = state.CallDepth;
    context.ProgramStart = programStart;
    context.Position = position;
    context.StatementIndex = statementIndex;
    context.Flags = flags;
    return message;
}

} // namespace Engine
