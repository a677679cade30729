#pragma once
// The strip page's rows in the user file. Storing: every Apply writes the strips at once into the
// user file, in one transaction, and rebuilds the design element and the page from what was stored.
// The separators drawn in a section survive a store that keeps the section's size; a section no
// longer stored leaves no label, placement or component behind. Reading, as the page shows them:
// the element's sections (each a "Strip" label placed once per strip), the number of placements and
// the number of labels named after the element.

#include "designers/element/StripPageForm.h"

#include <cstdint>
#include <string>
#include <vector>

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

// One stored section: the label part of its name, its size and its Orientation code.
struct StoredSection {
    std::string Part;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Orientation = 0;
};

// The sections placed on the element, by label name. A failing read raises its error.
std::vector<StoredSection> ReadSections(const std::string& elementName);
// The element's placements, every section of every strip.
int32_t PlacementCount(const std::string& elementName);
// The stored labels named "<part>\<element>" (the part after the first backslash compared whole).
int32_t StoredSectionCount(const std::string& elementName);

} // namespace StripStore
