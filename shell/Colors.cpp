/*
 * Turns the colour texts of the machine settings into numbers and those into Qt colours.
 * LoadColors reads each value through ReadValue, puts a default in place of an empty one and has
 * ParseColor write the record; it must run before the drawing code uses ColorSettings or
 * FixedColors, which otherwise hold zeros.
 */
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"

#include "shell/Win32Api.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <string>

namespace Colors {

namespace {

constexpr std::size_t kFieldLength = 3;
constexpr uint32_t kMaxComponent = 255;

bool ParseField(std::string_view field, uint32_t& component) {
    if (field.size() != kFieldLength ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    // Three digits reach 999, and the cap at 255 keeps a component from spilling into the next
    // colour's byte in Rgb.
    const uint32_t value =
        static_cast<uint32_t>((field[0] - '0') * 100 + (field[1] - '0') * 10 + (field[2] - '0'));
    component = std::min(value, kMaxComponent);
    return true;
}

// A configurable colour other than the form background, with the text used when the value is
// missing or empty.
struct ConfiguredColor {
    std::string_view valueName;
    std::string_view defaultText;
    // A pointer to member, so one loop in LoadColors can fill the different fields of the record.
    uint32_t ColorSettingsRecord::*field;
};

constexpr ConfiguredColor kConfiguredColors[] = {
    {"Borders", "064;064;255", &ColorSettingsRecord::Borders},
    {"LabelBackground", "100;100;255", &ColorSettingsRecord::LabelBackground},
    {"MouseRect", "040;040;040", &ColorSettingsRecord::MouseRect},
    {"TargetBackground", "192;224;240", &ColorSettingsRecord::TargetBackground},
    {"DefaultsBackground", "255;208;144", &ColorSettingsRecord::DefaultsBackground},
    {"Output", "000;255;000", &ColorSettingsRecord::Output},
};

std::string ReadValue(std::string_view valueName) {
    // A failed read looks like a missing value to LoadColors, which then takes the default.
    try {
        return Win32Api::GetProgramValue(valueName);
    } catch (...) {
        return {};
    }
}

void SetFixedColors() {
    FixedColors.LightCyan = Rgb(216, 255, 255);
    FixedColors.White = Rgb(255, 255, 255);
    FixedColors.LightGrey = Rgb(192, 192, 192);
    FixedColors.Grey = Rgb(160, 160, 160);
    FixedColors.DarkGrey = Rgb(128, 128, 128);
    FixedColors.Black = Rgb(0, 0, 0);
    FixedColors.Red = Rgb(255, 0, 0);
    FixedColors.BrownishRed = Rgb(176, 80, 80);
    FixedColors.Green = Rgb(0, 255, 0);
}

} // namespace

bool ParseColor(std::string_view text, uint32_t& colour) {
    // Shorter texts must leave here, as the subtraction for the blue field would wrap below zero.
    if (text.size() < kFieldLength) {
        return false;
    }
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    // On a text of three characters substr(4) would throw; the empty view makes ParseField refuse
    // it instead.
    const std::string_view greenField = text.size() > 4 ? text.substr(4, kFieldLength) : std::string_view();
    if (!ParseField(text.substr(0, kFieldLength), red) || !ParseField(greenField, green) ||
        !ParseField(text.substr(text.size() - kFieldLength), blue)) {
        return false;
    }
    // Reached only when all three fields are valid, so colour is never half changed. "064;064;255"
    // gives 64 + 256 * 64 + 65536 * 255 = 0x00FF4040.
    colour = Rgb(red, green, blue);
    return true;
}

void LoadColors() {
    const std::string formBackground = ReadValue("FormBackground");
    if (formBackground.empty()) {
        // A system colour reference, which no text can produce, since ParseColor gives at most
        // 0x00FFFFFF.
        ColorSettings.FormBackground = kButtonFace;
    } else {
        ParseColor(formBackground, ColorSettings.FormBackground);
    }
    std::string texts[std::size(kConfiguredColors)];
    for (std::size_t i = 0; i < std::size(kConfiguredColors); ++i) {
        texts[i] = ReadValue(kConfiguredColors[i].valueName);
        if (texts[i].empty()) {
            texts[i] = kConfiguredColors[i].defaultText;
        }
    }
    for (std::size_t i = 0; i < std::size(kConfiguredColors); ++i) {
        ParseColor(texts[i], ColorSettings.*kConfiguredColors[i].field);
    }
    SetFixedColors();
}

QColor ToQColor(uint32_t colour) {
    // Must come before the bytes are split, or kButtonFace would show as red 15 without green and
    // blue. The index itself is not looked at.
    if (IsSystemColor(colour)) {
        return QGuiApplication::palette().color(QPalette::Button);
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace Colors
