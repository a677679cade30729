#pragma once
// What the strip page's rules, its store and the measuring commands reach of the element designer's
// window beyond ElementDesignerForm: the selected user element, the label list, the strip page's
// control states and the window's own procedures they call. The window implements it; tests
// implement it without a window.

#include "designers/element/ElementDesignerState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ElementDesigner {

// The selected entry of lstUserElements: its text and sub-items 1 to 3.
struct UserElementEntry {
    std::string Name;
    std::string BasePlateType;
    std::string Fixture; // the fixture number as text
    std::string DeviceType;
};

// The enabled states of the strip page's controls that its rules set.
struct StripControls {
    bool distanceEnabled = false; // txtParameter(13)
    bool layoutEnabled = false;   // fraStripLayout and lblPartition
    // txtParameter(14 + i) with lblSection(i) and lblMM(6 + i); a disabled box shows the button-face
    // colour, an enabled one the window colour.
    bool sectionEnabled[5] = {};
    bool partitionEnabled[5] = {};         // cmdPartition(i)
    bool engravingMaterialVisible = false; // fraEngravingMaterial
};

class StripPageForm : public ElementDesignerForm {
public:
    virtual UserElementEntry SelectedUserElement() const = 0;
    virtual std::vector<UserLabelEntry> UserLabels() const = 0;
    virtual void SetDirectionIndex(int32_t index) = 0;
    virtual StripControls StripControlStates() const = 0;
    virtual void SetStripControls(const StripControls& controls) = 0;
    // chkAllowEngraving, cmbEngravingMaterial's list index and txtThickness (engraver designer).
    virtual bool AllowEngraving() const = 0;
    virtual int32_t EngravingMaterialIndex() const = 0;
    virtual std::string ThicknessText() const = 0;
    // The hourglass while a store runs.
    virtual void SetWaitCursor(bool on) = 0;
    // Refills lstUserLabels from the user file and selects its 1-based entry.
    virtual void GetUserLabels() = 0;
    virtual void SelectUserLabel(int32_t entry) = 0;
    // The window's procedures the measuring commands call: whether the device holds the element's
    // support plate (showing its own messages), the strip sections following the strip length and
    // the tag page's Apply.
    virtual bool CheckDesignFixture() = 0;
    virtual void ResetStripSections() = 0;
    virtual bool ApplyTagGroup() = 0;
};

} // namespace ElementDesigner
