/*
 * Cuts, searches and compares strings, and converts between numbers and text under a printf-style
 * format. Both conversions parse the format into a spec first and branch on its conversion letter;
 * the scanners report how many characters they used, with 0 meaning that no number was found.
 * Failure comes back as a value: infinity from TextToNumber, an empty string from NumberToText.
 * The functions here keep no state between calls.
 */
#include "plotlib/engine/StringFunctions.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace Engine {

namespace {

constexpr double Huge = std::numeric_limits<double>::infinity();

// White space as scanf's formats take it, the CR included.
bool IsFormatSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Matches literal format text as scanf does: white space matches any run of white space.
bool MatchLiteral(std::string_view literal, std::string_view text, size_t& at) {
    // Advances at past what matched, so the caller goes on from there. White space in the literal
    // may also match nothing: "a b" accepts "ab".
    for (const char c : literal) {
        if (IsFormatSpace(c)) {
            while (at < text.size() && IsFormatSpace(text[at])) {
                ++at;
            }
        } else if (at < text.size() && text[at] == c) {
            ++at;
        } else {
            return false;
        }
    }
    return true;
}

int DigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    const char capital = ToCapital(c);
    if (capital >= 'A' && capital <= 'F') {
        return capital - 'A' + 10;
    }
    // Larger than any base in use, so the digit loop's test against base also stops at characters
    // that are no digits.
    return 99;
}

// A long integer in the given base from field; the count of characters used, 0 when none.
size_t ScanInteger(std::string_view field, int base, int64_t& value) {
    size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    // Skips 0x only when a hex digit follows. In "0xg" the 0 is itself the number and one
    // character is used.
    if (base == 16 && i + 1 < field.size() && field[i] == '0' && (field[i + 1] | 0x20) == 'x' &&
        i + 2 < field.size() && DigitValue(field[i + 2]) < 16) {
        i += 2;
    }
    const size_t digitsStart = i;
    uint64_t magnitude = 0;
    bool overflow = false;
    // 2^63, the magnitude of the smallest int64_t and one more than the largest.
    constexpr uint64_t Limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
    while (i < field.size() && DigitValue(field[i]) < base) {
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(field[i]));
        if (magnitude > Limit) {
            overflow = true;
            magnitude = Limit;
        }
        ++i;
    }
    // A sign alone counts as no number, although i has already moved past it.
    if (i == digitsStart) {
        return 0;
    }
    if (!negative && (overflow || magnitude == Limit)) {
        value = std::numeric_limits<int64_t>::max();
    } else if (negative) {
        // 2^63 does not fit int64_t, so the minimum cannot be made by negating a converted
        // magnitude.
        value = magnitude == Limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    } else {
        value = static_cast<int64_t>(magnitude);
    }
    return i;
}

size_t ScanDouble(std::string_view field, double& value) {
    size_t i = 0;
    bool negative = false;
    // The sign is taken here because from_chars accepts a minus but no plus. A second sign is
    // refused below, or "+-5" would be read as -5.
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    if (i == field.size() || field[i] == '+' || field[i] == '-') {
        return 0;
    }
    double magnitude = 0.0;
    const auto result =
        std::from_chars(field.data() + i, field.data() + field.size(), magnitude, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) {
        return 0;
    }
    // from_chars leaves magnitude unchanged in this case, so without the assignment 1e999 would
    // come back as 0.
    if (result.ec == std::errc::result_out_of_range) {
        magnitude = Huge;
    }
    value = negative ? -magnitude : magnitude;
    // Measured from the start of field, so the sign is part of the count.
    return static_cast<size_t>(result.ptr - field.data());
}

std::optional<int64_t> TruncateToLong(double value) {
    const double truncated = std::trunc(value);
    constexpr double Limit = 9223372036854775808.0;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // 2^63 itself is excluded and -2^63 included; a cast outside this range would be undefined.
    if (!(truncated >= -Limit && truncated < Limit)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(truncated);
}

std::string InsertDecimalPoint(std::string text, int64_t decimals) {
    if (decimals < 0) {
        return text;
    }
    const auto length = static_cast<int64_t>(text.size());
    // "1234" with 2 decimals splits at 4 - 2 = 2 into "12.34". "12" with 2 gives 2 - 2 - 1 = -1
    // and so ".12", without a leading zero.
    if (length - decimals - 1 >= 0) {
        const auto split = static_cast<size_t>(length - decimals);
        return text.substr(0, split) + "." + text.substr(split);
    }
    return "." + text;
}

} // namespace

std::string CutText(std::string_view text, int64_t from, int64_t to) {
    const auto last = static_cast<int64_t>(text.size()) - 1;
    const bool cutOut = from < 0;
    // Maps the negative form to ordinary 0-based bounds: -2 and -4 become 1 and 3, so "ABCDEF"
    // gives "AEF", where 1 and 3 themselves give "BCD".
    if (cutOut) {
        from = -from - 1;
        to = -to - 1;
    }
    // An end that is negative after the mapping, or past the text, means up to the last character.
    // For an empty text last is -1 and the loop does not run.
    if (to < 0 || to > last) {
        to = last;
    }
    std::string result;
    for (int64_t i = 0; i <= last; ++i) {
        const bool inside = i >= from && i <= to;
        if (inside != cutOut) {
            result.push_back(text[static_cast<size_t>(i)]);
        }
    }
    return result;
}

double TextToNumber(std::string_view text, std::string_view format) {
    const auto spec = ParseFormatSpec(format);
    if (!spec) {
        return Huge;
    }
    // Setting bit 0x20 turns a capital letter into its small one, so X and x take the same branch.
    const char conversion = static_cast<char>(spec->Conversion | 0x20);
    if (conversion == 'c') {
        // The character's code from 0 to 255; prefix, suffix, width and any further text are not
        // looked at.
        return text.empty() ? 0.0 : static_cast<unsigned char>(text[0]);
    }
    size_t at = 0;
    if (!MatchLiteral(spec->Prefix, text, at)) {
        return Huge;
    }
    // Leading white space is skipped before the width is applied, so it does not use up the width;
    // a sign or 0x does.
    while (at < text.size() && IsFormatSpace(text[at])) {
        ++at;
    }
    std::string_view field = text.substr(at);
    if (spec->Width > 0 && field.size() > static_cast<size_t>(spec->Width)) {
        field = field.substr(0, static_cast<size_t>(spec->Width));
    }
    double value = 0.0;
    size_t used = 0;
    if (conversion == 'd' || conversion == 'o' || conversion == 'x' || conversion == 'u') {
        const int base = conversion == 'o' ? 8 : conversion == 'x' ? 16 : 10;
        int64_t whole = 0;
        used = ScanInteger(field, base, whole);
        // u keeps the low 16 bits only: "70000" becomes 4464 and "-1" becomes 65535.
        value = conversion == 'u' ? static_cast<double>(static_cast<uint16_t>(whole))
                                  : static_cast<double>(whole);
    } else if (conversion == 'e' || conversion == 'f' || conversion == 'g') {
        used = ScanDouble(field, value);
    } else {
        return Huge;
    }
    if (used == 0) {
        return Huge;
    }
    at += used;
    // The whole text must be used up. With a width of 3, "1234" leaves the 4 over and gives
    // infinity unless the suffix matches it.
    if (!MatchLiteral(spec->Suffix, text, at) || at != text.size()) {
        return Huge;
    }
    return value;
}

std::string NumberToText(double value, std::string_view format, int64_t decimals) {
    const auto spec = ParseFormatSpec(format);
    if (!spec) {
        return {};
    }
    const char conversion = static_cast<char>(spec->Conversion | 0x20);
    std::string text;
    if (conversion == 'c') {
        const auto code = TruncateToLong(value);
        // Tested after narrowing to char, so 256 gives an empty text just as 0 does.
        if (code && static_cast<char>(*code) != '\0') {
            text.assign(1, static_cast<char>(*code));
        }
    } else if (conversion == 'd' || conversion == 'o' || conversion == 'x' || conversion == 'u') {
        const auto whole = TruncateToLong(value);
        if (!whole) {
            return {};
        }
        if (conversion == 'd') {
            text = FormatSigned(*spec, *whole);
        } else if (conversion == 'u') {
            text = FormatUnsigned(*spec, static_cast<uint16_t>(*whole));
        } else {
            // o and x take the full 64 bits, so -1 is passed on as 2^64 - 1, whereas u above
            // passes 65535.
            text = FormatUnsigned(*spec, static_cast<uint64_t>(*whole));
        }
        // Works on the finished text, so any sign or padding in it counts toward the length. The
        // floating conversions ignore decimals.
        text = InsertDecimalPoint(std::move(text), decimals);
    } else if (conversion == 'e' || conversion == 'f' || conversion == 'g') {
        text = FormatFloating(*spec, value).value_or(std::string());
    }
    // Comes after the decimal point is put in, so the point counts toward the limit.
    if (text.size() > static_cast<size_t>(NumberTextCapacity)) {
        text.resize(NumberTextCapacity);
    }
    return text;
}

int64_t SearchText(std::string_view text, std::string_view needle) {
    // An empty needle is found at 0, even in an empty text.
    const size_t found = text.find(needle);
    return found == std::string_view::npos ? -1 : static_cast<int64_t>(found);
}

int16_t CompareNames(const char* a, const char* b, int length, std::string_view terminators) {
    for (int i = 0; i < length; ++i) {
        const auto ca =
            static_cast<signed char>(terminators.find(a[i]) != std::string_view::npos ? '\0' : a[i]);
        const auto cb =
            static_cast<signed char>(terminators.find(b[i]) != std::string_view::npos ? '\0' : b[i]);
        // Stopping at a 0 in both names keeps what lies behind a terminator out of the comparison:
        // with a blank as terminator, "AB CD" equals "AB". Characters compare as signed, so codes
        // from 0x80 up sort before ASCII.
        if (ca != cb || ca == 0) {
            return static_cast<int16_t>(ca - cb);
        }
    }
    return 0;
}

} // namespace Engine
