#pragma once
// The entry points of the output dialogs for the windows and the start-up wiring above them.

#include "output/device/DeviceChooser.h"
#include "platform/dialogs/OwnerWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace OutputDialogs {

// The device type dialog, modal. True when it was left with OK: with isNewProject the chosen type
// is then current, otherwise it is the preset device type (DeviceState.ChosenDeviceType).
bool ShowDeviceTypes(bool isNewProject, QWidget* owner = nullptr);

// The device selection dialog, modal, listing the names in order with the entry at the 0-based
// position proposed selected: the 1-based position chosen, 0 when cancelled or closed.
int32_t ChooseDevice(const std::vector<std::string>& printerNames, std::size_t proposed,
                     QWidget* owner = nullptr);

// The plot dialog for the current base plate on the chosen device, modal.
void ShowPlotProject(QWidget* owner = nullptr);
// The pen depots dialog, modal.
void ShowPenDepots(QWidget* owner = nullptr);
// The engrave dialog, modal, for the current base plate on the device the caller has opened.
void ShowEngraveProject(QWidget* owner = nullptr);

// The device road's choice among several devices through the device selection dialog.
class DialogDeviceChooser : public NVPlotCalls::DeviceChooser {
public:
    int32_t Choose(const std::vector<std::string>& printerNames, std::size_t proposed) override {
        return ChooseDevice(printerNames, proposed, Dialogs::OwnerWindow());
    }
};

} // namespace OutputDialogs
