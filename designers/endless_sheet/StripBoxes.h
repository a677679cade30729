#pragma once
// The boxes of the endless designer's strip tab, 5 to 12: the strip's width and height, the number of
// strips and up to five sections. Their values as a new strip shows them, the section rule that keeps
// the sections adding up to the strip's height, the section rows' enabled states, and what an edit
// leads to: a stored strip marked changed and its partitions withdrawn.

#include "designers/endless_sheet/DesignerBoxes.h"

namespace EndlessSheet {

class StripBoxes final : public DesignerBoxes {
public:
    StripBoxes(const FrameKind& frame, DesignerForm& form) : DesignerBoxes(frame, form) {}

    // Boxes 5 to 12 to 1000.00, "0.00", "1" and "0.00" five times.
    void Reset();
    // The enabled states of the section boxes, their rows and partition buttons.
    void ShowSections();

private:
    // A new height (not the one shown again) starts again from one section; a section's entry goes
    // through the section rule.
    Entry AfterEntry(int32_t index, const std::string& typed) override;
    void Edited(int32_t index) override;
    // The sections shown add up to that height, the strip height they were made for.
    bool SectionsSpan(int32_t height) const;
    // One section spanning the strip height of box 6; raises the change handling of the boxes it changes.
    void ResetSections();
    // The section rule for the section box just accepted (8 to 12); false when the sections would
    // exceed the strip height (nothing changed then).
    bool AdjustSections(int32_t index);
};

} // namespace EndlessSheet
