#pragma once
// The bodies of the exports that open the plotter and show the device list.

#include <cstdint>

namespace DeviceCalls {

// Opens the device's channel (plotlib/device/PlotterSetup.h, which writes the chosen type, port
// kind and port number back), then writes the job header of the first job, started paused, and the
// remembered speed. 0, the channel's negative status, or the code of the failed step; a failed
// opening leaves the library uninitialised.
int32_t InitialisePlotter(int32_t& deviceType, int32_t& portKind, int32_t& portNumber);
// Rebuilds the device list and closes the channels whose device is gone: the number of devices.
int32_t RefreshDeviceList();
int32_t ShowDeviceList(int16_t typeFilter, int16_t kindFilter, int16_t flagMask, char* buffer, int32_t size);

// Sends a firmware image to the current channel's device (plotlib/device/FirmwareUpload.h); a
// missing path is an image that cannot be opened.
int32_t UploadFirmwareImage(const char* imagePath);

} // namespace DeviceCalls
