#pragma once
// The result codes of the library's exports: 0 or more is success (a length, count or answer
// length where an export returns one), a negative value one of the codes below.

#include <cstdint>
#include <string_view>

enum class PlotResult : int32_t {
    Ok = 0,
    BadArgument = -1,
    FontOrFileError = -2,
    TempFileError = -3,
    DeviceFailure = -4,
    NotInitialised = -5,
    SpoolNotDrained = -6,
    HandshakeTimedOut = -7,
    NotHpgl = -8,
};

inline constexpr int32_t LowestPlotResult = -8;

constexpr int32_t Code(PlotResult result) {
    return static_cast<int32_t>(result);
}

// Name and text of a code; codes of 0 or more read as Ok, unknown negative codes as "Unknown".
std::string_view ResultName(int32_t code);
std::string_view ResultText(int32_t code);
