#pragma once

#include <cstdint>

// How the library's exports prepare the engine before they run a program: the font and text style,
// then the device type.

namespace Engine {

// height in 1/10 mm, width in percent, angle in degrees, inverse 0/1. Loads the font when its name
// changed and resets the interpreter with the style as its defaults when any value changed: 0, the
// font lookup's code or the reset's code. A failure leaves the remembered style unchanged.
int16_t SetTextStyle(int32_t height, int32_t width, int32_t angle, int32_t inverse, const char* fontName);

// Selects the device type (origin, clip window) and rebuilds the transforms with its scale: 0.
int16_t SetEngineDeviceType(uint32_t code);

namespace Testing {
// Forgets the remembered style and the first-call reset.
void ForgetTextStyle();
} // namespace Testing

} // namespace Engine
