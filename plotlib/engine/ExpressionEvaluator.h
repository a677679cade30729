#pragma once
// The expression evaluator: the entry points that the statement reader and the interpreter call.
// Each reads from position and leaves it at the first character the expression did not use; on a
// failure the position and the output stay as they were.

#include "plotlib/engine/Tokenizer.h"

#include <cstdint>
#include <string>

namespace Engine {

// Parentheses, unary signs, NOT and OR/AND chains nest at most this deep; deeper is a syntax error.
constexpr int MaxExpressionNesting = 64;
// Labels of GOTO and ERR.
constexpr int MaxLabelLength = 10;

// 0 ok, 3 empty (the text starts with CR), -3 syntax error, -4 undefined variable.
int16_t EvaluateExpression(const char*& position, double& value);
// A capital first is refused with -3; empty gives 0.0.
int16_t EvaluateNumber(const char*& position, double& value);
// Rounded and cut to 16 bits, then 1 when not 0; empty gives 0. NaN, infinities and values beyond
// +-2^63 are a bad parameter (-2).
int16_t EvaluateFlag(const char*& position, uint16_t& value);
// Rounded and cut to 16 bits; empty leaves value as it was.
int16_t EvaluateWhole(const char*& position, uint16_t& value);
int16_t ReadLabelReference(const char*& position, const char*& label, uint16_t& length);

// String operand at the context's current token: 0, 258 (syntax) or 1025 (undefined variable).
// On success the next token is read.
int16_t EvaluateStringOperand(EvaluationContext& context, std::string& text);

// ceil(v - 0.5): halves go down.
double RoundHalfDown(double value);
// The rounded value cut to 16 bits; false for NaN, infinities and values beyond +-2^63.
bool WrapToWhole(double value, uint16_t& whole);

} // namespace Engine
