/*
 * Walks the program text line by line, without running it, to find where execution goes on after a
 * false condition or a jump. Both scanners advance with NextLine and let ClassifyLine name a line
 * by its first characters. SkipBlock keeps its own stack of block kinds and leaves the interpreter
 * state alone, while SeekLabel rebuilds BlockLevel and the block arrays of Interpreter as it
 * passes lines. Either one moves position only when it succeeds.
 */
#include "plotlib/engine/ControlFlow.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/StringFunctions.h"

#include <cstring>

namespace Engine {

namespace {

enum class LineKind { Other, End, If, Else, Fi, While, Wend, Label };

bool StartsWith(const char* line, const char* word) {
    return std::strncmp(line, word, std::strlen(word)) == 0;
}

bool BlankOrCr(char c) {
    return c == ' ' || c == CarriageReturn;
}

// A keyword counts only at the very start of the line, and the character behind it decides: "IF("
// is an If, "IFX" is Other. An index is read only after the characters before it have matched, so
// a short line is not read past its terminating zero.
LineKind ClassifyLine(const char* line) {
    if (line[0] == 'E' && line[1] == CarriageReturn) {
        return LineKind::End;
    }
    if (StartsWith(line, "IF") && !IsCapital(line[2])) {
        return LineKind::If;
    }
    if (StartsWith(line, "FI") && BlankOrCr(line[2])) {
        return LineKind::Fi;
    }
    if (StartsWith(line, "ELSE") && !IsCapital(line[4])) {
        return LineKind::Else;
    }
    if (StartsWith(line, "WHILE") && !IsCapital(line[5])) {
        return LineKind::While;
    }
    if (StartsWith(line, "WEND") && BlankOrCr(line[4])) {
        return LineKind::Wend;
    }
    if (line[0] == '%') {
        return LineKind::Label;
    }
    return LineKind::Other;
}

// The start of the next line (after the CR and one optional LF); nullptr at the end of the text.
const char* NextLine(const char* line) {
    const char* end = SkipToLineEnd(line);
    if (*end == '\0') {
        return nullptr;
    }
    ++end;
    return *end == LineFeed ? end + 1 : end;
}

bool MatchesLabel(const char* line, const char* label, uint16_t length) {
    const char* text = line + 1;
    for (uint16_t i = 0; i < length; ++i) {
        // Refuses a line shorter than the label before the compare of length + 1 characters: with
        // length 3, "%AB" and a CR stops at i = 2.
        if (IsLineEnd(text[i])) {
            return false;
        }
    }
    return CompareNames(text, label, length + 1, " \r") == 0;
}

bool OpenLevel(uint8_t kind, const char* start) {
    InterpreterState& state = Interpreter;
    if (state.BlockLevel >= HighestOpenableLevel) {
        return false;
    }
    ++state.BlockLevel;
    state.BlockKind[state.BlockLevel] = kind;
    // A passed block counts as entered with a true condition, so after a jump into an IF part a
    // later ELSE skips to its FI, and a WEND goes back to the WHILE line kept in BlockStart.
    state.BlockActive[state.BlockLevel] = 1;
    state.BlockCondition[state.BlockLevel] = 1;
    if (kind == BlockWhile) {
        state.BlockStart[state.BlockLevel] = start;
    }
    return true;
}

} // namespace

uint16_t SkipBlock(uint16_t kind, const char*& position) {
    // Entry 0 is the block being skipped and the entries above it are blocks nested inside, so 19
    // of those can be open at once.
    uint8_t kinds[SkipStackDepth] = {static_cast<uint8_t>(kind)};
    int depth = 0;
    for (const char* line = position; line != nullptr; line = NextLine(line)) {
        const LineKind found = ClassifyLine(line);
        uint8_t& top = kinds[depth];
        switch (found) {
        case LineKind::End:
            return MsgNotFound;
        case LineKind::If:
        case LineKind::While:
            if (depth + 1 == SkipStackDepth) {
                return MsgTooManyBlocks;
            }
            kinds[++depth] = found == LineKind::If ? BlockIf : BlockWhile;
            continue;
        case LineKind::Fi:
            if (top != BlockIf && top != BlockElsePart) {
                return MsgNotFound;
            }
            break;
        case LineKind::Else:
            if (top != BlockIf) {
                return MsgNotFound;
            }
            // A nested ELSE only turns its IF into an else part, which makes a second ELSE there a
            // mismatch. At depth 0 the ELSE is itself the line sought.
            if (depth > 0) {
                top = BlockElsePart;
                continue;
            }
            break;
        case LineKind::Wend:
            if (top != BlockWhile) {
                return MsgNotFound;
            }
            break;
        default:
            continue;
        }
        if (depth == 0) {
            position = line;
            return MsgOk;
        }
        --depth;
    }
    return MsgNotFound;
}

uint16_t SeekLabel(const char* label, uint16_t length, const char*& position, const ReaderContext& context) {
    InterpreterState& state = Interpreter;
    const uint8_t frameLevel = state.FrameLevel[state.FrameIndex];
    // The scan starts at the top of the program, so the levels restart at the frame's own. A
    // failed search leaves position alone but BlockLevel where the scan had brought it.
    state.BlockLevel = frameLevel;
    for (const char* line = context.ProgramStart; line != nullptr; line = NextLine(line)) {
        switch (ClassifyLine(line)) {
        case LineKind::End:
            return MsgNotFound;
        case LineKind::If:
        case LineKind::While:
            if (!OpenLevel(ClassifyLine(line) == LineKind::If ? BlockIf : BlockWhile, line)) {
                return MsgTooManyBlocks;
            }
            break;
        case LineKind::Fi:
        case LineKind::Wend:
            // A block closed before the label that was opened before the frame is passed over.
            if (state.BlockLevel > frameLevel) {
                --state.BlockLevel;
            }
            break;
        case LineKind::Label:
            if (MatchesLabel(line, label, length)) {
                const char* next = NextLine(line);
                // A label on the last line with no line end behind it leaves position at the
                // terminating zero.
                position = next != nullptr ? next : SkipToLineEnd(line);
                return MsgOk;
            }
            break;
        default:
            break;
        }
    }
    return MsgNotFound;
}

} // namespace Engine
