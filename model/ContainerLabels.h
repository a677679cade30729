#pragma once
// Whether a label of the design element (segment 0 of base plate 0 of the current project) carries a
// layout of its own, kept in memory as the layout editors apply or clear one: a "Tag" label with a
// layout is a "Container", an "Endless" label an "EndlessContainer"; other types keep their type.
// The editors store the type themselves.

#include <string>

namespace TagDesigning {

// Every design label of that name (exact) carries a layout.
void SetContainerLabel(const std::string& labelName);
// Every design label of that name carries none.
void ResetContainerLabel(const std::string& labelName);

} // namespace TagDesigning
