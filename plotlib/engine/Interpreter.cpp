/*
 * Runs a program text one statement at a time until it ends, fails or was asked for a single
 * statement. RunStatements reads a statement, CarryOut decides whether its handler may run, and
 * Recover can turn a failure into a jump to a label. InterpretProgram wraps this loop for each
 * nested run and counts the depth, which selects the run's own error label. Block levels, call
 * depth and error labels live in the one shared Interpreter record, so nested runs see and change
 * the same state.
 */
#include "plotlib/engine/Interpreter.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/CharacterRenderer.h"
#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/ControlFlow.h"
#include "plotlib/engine/Glyphs.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/KeptReads.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/StatementReader.h"
#include "plotlib/engine/StatementTable.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Variables.h"

#include <cstring>

namespace Engine {

InterpreterState Interpreter;

namespace {

// Empty means no limit. The count is shared by nested runs.
std::optional<uint64_t> StatementBudget;

constexpr uint16_t TextHeightIndex = 10;
constexpr uint16_t EndIndex = 18;

bool SpendStatement() {
    if (!StatementBudget) {
        return true;
    }
    // A budget of 3 lets three statements through; the fourth ends the run with MsgError.
    if (*StatementBudget == 0) {
        return false;
    }
    --*StatementBudget;
    return true;
}

uint16_t ReadFailureMessage(const StatementRead& read) {
    switch (read.Result) {
    case ReadUnknownVariable:
        return MsgUnknownVariable;
    case ReadSyntaxError:
        return MsgSyntaxError;
    case ReadBadParameter:
        // The row can be missing even for a bad parameter, so it is tested before its index.
        return read.Row != nullptr && read.Row->Index == TextHeightIndex ? MsgBadTextHeight : MsgBadParameter;
    default:
        return MsgError;
    }
}

// The flags outrank the context's own kind, and CheckContext3 outranks PanelContext when both are
// set.
uint16_t PermissionContext(const ReaderContext& context) {
    if ((context.Flags & RunFlag::CheckContext3) != 0) {
        return Context::PanelChecked;
    }
    if ((context.Flags & RunFlag::PanelContext) != 0) {
        return Context::Panel;
    }
    return context.ContextKind;
}

uint16_t CarryOut(ReaderContext& context, const StatementRead& read) {
    const bool active = IsCurrentLevelActive();
    // In an inactive block a statement that cannot be read is no error, since it would not be
    // carried out anyway.
    const int16_t result = active ? read.Result : int16_t{ReadOk};
    // Moved before anything can return, so that the loop goes on after this statement and a
    // handler finds the position already past it.
    context.Position = read.End;
    if (result == ReadIgnored) {
        return MsgOk;
    }
    if (result != ReadOk) {
        return ReadFailureMessage(read);
    }
    // A failed read gets this far only in an inactive block; its row is not used and index 0
    // stands for no statement.
    const StatementRow* row = read.Result == ReadOk ? read.Row : nullptr;
    const uint16_t index = row != nullptr ? row->Index : 0;
    context.StatementIndex = index;
    const uint16_t permission = PermissionContext(context);
    // Tested before the block's activity, so a refused statement can be reported from an inactive
    // block too. Without the flag or the checked panel context it is passed over silently.
    if (!IsStatementAllowed(index, permission)) {
        const bool report =
            (context.Flags & RunFlag::ReportRefused) != 0 || permission == Context::PanelChecked;
        return report ? MsgNotAllowedHere : MsgOk;
    }
    // A read-only run carries nothing out but the end of the program.
    if ((context.Flags & RunFlag::ReadOnly) != 0 && index != EndIndex) {
        context.Position = SkipToLineEnd(context.Position);
        return MsgOk;
    }
    // Control rows run even in an inactive block; other rows there are skipped.
    if (row == nullptr || (!active && !row->Control)) {
        return MsgOk;
    }
    return row->Handler(context);
}

// ERR recovery: continue after the label registered for this run depth.
uint16_t Recover(ReaderContext& context, uint16_t message) {
    InterpreterState& state = Interpreter;
    const uint16_t depth = state.InterpreterDepth;
    if (message == MsgOk || message == MsgEndOfProgram || state.ErrorLabel[depth] == nullptr) {
        return message;
    }
    // The search works on a copy, so a label that is not found leaves the context's position and
    // the original message untouched.
    const char* position = context.Position;
    if (SeekLabel(state.ErrorLabel[depth], state.ErrorLabelLength[depth], position, context) != MsgOk) {
        return message;
    }
    // The label stays registered here, so a later error in the same run can jump to it again.
    state.LastErrorCode = message;
    context.Position = position;
    return MsgOk;
}

uint16_t RunStatements(ReaderContext& context) {
    int unrecognisedInRow = 0;
    context.Position = context.ProgramStart;
    for (;;) {
        // Counted before reading, so even a program that loops without end stops when a limit is
        // set.
        if (!SpendStatement()) {
            return MsgError;
        }
        // Set afresh for each statement, as the one before may have changed the call depth or the
        // frame.
        Interpreter.FrameIndex = Interpreter.CallDepth;
        context.StatementIndex = 0;
        const StatementRead read = context.Reads != nullptr
                                       ? context.Reads->Read(context, unrecognisedInRow)
                                       : ReadStatement(context, context.Position, unrecognisedInRow);
        if (read.TextEnded) {
            // A program must end with E; its text's end is not a recoverable error.
            return MsgSyntaxError;
        }
        const uint16_t message = Recover(context, CarryOut(context, read));
        // A single-statement run returns here even on success, with MsgOk.
        if (message != MsgOk || (context.Flags & RunFlag::SingleStatement) != 0) {
            return message;
        }
    }
}

} // namespace

bool IsCurrentLevelActive() {
    return Interpreter.BlockActive[Interpreter.BlockLevel] != 0;
}

// True when a caller may do a program's work without InterpretProgram. A statement limit rules
// this out because the work would not be counted; the depth test is the one a nested run has to
// pass.
bool MayStandInForRun() {
    return !StatementBudget && Interpreter.InterpreterDepth + 1 < MaxRunDepth && IsCurrentLevelActive();
}

// Leaves the error label and frame as a run one level deeper would at its start. InterpreterDepth
// itself stays, since a real run would have lowered it again. The depth is not checked here, so
// MayStandInForRun must have agreed first.
void StandInForRun() {
    InterpreterState& state = Interpreter;
    const uint16_t depth = state.InterpreterDepth + 1;
    state.ErrorLabel[depth] = nullptr;
    state.ErrorLabelLength[depth] = 0;
    state.FrameIndex = state.CallDepth;
}

void ResetBlockState() {
    InterpreterState& state = Interpreter;
    state.BlockLevel = 0;
    // Level 0 is the ground outside all blocks and must be active, or no ordinary statement would
    // run.
    state.BlockActive[0] = 1;
    state.BlockCondition[0] = 1;
    state.BlockKind[0] = BlockNone;
    state.FrameIndex = 0;
}

int16_t ResetInterpreter() {
    ResetBlockState();
    // The settings are reset first because the transforms below are built from them.
    ResetSettings();
    Interpreter.CallDepth = 0;
    Transforms::BuildTransforms(CurrentGraphicsState(), *Settings.Text, Settings.LineType,
                                TextPlacement::CharacterScale());
    ResetCharacterRenderer();
    Glyphs::ForgetLastGlyph();
    CharacterTables::ReleaseGlyphProgram();
    return CharacterTables::StartMemoryImage();
}

uint16_t InterpretProgram(ReaderContext& context) {
    InterpreterState& state = Interpreter;
    // A fresh start drops open blocks and locals and runs at depth 0. The flag is cleared so that
    // the same context nests if it is run again.
    if ((context.Flags & RunFlag::FreshStart) != 0) {
        state.BlockLevel = 0;
        DropLocals();
        state.InterpreterDepth = 0;
        context.Flags &= ~RunFlag::FreshStart;
    } else if (state.InterpreterDepth + 1 >= MaxRunDepth) {
        return MsgTooManySubprograms;
    } else {
        ++state.InterpreterDepth;
    }
    // Each run starts without a label, so its errors do not search for one an outer run registered
    // in another text.
    state.ErrorLabel[state.InterpreterDepth] = nullptr;
    state.ErrorLabelLength[state.InterpreterDepth] = 0;
    uint16_t message = RunStatements(context);
    if (message == MsgEndOfProgram) {
        message = MsgOk;
    }
    // A fresh run is already at depth 0 and has nothing to give back.
    if (state.InterpreterDepth > 0) {
        --state.InterpreterDepth;
    }
    return message;
}

int16_t RunCommandProgram(const char* program) {
    return RunCommandProgram(program, nullptr);
}

int16_t RunCommandProgram(const char* program, KeptReads* reads) {
    if (program == nullptr) {
        return static_cast<int16_t>(MsgSyntaxError);
    }
    StatementArguments arguments;
    ReaderContext context;
    context.ProgramStart = program;
    context.Arguments = &arguments;
    // No fresh start: the program runs one level deeper and keeps the blocks already open, so it
    // is skipped over if the current one is inactive.
    context.Flags = RunFlag::ReportOpenBlocks;
    context.ContextKind = Context::Host;
    context.Reads = reads;
    // Levels a host program leaves open (after an error) would point into its text once the caller
    // frees it; they close with the run.
    const uint8_t level = Interpreter.BlockLevel;
    const auto message = static_cast<int16_t>(InterpretProgram(context));
    Interpreter.BlockLevel = level;
    return message;
}

namespace Testing {
// An empty value lifts the limit; 0 stops the next run before its first statement.
void LimitStatements(std::optional<uint64_t> statements) {
    StatementBudget = statements;
}
} // namespace Testing

} // namespace Engine
