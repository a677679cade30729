#pragma once
// The tokenizer of command-language expressions and the names it knows.

#include <cstdint>

namespace Engine {

// The 93 names of expressions, in the order of their indices.
enum ExpressionName : uint8_t {
    NameNOT,
    NameAND,
    NameOR,
    NameSIN,
    NameASIN,
    NameCOS,
    NameACOS,
    NameTAN,
    NameATAN,
    NameSQRT,
    NameLOG,
    NameLOG10,
    NameEXP,
    NamePOW,
    NameRND,
    NameINT,
    NameABS,
    NameSIGN,
    NameMAX,
    NameMIN,
    NameEQ,
    NameNE,
    NameLT,
    NameLE,
    NameGT,
    NameGE,
    NameBN,
    NameBNX,
    NameBNY,
    NameBT,
    NameCP,
    NameCT,
    NameLA,
    NameLDA,
    NameLDR,
    NameLS,
    NameLW,
    NameMI,
    NamePS,
    NameRT,
    NameSP,
    NameTA,
    NameTD,
    NameTH,
    NameTPB,
    NameTPS,
    NameTPA,
    NameTPC,
    NameTW,
    NameUL,
    NameBX,
    NameBY,
    NameBTX,
    NameBTY,
    NameSC,
    NameTRX,
    NameTRY,
    NameFRXH,
    NameFRYH,
    NameFRXL,
    NameFRYL,
    NameTPLEN,
    NameTPMAX,
    NamePI,
    NameBLEN,
    NameCHARW,
    NameESC,
    NameLANG,
    NameEXIST,
    NameSTRW,
    NameNCASS,
    NameERR,
    NameSN,
    NameSYRES,
    NameSYVER,
    NameISMEM,
    NameLMEM,
    NameDMEM,
    NameFMEM,
    NameCMEM,
    NameFNXT,
    NameSCOMP,
    NameFUNCT,
    NameIPDAT,
    NameSCMD,
    NameSLEN,
    NameSCUT,
    NameSTON,
    NameNTOS,
    NameSRCH,
    NameHUGE,
    NameISPB,
    NameISDB,
    ExpressionNameCount
};
static_assert(ExpressionNameCount == 93);

extern const char* const ExpressionNames[ExpressionNameCount];

// Token kinds; operators are their own character.
enum TokenKind : char {
    TokenVariable = 'i',
    TokenKeyword = 'k',
    TokenNot = '!',
    TokenAnd = '&',
    TokenOr = '|',
    TokenEq = '?',
    TokenNe = '#',
    TokenLt = '<',
    TokenLe = 'l',
    TokenGt = '>',
    TokenGe = 'g',
    TokenStringVariable = 's',
    TokenNumber = 'n',
    TokenBadNumber = 'N',
    TokenQuotedText = 'S',
    TokenEnd = 'E',
    TokenIllegal = 'I',
};

// Names are at most this long; a longer one is a syntax error.
constexpr int MaxNameLength = 5;
// Digits before and after the point of a number.
constexpr int MaxNumberDigits = 9;
// Argument cells of pending function calls.
constexpr int ArgumentCells = 4;

struct EvaluationContext {
    const char* Position = nullptr;
    const char* TokenStart = nullptr;
    char Kind = TokenEnd;
    double Number = 0.0;
    char Text[MaxNameLength + 1] = {};
    uint32_t NameIndex = 0;
    int16_t Slot = 0;
    int16_t Depth = 0;
    int Nesting = 0;
};

// Reads the next token from Position and skips the blanks behind it; false on a syntax error
// (a name of more than 5 characters, a quoted text with a character that may not stand in it).
bool NextToken(EvaluationContext& context);
// Behind an item of a comma-separated list: reads the next token, and the one behind a comma; false on
// a syntax error or when neither a comma nor the line end follows the item.
bool NextListItem(EvaluationContext& context);

// Bytes that may stand inside a quoted text.
bool MayStandInQuotedText(unsigned char c);

} // namespace Engine
