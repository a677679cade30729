/*
 * Supplies the speeds of an HP-GL file run and carries the file to the device in steps. Speeds
 * come from the stored row or the catalogue, travel as texts in Speeds, and are turned into
 * numbers again when stored or sent. SendPass sets the device up and hands over to SendFile, which
 * pumps messages between steps so that RequestStop can reach it through the shared RunFlags.
 * PauseJob, the wait and the status text then work from the PassEnd that came out.
 * LastPlotterResult is set before an error box is shown.
 */
#include "output/hpgl/HpglFileRules.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseSettings.h"
#include "data/MarkingDefaultRows.h"
#include "output/engrave/EngraveListNumbers.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/files/RegularFile.h"
#include "platform/pump/Pump.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace HpglFile {

namespace {

constexpr std::chrono::milliseconds PollInterval{20};
// The pen place a pen device draws an HP-GL file with.
constexpr int32_t FilePen = 1;
// A step's result while more of the file remains.
constexpr int32_t FileGoesOn = 1;
// The largest file the plotter library reads.
constexpr off_t MaxFileBytes = off_t{4} << 30;

// A stored number as the speed boxes show it; empty for Null.
std::string NumberText(const Db::Value& value) {
    if (value.IsInteger())
        return std::to_string(value.Integer());
    // In the default rounding mode nearbyint takes a half to the even neighbour: 12.5 becomes 12
    // and 13.5 becomes 14.
    if (value.IsReal())
        return std::to_string(static_cast<int64_t>(std::nearbyint(value.Real())));
    if (value.IsText())
        return value.Text();
    return {};
}

// Bytes in megabytes with one decimal, in the user's number format.
std::string Megabytes(int64_t bytes) {
    // One tenth of a megabyte is 100000 bytes, and half of it is added to round to the nearest
    // tenth: 1250000 bytes give 1300000 / 100000 = 13, which is shown as 1.3. A negative count is
    // treated as 0.
    constexpr int64_t Tenth = 100000;
    return EngraveProject::FormatScaled(
        static_cast<int32_t>((std::max<int64_t>(bytes, 0) + Tenth / 2) / Tenth), 10);
}

// The library takes its arguments by address, so this gives constants and computed values a place
// to live during the call.
int32_t Send(const NVPlotLibrary::Export<int32_t(const int32_t*)>& call, int32_t value) {
    return call(&value);
}

// How the steps of the file ended: the result of the last step (0 when the output was aborted), and
// whether the operator stopped or closed before the end of the file.
struct FileEnd {
    int32_t Result = 0;
    bool Stopped = false;
};

// The file at 1:1, step by step, until it is sent or the operator stops or closes.
FileEnd SendFile(const std::string& path, RunFlags& flags) {
    const char* file = path.c_str();
    const int32_t scale = 1000;
    const int32_t zero = 0;
    flags.Sending = true;
    // A stop left over from before must not end the new pass. CloseRequested is not cleared, so a
    // close already asked for ends the pass after its first step.
    flags.StopRequested = false;
    FileEnd end;
    for (int32_t step = 0;; ++step) {
        end.Result = NVPlotLibrary::PlotHpglFileStep(&file, &scale, &zero, &zero, &zero, &step);
        // Only the value 1 asks for another step. Both the finished file and an error leave the
        // loop here, and SendPass tells them apart by the result.
        if (end.Result != FileGoesOn)
            break;
        // Button handlers get their turn here, between two library calls. Without it neither flag
        // tested below could change while the file is being sent.
        Pump::DoEvents(Pump::Purpose::ServeStop);
        if (flags.StopRequested || flags.CloseRequested) {
            NVPlotLibrary::Plot_abbrechen();
            // The result 0 keeps an operator's stop from looking like a plotter error in
            // LastPlotterResult.
            end = {0, true};
            break;
        }
    }
    flags.Sending = false;
    flags.StopRequested = false;
    return end;
}

} // namespace

bool IsPenDevice(const PlotterInfo& plotter) {
    return plotter.Kind == 1;
}

bool PreparesPens(const PlotterInfo& plotter) {
    return plotter.TypeCode == 3 || plotter.TypeCode == 6;
}

std::vector<std::string> RangeTexts(const std::string& topic) {
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t step = 0;
    std::vector<std::string> texts;
    // A step of zero or less would keep the loop below from ever reaching the maximum.
    if (!Database::GetRange(topic, minimum, maximum, step) || step <= 0)
        return texts;
    // The 64-bit counter cannot overflow when the maximum lies near the 32-bit limit. A maximum
    // off the grid is left out: 5 to 18 in steps of 5 gives 5, 10 and 15.
    for (int64_t value = minimum; value <= maximum; value += step)
        texts.push_back(std::to_string(value));
    return texts;
}

std::vector<std::string> ImmersionTexts() {
    return EngraveProject::ScaledEntries(RangeTexts("ImmersionSpeed"), 10);
}

int32_t StoredPenSpeed() {
    // A stored 0 counts as no speed at all and gives way to the default.
    const int32_t stored = CatalogueValues::MarkingDefaultPlotterSpeed(SpeedsRow);
    return stored == 0 ? DefaultPenSpeed : stored;
}

std::optional<Speeds> StoredEngraveSpeeds() {
    std::optional<Speeds> found;
    Messages::Guard("HPGLFileAccess.GetUserDefaultSettings", [&] {
        const Db::Rowset rows = MarkingDefaultRows::EngraveSpeeds(SpeedsRow);
        if (rows.Empty())
            return;
        for (std::size_t field = 0; field < 3; ++field)
            if (rows.At(0, field).IsNull())
                return;
        Speeds speeds;
        speeds.EngravingSpeed = NumberText(rows.At(0, 0));
        speeds.RotationSpeed = NumberText(rows.At(0, 1));
        // The row counts immersion speeds from 1 and the list from 0, so a stored 3 selects
        // position 2.
        speeds.ImmersionIndex = static_cast<int32_t>(std::stol(NumberText(rows.At(0, 2)))) - 1;
        found = speeds;
    });
    return found;
}

Speeds StandardEngraveSpeeds() {
    int32_t engraving = 0;
    int32_t rotation = 0;
    int32_t immersion = 0;
    Database::GetEngraveSpeeds(SpeedsRow, engraving, rotation, immersion);
    Speeds speeds;
    speeds.EngravingSpeed = std::to_string(engraving);
    speeds.RotationSpeed = std::to_string(rotation);
    speeds.ImmersionIndex = immersion - 1;
    return speeds;
}

void StoreSpeeds(const PlotterInfo& plotter, const Speeds& speeds) {
    Messages::Guard("HPGLFileAccess.SetUserDefaults", [&] {
        const bool rowExists = CatalogueValues::HasMarkingDefaults(SpeedsRow);
        if (IsPenDevice(plotter)) {
            const auto number = SpeedNumber(speeds.PlotterSpeed);
            if (!number)
                return;
            MarkingDefaultRows::StorePlotterSpeed(SpeedsRow, *number, rowExists);
            return;
        }
        const auto engraving = SpeedNumber(speeds.EngravingSpeed);
        const auto rotation = SpeedNumber(speeds.RotationSpeed);
        // The three engraving speeds are stored together or not at all, so one bad entry leaves
        // the earlier row as it was. An index of -1 means that no immersion speed is chosen.
        if (!engraving || !rotation || speeds.ImmersionIndex < 0)
            return;
        MarkingDefaultRows::StoreEngraveSpeeds(SpeedsRow, *engraving, *rotation, speeds.ImmersionIndex + 1,
                                               rowExists);
    });
}

std::optional<int32_t> SpeedNumber(const std::string& text) {
    try {
        // Only AppError is turned into "no number"; any other exception passes on to the caller.
        return EngraveProject::ParseScaled(text, 1);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// Tests the boxes in a fixed order and stops at the first bad one. An empty result is what
// SendPass relies on when it reads the speeds without testing them again.
std::string InvalidSpeedBox(const PlotterInfo& plotter, const Speeds& speeds) {
    if (IsPenDevice(plotter))
        return SpeedNumber(speeds.PlotterSpeed) ? "" : "lblPlotterSpeed";
    if (!SpeedNumber(speeds.EngravingSpeed))
        return "lblEngravingSpeed";
    if (!SpeedNumber(speeds.RotationSpeed))
        return "lblRotationSpeed";
    if (speeds.ImmersionIndex < 0)
        return "lblImmersionSpeed";
    return {};
}

PassEnd SendPass(const PlotterInfo& plotter, const Speeds& speeds, const std::string& path, RunFlags& flags) {
    if (const OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(path, MaxFileBytes);
        !opened.outcome.Ok()) {
        Messages::ShowProblem(
            Messages::TextWith("msgFileNotReadBecause", QuotedPath(path) + ": " + opened.outcome.Reason()),
            opened.outcome.Describe(path));
        return PassEnd::NotStarted;
    }
    if (IsPenDevice(plotter)) {
        if (PreparesPens(plotter)) {
            int32_t option = speeds.PreparePen ? 1 : 0;
            NVPlotLibrary::PreparePenOption(&option);
        }
        Send(NVPlotLibrary::Plotter_Geschwindigkeit, *SpeedNumber(speeds.PlotterSpeed));
        // The reader drops the file's own pen selections, so the pass draws with the pen of place 1.
        Send(NVPlotLibrary::Plotter_Stift_waehlen, FilePen);
    } else {
        Send(NVPlotLibrary::Plotter_Geschwindigkeit, *SpeedNumber(speeds.EngravingSpeed));
        Send(NVPlotLibrary::SetRotationSpeed, *SpeedNumber(speeds.RotationSpeed));
        Send(NVPlotLibrary::SetImmersionSpeed, speeds.ImmersionIndex + 1);
    }
    // PauseJob leaves the job paused after a pass, so a repeated pass has to resume it before its
    // first step.
    NVPlotLibrary::ResumePlot();
    const FileEnd end = SendFile(path, flags);
    LastPlotterResult = end.Result;
    // A stopped pass also has the result 0, so it must be told apart before the result is taken
    // for success.
    if (end.Stopped)
        return PassEnd::Stopped;
    if (LastPlotterResult != 0) {
        Messages::ShowErrPlotter();
        return PassEnd::Failed;
    }
    return PassEnd::Sent;
}

int64_t TakenBytes() {
    int64_t bytes = 0;
    NVPlotLibrary::GetTakenBytes(&bytes);
    return bytes;
}

std::string PassEndText(PassEnd end, int64_t taken) {
    const std::string received = Messages::TextWith("msgHPGLReceived", Megabytes(taken));
    switch (end) {
    case PassEnd::Sent:
        return Messages::TextWith("msgHPGLSent", "");
    case PassEnd::Stopped:
        return Messages::TextWith("msgHPGLStopped", "") + " " + received;
    case PassEnd::Failed:
        return Messages::TextWith("msgHPGLFailed", "") + " " + received;
    case PassEnd::NotStarted:
        break;
    }
    return {};
}

void RequestStop(RunFlags& flags) {
    // While SendFile is between steps only the flag is set, and SendFile makes the abort call
    // itself. With no pass under way nobody would read the flag, so the abort goes out directly.
    if (flags.Sending)
        flags.StopRequested = true;
    else
        NVPlotLibrary::Plot_abbrechen();
}

PassEnd PauseJob(PassEnd end) {
    // The pause goes out however the pass ended, but its failure changes only a Sent pass. A
    // stopped or failed pass keeps its own end and brings up no further error box.
    const int32_t paused = NVPlotLibrary::Result16(NVPlotLibrary::PausePlot());
    if (end != PassEnd::Sent || paused >= 0)
        return end;
    LastPlotterResult = paused;
    Messages::ShowErrPlotter();
    return PassEnd::Failed;
}

bool WaitForOperator(RunFlags& flags) {
    // IsIdle is true by default, so it must be false before the wait starts or the loop ends at
    // once.
    while (!flags.RestartRequested && !flags.IsIdle && !flags.CloseRequested) {
        Pump::Sleep(PollInterval);
        Pump::DoEvents(Pump::Purpose::ServeStop);
    }
    const bool restart = flags.RestartRequested;
    // Left set, the restart would end the next wait immediately. The idle and close flags stay as
    // they are for the caller; a restart wins when a close is set as well.
    flags.RestartRequested = false;
    return restart;
}

} // namespace HpglFile
