/*
 * Turns a printf-like pattern that holds exactly one conversion into a FormatSpec, and renders
 * numbers from that spec with std::to_chars instead of printf. ParseFormatSpec comes first and
 * refuses what it cannot handle; its result can then serve many calls of the signed, unsigned and
 * floating formatters. These build sign and digits apart, and Pad joins them to the field width
 * before the literal text is put around them. A negative Precision means that the pattern gave
 * none.
 */
#include "plotlib/engine/NumberFormat.h"

#include "plotlib/engine/CharacterClasses.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Engine {

namespace {

bool IsConversion(char c) {
    switch (c) {
    case 'c':
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
        return true;
    default:
        return false;
    }
}

// No digits give 0, so "%.f" means precision 0. The limit is tested after each digit, which
// refuses a long number early.
bool ReadField(std::string_view format, size_t& i, int& value) {
    value = 0;
    while (i < format.size() && IsDigit(format[i])) {
        value = value * 10 + (format[i] - '0');
        if (value > MaxFormatField) {
            return false;
        }
        ++i;
    }
    return true;
}

// Reads the conversion that starts behind the "%" at i; false when it is refused.
bool ReadConversion(std::string_view format, size_t& i, FormatSpec& spec) {
    // Flags may come in any order and repeat. In "%08.3f" the first 0 is taken as a flag, which
    // leaves width 8 and precision 3.
    for (; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '-') {
            spec.LeftAlign = true;
        } else if (c == '+') {
            spec.ForceSign = true;
        } else if (c == ' ') {
            spec.SpaceSign = true;
        } else if (c == '#') {
            spec.Alternate = true;
        } else if (c == '0') {
            spec.ZeroPad = true;
        } else {
            break;
        }
    }
    if (!ReadField(format, i, spec.Width)) {
        return false;
    }
    if (i < format.size() && format[i] == '.') {
        ++i;
        if (!ReadField(format, i, spec.Precision)) {
            return false;
        }
    }
    // Length letters change nothing, because the formatters take 64-bit integers or a double.
    while (i < format.size() && (format[i] == 'l' || format[i] == 'h' || format[i] == 'L')) {
        ++i;
    }
    if (i == format.size() || !IsConversion(format[i])) {
        return false;
    }
    spec.Conversion = format[i++];
    return true;
}

std::string Pad(const FormatSpec& spec, std::string sign, std::string digits, bool zeroAllowed) {
    const size_t length = sign.size() + digits.size();
    const size_t width = static_cast<size_t>(spec.Width);
    if (length >= width) {
        return sign + digits;
    }
    const std::string fill(width - length, ' ');
    if (spec.LeftAlign) {
        return sign + digits + fill;
    }
    // Zeros go between sign and digits: "-" and "42" in width 6 give "-00042". Left alignment has
    // been handled above and so wins over zeros.
    if (spec.ZeroPad && zeroAllowed) {
        return sign + std::string(width - length, '0') + digits;
    }
    return fill + sign + digits;
}

std::string Digits(uint64_t value, int base, bool capitals) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base);
    std::string text(buffer.data(), result.ptr);
    if (capitals) {
        for (char& c : text) {
            c = ToCapital(c);
        }
    }
    return text;
}

std::string WholeNumber(const FormatSpec& spec, std::string sign, uint64_t magnitude) {
    const char conversion = spec.Conversion;
    const int base = conversion == 'o' ? 8 : (conversion == 'x' || conversion == 'X') ? 16 : 10;
    std::string digits = Digits(magnitude, base, conversion == 'X');
    // Zero with precision 0 has no digits; the octal alternate form below puts one 0 back.
    if (spec.Precision == 0 && magnitude == 0) {
        digits.clear();
    }
    if (spec.Precision > 0 && digits.size() < static_cast<size_t>(spec.Precision)) {
        digits.insert(0, static_cast<size_t>(spec.Precision) - digits.size(), '0');
    }
    // Tested after the precision zeros, so a leading 0 is not doubled: "%#o" of 8 gives "010", and
    // "%#.4o" stays at "0010".
    if (spec.Alternate && base == 8 && (digits.empty() || digits[0] != '0')) {
        digits.insert(0, "0");
    }
    if (spec.Alternate && base == 16 && magnitude != 0) {
        // The prefix joins the sign so that padding zeros land behind it: 255 with "%#08x" gives
        // "0x0000ff".
        sign += conversion == 'X' ? "0X" : "0x";
    }
    // With a precision given, a wider field is filled with spaces even under the 0 flag.
    return spec.Prefix + Pad(spec, sign, digits, spec.Precision < 0) + spec.Suffix;
}

std::string SignOf(const FormatSpec& spec, bool negative) {
    if (negative) {
        return "-";
    }
    if (spec.ForceSign) {
        return "+";
    }
    return spec.SpaceSign ? " " : "";
}

} // namespace

std::optional<FormatSpec> ParseFormatSpec(std::string_view format) {
    FormatSpec spec;
    bool converted = false;
    // Literal text collects in Prefix until the conversion has been read and in Suffix after it.
    // "Rate %5.1f%%" gives Prefix "Rate " and Suffix "%".
    std::string* literal = &spec.Prefix;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i++];
        if (c != '%') {
            literal->push_back(c);
            continue;
        }
        if (i < format.size() && format[i] == '%') {
            literal->push_back('%');
            ++i;
            continue;
        }
        if (converted || !ReadConversion(format, i, spec)) {
            return std::nullopt;
        }
        converted = true;
        literal = &spec.Suffix;
    }
    if (!converted) {
        return std::nullopt;
    }
    return spec;
}

std::string FormatSigned(const FormatSpec& spec, int64_t value) {
    const bool negative = value < 0;
    // Negating as unsigned also covers the lowest int64_t, whose magnitude 9223372036854775808 has
    // no signed form.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return WholeNumber(spec, SignOf(spec, negative), magnitude);
}

std::string FormatUnsigned(const FormatSpec& spec, uint64_t value) {
    return WholeNumber(spec, "", value);
}

// The precision must not exceed MaxFormatField, for which the buffer is sized.
std::string FixedDigits(double value, int precision) {
    // The longest %f of a double: 309 digits, a point and the precision.
    std::array<char, 320 + MaxFormatField> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                precision);
    return std::string(buffer.data(), result.ptr);
}

std::optional<std::string> FormatFloating(const FormatSpec& spec, double value) {
    if (spec.Alternate) {
        return std::nullopt;
    }
    const char lower = static_cast<char>(spec.Conversion | 0x20);
    const int precision = spec.Precision < 0 ? 6 : spec.Precision;
    // signbit also sees the sign of -0.0, which a test for value < 0 would miss.
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    std::string digits;
    if (std::isnan(value)) {
        digits = "nan";
    } else if (std::isinf(value)) {
        digits = "inf";
    } else {
        const auto format = lower == 'f'   ? std::chars_format::fixed
                            : lower == 'e' ? std::chars_format::scientific
                                           : std::chars_format::general;
        std::array<char, 320 + MaxFormatField> buffer{};
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, format,
                                    lower == 'g' && precision == 0 ? 1 : precision);
        digits.assign(buffer.data(), result.ptr);
    }
    if (spec.Conversion == 'E' || spec.Conversion == 'F' || spec.Conversion == 'G') {
        for (char& c : digits) {
            c = ToCapital(c);
        }
    }
    // Infinity and nan are padded with spaces even under the 0 flag: infinity with "%05f" gives
    // two spaces and "inf".
    return spec.Prefix + Pad(spec, SignOf(spec, negative), digits, std::isfinite(value)) + spec.Suffix;
}

} // namespace Engine
