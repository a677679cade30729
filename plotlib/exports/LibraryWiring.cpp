/*
 * Joins the engine, the device list and the channels to each other, once per process.
 */
#include "plotlib/exports/LibraryWiring.h"

#include "plotlib/device/ChannelOutput.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceListing.h"
#include "plotlib/device/DeviceSimulator.h"
#include "plotlib/device/UsbLibraryChannel.h"
#include "plotlib/device/UsbLibraryDevices.h"
#include "plotlib/engine/OutputBuffer.h"

namespace LibraryWiring {

void WireLibrary() {
    // Static because the engine is given its address and writes through it long after this call
    // returns.
    static ChannelOutput channelOutput;
    // A static's initialiser runs once even under concurrent calls, so later calls change nothing.
    static const bool wired = [] {
        OutputBuffer::SetOutputChannel(&channelOutput);
        SetDeviceEnumerator(&DeviceListing::EnumerateMachineDevices);
        UsbLibraryDevices::InstallUsbLibraryDevices();
        UsbLibraryChannel::RemoveStaleUsbTempFiles();
        InstallDeviceSimulator();
        return true;
    }();
    (void)wired;
}

} // namespace LibraryWiring
