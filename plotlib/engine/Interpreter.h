#pragma once
// The command-language interpreter: the run entries, the block state shared by nested runs and the
// error recovery of ERR. Single-threaded; the state lives as long as the library.

#include "plotlib/engine/ReaderContext.h"

#include <cstdint>
#include <optional>

namespace Engine {

// IF/WHILE levels 0..19; a new level may be opened while fewer than 19 are open.
constexpr int BlockLevelCount = 20;
constexpr int HighestOpenableLevel = BlockLevelCount - 1;
// Subprogram calls (J) nest at most this deep; a frame per depth.
constexpr int MaxCallDepth = 5;
// Nested runs (subprograms, glyph programs, character-table programs); one error label each.
constexpr int MaxRunDepth = 16;
// Unrecognised statements in a row that a run skips before it fails.
constexpr int MaxUnrecognisedInRow = 100;
// How far the reader looks for the CR after an unrecognised statement.
constexpr int UnrecognisedLookAhead = 400;
constexpr uint16_t StatementIndexCount = 114;

enum BlockKindCode : uint8_t { BlockNone = 0, BlockIf = 1, BlockWhile = 2, BlockElsePart = 3 };

// Where glyph and subprogram programs come from (ProgramSourceKind): the memory image, or files
// beside the font file.
constexpr uint32_t MemoryProgramSource = 1;
constexpr uint32_t FileProgramSource = 2;

struct InterpreterState {
    uint8_t BlockLevel = 0;
    uint8_t BlockActive[BlockLevelCount] = {};
    uint8_t BlockCondition[BlockLevelCount] = {};
    uint8_t BlockKind[BlockLevelCount] = {};
    const char* BlockStart[BlockLevelCount] = {};
    uint16_t CallDepth = 0;
    uint16_t FrameIndex = 0;
    uint8_t FrameLevel[MaxCallDepth + 1] = {};
    uint16_t InterpreterDepth = 0;
    const char* ErrorLabel[MaxRunDepth] = {};
    uint16_t ErrorLabelLength[MaxRunDepth] = {};
    uint16_t LastErrorCode = 0;
    uint32_t ProgramSourceKind = 0; // MemoryProgramSource or FileProgramSource once a table is loaded
};

extern InterpreterState Interpreter;

// Host entry: runs a NUL-terminated program in context 12 with the open-block check.
int16_t RunCommandProgram(const char* program);
// The same for a program text run again and again: reads is kept with the text and may give the
// statements as read by an earlier run.
int16_t RunCommandProgram(const char* program, KeptReads* reads);
// Runs statements from ProgramStart until E, an error or (single-statement flag) one statement.
uint16_t InterpretProgram(ReaderContext& context);
// Start state of the interpreter with the text, graphics and line-type defaults; then the directory
// of the memory image is scanned, character table 1 loaded and the start-up program run (0x112 when
// the directory cannot be read, -1 when the table cannot be loaded, else the start-up's message).
int16_t ResetInterpreter();
void ResetBlockState();

// True when statements at the current block level are carried out.
bool IsCurrentLevelActive();

// A run of a program in the image whose effect is known beforehand may be left out and its effect
// put back instead (the glyph measuring memo): only where a run could start here and would carry
// out its statements, and no statement limit is set.
bool MayStandInForRun();
// What a run of straight statements ending with E leaves in the interpreter's own state.
void StandInForRun();

namespace Testing {
// Limits the number of statements all runs together may read (a run that exceeds it returns
// MsgError); nullopt removes the limit. For harnesses that feed arbitrary programs, which may loop
// for ever by the language's own rules.
void LimitStatements(std::optional<uint64_t> statements);
} // namespace Testing

} // namespace Engine
