#pragma once
// The bodies of the job-control exports: new page, pause and resume, the end of a run with the
// device's end-of-job sequence, abort and direct output.

#include <cstdint>
#include <string>
#include <vector>

namespace JobControl {

inline constexpr uint32_t AbortSettleMs = 10000; // devices with an OEM short code, before the list is rebuilt

// Ends the job; the next drawing export starts a new one and waits first.
int32_t NewPage();
// Ends the running job and sends the device's end-of-job sequence and ";SP0;" as a job of its own.
// 0, -5, or the code of ending the running job, of starting the next or of ending that one: a
// device that took the drawing but not its end fails the call as well. Pausing a run is the same.
int32_t EndPlotJobSequence();
// Starts a new job with the job header and the remembered speed and tool settings.
int32_t ResumePlot();
// Throws the job away and resets the device; only the channel's status is reported.
int32_t AbortPlot();
int32_t SetOutputMode(int32_t direct);

// The texts of the end-of-job sequence of a device type, in order; the spindle switch-off only
// while the spindle speed is above 0.
std::vector<std::string> EndOfJobTexts(uint32_t deviceType, bool parkPen, bool spindleOn);

} // namespace JobControl
