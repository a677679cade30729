#pragma once
// The rules of the HP-GL file dialog: its speed lists, the speeds last used (the user file's
// MarkingDefaults row "HPGLFiles"), one pass of the file to the opened device and the wait after it.
// The dialog holds the controls; these functions take and give their values.

#include "plotbinding/OutputState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace HpglFile {

inline constexpr const char* SpeedsRow = "HPGLFiles";
inline constexpr int32_t DefaultPenSpeed = 20;

// The values of the dialog's speed controls; a combo's text as shown, the immersion as list position.
struct Speeds {
    std::string PlotterSpeed;
    bool PreparePen = false;
    std::string EngravingSpeed;
    std::string RotationSpeed;
    int32_t ImmersionIndex = -1; // sends and stores ImmersionIndex + 1
};

// The three flags the wait polls, and those of a pass that is sending.
struct RunFlags {
    bool RestartRequested = false;
    bool IsIdle = true;
    bool CloseRequested = false;
    bool Sending = false;
    bool StopRequested = false;
};

bool IsPenDevice(const PlotterInfo& plotter);
// Device types 3 and 6 prepare their pens.
bool PreparesPens(const PlotterInfo& plotter);

// Every value of the catalogue's Ranges topic as text; empty without the topic.
std::vector<std::string> RangeTexts(const std::string& topic);
// The immersion speeds: every value of "ImmersionSpeed" divided by 10 ("0.5").
std::vector<std::string> ImmersionTexts();

// The pen speed last stored, or DefaultPenSpeed when none is.
int32_t StoredPenSpeed();
// The engraving speeds last stored; nullopt without a row or while one of the three is missing.
// A failed read is reported under "HPGLFileAccess.GetUserDefaultSettings".
std::optional<Speeds> StoredEngraveSpeeds();
// The catalogue's standard engraving speeds of "HPGLFiles".
Speeds StandardEngraveSpeeds();
// Stores the speeds of the device's kind only, as numbers; a speed that is no number stores nothing.
// Failures are reported under "HPGLFileAccess.SetUserDefaults".
void StoreSpeeds(const PlotterInfo& plotter, const Speeds& speeds);

// A speed text in the user's number format, rounded half to even; nullopt for no number.
std::optional<int32_t> SpeedNumber(const std::string& text);

// The caption key of the first speed box whose text is no number; empty when all are numbers.
std::string InvalidSpeedBox(const PlotterInfo& plotter, const Speeds& speeds);

// How a pass of the file ended.
enum class PassEnd {
    NotStarted, // the file was refused before anything was sent
    Sent,       // the library sent the whole file
    Stopped,    // Stop or Close ended it before the end of the file
    Failed,     // the device or the library failed part-way
};

// Sends the speeds and the file once: speed calls (and pen place 1 on a pen device), ResumePlot,
// the file at 1:1 in the library's steps, the message pump run after each. Stop or Close during the
// pass aborts the output after the step (Plot_abbrechen), so the operator waits a step at most. The
// file's result goes into LastPlotterResult and a failure shows the plotter error box. A file that
// is missing, no regular file or larger than the library reads is refused before anything is sent,
// with a message that names it. The speeds must be valid.
PassEnd SendPass(const PlotterInfo& plotter, const Speeds& speeds, const std::string& path, RunFlags& flags);

// The bytes the devices have taken so far, as the plotter library counts them: the difference of a
// reading before a pass and one after it is what the device took of the pass.
int64_t TakenBytes();

// The dialog's status line after a pass: the file sent, stopped before its end, or not sent whole
// because the device failed, the last two with the megabytes the device took of the pass (taken
// bytes, the file as the library converted it); empty for a file that was refused before anything
// was sent.
std::string PassEndText(PassEnd end, int64_t taken);

// cmdStop: during a pass the pass ends after its step; otherwise the device's output is aborted at
// once.
void RequestStop(RunFlags& flags);

// Pauses the job after a pass, which sends the device what the file's last step left in the job: a
// device that fails to take it fails the pass that was sent, with the plotter error box.
PassEnd PauseJob(PassEnd end);

// Polls the flags every 20 ms until one is set; true for a restart, which it clears.
bool WaitForOperator(RunFlags& flags);

} // namespace HpglFile
