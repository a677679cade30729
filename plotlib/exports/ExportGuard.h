#pragma once
// The boundary of every export: a null argument pointer is a bad argument, the library is wired
// before the first body runs, and nothing thrown inside crosses to the caller; it becomes the
// export's failure code. What the export wrote and the printers still hold goes out before it
// returns, so a device gets each call's output at once; a failure to send it is the export's
// result unless the export failed already.

#include "plotlib/device/Channels.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/exports/LibraryWiring.h"

#include <cstdint>

template <class Body, class... Pointers>
int32_t Guarded(int32_t failure, Body body, const Pointers*... arguments) noexcept {
    if (!((arguments != nullptr) && ...)) {
        return Code(PlotResult::BadArgument);
    }
    try {
        LibraryWiring::WireLibrary();
        const int32_t result = body();
        const int32_t sent = Channels::SendHeldOutput();
        return result >= 0 && sent < 0 ? sent : result;
    } catch (...) {
        return failure;
    }
}

inline constexpr int32_t OutputFailure = Code(PlotResult::DeviceFailure);
inline constexpr int32_t MeasureFailure = Code(PlotResult::FontOrFileError);

// The text a text argument points to; null when there is none.
inline const char* TextOf(const char* const* text) {
    return text != nullptr ? *text : nullptr;
}
