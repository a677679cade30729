#pragma once
// The procedures of the element designer's strip page, which the window calls on its way from page
// to page and when it applies the page, filled against the window (ElementDesignerForm) by what
// start-up installs.

#include "designers/element/ElementDesignerState.h"

#include <functional>
#include <memory>

namespace ElementDesigner {

// The strip page (page 2).
class StripProcedures {
public:
    virtual ~StripProcedures() = default;
    virtual void ResetStripParameters() = 0;
    // Shows the strip of the 1-based list entry in the boxes.
    virtual void LoadStripParameter(int32_t entry) = 0;
    virtual void UpdateStripControls() = 0;
    // Checks and stores the shown strip set; false when it was not stored.
    virtual bool ApplyStrips() = 0;
    // The page's buttons.
    virtual void cmdApplyStrips() = 0;
    virtual void cmdMeasureStrips() = 0;
    // The tag page's Measure, which takes the same way to the device.
    virtual void cmdMeasureTags() = 0;
};

// Makes the strip page's procedures for a window; installed once from start-up. Without it the strip
// page shows nothing and stores nothing, and neither Measure does anything; a maker that gives none
// leaves it so.
using StripProceduresMaker = std::function<std::unique_ptr<StripProcedures>(ElementDesignerForm& form)>;
void SetStripProcedures(StripProceduresMaker maker);
std::unique_ptr<StripProcedures> MakeStripProcedures(ElementDesignerForm& form);

} // namespace ElementDesigner
