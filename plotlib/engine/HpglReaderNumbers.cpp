#include "plotlib/engine/HpglReaderNumbers.h"

#include <array>
#include <cstdint>

namespace HpglReader {
namespace {

using DigitRuns::ContinuesNumber;
using DigitRuns::DigitRunLength;
using DigitRuns::DigitRunValue;
using DigitRuns::EightBytes;
using DigitRuns::IsDigit;
using DigitRuns::IsSkipped;

bool StartsNumber(int c) {
    return c == '+' || c == '-' || c == '.' || IsDigit(c);
}

// 10^0 .. 10^MaxFractionDigits, each exact.
constexpr std::array<double, MaxFractionDigits + 1> PowersOfTen = [] {
    std::array<double, MaxFractionDigits + 1> powers{};
    double p = 1.0;
    for (double& power : powers) {
        power = p;
        p *= 10.0;
    }
    return powers;
}();

constexpr int MaxCounted = 1 << 30;

// The digits of one number as they are read, from the character that starts it.
class Digits {
public:
    explicit Digits(int first) : negative_(first == '-'), inFraction_(first == '.') {
        if (IsDigit(first)) {
            integer_ = static_cast<uint64_t>(first - '0');
            integerDigits_ = 1;
        }
    }
    // Takes the character into the number; false when it ends the number. Line ends inside a number
    // are read over.
    bool Take(int c) {
        if (IsDigit(c)) {
            if (!inFraction_ && integerDigits_ < MaxIntegerDigits) {
                integer_ = integer_ * 10 + static_cast<uint64_t>(c - '0');
                ++integerDigits_;
            } else if (inFraction_ && fractionDigits_ < MaxFractionDigits) {
                fraction_ = fraction_ * 10 + static_cast<uint64_t>(c - '0');
                ++fractionDigits_;
            }
            return true;
        }
        if (c == '.' && !inFraction_) {
            inFraction_ = true;
            return true;
        }
        return c == '\n' || c == '\r';
    }
    // Takes the whole-number digits that follow at p eight bytes at a time, where at least eight
    // are there to look at and no fraction or line end continues them; returns how many it took,
    // 0 when the characters are left to Take.
    size_t TakeIntegerRun(const unsigned char* p) {
        if (inFraction_ || integerDigits_ > 1) {
            return 0;
        }
        const uint64_t bytes = EightBytes(p);
        const size_t run = DigitRunLength(bytes);
        if (run == 0 || run == 8 || ContinuesNumber(p[run])) {
            return 0;
        }
        integer_ = integer_ * static_cast<uint64_t>(PowersOfTen[run]) + DigitRunValue(bytes, run);
        integerDigits_ += static_cast<int>(run);
        return run;
    }
    double Value() const {
        // Without fraction digits the sum would add 0.0: the whole number as it stands.
        const double value = fractionDigits_ == 0 ? static_cast<double>(integer_)
                                                  : static_cast<double>(integer_) +
                                                        static_cast<double>(fraction_) /
                                                            PowersOfTen[static_cast<size_t>(fractionDigits_)];
        return negative_ ? -value : value;
    }

private:
    bool negative_;
    bool inFraction_;
    uint64_t integer_ = 0;
    uint64_t fraction_ = 0;
    int integerDigits_ = 0;
    int fractionDigits_ = 0;
};

// A number read straight from the bytes the input holds ahead, which is what nearly every number
// of a file is: the same reading as the character-by-character one below, taken only when it ends
// inside those bytes. False, with nothing taken, where that one must decide (the bytes ahead end
// first, or a NUL ends the input).
bool ReadAhead(Input& input, NumberResult& result, double& value) {
    const auto [start, end] = input.Ahead();
    const unsigned char* p = start;
    while (p < end && IsSkipped(*p)) {
        ++p;
    }
    if (p == end || *p == 0) {
        return false;
    }
    if (!StartsNumber(*p)) {
        input.Take(static_cast<size_t>(p - start));
        result = NumberResult::None;
        return true;
    }
    Digits digits(*p++);
    if (end - p >= 8) {
        p += digits.TakeIntegerRun(p);
    }
    while (p < end && *p != 0 && digits.Take(*p)) {
        ++p;
    }
    if (p == end || *p == 0) {
        return false;
    }
    if (*p == ' ' || *p == ',') {
        while (p < end && (IsSkipped(*p) || *p == ';')) {
            ++p;
        }
        if (p == end || *p == 0) {
            return false;
        }
    }
    input.Take(static_cast<size_t>(p - start));
    value = digits.Value();
    result = NumberResult::Number;
    return true;
}

} // namespace

NumberResult ReadAnyHpglNumber(Input& input, double& value) {
    if (NumberResult result; ReadAhead(input, result, value)) {
        return result;
    }
    int c = input.Next();
    while (IsSkipped(c)) {
        c = input.Next();
    }
    if (!StartsNumber(c)) {
        input.PushBack();
        return NumberResult::None;
    }
    Digits digits(c);
    for (;;) {
        c = input.Next();
        if (c == EndOfInput) {
            return NumberResult::Aborted;
        }
        if (!digits.Take(c)) {
            break;
        }
    }
    value = digits.Value();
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
