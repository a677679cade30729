#pragma once
// The strip page's rows in the user file. Storing: the strips are written at once, in one
// transaction, replacing the element's sections; the separators drawn in a section survive a store
// that keeps the section's size, and a section no longer stored leaves no label, placement or
// component behind. Reading, as the page shows them: the element's sections (each a "Strip" label
// placed once per strip), the number of placements and the number of labels named after the
// element. The commands over the page are StripCommands'.

#include "data/DesignerState.h"
#include "designers/element/StripPageForm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace StripStore {

// The rows a new element is stored with: Elements and FixtureIDs, and in the engraver designer
// EngravingParameter.
struct NewElement {
    int32_t fixture = 0;
    bool allowEngraving = false;
    int32_t engravingMaterialIndex = 0;
    std::string thickness;
};

// Replaces the element's sections by the checked strip record (a new element gets its rows in the
// same transaction). True when committed; a failing step rolls back.
bool WriteStrips(const ElementDesigner::UserElementEntry& element, const LabelGroupParameter& strip,
                 const std::optional<NewElement>& newElement);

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
