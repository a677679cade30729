#pragma once
// The statement handlers, by family. Each takes the run's context and returns a message code.

#include "plotlib/engine/ReaderContext.h"

#include <cstdint>

namespace Engine::Handlers {

// Statements of the old firmware that are read and checked and then do nothing.
uint16_t NoAction(ReaderContext& context);
// The drawing, text-setting and memory statements: their handlers are still to be built, so they
// do nothing yet.
uint16_t DrawingPending(ReaderContext& context);
uint16_t IncompatibleCassette(ReaderContext& context);
uint16_t SeedRandom(ReaderContext& context);

// Control flow, carried out by the interpreter at any level (they decide what an inactive level does).
uint16_t If(ReaderContext& context);
uint16_t Else(ReaderContext& context);
uint16_t Fi(ReaderContext& context);
uint16_t While(ReaderContext& context);
uint16_t Wend(ReaderContext& context);
uint16_t Goto(ReaderContext& context);
uint16_t End(ReaderContext& context);

// Variables and member sets.
uint16_t Local(ReaderContext& context);
uint16_t Perm(ReaderContext& context);
uint16_t Delete(ReaderContext& context);
uint16_t Esc(ReaderContext& context);
uint16_t Enc(ReaderContext& context);
uint16_t Capitals(ReaderContext& context);
uint16_t DBlock(ReaderContext& context);
uint16_t PBlock(ReaderContext& context);
uint16_t ListVariables(ReaderContext& context);
uint16_t Assignment(ReaderContext& context);

} // namespace Engine::Handlers
