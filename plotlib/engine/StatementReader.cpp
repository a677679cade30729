/*
 * Reads one statement from program text and tells what it was, where reading stopped and how it
 * went; it runs no handler. ReadStatement skips line ends, tests for an assignment, then looks up
 * a one-letter code and, if that fails, a two-letter one. One position runs through all steps, so
 * each attempt continues where the last one stopped. The caller keeps the count of unrecognised
 * statements between calls; a statement read without error sets it back to 0.
 */
#include "plotlib/engine/StatementReader.h"

#include "plotlib/engine/ArgumentReaders.h"
#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/StatementTable.h"

namespace Engine {

namespace {

const char* SkipLineEnds(const char* p) {
    const bool files = Interpreter.ProgramSourceKind == FileProgramSource;
    while (*p == CarriageReturn || (files && *p == LineFeed)) {
        ++p;
    }
    return p;
}

// Looks ahead only. The test must come before the keyword lookup, or the variable in PS = 3 would
// be taken for the PS statement.
bool IsAssignment(const char* p) {
    p = SkipBlanks(p);
    if (!IsCapital(*p) && *p != '&') {
        return false;
    }
    ++p;
    while (IsLetterOrDigit(*p)) {
        ++p;
    }
    return *SkipBlanks(p) == '=';
}

// Compares the keyword's letters behind its two code characters; p stops at the first difference.
bool MatchRestOfKeyword(const StatementRow& row, const char*& p) {
    for (const char* letter = row.Mnemonic + 2; *letter != '\0'; ++letter, ++p) {
        if (*p != *letter) {
            return false;
        }
    }
    return true;
}

int16_t ReadRow(const StatementRow& row, ReaderContext& context, const char*& p, const char* start) {
    // A one-letter keyword ends at Mnemonic[1], so a comparison from Mnemonic + 2 would start
    // behind its terminator.
    if (row.Mnemonic[1] != '\0' && !MatchRestOfKeyword(row, p)) {
        return ReadSyntaxError;
    }
    ArgumentCursor cursor{p, start, context, *context.Arguments};
    const int16_t result = row.Syntax(cursor);
    p = cursor.Position;
    return result;
}

// The statement code never takes in the CR that ends the statement.
void Step(const char*& p) {
    if (!IsLineEnd(*p)) {
        ++p;
    }
}

int16_t Unrecognised(ReaderContext& context, const char*& p, int& unrecognisedInRow) {
    if ((context.Flags & RunFlag::Strict) != 0) {
        return ReadUnrecognised;
    }
    ++unrecognisedInRow;
    const char* end = p;
    while (end - p < UnrecognisedLookAhead && !IsLineEnd(*end)) {
        ++end;
    }
    // Only a CR within the look-ahead lets the run go on; a longer line or the end of the text
    // gives ReadUnrecognised.
    const bool lineEnded = end - p < UnrecognisedLookAhead && *end == CarriageReturn;
    p = end;
    if (unrecognisedInRow >= MaxUnrecognisedInRow || !lineEnded) {
        return ReadUnrecognised;
    }
    return ReadIgnored;
}

} // namespace

StatementRead ReadStatement(ReaderContext& context, const char* position, int& unrecognisedInRow) {
    StatementRead read;
    const char* p = SkipLineEnds(position);
    read.Start = p;
    read.End = p;
    if (*p == '\0') {
        read.TextEnded = true;
        return read;
    }
    if (IsAssignment(p)) {
        read.Row = &AssignmentStatement();
        unrecognisedInRow = 0;
        return read;
    }
    auto code = static_cast<uint16_t>(static_cast<unsigned char>(*p) << 8);
    Step(p);
    // Rows with C hold both characters in their one-letter code, so the second is added before the
    // first lookup.
    if (read.Start[0] == 'C') {
        code = static_cast<uint16_t>(code | static_cast<unsigned char>(*p));
        Step(p);
    }
    int16_t result = ReadSyntaxError;
    const StatementRow* row = FindStatement(code, Lookup::OneLetter, p);
    if (row != nullptr) {
        result = ReadRow(*row, context, p, read.Start);
    }
    if (result != ReadOk) {
        if (*p == CarriageReturn) {
            read.Result = ReadIgnored;
            read.End = p;
            return read;
        }
        // The second letter is taken where the one-letter attempt stopped: with p at the S of PS,
        // 0x5000 becomes 0x5053.
        code = static_cast<uint16_t>(code | static_cast<unsigned char>(*p));
        Step(p);
        row = FindStatement(code, Lookup::TwoLetter, p);
        if (row == nullptr) {
            read.Result = Unrecognised(context, p, unrecognisedInRow);
            read.End = p;
            return read;
        }
        result = ReadRow(*row, context, p, read.Start);
    }
    read.End = p;
    read.Result = result;
    read.Row = row;
    if (result == ReadOk) {
        unrecognisedInRow = 0;
    }
    return read;
}

} // namespace Engine
