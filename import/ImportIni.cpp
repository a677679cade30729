/*
 * Turns the key lines of a settings file, already split into lines, into the fields of a marking
 * format. An index into the lines is handed from the search for the header to the reading of key
 * lines, and each step moves it past what it took. Three keys are stored by code of their own, the
 * others through a table of member pointers. Bad numbers and missing lines throw, while an unknown
 * key ends the read with false.
 */
#include "import/ImportIni.h"

#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace Import {

namespace {

// A whole number in the range of T, blanks around it ignored.
template <class T> T WholeNumber(std::string_view key, std::string_view value) {
    const std::string_view digits = Registry::TrimmedSpaces(value);
    // from_chars accepts a minus but no plus, so a leading plus is cut off here.
    const std::string_view number = digits.starts_with('+') ? digits.substr(1) : digits;
    int64_t parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // The parse must reach the end of the text, so "12.5" and "12 mm" are refused. A number of
    // digits too long even for 64 bits passes this test and is caught by the next.
    if (number.empty() || error == std::errc::invalid_argument || end != number.data() + number.size())
        throw AppError(ErrTypeMismatch, "No whole number for " + std::string(key) + ": " + Quoted(value));
    // The error is tested as well as the range, since parsed keeps its 0 when from_chars finds the
    // number out of range. For int16_t, 40000 is above 32767 and throws.
    if (error != std::errc() || parsed < std::numeric_limits<T>::min() ||
        parsed > std::numeric_limits<T>::max())
        throw AppError(ErrOverflow, "Too large for " + std::string(key) + ": " + Quoted(value));
    return static_cast<T>(parsed);
}

using Int32Field = int32_t MarkingFormat::*;
// One key, the field it fills and the factor its value is multiplied by before it is stored.
struct NumberKey {
    std::string_view key;
    Int32Field field;
    int32_t scale;
};
// These fifteen and the three keys Store handles itself make up MarkingParameterKeys. The factor
// 10 stores a textRotation of 45 as 450.
constexpr std::array<NumberKey, 15> NumberKeys = {{
    {"textLineDistance", &MarkingFormat::LinePitch, 1},
    {"textRotation", &MarkingFormat::Rotation, 10},
    {"textMargin", &MarkingFormat::Margin, 1},
    {"textAlign", &MarkingFormat::Alignment, 1},
    {"fontVersalHeight", &MarkingFormat::FontHeight, 1},
    {"prozWidth", &MarkingFormat::FontWidth, 1},
    {"charSet", &MarkingFormat::CharSet, 1},
    {"bold", &MarkingFormat::Bold, 1},
    {"italic", &MarkingFormat::Italic, 1},
    {"underline", &MarkingFormat::Underline, 1},
    {"plotterPen", &MarkingFormat::PlotterPen, 1},
    {"plotterSpeed", &MarkingFormat::PlotterSpeed, 1},
    {"engravingTool", &MarkingFormat::EngravingTool, 1},
    {"engravingSpeed", &MarkingFormat::EngravingSpeed, 1},
    {"rotationSpeed", &MarkingFormat::RotationSpeed, 1},
}};

// Stores the value of the key; false for a key none of the eighteen.
bool Store(std::string_view key, std::string_view value, MarkingFormat& format) {
    if (key == "textRows") {
        // Checked against the range of int16_t, narrower than that of the table's keys.
        format.LineCount = WholeNumber<int16_t>(key, value);
        return true;
    }
    if (key == "fontName") {
        format.FontName = std::string(Registry::TrimmedSpaces(value));
        return true;
    }
    if (key == "immersionSpeed") {
        format.ImmersionSpeed = WholeNumber<int32_t>(key, value);
        return true;
    }
    const auto found =
        std::find_if(NumberKeys.begin(), NumberKeys.end(), [&](const NumberKey& k) { return k.key == key; });
    if (found == NumberKeys.end())
        return false;
    // Multiplied in 64 bits so that the range can be tested before the cast: a textRotation of
    // 300000000 gives 3000000000, which int32_t cannot hold.
    const int64_t scaled = static_cast<int64_t>(WholeNumber<int32_t>(key, value)) * found->scale;
    if (scaled < std::numeric_limits<int32_t>::min() || scaled > std::numeric_limits<int32_t>::max())
        throw AppError(ErrOverflow, "Too large for " + std::string(key) + ": " + Quoted(value));
    format.*(found->field) = static_cast<int32_t>(scaled);
    return true;
}

// The run-time error of reading past the end of a file.
constexpr int32_t InputPastEndOfFile = 62;

[[noreturn]] void PastTheEnd() {
    throw AppError(InputPastEndOfFile, "Import.ini ends before the key lines of its section");
}

} // namespace

size_t KeySectionBody(const std::vector<std::string>& lines, size_t from, std::string_view header) {
    while (from < lines.size() && !Registry::EqualsFolded(Registry::TrimmedSpaces(lines[from]), header))
        ++from;
    // Tests for equality, so from must not lie beyond the number of lines when the search starts.
    if (from == lines.size())
        PastTheEnd();
    return from + 1;
}

std::string_view NextKeyLine(const std::vector<std::string>& lines, size_t& next) {
    // Only a line without any character is skipped as empty. A line of blanks is taken as a key
    // line, and NextKeyValue then throws because it has no "=".
    while (next < lines.size() && (lines[next].empty() || lines[next][0] == ';'))
        ++next;
    if (next == lines.size())
        PastTheEnd();
    // The view points into lines, which must stay unchanged as long as the view or a KeyValue cut
    // from it is used.
    return lines[next++];
}

KeyValue NextKeyValue(const std::vector<std::string>& lines, size_t& next) {
    const std::string_view line = NextKeyLine(lines, next);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        throw AppError(ErrInvalidProcedureCall, "No \"=\" in the key line: " + Quoted(line));
    // Later equals signs belong to the value: "fontName=A=B" gives the key fontName and the value
    // "A=B".
    return {line.substr(0, equals), line.substr(equals + 1)};
}

bool ReadMarkingParameters(const std::vector<std::string>& lines, const std::string& section,
                           MarkingFormat& format) {
    size_t next = 0;
    if (!section.empty()) {
        const std::string header = "[" + section + "]";
        // The section line is compared as it stands, case and blanks included. If it is not found,
        // next ends at the number of lines and KeySectionBody throws.
        while (next < lines.size() && lines[next] != header)
            ++next;
    }
    next = KeySectionBody(lines, next, "[MARKINGPARAMETER]");
    // Lines are counted, not different keys: a repeated key uses up one of the eighteen and
    // overwrites the earlier value.
    for (int k = 0; k < MarkingParameterKeys; ++k) {
        const KeyValue line = NextKeyValue(lines, next);
        if (!Store(Registry::TrimmedSpaces(line.key), line.value, format))
            return false;
    }
    return true;
}

} // namespace Import
