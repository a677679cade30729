#pragma once
// The statement table: one row per statement keyword, sorted by its 16-bit code (first character in
// the high byte, the second in the low byte; one-letter statements have a low byte of 0).

#include "plotlib/engine/ReaderContext.h"

#include <cstdint>

namespace Engine {

struct ArgumentCursor;

// Reads the statement's arguments behind its keyword: 0, or a reader result (ReadResult).
using ArgumentSyntax = int16_t (*)(ArgumentCursor& cursor);
// Carries the statement out; returns its message code.
using StatementHandler = uint16_t (*)(ReaderContext& context);

// Which lookup finds a row: the one-letter lookup (%, B, C.., E, G, J, P, S, W) runs first.
enum class Lookup : uint8_t { OneLetter, TwoLetter };

// Permission masks of the contexts; a statement is allowed in a context when the masks share a bit.
namespace ContextMask {
constexpr uint32_t In1 = 0x20;
constexpr uint32_t In3 = 0x200;
constexpr uint32_t In5 = 0x2000;
constexpr uint32_t In6 = 0x4000;
constexpr uint32_t In8 = 0x10000;
constexpr uint32_t In10 = 0x8000;
constexpr uint32_t In13 = 0x400000;
} // namespace ContextMask

struct StatementRow {
    uint16_t Code;
    const char* Mnemonic; // the whole keyword; a trailing blank is part of it
    ArgumentSyntax Syntax;
    uint32_t Contexts;
    uint16_t Index;
    StatementHandler Handler;
    Lookup Phase;
    // Control statements are carried out at inactive levels too; their handlers decide.
    bool Control;
};

// The row of a code in a lookup; next holds the characters behind the two code characters and
// decides between keywords that share a code. nullptr when no keyword has the code.
const StatementRow* FindStatement(uint16_t code, Lookup phase, const char* next);
// The row of an assignment line (index 77), which no keyword selects.
const StatementRow& AssignmentStatement();
bool IsStatementAllowed(uint16_t index, uint16_t context);

} // namespace Engine
