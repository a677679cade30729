/*
 * Unpacks the by-reference arguments of the drawing exports and passes the values on to
 * DrawingCalls. Each body is a lambda run by Guarded, which tests the pointers listed after the
 * lambda for null before the lambda dereferences them. That list must therefore name each pointer
 * the lambda reads with a star; a pointer left out would be dereferenced unchecked. Whatever a
 * body throws comes back as OutputFailure.
 */
#include "plotlib/exports/Exports.h"

#include "plotlib/exports/DrawingCalls.h"
#include "plotlib/exports/ExportGuard.h"

NVPLOT_EXPORT int32_t Linie_plotten(const int32_t* x1, const int32_t* y1, const int32_t* x2,
                                    const int32_t* y2) {
    return Guarded(
        OutputFailure, [&] { return DrawingCalls::PlotLine(*x1, *y1, *x2, *y2); }, x1, y1, x2, y2);
}

NVPLOT_EXPORT int32_t Plotter_positionieren(const int32_t* x, const int32_t* y) {
    return Guarded(
        OutputFailure, [&] { return DrawingCalls::MoveToPoint(*x, *y); }, x, y);
}

NVPLOT_EXPORT int32_t Plotter_Strecke_ausgeben(const int32_t* dx, const int32_t* dy) {
    return Guarded(
        OutputFailure, [&] { return DrawingCalls::PlotStep(*dx, *dy); }, dx, dy);
}

NVPLOT_EXPORT int32_t Streckenabschnitt_plotten(const int32_t* x, const int32_t* y, const int32_t* penUp) {
    return Guarded(
        OutputFailure, [&] { return DrawingCalls::PlotSegment(*x, *y, *penUp); }, x, y, penUp);
}

NVPLOT_EXPORT int32_t Rahmen_plotten(const int32_t* x, const int32_t* y, const int32_t* width,
                                     const int32_t* height, const int32_t* cornerRadius) {
    return Guarded(
        OutputFailure, [&] { return DrawingCalls::PlotFrame(*x, *y, *width, *height, *cornerRadius); }, x, y,
        width, height, cornerRadius);
}

NVPLOT_EXPORT int32_t Rechteck_plotten(const int32_t* x1, const int32_t* y1, const int32_t* x2,
                                       const int32_t* y2) {
    return Guarded(
        OutputFailure, [&] { return DrawingCalls::PlotRectangle(*x1, *y1, *x2, *y2); }, x1, y1, x2, y2);
}

// The dereferenced pointers bind to reference parameters, so the sorted box lands in the caller's
// own variables: x1 = 30000 and x2 = 10000 come back as 10000 and 30000.
NVPLOT_EXPORT int32_t Ellipse_plotten(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) {
    return Guarded(
        OutputFailure, [&] { return DrawingCalls::PlotEllipse(*x1, *y1, *x2, *y2); }, x1, y1, x2, y2);
}

NVPLOT_EXPORT int32_t Ellipsenbogen_plotten(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                                            const int32_t* startX, const int32_t* startY, const int32_t* endX,
                                            const int32_t* endY, const int32_t* direction,
                                            const int32_t* penUp) {
    return Guarded(
        OutputFailure,
        [&] {
            return DrawingCalls::PlotArc(*x1, *y1, *x2, *y2, *startX, *startY, *endX, *endY, *direction,
                                         *penUp);
        },
        x1, y1, x2, y2, startX, startY, endX, endY, direction, penUp);
}

// There is no start point among the arguments, because the arc goes on from where the pen stands;
// the box corners are passed by reference as in Ellipsenbogen_plotten.
NVPLOT_EXPORT int32_t Ellipsenbogen_fortsetzen(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                                               const int32_t* endX, const int32_t* endY,
                                               const int32_t* direction, const int32_t* penUp) {
    return Guarded(
        OutputFailure,
        [&] { return DrawingCalls::ContinueArc(*x1, *y1, *x2, *y2, *endX, *endY, *direction, *penUp); }, x1,
        y1, x2, y2, endX, endY, direction, penUp);
}

// path is not in the list Guarded checks. TextOf turns a null outer pointer into a null text, and
// PlotHpglFile answers that with -1, the same code a null number pointer gets.
NVPLOT_EXPORT int32_t Plotter_HPGL_Datei_ausgeben(const char* const* path, const int32_t* scale,
                                                  const int32_t* offsetX, const int32_t* offsetY,
                                                  const int32_t* angle) {
    return Guarded(
        OutputFailure,
        [&] { return DrawingCalls::PlotHpglFile(TextOf(path), *scale, *offsetX, *offsetY, *angle); }, scale,
        offsetX, offsetY, angle);
}

// Guarded sends held output after each step, so a step that returns 1 for more to come still
// reports a negative code when that sending fails.
NVPLOT_EXPORT int32_t PlotHpglFileStep(const char* const* path, const int32_t* scale, const int32_t* offsetX,
                                       const int32_t* offsetY, const int32_t* angle, const int32_t* step) {
    return Guarded(
        OutputFailure,
        [&] {
            return DrawingCalls::PlotHpglFileStep(TextOf(path), *scale, *offsetX, *offsetY, *angle, *step);
        },
        scale, offsetX, offsetY, angle, step);
}
