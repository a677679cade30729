#pragma once
// Colors: the seven configurable colours of the machine settings and the nine fixed colours of the
// drawing code; the windows take them through shellwidgets/ColorsWindows.h.
//
// A colour is 0x00BBGGRR (red + 256 * green + 65536 * blue). A value with the high bit set refers to
// a system colour by the index in its low byte: kButtonFace follows the palette's button colour at
// the moment it is shown. ToQColor converts at the edge to Qt.

#include <QColor>

#include <cstdint>
#include <string_view>

struct ColorSettingsRecord {
    uint32_t FormBackground = 0;
    uint32_t Borders = 0;
    uint32_t LabelBackground = 0;
    uint32_t MouseRect = 0;
    uint32_t TargetBackground = 0;
    uint32_t DefaultsBackground = 0;
    uint32_t Output = 0;
};

struct FixedColorsRecord {
    uint32_t LightCyan = 0;
    uint32_t White = 0;
    uint32_t LightGrey = 0;
    uint32_t Grey = 0;
    uint32_t DarkGrey = 0;
    uint32_t Black = 0;
    uint32_t Red = 0;
    uint32_t BrownishRed = 0;
    uint32_t Green = 0;
};

namespace Colors {

// The system's button-face colour (system colour 15).
inline constexpr uint32_t kButtonFace = 0x8000000F;

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red + 256 * green + 65536 * blue;
}
constexpr bool IsSystemColor(uint32_t colour) {
    return (colour & 0x80000000U) != 0;
}

// "RRR;GGG;BBB": red from the first three characters, green from the three from the fifth on, blue
// from the last three; the separators are never looked at. A component above 255 counts as 255.
// False, colour unchanged, when a field is not three decimal digits.
bool ParseColor(std::string_view text, uint32_t& colour);

// Fills ColorSettings from the machine settings of the same names (a missing or empty value takes
// its default; an unreadable one leaves the colour as it was) and FixedColors.
void LoadColors();

// The colour as Qt shows it; a system colour reference gives the application palette's button colour.
QColor ToQColor(uint32_t colour);

} // namespace Colors
