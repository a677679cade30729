#pragma once
// Message codes of the plot language engine. Every run and every statement handler returns one:
// 0 ok, 1 end of program, otherwise the code of a panel message (see PanelMessages.h).

#include <cstdint>

namespace Engine {

enum MessageCode : uint16_t {
    MsgOk = 0x0000,
    MsgEndOfProgram = 0x0001,
    MsgError = 0x0100,
    MsgIncompatibleCassette = 0x0101,
    MsgSyntaxError = 0x0102,
    MsgBadParameter = 0x0103,
    MsgNotAllowedHere = 0x0104,
    MsgBadTextHeight = 0x0105,
    MsgTooManySubprograms = 0x0106,
    MsgTooManyJumps = 0x0107,
    MsgMissingTypeSymbols = 0x0109,
    MsgErrorInCassette = 0x010D,
    MsgInternalCassetteDefect = 0x0112,
    MsgTabLeftOfLineStart = 0x0120,
    MsgTabMarginTooLarge = 0x0121,
    MsgTabListFull = 0x0122,
    MsgUnknownVariable = 0x0401,
    MsgOutOfVariableSpace = 0x0402,
    MsgTooManyBlocks = 0x0404,
    MsgMisplacedWend = 0x0405,
    MsgMisplacedElse = 0x0406,
    MsgMisplacedFi = 0x0407,
    MsgBlockNotClosed = 0x0408,
    MsgYetToBeDefined = 0x7FFF,
    // A scanner's -3 taken as a 16-bit message: GOTO to a missing label, a block that is not closed.
    MsgNotFound = 0xFFFD,
};

// Results of the argument readers and the evaluator before they become messages.
enum ReadResult : int16_t {
    ReadOk = 0,
    ReadIgnored = 2,
    ReadUnrecognised = -1,
    ReadBadParameter = -2,
    ReadSyntaxError = -3,
    ReadUnknownVariable = -4,
};

} // namespace Engine
