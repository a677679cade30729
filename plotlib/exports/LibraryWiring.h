#pragma once
// Connects the library's parts once, before the first export runs: the engine's output goes to the
// current device channel, and the device list is built from the machine's devices, or from a device
// simulator's when machine.ini names one (plotlib/device/DeviceSimulator.h). The job files earlier
// runs left in the temporary folder are deleted then.

namespace LibraryWiring {

void WireLibrary();

} // namespace LibraryWiring
