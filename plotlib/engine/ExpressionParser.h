#pragma once
// The recursive-descent parser behind the evaluator's entry points; it evaluates while it parses.
// A failure unwinds to the entry point as an EvaluationFailure, which never leaves the evaluator.

#include "plotlib/engine/ExpressionEvaluator.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/Tokenizer.h"

#include <cstdint>
#include <string>

namespace Engine {

struct EvaluationFailure {
    int16_t Code;
};

class ExpressionParser {
public:
    explicit ExpressionParser(EvaluationContext& context) : Context(context) {}

    void Advance();
    [[noreturn]] static void Fail(int16_t code);
    // Expression from the OR level; the current token is its first token.
    double ParseExpression();
    // 0, 258 or 1025; reads the next token on success.
    int16_t ParseStringOperand(std::string& text);

    EvaluationContext& Context;

private:
    double ParseOr();
    double ParseAnd();
    double ParseNot();
    double ParseComparison();
    double ParseAdditive();
    double ParseMultiplicative();
    double ParsePrimary();
    double ParseVariable();
    // Functions and system variables; the token after the name is current.
    double ParseKeyword(uint32_t name);
    void ReadArguments(int count, unsigned stringMask, double* numbers, std::string* texts);
    double ParseExist();
    double ParseStringWidth();
    int16_t ParseCut(std::string& text);
    int16_t ParseNumberToText(std::string& text);

    friend class NestingGuard;
};

// Counts one level of nesting (parentheses, unary signs, NOT, OR and AND chains, function calls)
// for as long as it lives; beyond MaxExpressionNesting the expression is a syntax error.
class NestingGuard {
public:
    explicit NestingGuard(ExpressionParser& parser) : Context(parser.Context) {
        if (++Context.Nesting > MaxExpressionNesting) {
            --Context.Nesting;
            ExpressionParser::Fail(ReadSyntaxError);
        }
    }
    ~NestingGuard() { --Context.Nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    EvaluationContext& Context;
};

} // namespace Engine
