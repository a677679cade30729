#pragma once
// What the text and graphic passes of the plot and engrave runs share: the dialog options they read
// while they run, the dialog's hooks, and the report of a failed plotter-library call.
//
// One walk serves both devices; the engraver's differences are the Device given to a pass: tools in
// place of pens, its speed hook, inverse lines, 100 µm separator marks, joint lines only with
// AllTexts, and the busy pointer while it runs.

#include "shell/ErrorBoundary.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OutputPass {

enum class Device { Plotter, Engraver };

// The number of pen places of a plotter.
inline constexpr int32_t PenPlaceCount = 4;

// The options a pass reads, by reference and a field at every use. The plot dialog hands the pass its
// own settings and copies its controls into them in every handler (frmPlotProject::Sync), so a change
// during a run takes effect at the pass's next item; the engrave dialog hands the options its controls
// hold when the pass starts.
struct Options {
    bool AllSegments = true;     // the highlighted-segments box is unchecked
    bool AllTexts = true;        // the highlighted-texts box is unchecked
    bool LineSeparators = false; // strip separators as lines (optLine), else dots or marks
    // The plot dialog.
    bool UseCurrentPen = false; // chkUseCurrentPen: every flagged marking, whatever its pen
    bool AnyPen = false;        // chkPlotterPen: the same
    bool FixedSpeed = false;    // chkPlotterSpeed: the run sent one speed; the texts send none
    std::array<int32_t, PenPlaceCount> PlacePens{}; // the pen in each place, 0 = empty
    // The engrave dialog.
    bool AnyTool = false; // chkEngravingTool: every flagged marking, whatever its tool
};

// The library's code for a value it refuses to take (a text over 1024 characters, a size below 1, a
// missing font name): the call sent nothing, and the pass goes on with the next text.
inline constexpr int32_t RefusedValue = -1;

// A marking whose text the library refused, by its place in the current base plate.
struct RefusedText {
    std::size_t Segment = 0;
    std::size_t Label = 0;
    std::size_t Marking = 0; // the index in the label's straight or radial markings
    bool Radial = false;
    bool operator==(const RefusedText&) const = default;
};

// What passes sent, counted as the library took each item.
struct SentItems {
    int32_t Texts = 0;      // markings every line of which went out, straight and radial
    int32_t UnfitTexts = 0; // of them, the texts larger than their marking areas
    int32_t Graphics = 0;   // shapes and separators
    int32_t Outlines = 0;   // tag frames (a grid counts the tags of its label) and strip blocks
    int32_t Drillings = 0;
    bool Shallow = false; // outlines or drillings cut, but not at the last immersion step
    std::vector<RefusedText> Refused;
    std::optional<RefusedText> LastText; // where the last text counted stands

    // The items of another pass added.
    SentItems& operator+=(const SentItems& other);
    // The same items once more (a repeated pass, the next immersion step): each count the larger.
    void KeepLarger(const SentItems& other);
    bool operator==(const SentItems&) const = default;
};

// How a run ended and what its passes sent.
struct RunReport {
    SentItems Sent;
    // The plot run's: of Sent, what the device had taken when the passes ended (a file-transfer
    // device takes the rest with the job's end), with Sent's refused texts.
    SentItems Delivered;
    bool Stopped = false;     // the operator stopped the run while output was still to come
    bool Failed = false;      // a library call failed part-way: the output did not go out whole
    bool EndNotTaken = false; // the device took every item sent, but not the job's end
};

// The dialog's side of a pass.
struct Hooks {
    // Writes the text into the status line with the red arrow.
    std::function<void(const std::string& text)> ShowStatus;
    // The engraver's speeds of a selected marking (engraving, rotation, immersion); the dialog decides
    // what reaches the device.
    std::function<void(int32_t speed, int32_t rotationSpeed, int32_t immersionSpeed)> SetTextSpeeds;
    // Where the pass counts what it sent; nothing is counted without it.
    SentItems* Sent = nullptr;
    // Of that, what the device has taken: Sent as it stood when the library last held nothing of the
    // job unsent (a file-transfer device takes a job in transfers of several items). Not kept without it.
    SentItems* Delivered = nullptr;
};

// After an item counted into hooks.Sent: when the library holds nothing of the job unsent, the device
// has taken everything sent so far, and hooks.Delivered becomes Sent.
void NoteDelivered(const Hooks& hooks);

// The status-line text of a failed library call: the message "errPlotter" followed by the negated code
// in at least two digits, or, without that text, the error box's own fall-back.
std::string PlotterErrorText(int32_t code);

// A library call failed with code: its text into the status line, the plotter error box, then the
// job aborted.
void ReportFailure(const Hooks& hooks, int32_t code);

// How the device took the end of a job or the pause after a pass. Each sends what the library still
// holds of the job, then the device's end of it (the pen or tool put away, the spindle off, the head
// parked) as a transfer of its own.
enum class JobEnd {
    Taken,       // both
    EndNotTaken, // what the library held, and so every item sent, but not the device's end
    Failed,      // not what the library held: the device has only what it had taken before
};

// Ends the job of a run whose passes succeeded and reads the result: a small job reaches the device
// only now. A failure there is reported as a pass reports it (ReportFailure); the caller counts the
// run as not produced.
JobEnd EndJob(const Hooks& hooks);
// The same for the pause after a pass of the engraver, after which the job goes on.
JobEnd PauseJob(const Hooks& hooks);

// The hourglass for the life of the object (when busy is set and there is an application).
class BusyPointer {
public:
    explicit BusyPointer(bool busy);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool set_ = false;
};

// The message text of the key ("" without one).
std::string MessageText(const std::string& key);

// One turn of the message pump at a checkpoint, serving the dialog's Stop and Cancel; true when the run
// goes on (no stop was asked).
bool Checkpoint();

// How a pass's walk over the base plate ended.
enum class WalkEnd { Done, Stopped, Failed };

// The frame of a pass: the walk made by `make` and run under the error boundary of `location`, the
// hourglass shown while an engraver works, a failed library call reported. True when the walk ran
// to its end.
template <class MakeWalk>
bool RunWalk(const char* location, Device device, const Hooks& hooks, MakeWalk&& make) {
    WalkEnd end = WalkEnd::Failed;
    Messages::Guard(location, [&] {
        auto walk = make();
        {
            const BusyPointer busy(device == Device::Engraver);
            end = walk.Run();
        }
        if (end == WalkEnd::Failed)
            ReportFailure(hooks, walk.Failure());
    });
    return end == WalkEnd::Done;
}

} // namespace OutputPass
