// The type filter of the print command and the plot and engrave runs.

#include "output/device/OutputTypeFilter.h"

#include <gtest/gtest.h>

namespace {

// The base plate name is compared without regard to case: the second row differs from the first
// only in that and still gives 9. On the full-size plate Plotter A4 gives 6 and Plotter A3 gives
// 3, elsewhere the size decides, as in 60 for Plotter A4. Engraver E2 keeps 10 on the three plates
// tried, the empty name among them.
TEST(OutputTypeFilterTest, OwnCodeOnTheFullSizePlateElseTheSizeClass) {
    const struct {
        const char* deviceType;
        const char* basePlate;
        int32_t filter;
    } cases[] = {
        {"Rizavura D3", "TALVO KP/KE FULLSIZE", 9},
        {"Rizavura D3", "talvo kp/ke Fullsize", 9},
        {"Rizavura D3", "TALVO KP A3", 30},
        {"Plotter A4", "TALVO KP A4", 60},
        {"Plotter A4", "TALVO KP/KE FULLSIZE", 6},
        {"Plotter A3", "TALVO KP/KE FULLSIZE", 3},
        {"Engraver A3", "TALVO KP/KE FULLSIZE", 3},
        {"Plotter Basic", "TALVO KP/KE FULLSIZE", 7},
        {"Engraver Basic", "TALVO KP/KE FULLSIZE", 7},
        {"Plotter Basic", "Other", 60},
        {"Engraver E4", "TALVO KP/KE FULLSIZE", 8},
        {"Engraver E4", "Other", 60},
        {"Engraver E2", "TALVO KP/KE FULLSIZE", 10},
        {"Engraver E2", "Other", 10},
        {"Engraver E2", "", 10},
        {"Printer Endless", "TALVO KP/KE FULLSIZE", 0},
        {"Printer A3", "Other", 30},
    };
    // The message names the pair, since the loop would otherwise hide which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(NVPlotCalls::OutputTypeFilter(c.deviceType, c.basePlate), c.filter)
            << c.deviceType << " on " << c.basePlate;
}

} // namespace
