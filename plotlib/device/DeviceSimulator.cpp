/*
 * Replaces the machine's device back-ends with those of a shared library named in the machine
 * settings. The four back-ends are installed together, after the library, its entry function and
 * the returned machine have all been found, so a failure leaves the current ones in place.
 */
#include "plotlib/device/DeviceSimulator.h"

#include "platform/registry/MachineSettingsFile.h"
#include "plotlib/device/LibraryState.h"

#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

constexpr const char* SettingsKey = "SOFTWARE\\norvane";

std::string ConfiguredFile(const std::filesystem::path& folder) {
    try {
        const Registry::MachineSettingsFile settings(Registry::LocateMachineConfig(folder));
        return settings.Read(SettingsKey, DeviceSimulatorSetting).value_or("");
    } catch (const Registry::ReadError&) {
        // Settings that cannot be read count as no simulator configured.
        return {};
    }
}

} // namespace

bool InstallDeviceSimulator() {
    UpdateLibraryDirectory();
    const std::filesystem::path folder = Library().LibraryDirectory;
    const std::string configured = ConfiguredFile(folder);
    if (configured.empty()) {
        return false;
    }
    // An absolute configured path replaces the folder in this join. After success the library is
    // never closed, because the installed back-ends come from it.
    void* library = dlopen((folder / configured).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    void* entry = dlsym(library, DeviceSimulatorEntry);
    const SimulatedMachine* machine =
        entry != nullptr ? reinterpret_cast<SimulatedMachineEntry>(entry)() : nullptr;
    if (machine == nullptr) {
        dlclose(library);
        return false;
    }
    Spool::SetCurrent(machine->Spooler);
    UsbPrint::SetCurrentBus(machine->UsbPrinters);
    Parport::SetCurrentOpener(machine->ParallelPorts);
    DeviceListing::SetPrinterSource(machine->Printers);
    return true;
}
