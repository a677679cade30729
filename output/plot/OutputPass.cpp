/*
 * Holds what the output passes share: counting what was sent, reporting failures, ending or
 * pausing a job, and the pump turn that notices a stop. Passes count into Sent, and NoteDelivered
 * copies that to Delivered whenever the library holds nothing back. A failed end of job is
 * reported like any failed output, which also aborts the job.
 */
#include "output/plot/OutputPass.h"

#include "model/ProjectState.h"
#include "platform/pump/Pump.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

namespace OutputPass {

namespace {

// A refused text is named once, however often its pass ran.
void AddRefused(std::vector<RefusedText>& to, const std::vector<RefusedText>& from) {
    for (const RefusedText& refused : from)
        if (std::find(to.begin(), to.end(), refused) == to.end())
            to.push_back(refused);
}

// Ends or pauses the job by the call. Where it fails, the bytes the devices took meanwhile tell
// whether what the library held went out: then only the device's end, sent after it, was not taken.
JobEnd EndWith(const Hooks& hooks, const NVPlotLibrary::Export<int32_t()>& end) {
    // A negative count means the held bytes are unknown, and a failed end then counts as Failed.
    int32_t held = -1;
    int64_t takenBefore = 0;
    int64_t takenAfter = 0;
    int32_t ended = 0;
    Messages::IgnoreErrors([&] {
        // Both readings must precede the end call, which may itself send the held bytes.
        held = NVPlotLibrary::GetUnsentBytes();
        NVPlotLibrary::GetTakenBytes(&takenBefore);
        ended = NVPlotLibrary::Result16(end());
        NVPlotLibrary::GetTakenBytes(&takenAfter);
    });
    if (ended >= 0)
        return JobEnd::Taken;
    ReportFailure(hooks, ended);
    // With 500 bytes held and 12000 taken before, 12500 after gives EndNotTaken and 12400 gives
    // Failed.
    return held >= 0 && takenAfter - takenBefore >= held ? JobEnd::EndNotTaken : JobEnd::Failed;
}

} // namespace

SentItems& SentItems::operator+=(const SentItems& other) {
    Texts += other.Texts;
    UnfitTexts += other.UnfitTexts;
    Graphics += other.Graphics;
    Outlines += other.Outlines;
    Drillings += other.Drillings;
    Shallow = Shallow || other.Shallow;
    AddRefused(Refused, other.Refused);
    // A pass that sent no text leaves the earlier last text standing.
    if (other.LastText)
        LastText = other.LastText;
    return *this;
}

// Takes the larger of each count instead of the sum: 5 and 3 texts give 5, so items found in both
// are not counted twice.
void SentItems::KeepLarger(const SentItems& other) {
    Texts = std::max(Texts, other.Texts);
    UnfitTexts = std::max(UnfitTexts, other.UnfitTexts);
    Graphics = std::max(Graphics, other.Graphics);
    Outlines = std::max(Outlines, other.Outlines);
    Drillings = std::max(Drillings, other.Drillings);
    AddRefused(Refused, other.Refused);
    if (other.LastText)
        LastText = other.LastText;
}

std::string PlotterErrorText(int32_t code) {
    // Widened before negating, as the smallest 32-bit value has no positive counterpart.
    const int64_t negated = -int64_t{code};
    std::string digits = std::to_string(negated < 0 ? -negated : negated);
    // Code -7 looks up errPlotter07 and code 7 looks up errPlotter-07. Without such an entry the
    // general text is followed by the code with its own sign.
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    std::string text;
    if (MessageTexts.Lookup("errPlotter" + std::string(negated < 0 ? "-" : "") + digits, text))
        return text;
    return MessageText("errPlotter") + " " + std::to_string(code);
}

void ReportFailure(const Hooks& hooks, int32_t code) {
    if (hooks.ShowStatus)
        hooks.ShowStatus(PlotterErrorText(code));
    // The code is stored before the box is shown, and the job is aborted after that call.
    LastPlotterResult = code;
    Messages::ShowErrPlotter();
    NVPlotLibrary::Plot_abbrechen();
}

void NoteDelivered(const Hooks& hooks) {
    if (hooks.Sent != nullptr && hooks.Delivered != nullptr && NVPlotLibrary::GetUnsentBytes() == 0)
        *hooks.Delivered = *hooks.Sent;
}

JobEnd EndJob(const Hooks& hooks) {
    return EndWith(hooks, NVPlotLibrary::Plot_Job_beenden);
}

JobEnd PauseJob(const Hooks& hooks) {
    return EndWith(hooks, NVPlotLibrary::PausePlot);
}

BusyPointer::BusyPointer(bool busy) {
    // Without a Qt application no cursor is set; set_ remembers this, so the destructor takes back
    // only what was set here.
    if (busy && QGuiApplication::instance() != nullptr) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        set_ = true;
    }
}

BusyPointer::~BusyPointer() {
    if (set_)
        QGuiApplication::restoreOverrideCursor();
}

std::string MessageText(const std::string& key) {
    std::string text;
    MessageTexts.Lookup(key, text);
    return text;
}

bool Checkpoint() {
    // Events run first, so a stop asked during this very turn is seen at once.
    Pump::DoEvents(Pump::Purpose::ServeStop);
    return !OutputStopRequested;
}

} // namespace OutputPass
