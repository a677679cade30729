#pragma once
// Formats that programs hand to STON and NTOS, parsed and applied by hand: literal text around one
// conversion with its flags, width and precision. Program text never reaches printf or scanf.
// Numbers are written and read in the C locale, whatever the process locale is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Width and precision above this are refused.
constexpr int MaxFormatField = 255;

struct FormatSpec {
    std::string Prefix;
    std::string Suffix;
    bool LeftAlign = false;
    bool ForceSign = false;
    bool SpaceSign = false;
    bool Alternate = false;
    bool ZeroPad = false;
    int Width = 0;
    int Precision = -1;  // -1: none given
    char Conversion = 0; // as written: c d i o u x X e E f F g G
};

// One conversion and literal text; nullopt for no conversion, a second one, %n, %s, * or a field
// beyond MaxFormatField.
std::optional<FormatSpec> ParseFormatSpec(std::string_view format);

std::string FormatSigned(const FormatSpec& spec, int64_t value);
std::string FormatUnsigned(const FormatSpec& spec, uint64_t value);
// nullopt for the alternate form, which is not supported for floating-point conversions.
std::optional<std::string> FormatFloating(const FormatSpec& spec, double value);
// The value as %f with the given precision: sign and digits only, in the C locale.
std::string FixedDigits(double value, int precision);

} // namespace Engine
