#pragma once
// Opening the plotter: the device-side steps of the library's initialisation. The caller (the
// initialising export) then resets the engine's HP-GL writer and writes the job header, which
// starts the first job on the channel opened here.

#include <cstdint>

// Chooses the device, writes its type, port kind and port number back and opens its channel:
// device type -1 takes the device-list entry at position portNumber; an explicit type on port kind
// 2 or 3 rebuilds the list, closes vanished channels and takes the first entry of that type, else
// the first entry. On success the engine's active device type is set and PlotterInitialised is 1;
// on failure the library stays uninitialised. 0, -1 (bad type, kind, index, or no free channel), -4 (empty
// list on a USB port, device failure), or the USB library's open code.
int32_t OpenPlotter(int32_t& deviceType, int32_t& portKind, int32_t& portNumber);
