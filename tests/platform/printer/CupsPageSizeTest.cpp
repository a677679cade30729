/*
 * Checks how a page measured in twips becomes the options sent to a CUPS queue. A table of pages
 * goes through CupsPageOptions, and each result is compared as a whole ordered list, so an extra
 * or reordered option fails too. One custom size is then repeated under a German locale, which
 * writes decimals with a comma.
 */
#include "platform/printer/CupsPageSize.h"

#include "platform/printer/Printers.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

struct PageCase {
    const char* what;
    Printer::PageSetup page;
    Options expected;
};

constexpr double kTwipsPerMillimetre = 1440 / 25.4;

TEST(CupsPageSize, TheQueueIsAskedForThePageAsItIsDrawn) {
    // A size other than A4 appears twice: 454 twips are 454 / 1440 * 25.4 = 8.008 mm, so 8.01 in
    // media, and 454 / 20 = 22.7 points in PageSize.
    const PageCase cases[] = {
        {"A4 upright",
         {Printer::kPortrait, Printer::kA4Width, Printer::kA4Height, 1},
         {{"media", "iso_a4_210x297mm"}}},
        {"A4 turned: the page lies wide",
         {Printer::kLandscape, Printer::kA4Height, Printer::kA4Width, 1},
         {{"media", "iso_a4_210x297mm"}, {"landscape", "true"}}},
        {"a tag column of 454 twips on A4 turned: taller than wide, nothing to turn",
         {Printer::kLandscape, 454, Printer::kA4Width, 1},
         {{"media", "custom_8.01x210mm_8.01x210mm"}, {"PageSize", "Custom.22.7x595.28"}}},
        {"a millimetre short of A4 is no A4",
         {Printer::kPortrait, 209 * kTwipsPerMillimetre, Printer::kA4Height, 1},
         {{"media", "custom_209x297mm_209x297mm"}, {"PageSize", "Custom.592.44x841.89"}}},
        {"a strip longer than the paper is wide",
         {Printer::kLandscape, 300 * kTwipsPerMillimetre, 1134, 1},
         {{"media", "custom_20x300mm_20x300mm"}, {"PageSize", "Custom.56.7x850.39"}, {"landscape", "true"}}},
    };
    for (const PageCase& c : cases) {
        EXPECT_EQ(Printer::CupsPageOptions(c.page), c.expected) << c.what;
    }
}

TEST(CupsPageSize, TheSizesKeepTheirDecimalPointInAGermanNumberFormat) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the returned string.
    const std::string kept = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale (scripts/setup makes it)";
    }
    const Options options = Printer::CupsPageOptions({Printer::kLandscape, 454, Printer::kA4Width, 1});
    // Restored before the check, since at(1) throws on a shorter list.
    std::setlocale(LC_NUMERIC, kept.c_str());
    EXPECT_EQ(options.at(1).second, "Custom.22.7x595.28");
}

} // namespace
