#pragma once
// Subprogram calls of stored programs: the run of a subprogram shares its caller's context and
// opens one call frame, whose block level the end of the subprogram is checked against.

#include "plotlib/engine/ReaderContext.h"

#include <cstdint>

namespace Engine {

// Runs the NUL-terminated program at target as a subprogram and returns its message; MsgTooManyJumps
// at call depth MaxCallDepth. The caller's ProgramStart, Position, StatementIndex and Flags are
// restored afterwards. Locals the subprogram declares stay.
uint16_t CallSubprogram(ReaderContext& context, const char* target);

} // namespace Engine
