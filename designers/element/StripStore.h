#pragma once
// Storing the strip page: every Apply writes the strips at once into the user file, in one
// transaction, and rebuilds the design element and the page from what was stored. The separators
// drawn in a section survive a store that keeps the section's size; a section no longer stored
// leaves no label, placement or component behind.

#include "designers/element/StripPageForm.h"

namespace StripStore {

// Checks the strip record (the minimum offset, then the values and the design area) before
// anything is written, then replaces the element's sections (a new element gets its Elements,
// FixtureIDs and, in the engraver designer, EngravingParameter rows in the same transaction). True
// when committed; a failure rolls back, and an unexpected error ends it without a message of its own.
bool StoreStrips(ElementDesigner::StripPageForm& form);
// StoreStrips, then the design element, the label list and the page reloaded, every pending flag
// cleared and the first strip's sections highlighted. False when nothing was stored.
bool ApplyStrips(ElementDesigner::StripPageForm& form);
// cmdApplyStrips: asks "msg119" before a changed geometry drops stored layouts.
void cmdApplyStrips(ElementDesigner::StripPageForm& form);

} // namespace StripStore
