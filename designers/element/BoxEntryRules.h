#pragma once
// What an entry in the element designer's parameter boxes does beyond its own text, as plain code
// over the window's boxes and state: a checked entry shown as the box shows it (a single group's row
// height setting its gap, the strip's length its sections, a section the others), and a change as the
// operator types marking the page changed, with the gap a count of 1 sets aside remembered.

#include "designers/element/StripPageForm.h"

#include <cstdint>
#include <string>

namespace ElementDesigner {

// An entry the box's check took or refused; updateStrips: the strip page's controls follow.
struct BoxEntry {
    bool accepted = false;
    bool updateStrips = false;
};

// A change as the operator types: the tag page's New and Copy are off (markChanged) and so are its
// layout commands (layoutCommandsOff); gapBox, when not -1, takes entries as gapEnabled says.
struct BoxChange {
    bool markChanged = false;
    bool layoutCommandsOff = false;
    int32_t gapBox = -1;
    bool gapEnabled = true;
};

class BoxEntryRules {
public:
    explicit BoxEntryRules(StripPageForm& form) : form_(form) {}

    // The focused box is left with text: refused empty or out of range, "msg036" for no number.
    BoxEntry Accept(int32_t index, const std::string& text);
    // The box's text changed while the change handlers act.
    BoxChange Changed(int32_t index);
    // One section over the whole strip of box 9's length.
    void ResetSections();

private:
    StripPageForm& form_;
    std::string rememberedGaps_[2];  // boxes 6 and 7 while boxes 2 and 3 read "1"
    std::string rememberedStripGap_; // box 13 while box 10 reads "1"
};

} // namespace ElementDesigner
