/*
 * Passes device list choices on only while events are enabled, and mutes events while the plot or
 * engrave settings are being reset.
 */
#include "markingeditor/MarkingEditor.h"

namespace MarkingEditorRules {

void MarkingEditor::DeviceListChosen(DeviceList list) {
    if (eventsEnabled)
        device.DeviceListChosen(list);
}

void MarkingEditor::ResetPlotSettings() {
    eventsEnabled = false;
    device.ResetPlotSettings();
    eventsEnabled = true;
}

void MarkingEditor::ResetEngraveSettings() {
    eventsEnabled = false;
    device.ResetEngraveSettings();
    eventsEnabled = true;
}

} // namespace MarkingEditorRules
