/*
 * Opens the plotter and starts its first job, rebuilds and formats the device list, and hands
 * firmware images on. Initialising runs in a fixed order: an open HPGL file is closed, the channel
 * opened, the job header written and the remembered speed sent after it. The first nonzero code
 * ends the sequence and is returned.
 */
#include "plotlib/exports/DeviceCalls.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/FirmwareUpload.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/PlotterSetup.h"
#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/exports/DeviceSettings.h"
#include "plotlib/exports/DrawingFrame.h"
#include "plotlib/exports/PlotState.h"

namespace DeviceCalls {
namespace {

constexpr int32_t PenPlotterType = 1;

int32_t WriteFirstJobStart(int32_t deviceType) {
    PlotStateRecord& state = PlotState();
    state.ParkPenAtEnd = deviceType == PenPlotterType ? 1 : 0;
    HpglWriter::ResetHpglOutput();
    if (const int16_t header =
            HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, DrawingFrame::StartPaused, 0, 0);
        header != 0) {
        return header;
    }
    // A remembered speed of 0 is not sent again. A failed write shows only in the ChannelResult
    // below.
    if (state.RememberedSpeed >= 1) {
        HpglWriter::WriteHpgl(DeviceSettings::ResentSpeedText(state.RememberedSpeed).c_str());
    }
    return DrawingFrame::ChannelResult();
}

} // namespace

// A job that cannot start leaves the library uninitialised, as a channel that cannot open does.
int32_t InitialisePlotter(int32_t& deviceType, int32_t& portKind, int32_t& portNumber) {
    // Comes before the opening, so even a failed initialisation ends a file drawn in steps; a
    // later step of it then answers BadArgument.
    HpglReader::CloseHpglFile();
    if (const int32_t opened = OpenPlotter(deviceType, portKind, portNumber); opened != 0) {
        return opened;
    }
    const int32_t started = WriteFirstJobStart(deviceType);
    if (started != 0) {
        Library().PlotterInitialised = 0;
    }
    return started;
}

int32_t RefreshDeviceList() {
    const int32_t count = EnumerateDevices();
    // Must follow the enumeration, which supplies the list that tells which devices are gone.
    Channels::CloseVanishedChannels();
    return count;
}

int32_t ShowDeviceList(int16_t typeFilter, int16_t kindFilter, int16_t flagMask, char* buffer, int32_t size) {
    // The cast keeps the bits, so a type filter of -1 arrives as 65535.
    return FormatDeviceList(static_cast<uint16_t>(typeFilter), kindFilter, flagMask, buffer, size);
}

int32_t UploadFirmwareImage(const char* imagePath) {
    return FirmwareUpload::UploadFirmware(imagePath != nullptr ? imagePath : "");
}

} // namespace DeviceCalls
