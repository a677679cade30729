/*
 * Maps a device type to its filter number, by table on the full-size plate and by the type's name
 * elsewhere.
 */
#include "output/device/OutputTypeFilter.h"

#include "platform/registry/FoldedName.h"

#include <algorithm>
#include <array>

namespace NVPlotCalls {

namespace {

struct OwnCode {
    std::string_view deviceType;
    int32_t code;
};

constexpr std::array<OwnCode, 9> OwnCodes{{
    {"Plotter Basic", 7},
    {"Engraver Basic", 7},
    {"Plotter A3", 3},
    {"Engraver A3", 3},
    {"Plotter A4", 6},
    {"Engraver A4", 6},
    {"Engraver E2", 10},
    {"Rizavura D3", 9},
    {"Engraver E4", 8},
}};

} // namespace

int32_t OutputTypeFilter(std::string_view deviceType, std::string_view basePlateName) {
    if (Registry::EqualsFolded(basePlateName, FullSizeBasePlate)) {
        // Types must match exactly, case included, unlike the plate name.
        const auto row = std::find_if(OwnCodes.begin(), OwnCodes.end(),
                                      [&](const OwnCode& own) { return own.deviceType == deviceType; });
        return row != OwnCodes.end() ? row->code : 0;
    }
    // Must precede the ending rule, which would give this type 60.
    if (deviceType == "Engraver E2")
        return 10;
    // An empty type also gives 60.
    return deviceType.ends_with('3') ? 30 : 60;
}

} // namespace NVPlotCalls
