/*
 * Holds the one settings object of the process, created from the installation's file on first use
 * unless one was installed.
 */
#include "platform/registry/MachineSettings.h"

#include "platform/registry/MachineSettingsFile.h"
#include "platform/registry/ProgramFolder.h"

namespace Registry {

namespace {

std::unique_ptr<MachineSettings>& Installed() {
    static std::unique_ptr<MachineSettings> settings;
    return settings;
}

} // namespace

const MachineSettings& Current() {
    auto& settings = Installed();
    if (!settings) {
        settings = std::make_unique<MachineSettingsFile>(LocateMachineConfig(ExecutableFolder()));
    }
    return *settings;
}

// Destroys the previous back-end, so references obtained from Current() must not outlive this
// call.
void Install(std::unique_ptr<MachineSettings> settings) {
    Installed() = std::move(settings);
}

} // namespace Registry
