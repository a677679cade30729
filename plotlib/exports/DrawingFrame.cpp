/*
 * Provides the steps that surround a drawing program: clear the channel's status, set up the
 * engine, start a job, run the program, then check the job's size and read the status. The
 * channel's status links the two ends, since BeginExport zeroes it and ChannelResult reads it.
 */
#include "plotlib/exports/DrawingFrame.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceClock.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/exports/PlotState.h"

namespace DrawingFrame {

int32_t BeginExport() {
    // Comes before the initialised check, so a pending file ends even when the export then returns
    // -5.
    HpglReader::CloseHpglFile();
    Channels::CurrentChannel().Status = 0;
    return Library().PlotterInitialised != 0 ? Code(PlotResult::Ok) : Code(PlotResult::NotInitialised);
}

int32_t PrepareEngine() {
    if (Engine::SetTextStyle(DefaultTextHeight, DefaultTextWidth, 0, 0, DefaultFont) != 0) {
        return Code(PlotResult::FontOrFileError);
    }
    Engine::SetEngineDeviceType(ChannelDeviceType());
    return Code(PlotResult::Ok);
}

int32_t StartJob() {
    return Channels::StartPlotJob(StartPaused);
}

void WaitAfterNewPage() {
    PlotStateRecord& state = PlotState();
    if (state.NewPagePending != 0) {
        CurrentDeviceClock().Sleep(NewPageWaitMs);
        // Cleared after the sleep, so one new page costs a single wait however many exports
        // follow.
        state.NewPagePending = 0;
    }
}

void WriteSt8Command() {
    HpglWriter::WriteHpgl(";ST8;");
}

int32_t RunProgram(const std::string& program) {
    const int16_t ran = Engine::RunCommandProgram(program.c_str());
    // Also runs after a failed program, so the next export does not begin inside an open path or
    // statement.
    Geometry::FlushPendingDrawing();
    HpglWriter::TerminateHpglStatement();
    return ran == 0 ? Code(PlotResult::Ok) : Code(PlotResult::FontOrFileError);
}

int32_t FinishExport() {
    if (const int32_t checked = Channels::CheckJobSize(); checked != 0) {
        return checked;
    }
    return ChannelResult();
}

// A job whose write failed fails every export that adds to it, also one whose statements still
// wait in the engine's buffer.
int32_t ChannelResult() {
    const PlotChannel& channel = Channels::CurrentChannel();
    if (channel.Status < 0) {
        return channel.Status;
    }
    // A write failure counts only while the channel has a job; with Job 0 a leftover failure gives
    // 0.
    return channel.Job != 0 && channel.JobWriteFailure < 0 ? channel.JobWriteFailure : Code(PlotResult::Ok);
}

uint32_t ChannelDeviceType() {
    return Channels::CurrentChannel().DeviceType;
}

} // namespace DrawingFrame
