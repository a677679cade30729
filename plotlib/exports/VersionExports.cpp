/*
 * Copies a fixed version text into the caller's buffer.
 */
#include "plotlib/exports/Exports.h"

#include "plotlib/exports/ExportGuard.h"

#include <cstring>

namespace {
constexpr char VersionText[] = "5.35  DEBUG 20.10,2020";
}

NVPLOT_EXPORT int32_t GetNvplotVersion(char* buffer) {
    return Guarded(
        OutputFailure,
        [&] {
            // Copies 23 bytes including the terminator, which the buffer must hold, and returns
            // 22.
            std::memcpy(buffer, VersionText, sizeof VersionText);
            return static_cast<int32_t>(sizeof VersionText - 1);
        },
        buffer);
}
