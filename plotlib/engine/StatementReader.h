#pragma once
// Reading one statement: the assignment test, the one-letter and the two-letter lookup of the
// statement table, the argument syntax of the row, and the count of unrecognised statements.

#include "plotlib/engine/ReaderContext.h"

#include <cstdint>

namespace Engine {

struct StatementRow;

struct StatementRead {
    int16_t Result = 0;                // 0, ReadIgnored or a negative ReadResult
    const StatementRow* Row = nullptr; // the statement read, when Result is 0
    const char* Start = nullptr;       // first character of the statement
    const char* End = nullptr;         // where the reader stopped
    bool TextEnded = false;            // the text ended before a statement
};

// unrecognisedInRow is the run's count of unrecognised statements in a row.
StatementRead ReadStatement(ReaderContext& context, const char* position, int& unrecognisedInRow);

} // namespace Engine
