#pragma once
// The bodies of the drawing exports (Exports.h): each writes a short command-language program and
// runs it through the engine into the current channel's job. Results are 0 or the codes of
// plotlib/device/ResultCodes.h.

#include <cstdint>

namespace DrawingCalls {

int32_t PlotLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t MoveToPoint(int32_t x, int32_t y);
int32_t PlotStep(int32_t dx, int32_t dy);
int32_t PlotSegment(int32_t x, int32_t y, int32_t penUp);
int32_t PlotFrame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius);
int32_t PlotRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The box is sorted in place once the plotter is found initialised.
int32_t PlotEllipse(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
int32_t PlotArc(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t startX, int32_t startY,
                int32_t endX, int32_t endY, int32_t direction, int32_t penUp);
int32_t ContinueArc(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t endX, int32_t endY,
                    int32_t direction, int32_t penUp);
// path null or empty, or a scale below 1: -1; a file that cannot be read (missing, no regular file,
// too large): -2; a file that holds no HP-GL statement: -8. On these nothing is sent.
int32_t PlotHpglFile(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle);

// How long one step of a file converts at most, and how much it writes at most, so that the caller's
// window answers between steps: on a device of the USB access library each step's output beyond the
// job split size is sent as a job of its own before the step returns, and the device takes a step's
// output in a fraction of a second.
inline constexpr int32_t HpglFileStepMs = 50;
inline constexpr int64_t HpglFileStepBytes = int64_t{2} << 20;
// The same in steps: step 0 checks the file as PlotHpglFile does, opens the job and converts the first
// step; any other step continues the file started last (-1 when none is pending). 1 while more of the
// file remains, else PlotHpglFile's result. Every other export that draws, sets, pauses, resumes,
// ends, aborts or initialises ends a pending file where it is.
int32_t PlotHpglFileStep(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle,
                         int32_t step);

} // namespace DrawingCalls
