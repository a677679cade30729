/*
 * Offers the device calls and queries as flat exports that take their arguments as pointers. Each
 * export puts its work into a lambda and runs it through Guarded, with OutputFailure in front and
 * the pointers it depends on behind. The lambdas dereference numbers without a test of their own,
 * so a new argument read that way belongs in the list behind the lambda too.
 */
#include "plotlib/exports/Exports.h"

#include "plotlib/device/DeviceQueries.h"
#include "plotlib/exports/DeviceCalls.h"
#include "plotlib/exports/ExportGuard.h"

NVPLOT_EXPORT int32_t Plotter_initialisieren(int32_t* deviceType, int32_t* portKind, int32_t* portNumber) {
    // The references bind to the caller's own variables, so the type, port kind and number chosen
    // while opening are seen by the caller.
    return Guarded(
        OutputFailure, [&] { return DeviceCalls::InitialisePlotter(*deviceType, *portKind, *portNumber); },
        deviceType, portKind, portNumber);
}

NVPLOT_EXPORT int32_t Plotterliste_aktualisieren(void) {
    return Guarded(OutputFailure, [] { return DeviceCalls::RefreshDeviceList(); });
}

NVPLOT_EXPORT int32_t PlotterListe_anzeigen(const int16_t* typeFilter, const int16_t* kindFilter,
                                            const int16_t* flagMask, char* buffer, const int32_t* size) {
    // The buffer is not in the list behind the lambda: it is passed on unread, while the other
    // four are dereferenced here.
    return Guarded(
        OutputFailure,
        [&] { return DeviceCalls::ShowDeviceList(*typeFilter, *kindFilter, *flagMask, buffer, *size); },
        typeFilter, kindFilter, flagMask, size);
}

NVPLOT_EXPORT int32_t GetPlotterId(char* buffer) {
    // No length goes with the buffer, here or in the queries below.
    return Guarded(
        OutputFailure, [&] { return DeviceQueries::GetPlotterId(buffer); }, buffer);
}

NVPLOT_EXPORT int32_t GetPlotterFirmwareVersion(char* buffer) {
    return Guarded(
        OutputFailure, [&] { return DeviceQueries::GetPlotterFirmwareVersion(buffer); }, buffer);
}

NVPLOT_EXPORT int32_t GetPlotterBootProgramVersion(char* buffer) {
    return Guarded(
        OutputFailure, [&] { return DeviceQueries::GetPlotterBootProgramVersion(buffer); }, buffer);
}

NVPLOT_EXPORT int32_t GetPlotterHardwareVersion(char* buffer) {
    return Guarded(
        OutputFailure, [&] { return DeviceQueries::GetPlotterHardwareVersion(buffer); }, buffer);
}

NVPLOT_EXPORT int32_t GetPlotterFixtures(char* buffer) {
    return Guarded(
        OutputFailure, [&] { return DeviceQueries::GetPlotterFixtures(buffer); }, buffer);
}

NVPLOT_EXPORT int32_t GetToolinfo(char* buffer) {
    return Guarded(
        OutputFailure, [&] { return DeviceQueries::GetToolinfo(buffer); }, buffer);
}

NVPLOT_EXPORT int32_t SetSerialNumber(const char* const* serialNumber) {
    return Guarded(
        OutputFailure,
        [&] {
            // The argument is a pointer to a text pointer: the list covers the outer one, this
            // test the text itself.
            const char* serial = TextOf(serialNumber);
            return serial != nullptr ? DeviceQueries::SetSerialNumber(serial) : Code(PlotResult::BadArgument);
        },
        serialNumber);
}

NVPLOT_EXPORT int32_t UploadFirmware(const char* const* imagePath, const int32_t*, const int32_t*) {
    // A missing path is not refused here, unlike a missing serial number; UploadFirmwareImage
    // turns it into an empty path.
    return Guarded(OutputFailure, [&] { return DeviceCalls::UploadFirmwareImage(TextOf(imagePath)); });
}
