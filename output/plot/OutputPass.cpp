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

} // namespace

SentItems& SentItems::operator+=(const SentItems& other) {
    Texts += other.Texts;
    UnfitTexts += other.UnfitTexts;
    Graphics += other.Graphics;
    Outlines += other.Outlines;
    Drillings += other.Drillings;
    Shallow = Shallow || other.Shallow;
    AddRefused(Refused, other.Refused);
    if (other.LastText)
        LastText = other.LastText;
    return *this;
}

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
    const int64_t negated = -int64_t{code};
    std::string digits = std::to_string(negated < 0 ? -negated : negated);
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
    LastPlotterResult = code;
    Messages::ShowErrPlotter();
    NVPlotLibrary::Plot_abbrechen();
}

void NoteDelivered(const Hooks& hooks) {
    if (hooks.Sent != nullptr && hooks.Delivered != nullptr && NVPlotLibrary::GetUnsentBytes() == 0)
        *hooks.Delivered = *hooks.Sent;
}

bool EndJob(const Hooks& hooks) {
    int32_t ended = 0;
    Messages::IgnoreErrors([&ended] { ended = NVPlotLibrary::Result16(NVPlotLibrary::Plot_Job_beenden()); });
    if (ended >= 0)
        return true;
    ReportFailure(hooks, ended);
    return false;
}

BusyPointer::BusyPointer(bool busy) {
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
    Pump::DoEvents(Pump::Purpose::ServeStop);
    return !OutputStopRequested;
}

} // namespace OutputPass
