#pragma once
// The argument syntax of each statement: readers that start behind the keyword, fill the argument
// record and leave the cursor where the statement ends. Each returns 0 or a ReadResult; for the
// one-letter lookup any non-zero result means the keyword did not match.

#include "plotlib/engine/ReaderContext.h"

#include <cstdint>

namespace Engine {

struct StatementRow;

struct ArgumentCursor {
    const char* Position;
    const char* StatementStart;
    ReaderContext& Context;
    StatementArguments& Arguments;
};

// Range statements (RM, RS) read at most this much of their line.
constexpr int RangeTextLimit = 40;
// Names of program files that J calls in file mode.
constexpr int MaxProgramNameLength = 12;
// DC data records are this long.
constexpr int DataRecordLength = 12;

namespace Syntax {

int16_t None(ArgumentCursor& cursor);
int16_t RestOfLine(ArgumentCursor& cursor);
int16_t LineEnd(ArgumentCursor& cursor);
int16_t BlanksThenLineEnd(ArgumentCursor& cursor);
int16_t Flag(ArgumentCursor& cursor);
int16_t Whole(ArgumentCursor& cursor);
int16_t Number(ArgumentCursor& cursor);
int16_t Label(ArgumentCursor& cursor);
int16_t ErrorLabel(ArgumentCursor& cursor);
int16_t LoopCondition(ArgumentCursor& cursor);
int16_t ListFollows(ArgumentCursor& cursor);

int16_t Move(ArgumentCursor& cursor);
int16_t ArcCentre(ArgumentCursor& cursor);
int16_t Arc(ArgumentCursor& cursor);
int16_t Pen(ArgumentCursor& cursor);
int16_t CharacterTable(ArgumentCursor& cursor);
int16_t ReadPosition(ArgumentCursor& cursor);
int16_t Subprogram(ArgumentCursor& cursor);

int16_t TextNumbers(ArgumentCursor& cursor);
int16_t DataRecords(ArgumentCursor& cursor);
int16_t StateValue(ArgumentCursor& cursor);
int16_t DataLength(ArgumentCursor& cursor);
int16_t Frame(ArgumentCursor& cursor);
int16_t DecimalChoice(ArgumentCursor& cursor);
int16_t Count999(ArgumentCursor& cursor);
int16_t Decimal(ArgumentCursor& cursor);
int16_t SkippedHex(ArgumentCursor& cursor);
int16_t HexAddressPair(ArgumentCursor& cursor);
int16_t WidthTable(ArgumentCursor& cursor);
int16_t LongAddress(ArgumentCursor& cursor);
int16_t LineType(ArgumentCursor& cursor);
int16_t LineDistance(ArgumentCursor& cursor);
int16_t PatternSize(ArgumentCursor& cursor);
int16_t Version(ArgumentCursor& cursor);
int16_t MemoryCommand(ArgumentCursor& cursor);
int16_t BlockHeader(ArgumentCursor& cursor);
int16_t NewPosition(ArgumentCursor& cursor);
int16_t Speed(ArgumentCursor& cursor);
int16_t Range99(ArgumentCursor& cursor);
int16_t Range999(ArgumentCursor& cursor);
int16_t Origin(ArgumentCursor& cursor);
int16_t Scale(ArgumentCursor& cursor);
int16_t Slant(ArgumentCursor& cursor);
int16_t TabStop(ArgumentCursor& cursor);
int16_t TextCount(ArgumentCursor& cursor);
int16_t CharacterDistance(ArgumentCursor& cursor);
int16_t TextHeight(ArgumentCursor& cursor);
int16_t TextPositioning(ArgumentCursor& cursor);
int16_t Factors(ArgumentCursor& cursor);
int16_t TextType(ArgumentCursor& cursor);
int16_t TextWidth(ArgumentCursor& cursor);
int16_t Velocity(ArgumentCursor& cursor);
int16_t Write(ArgumentCursor& cursor);
int16_t ShortHex(ArgumentCursor& cursor);

} // namespace Syntax

} // namespace Engine
