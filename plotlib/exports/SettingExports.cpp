/*
 * Hands each speed, pen and tool setting to DeviceSettings and returns its result. The arguments
 * arrive as pointers; each is dereferenced inside the lambda, so nothing is read before Guarded
 * runs it, and each pointer is also passed to Guarded after the lambda. A new export with a
 * pointer argument should keep both habits. PenUp and PenDown take no argument and capture
 * nothing.
 */
#include "plotlib/exports/Exports.h"

#include "plotlib/exports/DeviceSettings.h"
#include "plotlib/exports/ExportGuard.h"

NVPLOT_EXPORT int32_t Plotter_Geschwindigkeit(const int32_t* speed) {
    return Guarded(
        OutputFailure, [&] { return DeviceSettings::SetSpeed(*speed); }, speed);
}

NVPLOT_EXPORT int32_t Plotter_Stift_waehlen(const int32_t* pen) {
    return Guarded(
        OutputFailure, [&] { return DeviceSettings::SelectPen(*pen); }, pen);
}

NVPLOT_EXPORT int32_t SetRotationSpeed(const int32_t* speed) {
    return Guarded(
        OutputFailure, [&] { return DeviceSettings::SetRotationSpeed(*speed); }, speed);
}

NVPLOT_EXPORT int32_t SetImmersionSpeed(const int32_t* speed) {
    return Guarded(
        OutputFailure, [&] { return DeviceSettings::SetImmersionSpeed(*speed); }, speed);
}

NVPLOT_EXPORT int32_t PreparePenOption(int32_t* option) {
    return Guarded(
        OutputFailure, [&] { return DeviceSettings::PreparePenOption(*option); }, option);
}

NVPLOT_EXPORT int32_t PenUp(void) {
    return Guarded(OutputFailure, [] { return DeviceSettings::PenUp(); });
}

NVPLOT_EXPORT int32_t PenDown(void) {
    return Guarded(OutputFailure, [] { return DeviceSettings::PenDown(); });
}
