#pragma once
// The program's services behind the model's neighbour interface: each subsystem above the model
// overrides here what it answers for, and start-up installs one instance before the main window is
// made. What is not overridden keeps the model's own default.

#include "model/ModelNeighbours.h"

class ProgramServices : public ModelNeighbours::Services {
public:
    void ProcessEvents() override;

    // Output devices: the device road and the device type dialog.
    bool SelectPlotter(int32_t typeFilter, int32_t kindFilter, int32_t flagMask, bool quiet) override;
    bool InitializePlotter() override;
    bool GetFixtures() override;
    void ResetPlotter() override;
    bool ChooseDeviceForNewProject() override;
};
