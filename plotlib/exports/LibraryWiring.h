#pragma once
// Connects the library's parts once, before the first export runs: the engine's output goes to the
// current device channel, and the device list is built from the machine's devices.

namespace LibraryWiring {

void WireLibrary();

} // namespace LibraryWiring
