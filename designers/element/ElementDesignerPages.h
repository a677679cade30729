#pragma once
// The procedures of the element designer's two parameter pages, which the window calls on its way
// from page to page, when it loads an element and when it applies the shown page. The tag-group page
// and the strip page each fill one of these against the window (ElementDesignerForm).

#include "designers/element/ElementDesignerState.h"

#include <functional>
#include <memory>

namespace ElementDesigner {

// The tag-group page (page 1).
class TagGroupProcedures {
public:
    virtual ~TagGroupProcedures() = default;
    // Clears the boxes; fillDefaults gives a new group the default values, resetAll also the
    // remembered gaps and the orientation.
    virtual void ResetTagParameters(bool fillDefaults, bool resetAll) = 0;
    // Lists the element's label groups (lstUserLabels).
    virtual void GetUserLabels() = 0;
    // Shows the group of the 1-based list entry in the boxes.
    virtual void LoadLabelParameter(int32_t entry) = 0;
    virtual void UpdateTagControls() = 0;
    // Checks and stores the shown group; false when it was not stored.
    virtual bool ApplyTagGroup() = 0;
    // Shows the selected element's engraving material and frame immersion depth (engraver designer).
    virtual void LoadEngravingMaterial() = 0;
};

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
