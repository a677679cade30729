#pragma once
// The steps every drawing and setting export is made of, in the order the exports call them. Each
// step that can fail returns 0 or the export's result code (plotlib/device/ResultCodes.h); the
// export returns the first non-zero one.

#include <cstdint>
#include <string>

namespace DrawingFrame {

inline constexpr uint32_t NewPageWaitMs = 500;
inline constexpr uint8_t StartPaused = 1;        // every job of the exports is started with the paused option
inline constexpr int32_t DefaultTextHeight = 35; // 1/10 mm
inline constexpr int32_t DefaultTextWidth = 100; // percent
inline constexpr const char* DefaultFont = "HP_2";

// Ends an HP-GL file still pending from its steps and clears the current channel's status; -5 when
// the plotter is not initialised.
int32_t BeginExport();
// The default text style and the current channel's device type for the engine; -2 when the style
// cannot be set.
int32_t PrepareEngine();
// Starts a job on the current channel when none runs.
int32_t StartJob();
// Waits NewPageWaitMs once after a new page (on the device clock).
void WaitAfterNewPage();
void WriteSt8Command();
// Runs the program, then ends its open path and closes the HP-GL statement; -2 when the program
// does not run (what it drew before the error stays in the job).
int32_t RunProgram(const std::string& program);
// Ends or splits the job (direct output, size), then the channel's status.
int32_t FinishExport();
// The current channel's status when negative, else 0.
int32_t ChannelResult();
uint32_t ChannelDeviceType();

} // namespace DrawingFrame
