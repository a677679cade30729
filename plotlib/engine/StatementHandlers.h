#pragma once
// The statement handlers, by family. Each takes the run's context and returns a message code.

#include "plotlib/engine/ReaderContext.h"

#include <cstdint>

namespace Engine::Handlers {

// Statements of the old firmware that are read and checked and then do nothing.
uint16_t NoAction(ReaderContext& context);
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

// Pen, moves, speed and arcs.
uint16_t Pen(ReaderContext& context);
uint16_t MoveTo(ReaderContext& context);
uint16_t Step(ReaderContext& context);
uint16_t BlockOrigin(ReaderContext& context);
uint16_t Speed(ReaderContext& context);
uint16_t Velocity(ReaderContext& context);
uint16_t ArcCentre(ReaderContext& context);
uint16_t ArcLeft(ReaderContext& context);
uint16_t ArcRight(ReaderContext& context);

// Graphics settings and the line type.
uint16_t Rotate(ReaderContext& context);
uint16_t Scale(ReaderContext& context);
uint16_t Factors(ReaderContext& context);
uint16_t Mirror(ReaderContext& context);
uint16_t LineType(ReaderContext& context);
uint16_t PatternUnit(ReaderContext& context);
uint16_t PatternLength(ReaderContext& context);
uint16_t TrailingDistance(ReaderContext& context);

// Text settings, frames and tab stops.
uint16_t TextHeight(ReaderContext& context);
uint16_t TextWidth(ReaderContext& context);
uint16_t TextSlant(ReaderContext& context);
uint16_t CharacterDistance(ReaderContext& context);
uint16_t LineDistance(ReaderContext& context);
uint16_t TableSpacing(ReaderContext& context);
uint16_t Kerning(ReaderContext& context);
uint16_t Proportional(ReaderContext& context);
uint16_t BaseFromPen(ReaderContext& context);
uint16_t UnderlineText(ReaderContext& context);
uint16_t Bold(ReaderContext& context);
uint16_t TabStop(ReaderContext& context);
uint16_t Frame(ReaderContext& context);
uint16_t TextPositioning(ReaderContext& context);

// Settings of memory blocks: state and count (IN, DI) and the stored IC value.
uint16_t BlockCount(ReaderContext& context);
uint16_t BlockState(ReaderContext& context);
uint16_t StoreInitialValue(ReaderContext& context);

// The memory image: table addresses of a set-up program, block records of the directory scan, and
// the jump and subprogram call inside the image.
uint16_t OffsetTables(ReaderContext& context);
uint16_t TextTables(ReaderContext& context);
uint16_t KerningClassTable(ReaderContext& context);
uint16_t WidthTableAddress(ReaderContext& context);
uint16_t KerningPairs(ReaderContext& context);
uint16_t BlockName(ReaderContext& context);
uint16_t BlockAddress(ReaderContext& context);
uint16_t Jump(ReaderContext& context);
uint16_t CallMemorySubprogram(ReaderContext& context);

// Text output and the character table.
uint16_t SelectTable(ReaderContext& context);
uint16_t Text(ReaderContext& context);
uint16_t Write(ReaderContext& context);

} // namespace Engine::Handlers
