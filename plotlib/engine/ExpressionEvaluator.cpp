/*
 * Evaluates expressions straight from the program text by recursive descent, computing values as
 * it parses and building no tree. Context holds one current token: a parse method starts on its
 * first token and leaves Context on the first one it does not use, so Advance must run once before
 * ParseExpression. Errors inside the parser travel as EvaluationFailure, and the free Evaluate
 * functions turn them into return codes. Those functions also handle empty arguments and the
 * conversion to whole numbers.
 */
#include "plotlib/engine/ExpressionEvaluator.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/ExpressionParser.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/TextExpressions.h"
#include "plotlib/engine/Variables.h"

#include <cmath>

namespace Engine {

namespace {

// Tokens by which an expression goes on behind an operand.
bool ContinuesAfterOperand(char kind) {
    switch (kind) {
    case '*':
    case '/':
    case '+':
    case '-':
    case TokenEq:
    case TokenNe:
    case TokenLt:
    case TokenLe:
    case TokenGt:
    case TokenGe:
    case TokenAnd:
    case TokenOr:
        return true;
    default:
        return false;
    }
}

} // namespace

void ExpressionParser::Fail(int16_t code) {
    throw EvaluationFailure{code};
}

void ExpressionParser::Advance() {
    if (!NextToken(Context)) {
        Fail(ReadSyntaxError);
    }
}

double ExpressionParser::ParseExpression() {
    return ParseOr();
}

// The right operand of OR and AND is always evaluated, so the expression is used up to its end.
double ExpressionParser::ParseOr() {
    const double a = ParseAnd();
    if (Context.Kind != TokenOr) {
        // Without an operator the value passes through unchanged, so 2 stays 2; only a logical
        // operation reduces it to 1 or 0.
        return a;
    }
    NestingGuard guard(*this);
    Advance();
    const double b = ParseOr();
    return (a != 0.0 || b != 0.0) ? 1.0 : 0.0;
}

double ExpressionParser::ParseAnd() {
    const double a = ParseNot();
    if (Context.Kind != TokenAnd) {
        return a;
    }
    NestingGuard guard(*this);
    Advance();
    const double b = ParseAnd();
    return (a != 0.0 && b != 0.0) ? 1.0 : 0.0;
}

// NOT takes in a whole comparison: NOT 1 = 2 first compares, gets 0 and returns 1. The recursion
// allows NOT to be repeated.
double ExpressionParser::ParseNot() {
    if (Context.Kind != TokenNot) {
        return ParseComparison();
    }
    NestingGuard guard(*this);
    Advance();
    return ParseNot() == 0.0 ? 1.0 : 0.0;
}

double ExpressionParser::ParseComparison() {
    const double a = ParseAdditive();
    // Kept in a local because Advance overwrites Context.Kind. Only one comparison is taken: in 1
    // < 2 < 3 the second operator stays as the current token and ends the expression.
    const char kind = Context.Kind;
    if (kind != TokenEq && kind != TokenNe && kind != TokenLt && kind != TokenLe && kind != TokenGt &&
        kind != TokenGe) {
        return a;
    }
    Advance();
    const double b = ParseAdditive();
    bool result = false;
    switch (kind) {
    case TokenEq:
        result = a == b;
        break;
    case TokenNe:
        result = a != b;
        break;
    case TokenLt:
        result = a < b;
        break;
    case TokenLe:
        result = a <= b;
        break;
    case TokenGt:
        result = a > b;
        break;
    default:
        result = a >= b;
        break;
    }
    return result ? 1.0 : 0.0;
}

double ExpressionParser::ParseAdditive() {
    double a = ParseMultiplicative();
    // The loop groups from the left: 10 - 4 - 3 goes from 10 to 6 to 3, where a recursion to the
    // right would give 9.
    while (Context.Kind == '+' || Context.Kind == '-') {
        const char op = Context.Kind;
        Advance();
        const double b = ParseMultiplicative();
        a = op == '+' ? a + b : a - b;
    }
    return a;
}

double ExpressionParser::ParseMultiplicative() {
    double a = ParsePrimary();
    while (Context.Kind == '*' || Context.Kind == '/') {
        const char op = Context.Kind;
        Advance();
        const double b = ParsePrimary();
        a = op == '*' ? a * b : a / b;
    }
    return a;
}

double ExpressionParser::ParsePrimary() {
    switch (Context.Kind) {
    case '(': {
        NestingGuard guard(*this);
        Advance();
        // Starts again at the lowest precedence, so logical operators and comparisons are allowed
        // inside parentheses.
        const double value = ParseOr();
        if (Context.Kind != ')') {
            Fail(ReadSyntaxError);
        }
        Advance();
        return value;
    }
    case '+':
    case '-': {
        NestingGuard guard(*this);
        const bool negate = Context.Kind == '-';
        Advance();
        // The sign applies to the next primary only and so binds tighter than the operators: -2 *
        // 3 is (-2) * 3.
        const double value = ParsePrimary();
        return negate ? -value : value;
    }
    case TokenNumber: {
        const double value = Context.Number;
        Advance();
        return value;
    }
    case TokenVariable:
        return ParseVariable();
    case TokenKeyword: {
        const uint32_t name = Context.NameIndex;
        Advance();
        return ParseKeyword(name);
    }
    default:
        Fail(ReadSyntaxError);
    }
}

double ExpressionParser::ParseVariable() {
    const int16_t slot = Context.Slot;
    // NoVariable must be ruled out before slot is used as an index.
    if (slot == NoVariable) {
        Fail(ReadUnknownVariable);
    }
    if (Variables.Slots[slot].Type != VariableNumber) {
        Fail(ReadSyntaxError);
    }
    const double value = Variables.Slots[slot].Number;
    Advance();
    return value;
}

// Returns message codes itself, but Advance can still throw, so callers need a handler as in
// EvaluateStringOperand. The text may already be assigned when such an error comes.
int16_t ExpressionParser::ParseStringOperand(std::string& text) {
    switch (Context.Kind) {
    case TokenStringVariable:
        if (Context.Slot == NoVariable) {
            return MsgUnknownVariable;
        }
        text.assign(VariableText(Context.Slot));
        break;
    case TokenQuotedText: {
        char storage[QuotedTextCapacity + 1] = {};
        TextBuffer quoted;
        InitTextBuffer(quoted, QuotedTextCapacity, storage);
        // The quoted text is read again from the start of its token, then expanded into a second
        // buffer of the same capacity.
        const char* p = Context.TokenStart;
        if (ReadQuotedText(p, quoted) != 0) {
            return MsgSyntaxError;
        }
        char expandedStorage[QuotedTextCapacity + 1] = {};
        TextBuffer expanded;
        InitTextBuffer(expanded, QuotedTextCapacity, expandedStorage);
        if (ExpandText(quoted, expanded) != 0) {
            return MsgSyntaxError;
        }
        text.assign(expanded.Characters, expanded.Length);
        break;
    }
    case TokenKeyword:
        if (Context.NameIndex == NameSCUT || Context.NameIndex == NameNTOS) {
            const uint32_t name = Context.NameIndex;
            Advance();
            // Returns past the Advance at the end of the method; the name is saved first because
            // the Advance above replaces the token.
            return name == NameSCUT ? ParseCut(text) : ParseNumberToText(text);
        }
        return MsgSyntaxError;
    default:
        return MsgSyntaxError;
    }
    Advance();
    return 0;
}

// The context must already hold the operand's first token, as no Advance is made here.
int16_t EvaluateStringOperand(EvaluationContext& context, std::string& text) {
    ExpressionParser parser(context);
    try {
        return parser.ParseStringOperand(text);
    } catch (const EvaluationFailure&) {
        return MsgSyntaxError;
    }
}

// Returns 0, 3 when the line ends before an expression, or an error code. Position and value
// change only with 0.
int16_t EvaluateExpression(const char*& position, double& value) {
    EvaluationContext context;
    context.Position = SkipBlanks(position);
    if (*context.Position == CarriageReturn) {
        return 3;
    }
    ExpressionParser parser(context);
    try {
        double sign = 1.0;
        const char first = context.Position[0];
        // A sign directly before a number is taken here, so that a signed constant can use the
        // short ways out below without the parser.
        if ((first == '+' || first == '-') && (IsDigit(context.Position[1]) || context.Position[1] == '.')) {
            sign = first == '-' ? -1.0 : 1.0;
            ++context.Position;
        }
        parser.Advance();
        if (context.Kind == TokenNumber &&
            (*context.Position == CarriageReturn || *context.Position == ':')) {
            value = sign * context.Number;
            position = context.Position;
            return 0;
        }
        if (context.Kind == TokenNumber) {
            // From here the sign is part of the number: for -5 + 3 the parser starts with -5 as
            // its first operand and gets -2.
            context.Number *= sign;
            // A number that no operator follows (a statement's next argument letter, say) is the
            // whole expression: the token behind it is read once, as the parser would read it.
            EvaluationContext behind = context;
            // Reads ahead in a copy, so context still stands on the number if the parser has to
            // take over.
            if (!NextToken(behind)) {
                return ReadSyntaxError;
            }
            if (!ContinuesAfterOperand(behind.Kind)) {
                value = context.Number;
                position = behind.TokenStart;
                return 0;
            }
        }
        const double result = parser.ParseExpression();
        value = result;
        // The first unused token is where the caller goes on reading.
        position = context.TokenStart;
        return 0;
    } catch (const EvaluationFailure& failure) {
        return failure.Code;
    }
}

int16_t EvaluateNumber(const char*& position, double& value) {
    // Looks at the character exactly at position, before blanks are skipped. An empty argument
    // counts as 0 here.
    if (IsCapital(*position)) {
        return ReadSyntaxError;
    }
    const int16_t result = EvaluateExpression(position, value);
    if (result == 3) {
        value = 0.0;
        return 0;
    }
    return result;
}

double RoundHalfDown(double value) {
    // Halves go to the lower whole number: 2.5 gives 2, 2.6 gives 3 and -2.5 gives -3.
    return std::ceil(value - 0.5);
}

bool WrapToWhole(double value, uint16_t& whole) {
    const double rounded = RoundHalfDown(value);
    constexpr double Limit = 9223372036854775808.0; // 2^63
    // Converting a double outside the int64 range is undefined, so the range is tested first; the
    // negated form also refuses NaN.
    if (!(rounded >= -Limit && rounded < Limit)) {
        return false;
    }
    // Keeps the low 16 bits: 65537 becomes 1 and -1 becomes 65535.
    whole = static_cast<uint16_t>(static_cast<int64_t>(rounded));
    return true;
}

namespace {

// The expression at position wrapped to a whole number: 0, 3 when the line ends before any (position
// and whole unchanged), or the error.
int16_t EvaluateWrapped(const char*& position, uint16_t& whole) {
    if (IsCapital(*position)) {
        return ReadSyntaxError;
    }
    double number = 0.0;
    // Works on a copy so that position stays put when the value is evaluated but cannot be
    // wrapped.
    const char* p = position;
    const int16_t result = EvaluateExpression(p, number);
    if (result != 0) {
        return result;
    }
    if (!WrapToWhole(number, whole)) {
        return ReadBadParameter;
    }
    position = p;
    return 0;
}

} // namespace

int16_t EvaluateWhole(const char*& position, uint16_t& value) {
    const int16_t result = EvaluateWrapped(position, value);
    // An empty argument succeeds and leaves value as the caller set it, which lets the caller
    // supply a default.
    return result == 3 ? 0 : result;
}

int16_t EvaluateFlag(const char*& position, uint16_t& value) {
    uint16_t whole = 0;
    const int16_t result = EvaluateWrapped(position, whole);
    if (result == 3) {
        value = 0;
        return 0;
    }
    if (result == 0) {
        // The test follows the rounding: 0.5 becomes 0 and clears the flag, 0.6 becomes 1 and sets
        // it.
        value = whole != 0 ? 1 : 0;
    }
    return result;
}

int16_t ReadLabelReference(const char*& position, const char*& label, uint16_t& length) {
    const char* p = SkipBlanks(position);
    if (*p != '%') {
        return ReadSyntaxError;
    }
    ++p;
    const char* start = p;
    // Goes one character beyond MaxLabelLength at most, just enough for the check below to see
    // that a label is too long.
    while (!IsLineEnd(*p) && p - start <= MaxLabelLength) {
        ++p;
    }
    const auto count = static_cast<uint16_t>(p - start);
    if (count == 0 || count > MaxLabelLength) {
        return ReadSyntaxError;
    }
    p = SkipBlanks(p);
    if (*p != CarriageReturn) {
        return ReadSyntaxError;
    }
    // The label is not copied: it points into the program text, has no terminator of its own and
    // needs length with it.
    label = start;
    length = count;
    position = p;
    return 0;
}

} // namespace Engine
