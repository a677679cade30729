#include "plotlib/engine/HpglReaderNumbers.h"

#include <cstdint>

namespace HpglReader {
namespace {

bool IsSkipped(int c) {
    return c == ' ' || c == ',' || c == '\n' || c == '\r';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

constexpr double PowerOfTen(int n) {
    double p = 1.0;
    for (int i = 0; i < n; ++i) {
        p *= 10.0;
    }
    return p;
}

constexpr int MaxCounted = 1 << 30;

} // namespace

NumberResult ReadHpglNumber(Input& input, double& value) {
    int c = input.Next();
    while (IsSkipped(c)) {
        c = input.Next();
    }
    if (c != '+' && c != '-' && c != '.' && !IsDigit(c)) {
        input.PushBack();
        return NumberResult::None;
    }
    const bool negative = c == '-';
    bool inFraction = c == '.';
    uint64_t integer = 0;
    uint64_t fraction = 0;
    int integerDigits = 0;
    int fractionDigits = 0;
    if (IsDigit(c)) {
        integer = static_cast<uint64_t>(c - '0');
        integerDigits = 1;
    }
    for (;;) {
        c = input.Next();
        if (c == EndOfInput) {
            return NumberResult::Aborted;
        }
        if (IsDigit(c)) {
            if (!inFraction && integerDigits < MaxIntegerDigits) {
                integer = integer * 10 + static_cast<uint64_t>(c - '0');
                ++integerDigits;
            } else if (inFraction && fractionDigits < MaxFractionDigits) {
                fraction = fraction * 10 + static_cast<uint64_t>(c - '0');
                ++fractionDigits;
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c != '\n' && c != '\r') {
            break;
        }
    }
    value = static_cast<double>(integer) + static_cast<double>(fraction) / PowerOfTen(fractionDigits);
    if (negative) {
        value = -value;
    }
    if (c != ' ' && c != ',') {
        input.PushBack();
        return NumberResult::Number;
    }
    do {
        c = input.Next();
    } while (IsSkipped(c) || c == ';');
    input.PushBack();
    return NumberResult::Number;
}

int ReadHpglNumbers(Input& input, double* values, int room) {
    int count = 0;
    double value = 0.0;
    for (;;) {
        const NumberResult result = ReadHpglNumber(input, value);
        if (result == NumberResult::Aborted) {
            return -1;
        }
        if (result == NumberResult::None) {
            return count;
        }
        if (count < room) {
            values[count] = value;
        }
        if (count < MaxCounted) {
            ++count;
        }
    }
}

} // namespace HpglReader
