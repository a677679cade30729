/*
 * Turns a page set-up into CUPS option pairs. The sides are sorted into short and long and
 * converted to hundredths of a millimetre, and the library is asked for a standard size. A match
 * within one hundredth on both sides gives its name; anything else gives a custom size, with the
 * unrounded twips also written in points.
 */
#include "platform/printer/CupsPageSize.h"

#include "platform/printer/PrintDoc.h"

#include <cups/pwg.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Printer {

namespace {

constexpr double kHundredthsPerTwip = 2540 / kTwipsPerInch;
constexpr double kPointsPerTwip = 1.0 / 20;

// Plain digits with a decimal point whatever the user's number format, trailing zeros left off.
std::string Points(double twips) {
    char text[32];
    const double points = std::round(twips * kPointsPerTwip * 100) / 100;
    const auto end = std::to_chars(text, text + sizeof text, points, std::chars_format::fixed, 2).ptr;
    std::string_view written(text, static_cast<std::size_t>(end - text));
    // Two decimals are always written, so the loop stops at the point at the latest: 22.70 becomes
    // 22.7, while 100.00 becomes 100 and keeps its own zeros.
    while (written.back() == '0') {
        written.remove_suffix(1);
    }
    if (written.back() == '.') {
        written.remove_suffix(1);
    }
    return std::string(written);
}

} // namespace

std::vector<std::pair<std::string, std::string>> CupsPageOptions(const PageSetup& page) {
    const double shortSide = std::min(page.Width, page.Height);
    const double longSide = std::max(page.Width, page.Height);
    const int width = static_cast<int>(std::lround(shortSide * kHundredthsPerTwip));
    const int length = static_cast<int>(std::lround(longSide * kHundredthsPerTwip));
    std::vector<std::pair<std::string, std::string>> options;
    // CUPS takes the nearest standard size within 1.76 mm; only one that is the page's own counts.
    const pwg_media_t* standard = pwgMediaForSize(width, length);
    // The library can answer with a custom size of its own making, which is no standard name, so
    // that prefix is refused too.
    if (standard != nullptr && std::string_view(standard->pwg).substr(0, 7) != "custom_" &&
        std::abs(standard->width - width) <= 1 && std::abs(standard->length - length) <= 1) {
        options.emplace_back("media", standard->pwg);
    } else {
        char name[128];
        pwgFormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr);
        options.emplace_back("media", name);
        options.emplace_back("PageSize", "Custom." + Points(shortSide) + "x" + Points(longSide));
    }
    if (page.Width > page.Height) {
        options.emplace_back("landscape", "true");
    }
    return options;
}

} // namespace Printer
