#pragma once
// Numbers as the library writes them into command-language programs and device texts: fixed point
// with a given number of decimals ("%1.3f", "%1.1f"), always with a decimal point, whatever the
// process locale.

#include <cstdint>
#include <string>

namespace ProgramNumbers {

std::string Fixed(double value, int decimals);
// Millimetres with three decimals: 10.0 is "10.000".
std::string Mm(double millimetres);
// Micrometres as millimetres, in double precision.
constexpr double ToMm(int32_t micrometres) {
    return micrometres / 1000.0;
}

} // namespace ProgramNumbers
