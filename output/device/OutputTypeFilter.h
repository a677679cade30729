#pragma once
// The type filter with which the print command and the plot and engrave runs choose their device:
// on the full-size base plate the device type's own code, otherwise the size class of the type.

#include <cstdint>
#include <string_view>

namespace NVPlotCalls {

// The base plate on which a device type asks for its own type code (compared upper-cased).
inline constexpr std::string_view FullSizeBasePlate = "TALVO KP/KE FULLSIZE";

// On the full-size plate: 7 for the Basic types, 3 for the A3 and 6 for the A4 types, 10 "Engraver
// E2", 9 "Rizavura D3", 8 "Engraver E4", 0 for any other. Elsewhere: 10 for "Engraver E2", 30 for a
// type ending in "3", else 60.
int32_t OutputTypeFilter(std::string_view deviceType, std::string_view basePlateName);

} // namespace NVPlotCalls
