#pragma once
// The engraving panel of the element designer's element page as plain code: the frame depth the
// operator leaves (checked, shown with one decimal, stored when it differs from the stored one), the
// material chosen, and the release of a plotter element for engraving; a stored element's entries
// are written at once, a new element's go with its first store.

#include "designers/element/ElementDesignerState.h"
#include "designers/element/StripPageForm.h"

#include <optional>
#include <string>

namespace ElementDesigner {

// The depth box left with text: accepted or not, the text the box shows then (nullopt keeps the
// typed one), the message shown after it (empty for none) and whether the shown depth differs from
// the stored one.
struct DepthEntry {
    bool accepted = false;
    std::optional<std::string> shown;
    std::string messageKey;
    bool changed = false;
};

class EngravingPanelRules {
public:
    explicit EngravingPanelRules(const FormState& state) : state_(state) {}

    // Empty or beyond 0 to 2 mm: refused without a message; no number: 0.0 shown, then "msg036".
    DepthEntry AcceptDepth(const std::string& text) const;
    // Writes the material (materialChanged) or the depth of the selected stored element while the
    // change handlers act; listEmpty: no element listed.
    void Store(const std::string& elementName, bool listEmpty, int32_t materialIndex,
               const std::string& depth, bool materialChanged);
    // chkAllowEngraving clicked on a stored element while the change handlers act.
    void Release(const UserElementEntry& element, bool released) const;

private:
    const FormState& state_;
    std::string storedDepth_; // the depth text as stored
};

} // namespace ElementDesigner
