/*
 * Turns speed, pen and tool settings into short device texts and writes them into the current job.
 * A setter checks the library's state, refuses or skips unsuitable values, starts the job, writes
 * and ends with FinishExport; a nonzero code on the way is returned at once. Apart from the pen
 * option, the values are kept in the shared PlotState record. SetSpeed and SelectPen compare with
 * it to leave out repeats, while the other setters send theirs each time.
 */
#include "plotlib/exports/DeviceSettings.h"

#include "plotlib/device/DeviceTypeTable.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/exports/DrawingFrame.h"
#include "plotlib/exports/PlotState.h"
#include "plotlib/exports/ProgramNumbers.h"

namespace DeviceSettings {
namespace {

using namespace DrawingFrame;
using ProgramNumbers::Fixed;

std::string SpeedValue(int32_t speed) {
    // Dividing by 10.0 keeps the tenth: 125 becomes 12.5, where an integer division would give 12.
    return Fixed(speed / 10.0, 1);
}

// Starts the job, writes the text and ends or splits the job.
int32_t WriteSetting(const std::string& text) {
    if (const int32_t started = StartJob(); started != 0) {
        return started;
    }
    HpglWriter::WriteHpgl(text.c_str());
    return FinishExport();
}

int32_t MovePen(const char* text, int32_t penState) {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    if (const int32_t prepared = PrepareEngine(); prepared != 0) {
        return prepared;
    }
    // Set only once the engine is prepared, so a failure above leaves the old state; PlotStep
    // builds its program from this value.
    PlotState().PenState = penState;
    return WriteSetting(text);
}

} // namespace

std::string ResentSpeedText(int32_t speed) {
    // Unlike the text of SetSpeed, this one also selects pen 0.
    return ";\nVS" + SpeedValue(speed) + ";SP0;\n";
}

int32_t SetSpeed(int32_t speed) {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    PlotStateRecord& state = PlotState();
    if (speed < 0 || speed == state.RememberedSpeed) {
        // No job is started for a skipped speed, but a channel failure is still reported.
        return ChannelResult();
    }
    const int32_t written = WriteSetting(";\nVS" + SpeedValue(speed) + ";\n");
    if (written == 0) {
        state.RememberedSpeed = speed; // a speed that did not go out is sent again by the next call
    }
    return written;
}

int32_t SelectPen(int32_t pen) {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    if (const int32_t started = StartJob(); started != 0) {
        return started;
    }
    PlotStateRecord& state = PlotState();
    if (pen >= 0 && pen != state.SelectedPen) {
        // The wait is needed only when a pen command really goes out, so a skipped pen does not
        // cause it.
        WaitAfterNewPage();
        HpglWriter::WriteHpgl((";\nSP" + std::to_string(pen) + ";").c_str());
        state.SelectedPen = pen;
        state.ResumePen = pen;
    }
    return FinishExport();
}

int32_t SetRotationSpeed(int32_t speed) {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    if (speed < 0) {
        return Code(PlotResult::BadArgument);
    }
    PlotStateRecord& state = PlotState();
    state.RememberedRotationSpeed = speed;
    state.SpindleSpeed = speed;
    // The speed is not divided as in SetSpeed: 125 goes out as 125.0, not 12.5.
    return WriteSetting(";\n_G1," + Fixed(speed, 1) + ";\n");
}

int32_t SetImmersionSpeed(int32_t speed) {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    if (speed < 0) {
        return Code(PlotResult::BadArgument);
    }
    PlotState().RememberedImmersionSpeed = speed;
    return WriteSetting(";\n_G2," + Fixed(speed, 1) + ";\n");
}

int32_t PreparePenOption(int32_t& option) {
    const auto type = static_cast<int32_t>(DeviceTypes::ActiveDeviceTypeCode());
    // Comes before BeginExport so that such devices get 0 without an initialised library, their
    // option left unchanged. IsValid must stay first, as it keeps an unknown type from reaching
    // Info.
    if (!DeviceTypeTable::IsValid(type) || !DeviceTypeTable::Info(type).AnswersQueries) {
        return Code(PlotResult::Ok);
    }
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    // Both 7 and -1 become 1, and the caller sees this even if the job then fails to start.
    option = option != 0 ? 1 : 0;
    return WriteSetting(";\nPP" + std::to_string(option) + ";\n");
}

int32_t PenUp() {
    return MovePen(";PU;", PenStateUp);
}

int32_t PenDown() {
    return MovePen(";PD;", PenStateDown);
}

} // namespace DeviceSettings
