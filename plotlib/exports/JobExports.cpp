/*
 * Puts the job-control calls behind exported entry points, each running its body as a lambda
 * inside Guarded with OutputFailure as the first argument. The page, pause, end, abort and
 * output-mode exports go on to JobControl, while the two byte counters are read straight from
 * Channels.
 */
#include "plotlib/exports/Exports.h"

#include "plotlib/exports/ExportGuard.h"
#include "plotlib/exports/JobControl.h"

#include "plotlib/device/Channels.h"

#include <algorithm>
#include <cstdint>

NVPLOT_EXPORT int32_t NewPage(void) {
    return Guarded(OutputFailure, [] { return JobControl::NewPage(); });
}

// Pausing ends the running job exactly as Plot_Job_beenden does, so ResumePlot has to start a new
// one.
NVPLOT_EXPORT int32_t PausePlot(void) {
    return Guarded(OutputFailure, [] { return JobControl::EndPlotJobSequence(); });
}

NVPLOT_EXPORT int32_t ResumePlot(void) {
    return Guarded(OutputFailure, [] { return JobControl::ResumePlot(); });
}

NVPLOT_EXPORT int32_t Plot_Job_beenden(void) {
    return Guarded(OutputFailure, [] { return JobControl::EndPlotJobSequence(); });
}

NVPLOT_EXPORT int32_t Plot_abbrechen(void) {
    return Guarded(OutputFailure, [] { return JobControl::AbortPlot(); });
}

NVPLOT_EXPORT int32_t GetUnsentBytes(void) {
    return Guarded(OutputFailure, [] {
        // Capped before narrowing: 3,000,000,000 unsent bytes come back as 2147483647, not as a
        // negative number.
        return static_cast<int32_t>(std::min<uint64_t>(Channels::UnsentJobBytes(), INT32_MAX));
    });
}

NVPLOT_EXPORT int32_t GetTakenBytes(int64_t* bytes) {
    return Guarded(
        OutputFailure,
        [&] {
            *bytes = static_cast<int64_t>(std::min<uint64_t>(Channels::TakenJobBytes(), INT64_MAX));
            return 0;
        },
        bytes);
}

NVPLOT_EXPORT int32_t Ausgabemodus(const int32_t* directOutput) {
    return Guarded(
        OutputFailure, [&] { return JobControl::SetOutputMode(*directOutput); }, directOutput);
}
