#pragma once
// The library's one state record (there is no handle: one process-wide instance). The device type
// of the open channel lives with the engine, whose job header reads it
// (plotlib/engine/DeviceTypeParams.h DeviceTypes::ActiveDeviceTypeCode); it is set there only.

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t LibraryDirectorySize = 1024;

struct LibraryState {
    uint8_t PlotterInitialised = 0;                   // 1 after a successful initialisation
    int16_t CurrentDeviceIndex = -1;                  // chosen device-list entry; -1 none
    int16_t CurrentChannelIndex = 0;                  // current channel slot
    char LibraryDirectory[LibraryDirectorySize] = {}; // folder of the library's file, with a trailing "/"
};

LibraryState& Library();

// Sets LibraryDirectory to the folder of the module that holds this code (libnvplot.so, or a test
// program); a folder too long for the field leaves it empty.
void UpdateLibraryDirectory();
