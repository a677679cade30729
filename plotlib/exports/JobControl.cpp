/*
 * Runs the calls that act on a whole job: new page, end of job, resume, abort and output mode.
 * Each closes a pending HP-GL file before it tests whether the plotter is initialised. They work
 * on the current channel and on the shared PlotState, whose remembered pen, speeds and new-page
 * flag decide what is sent later and whether the next job waits.
 */
#include "plotlib/exports/JobControl.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceClock.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/exports/DeviceCalls.h"
#include "plotlib/exports/DeviceSettings.h"
#include "plotlib/exports/DrawingFrame.h"
#include "plotlib/exports/PlotState.h"

#include <array>
#include <string_view>

namespace JobControl {
namespace {

using namespace DrawingFrame;

constexpr std::string_view PenOff = ";SP0;";
constexpr std::string_view PenPark = "PU;PA43180,29700;SP0;";
constexpr std::string_view SpindleOff = "_G1,0.0;";
constexpr std::string_view NextPlate = "_NP;";

constexpr uint16_t ToolKindPen = 1;
constexpr uint16_t ToolKindEngraving = 2;
constexpr uint16_t ToolKindEngravingOther = 3;

// The park position of the engravers of types 6 to 9.
constexpr std::array<std::string_view, 4> EngraverPark = {"PA20600,29600;", "PA25700,29600;",
                                                          "PA24200,29600;", "PA47200,29600;"};

bool IsInitialised() {
    return Library().PlotterInitialised != 0;
}

// The chosen device-list entry, or null when none is chosen.
const PlotterListEntry* ChosenEntry() {
    const int16_t index = Library().CurrentDeviceIndex;
    // Guards the array access below: with three devices, index 3 and any negative index give null.
    if (index < 0 || index >= DeviceList().DeviceCount) {
        return nullptr;
    }
    return &DeviceList().Entries[static_cast<std::size_t>(index)];
}

// A device of the USB access library has no profile row, whatever its ProfileIndex holds.
bool HasOemShortCode(const PlotterListEntry& entry) {
    // The index test also keeps the profile table from being read past its end; a null and an
    // empty short code both count as none.
    if (entry.PortKind == PortKindUsbLibrary || entry.ProfileIndex >= DeviceProfileCount) {
        return false;
    }
    const char* code = DeviceProfiles[entry.ProfileIndex].OemShortCode;
    return code != nullptr && *code != '\0';
}

void WriteEndOfJobSequence(uint32_t deviceType) {
    PlotStateRecord& state = PlotState();
    for (const std::string& text :
         EndOfJobTexts(deviceType, state.ParkPenAtEnd != 0, state.SpindleSpeed > 0)) {
        HpglWriter::WriteHpgl(text.c_str());
        // The speed is forgotten only when the stop text was really written. Device types whose
        // list has no such text keep their remembered speed. The list is complete before the loop
        // starts, so changing the state here does not alter it.
        if (text == SpindleOff) {
            state.SpindleSpeed = 0;
        }
    }
}

// The remembered tool settings of the chosen device, sent again after a pause: 0 or the first
// negative result.
int32_t ResendToolSettings() {
    const PlotterListEntry* entry = ChosenEntry();
    if (entry == nullptr) {
        return Code(PlotResult::Ok);
    }
    PlotStateRecord& state = PlotState();
    // Engravers get their speeds back and pen devices their pen; a value of 0 or less means
    // nothing was remembered and is skipped.
    if (entry->ToolKind == ToolKindEngraving || entry->ToolKind == ToolKindEngravingOther) {
        if (state.RememberedImmersionSpeed > 0) {
            if (const int32_t sent = DeviceSettings::SetImmersionSpeed(state.RememberedImmersionSpeed);
                sent < 0) {
                return sent;
            }
        }
        if (state.RememberedRotationSpeed > 0) {
            if (const int32_t sent = DeviceSettings::SetRotationSpeed(state.RememberedRotationSpeed);
                sent < 0) {
                return sent;
            }
        }
    } else if (entry->ToolKind == ToolKindPen && state.ResumePen >= 1) {
        // No pen from 1 upwards equals -1, so the pen to resume cannot count as already selected
        // when SelectPen runs.
        state.SelectedPen = -1;
        DeviceSettings::SelectPen(state.ResumePen);
    }
    return Code(PlotResult::Ok);
}

} // namespace

// Only builds the list, in sending order, and leaves writing and state changes to
// WriteEndOfJobSequence. Type 3 with the spindle on gives pen off, pen up, spindle off, the park
// move and next plate, so the spindle stops before the head travels. An unlisted type gives an
// empty list.
std::vector<std::string> EndOfJobTexts(uint32_t deviceType, bool parkPen, bool spindleOn) {
    std::vector<std::string> texts;
    const auto add = [&texts](std::string_view text) { texts.emplace_back(text); };
    switch (deviceType) {
    case 1:
    case 4:
        add(PenOff);
        break;
    case 2:
        add(PenOff);
        add("PU;PA43395,30900;");
        break;
    case 3:
        add(PenOff);
        add("SP0;PU;");
        if (spindleOn) {
            add(SpindleOff);
        }
        add("PA42600,29600;");
        add(NextPlate);
        break;
    case 5:
        add(PenOff);
        add("SP0;PU;PG;");
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        add(PenOff);
        add(";PU;");
        if (spindleOn) {
            add(SpindleOff);
        }
        // The case labels keep the index within 0 to 3, so type 8 takes the third entry. Another
        // type in this group needs its own entry in EngraverPark.
        add(EngraverPark[deviceType - 6]);
        add(NextPlate);
        break;
    default:
        break;
    }
    // Added after the type's own texts, so type 2 with parkPen first goes to its fixed position
    // and then to the park position.
    if ((deviceType == 1 || deviceType == 2 || deviceType == 4) && parkPen) {
        add(PenPark);
    }
    return texts;
}

int32_t NewPage() {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    if (const int32_t prepared = PrepareEngine(); prepared != 0) {
        return prepared;
    }
    // Opens a job when none runs, so that EndPlotJob below has one to end.
    if (const int32_t started = StartJob(); started != 0) {
        return started;
    }
    // Set before the job ends, so the flag stays set even when ending fails, and the next
    // WaitAfterNewPage sleeps.
    PlotState().NewPagePending = 1;
    if (const int32_t ended = Channels::EndPlotJob(); ended != 0) {
        return ended;
    }
    return ChannelResult();
}

int32_t EndPlotJobSequence() {
    HpglReader::CloseHpglFile();
    if (!IsInitialised()) {
        return Code(PlotResult::NotInitialised);
    }
    // The drawing's job has to be closed first; StartJob would otherwise find it running and the
    // end sequence would join it.
    if (const int32_t ended = Channels::EndPlotJob(); ended != 0) {
        return ended;
    }
    if (const int32_t started = StartJob(); started != 0) {
        return started;
    }
    WriteEndOfJobSequence(ChannelDeviceType());
    WaitAfterNewPage();
    PlotStateRecord& state = PlotState();
    // Records what the sequence leaves behind, pen up and none selected. This is done before the
    // transfer, so it holds even when EndHpglJob fails.
    state.PenState = PenStateUp;
    state.SelectedPen = 0;
    // The end goes out as a transfer of its own: one the device does not take fails the call as the
    // drawing's would.
    return HpglWriter::EndHpglJob();
}

int32_t ResumePlot() {
    HpglReader::CloseHpglFile();
    if (!IsInitialised()) {
        return Code(PlotResult::NotInitialised);
    }
    // The header has to go out before the speed and tool settings, which belong to the job it
    // opens. A negative result stops the call before any setting is sent.
    const int16_t header = HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, StartPaused, 0, 0);
    if (header < 0) {
        return header;
    }
    PlotStateRecord& state = PlotState();
    if (state.RememberedSpeed > 0) {
        HpglWriter::WriteHpgl(DeviceSettings::ResentSpeedText(state.RememberedSpeed).c_str());
    }
    if (const int32_t resent = ResendToolSettings(); resent < 0) {
        return resent;
    }
    // Makes the next WaitAfterNewPage sleep once, as after a new page.
    state.NewPagePending = 1;
    return ChannelResult();
}

int32_t AbortPlot() {
    HpglReader::CloseHpglFile();
    Channels::CurrentChannel().Status = 0;
    // The page that was waited for is given up with the plot, so the next job starts without the
    // delay. Status and flag are cleared even when the call then returns -5.
    PlotState().NewPagePending = 0;
    if (!IsInitialised()) {
        return Code(PlotResult::NotInitialised);
    }
    Channels::AbortPlotJob();
    // Only devices with an OEM short code get the pause and the fresh device list, in that order,
    // so the device has AbortSettleMs to settle before the list is refreshed.
    if (const PlotterListEntry* entry = ChosenEntry(); entry != nullptr && HasOemShortCode(*entry)) {
        CurrentDeviceClock().Sleep(AbortSettleMs);
        DeviceCalls::RefreshDeviceList();
    }
    PlotState().SelectedPen = 0;
    return ChannelResult();
}

int32_t SetOutputMode(int32_t direct) {
    HpglReader::CloseHpglFile();
    if (!IsInitialised()) {
        return Code(PlotResult::NotInitialised);
    }
    // Any non-zero value, also -1, is passed on as 1.
    return Channels::SetDirectOutput(direct != 0 ? 1 : 0);
}

} // namespace JobControl
