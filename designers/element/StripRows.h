#pragma once
// The strip element's rows in the user file as the strip page reads them: its sections (each a
// "Strip" label placed once per strip), the number of placements and the number of labels named
// after the element. Plain code; StripStore writes them.

#include <cstdint>
#include <string>
#include <vector>

namespace StripStore {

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
