/*
 * Converts one source format into a marking format, taking the trimmed text fields in a fixed
 * order. Number is the parser under both numeric paths: DecimalMillimetres keeps one decimal and
 * throws for text it cannot read, while NearestWhole rounds and reports failure through an empty
 * optional. Pens, tools and immersion speeds are matched by spelling and become small numbers.
 * ConvertTfpointsFormat joins these steps, and later ones build on earlier ones: the line gap, the
 * loaded font and the font width must be settled before the font height is handled.
 */
#include "import/TfpointsFormats.h"

#include "data/CheckedMath.h"
#include "model/TagMarking.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/Trimmed.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

namespace Import {

namespace {

// The cast matters where char is signed: std::isdigit is not defined for the negative values that
// bytes above 127 would give.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A number written with digits and at most one "." or ","; nullopt otherwise.
std::optional<double> Number(std::string_view text) {
    const std::string_view unsigned_ = text.starts_with('-') || text.starts_with('+') ? text.substr(1) : text;
    const size_t separator = unsigned_.find_first_of(".,");
    const std::string_view whole = unsigned_.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : unsigned_.substr(separator + 1);
    // The whole part may be missing, but not the fraction once a separator stands: ",5" gives 0.5,
    // "5," gives nothing. A second separator ends up in the fraction and fails there, as in
    // "1.2.3".
    if ((whole.empty() && fraction.empty()) || (!whole.empty() && !AllDigits(whole)) ||
        (separator != std::string_view::npos && !AllDigits(fraction)))
        return std::nullopt;
    std::string normal(unsigned_);
    if (separator != std::string_view::npos)
        normal[separator] = '.';
    const double value = std::stod(normal);
    return text.starts_with('-') ? -value : value;
}

[[noreturn]] void NotANumber(std::string_view what, std::string_view text) {
    throw AppError(ErrTypeMismatch, "No number for " + std::string(what) + ": " + Quoted(text));
}

// Decimal millimetres as whole millimetres w and the first decimal d (further decimals ignored).
struct Decimal {
    int32_t whole = 0;
    int32_t tenth = 0;
};

// In "12,50" the comma has position 3, so the text before it gives 12 and text[3] gives 5; the
// last 0 is dropped, not rounded. A sign passes only without a separator: "-5" gives -5, "-2.5"
// throws.
Decimal DecimalMillimetres(std::string_view what, std::string_view text) {
    const size_t point = text.find('.');
    const size_t comma = text.find(',');
    // The separator's position is that of "." plus that of "," (1-based, 0 for none), as it always was.
    const size_t p =
        (point == std::string_view::npos ? 0 : point + 1) + (comma == std::string_view::npos ? 0 : comma + 1);
    const auto whole = [&](std::string_view digits) {
        const std::optional<double> number = Number(digits);
        if (!number || digits.find_first_of(".,") != std::string_view::npos)
            NotANumber(what, text);
        return CheckedMath::Round(*number);
    };
    if (p == 0)
        return {whole(text), 0};
    const std::string_view before = text.substr(0, std::min(p - 1, text.size()));
    // With both separators present p is a sum and can pass the end: "1.234,5" gives 2 + 6 = 8 for
    // 7 characters. So p is tested before text[p] is read.
    if (p >= text.size() || !AllDigits(before) || !std::isdigit(static_cast<unsigned char>(text[p])))
        throw AppError(ErrInvalidProcedureCall,
                       "No digit around the separator of " + std::string(what) + ": " + std::string(text));
    return {whole(before), text[p] - '0'};
}

// The nearest whole number (a half to the even one) of a numeric text; nullopt for any other text.
std::optional<int32_t> NearestWhole(std::string_view text) {
    const std::optional<double> number = Number(text);
    // Tested before rounding so that the result fits int32_t, which ends at 2147483647.
    if (!number || std::abs(*number) > 2e9)
        return std::nullopt;
    return CheckedMath::Round(*number);
}

struct PenWidth {
    std::string_view text;
    int32_t pen;
};
// Compared as text, so each spelling needs its own entry: "0.7" and "0.70" both give pen 5, while
// "0.700" rejects the format.
constexpr std::array<PenWidth, 19> PenWidths = {{{"0.18", 1},
                                                 {"0,18", 1},
                                                 {"0.25", 2},
                                                 {"0,25", 2},
                                                 {"0.35", 3},
                                                 {"0,35", 3},
                                                 {"0.5", 4},
                                                 {"0,5", 4},
                                                 {"0.50", 4},
                                                 {"0,50", 4},
                                                 {"0.7", 5},
                                                 {"0,7", 5},
                                                 {"0.70", 5},
                                                 {"0,70", 5},
                                                 {"1", 6},
                                                 {"1.0", 6},
                                                 {"1,0", 6},
                                                 {"1.00", 6},
                                                 {"1,00", 6}}};

// A diameter in tenths accepted with "." or "," and one or two decimals, a whole one also bare.
bool IsWrittenAs(std::string_view text, int32_t tenths) {
    // 12 tenths split into 1 and 2, so "1.2", "1,2", "1.20" and "1,20" match.
    const int32_t whole = tenths / 10;
    const int32_t tenth = tenths % 10;
    const std::string w = std::to_string(whole);
    for (const char separator : {'.', ','}) {
        const std::string one = w + separator + std::to_string(tenth);
        if (text == one || text == one + "0")
            return true;
    }
    return tenth == 0 && text == w;
}

// The number is the 1-based position in the list: "0.7" is 7 tenths, the fifth entry, hence 5. A
// diameter inserted in the middle would renumber those behind it.
std::optional<int32_t> ToolNumber(std::string_view text) {
    constexpr std::array<int32_t, 13> diameters = {2, 3, 4, 5, 7, 10, 12, 14, 16, 18, 20, 24, 30};
    for (size_t i = 0; i < diameters.size(); ++i) {
        if (IsWrittenAs(text, diameters[i]))
            return static_cast<int32_t>(i) + 1;
    }
    return std::nullopt;
}

// Numbers the values 2.0 to 6.5 in steps of 0.5 from 1 to 10: "4,5" is 45 tenths and gives 6. At
// most one decimal is accepted, so "4.50" gives nothing.
std::optional<int32_t> ImmersionNumber(std::string_view text) {
    for (int32_t tenths = 20, number = 1; tenths <= 65; tenths += 5, ++number) {
        const std::string w = std::to_string(tenths / 10);
        const bool half = tenths % 10 != 0;
        for (const char separator : {'.', ','})
            if (text == w + separator + (half ? "5" : "0"))
                return number;
        if (!half && text == w)
            return number;
    }
    return std::nullopt;
}

} // namespace

bool ConvertTfpointsFormat(const TfpointsFormat& source, const std::string& standardFont,
                           const FontLoader& loadFont, MarkingFormat& format) {
    using CheckedMath::Add;
    using CheckedMath::Mul;
    format.LineCount = 1;
    if (const std::string_view gap = Registry::TrimmedSpaces(source.LineDistance); !gap.empty()) {
        const Decimal d = DecimalMillimetres("LineDistance", gap);
        // In micrometres: "2,5" gives 2 * 1000 + 5 * 100 = 2500. This is only the gap; the font
        // height is added to it further down.
        format.LinePitch = Add(Mul(d.whole, 1000), d.tenth * 100);
    }
    // An empty text gives -1; an angle is stored times ten, "90" as 900.
    const std::string_view orientation = Registry::TrimmedSpaces(source.Orientation);
    if (orientation.empty())
        format.Rotation = -1;
    else if (orientation == "0" || orientation == "90" || orientation == "180" || orientation == "270")
        format.Rotation = std::stoi(std::string(orientation)) * 10;
    else
        return false;
    if (const std::string_view margin = Registry::TrimmedSpaces(source.AlignmentDistance); !margin.empty()) {
        const Decimal d = DecimalMillimetres("AlignmentDistance", margin);
        format.Margin = Add(Mul(d.whole, 1000), d.tenth * 100);
    }
    const std::string_view alignment = Registry::TrimmedSpaces(source.FontAlignment);
    if (alignment.empty() || alignment == "C" || alignment == "c")
        format.Alignment = 6;
    else if (alignment == "L" || alignment == "l")
        format.Alignment = 0;
    else if (alignment == "R" || alignment == "r")
        format.Alignment = 2;
    else
        return false;
    const std::string_view font = Registry::TrimmedSpaces(source.FontType);
    format.FontName = font.empty() ? standardFont : std::string(font);
    // Must precede the height: CellHeightOf and CharWidthOf get no font argument and rely on the
    // current font.
    if (!loadFont(format.FontName))
        return false;
    if (const std::string_view width = Registry::TrimmedSpaces(source.FontWidth); width.empty()) {
        format.FontWidth = 100;
    } else {
        const std::optional<int32_t> percent = NearestWhole(width);
        if (!percent)
            NotANumber("FontWidth", width);
        // Only tens pass, so the limits leave 60 to 190; 50, 55 and 200 are rejected. Rounding
        // comes first, so "99.6" counts as 100.
        if (*percent % 10 != 0 || *percent < 51 || *percent >= 200)
            return false;
        format.FontWidth = *percent;
    }
    if (const std::string_view height = Registry::TrimmedSpaces(source.FontHeight); !height.empty()) {
        const Decimal d = DecimalMillimetres("FontHeight", height);
        // Held in tenths of a millimetre, "2,5" as 25. Times 100 that is 2500 micrometres, which
        // turns a gap of 2500 into a pitch of 5000. Without a height the pitch stays the bare gap.
        format.FontHeight = Add(Mul(d.whole, 10), d.tenth);
        format.LinePitch = Add(format.LinePitch, Mul(format.FontHeight, 100));
        format.CellHeight = TagMarking::CellHeightOf(format.FontHeight);
        format.CharWidth = TagMarking::CharWidthOf(format.FontHeight, format.FontWidth);
    }
    format.CharSet = 1;
    format.Bold = 0;
    format.Italic = 0;
    const std::string_view style = Registry::TrimmedSpaces(source.FontStyle);
    if (style.size() > 1 || (style.size() == 1 && (style[0] < '0' || style[0] > '7')))
        return false;
    // Underline is the lowest bit of the style digit: "5" gives 1, "4" gives 0.
    format.Underline = style.empty() ? 0 : (style[0] - '0') % 2;
    if (const std::string_view pen = Registry::TrimmedSpaces(source.SizeofPen); !pen.empty()) {
        const auto found = std::find_if(PenWidths.begin(), PenWidths.end(),
                                        [&](const PenWidth& width) { return width.text == pen; });
        if (found == PenWidths.end())
            return false;
        format.PlotterPen = found->pen;
    }
    // An empty text takes the default; otherwise the rounded number must be a multiple of step
    // from least to most, both included. For PlottingSpeed 12 fails because 12 % 5 is 2, and 45
    // because it exceeds 40. Text that is no number gives false here, whereas FontWidth throws.
    const auto speed = [](std::string_view text, int32_t empty, int32_t step, int32_t least, int32_t most,
                          int32_t& field) {
        if (text.empty()) {
            field = empty;
            return true;
        }
        const std::optional<int32_t> value = NearestWhole(text);
        if (!value || *value % step != 0 || *value < least || *value > most)
            return false;
        field = *value;
        return true;
    };
    if (!speed(Registry::TrimmedSpaces(source.PlottingSpeed), 20, 5, 5, 40, format.PlotterSpeed))
        return false;
    if (const std::string_view tool = Registry::TrimmedSpaces(source.EngravingTool); !tool.empty()) {
        const std::optional<int32_t> number = ToolNumber(tool);
        if (!number)
            return false;
        format.EngravingTool = *number;
    }
    if (!speed(Registry::TrimmedSpaces(source.EngravingSpeed), 14, 2, 2, 200, format.EngravingSpeed) ||
        !speed(Registry::TrimmedSpaces(source.RotationSpeed), 35000, 5000, 5000, 50000, format.RotationSpeed))
        return false;
    const std::string_view immersion = Registry::TrimmedSpaces(source.ImmersionSpeed);
    const std::optional<int32_t> immersionNumber = immersion.empty() ? 6 : ImmersionNumber(immersion);
    if (!immersionNumber)
        return false;
    format.ImmersionSpeed = *immersionNumber;
    return true;
}

} // namespace Import
