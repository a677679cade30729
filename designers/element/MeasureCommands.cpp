#include "designers/element/MeasureCommands.h"

#include "designers/element/DesignerNumbers.h"
#include "designers/element/LabelLayoutFlags.h"
#include "designers/element/StripCommands.h"
#include "output/device/NVPlotCalls.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"

#include <cmath>
#include <string>
#include <vector>

using ElementDesigner::StripPageForm;

namespace MeasureCommands {

namespace {

constexpr int32_t OffsetMinimum = 1000;

// What differs between the two commands.
struct Command {
    int32_t positionBoxes[2];
    int32_t firstBox, lastBox; // the boxes the dialog reads and the measurement writes
    const char* offsetKey;
};
constexpr Command Strips{{11, 12}, 8, 13, "msg043"};
constexpr Command Tags{{4, 5}, 0, 7, "msg118"};

// The texts of the command's boxes before it changed any.
using SavedBoxes = std::vector<std::string>;

// eventsEnabled False while it lives, True again at its end.
class EventsSuspended {
public:
    explicit EventsSuspended(StripPageForm& form) : form_(form) { form_.State().eventsEnabled = false; }
    ~EventsSuspended() { form_.State().eventsEnabled = true; }
    EventsSuspended(const EventsSuspended&) = delete;
    EventsSuspended& operator=(const EventsSuspended&) = delete;

private:
    StripPageForm& form_;
};

// Steps 1 to 3: a device chosen, opened and holding the element's plate.
bool DeviceReady(StripPageForm& form) {
    if (CurrentPlotter.Index < 0 && !NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
        return false;
    if (!NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) {
        NVPlotCalls::ResetPlotter();
        return false;
    }
    return form.CheckDesignFixture();
}

bool BoxesHoldNumbers(const StripPageForm& form, const Command& command) {
    for (int32_t box = command.firstBox; box <= command.lastBox; ++box)
        if (!NumberText::Parse(form.BoxText(box)))
            return false;
    return true;
}

// The first position on the plates 48, 128, 50 and 129 lies at the origin or 1 mm off it in both
// directions; the operator may move it to the origin. False when declined.
bool MinimumOffset(StripPageForm& form, const Command& command) {
    const std::string fixture = form.SelectedUserElement().Fixture;
    if (fixture != "48" && fixture != "128" && fixture != "50" && fixture != "129")
        return true;
    const auto read = [&](int32_t box) {
        return std::nearbyint(DesignerNumbers::NumberOrZero(form.BoxText(box)) * 1000.0);
    };
    const double x = read(command.positionBoxes[0]);
    const double y = read(command.positionBoxes[1]);
    if (!((x > 0 || y > 0) && (x < OffsetMinimum || y < OffsetMinimum)))
        return true;
    if (!Messages::ShowWarningWith(command.offsetKey, NumberText::FormatHalfAway(OffsetMinimum / 1000.0, 1)))
        return false;
    for (int32_t box : command.positionBoxes)
        form.SetBoxText(box, NumberText::FormatHalfAway(0, 2));
    return true;
}

// Steps 4 to 7: saves the box texts, checks the boxes and the offset and measures. False when
// the command ends there.
bool Measure(StripPageForm& form, const Command& command, const MeasureDialog& dialog, SavedBoxes& saved,
             Measurement& measurement) {
    for (int32_t box = command.firstBox; box <= command.lastBox; ++box)
        saved.push_back(form.BoxText(box));
    if (!BoxesHoldNumbers(form, command)) {
        Messages::ShowMessage("msg036");
        return false;
    }
    if (!MinimumOffset(form, command))
        return false;
    measurement = dialog(form);
    return !measurement.CancelMeasure;
}

// Step 8's Cancel: nothing is stored, so every box the command wrote gets its text back and the page
// shows what it showed before.
bool Declined(StripPageForm& form, const Command& command, const char* key, const SavedBoxes& saved) {
    if (Messages::ShowWarning(key, Messages::MbDefaultButton2))
        return false;
    for (int32_t box = command.firstBox; box <= command.lastBox; ++box)
        form.SetBoxText(box, saved.at(static_cast<size_t>(box - command.firstBox)));
    return true;
}

} // namespace

void cmdMeasureStrips(StripPageForm& form, const MeasureDialog& dialog) {
    if (!DeviceReady(form))
        return;
    const EventsSuspended suspended(form);
    SavedBoxes saved;
    Measurement m;
    if (!Measure(form, Strips, dialog, saved, m))
        return;
    ElementDesigner::FormState& state = form.State();
    const bool ask =
        (TagDesigning::HasAnyLabelLayout(state.newGroupPending) && (m.ResetLayouts || m.ResetSections)) ||
        (m.ResetSections && state.sectionCount > 1);
    if (ask) {
        if (Declined(form, Strips, "msg119", saved))
            return;
        if (m.ResetLayouts)
            TagDesigning::ResetLabelLayouts();
    }
    // A single section takes the measured length even when nothing was asked.
    if (m.ResetSections)
        form.ResetStripSections();
    state.parametersChanged = !state.newGroupPending;
    StripCommands::ApplyStrips(form);
}

void cmdMeasureTags(StripPageForm& form, const MeasureDialog& dialog) {
    if (!DeviceReady(form))
        return;
    const EventsSuspended suspended(form);
    SavedBoxes saved;
    Measurement m;
    if (!Measure(form, Tags, dialog, saved, m))
        return;
    ElementDesigner::FormState& state = form.State();
    if (TagDesigning::HasLabelLayout(state.newGroupPending) && m.ResetLayout) {
        if (Declined(form, Tags, "msg120", saved))
            return;
        // Nothing is stored when the layout could not be reset.
        if (!TagDesigning::ResetSelectedLabelLayout())
            return;
    }
    state.parametersChanged = !(state.newGroupPending || state.isCopy);
    form.ApplyTagGroup();
}

} // namespace MeasureCommands
