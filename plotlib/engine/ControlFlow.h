#pragma once
// The control-flow scanners: skipping a block whose condition is false and finding a label.

#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/ReaderContext.h"

#include <cstdint>

namespace Engine {

// Kinds SkipBlock keeps while it passes nested blocks.
constexpr int SkipStackDepth = 20;

// Moves position to the line of the ELSE, FI or WEND that ends the block (kind: BlockIf,
// BlockWhile or BlockElsePart). 0; MsgNotFound at the end of the program or a mismatched line;
// MsgTooManyBlocks when nesting inside the skipped part goes beyond SkipStackDepth.
uint16_t SkipBlock(uint16_t kind, const char*& position);
// Finds the line "%label" from ProgramStart and moves position behind it, opening and closing the
// levels of the blocks it passes as if they had been entered. 0, MsgNotFound or MsgTooManyBlocks.
uint16_t SeekLabel(const char* label, uint16_t length, const char*& position, const ReaderContext& context);

} // namespace Engine
