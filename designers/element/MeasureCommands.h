#pragma once
// The measuring commands of the strip page and the tag page: choose and open the device, check that
// it holds the element's support plate, keep the first position 1 mm off the small plates' origin,
// run the measuring dialog and, when the measured size changed, ask before stored layouts (and for
// strips the sections) are reset; then store as the page's Apply does. The designer's change
// handlers rest (eventsEnabled False) from the saving of the size boxes to every end.

#include "designers/element/StripPageForm.h"

#include <functional>

namespace MeasureCommands {

// What the measuring dialog answers after it closed.
struct Measurement {
    bool CancelMeasure = true;
    bool ResetLayout = false;   // the tag sizes changed
    bool ResetLayouts = false;  // the strip sizes changed
    bool ResetSections = false; // the strip length changed
};
// Shows the measuring dialog modally over the designer.
using MeasureDialog = std::function<Measurement(ElementDesigner::ElementDesignerForm& form)>;

void cmdMeasureStrips(ElementDesigner::StripPageForm& form, const MeasureDialog& dialog);
void cmdMeasureTags(ElementDesigner::StripPageForm& form, const MeasureDialog& dialog);

} // namespace MeasureCommands
