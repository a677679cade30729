#pragma once
// The layout written back into the project model: the edited label's component records rebuilt
// from the layout, one copy per tag (component i of tag t at entry tagCount * i + t, micrometres),
// the default marking of a label without a layout, and the label's layout flag and type. All work
// on the labels of the current segment named like the layout (exact); a name that matches none
// changes nothing.

#include "data/LabelLayout.h"

#include <string>

namespace LayoutEditors {

// Whether the layout holds a text area, radial text area, shape or separator.
bool HasComponents(const LabelLayout& layout);
// Whether it holds shapes or separators but no text area: applying it asks first.
bool HasOnlyShapes(const LabelLayout& layout);

// The label's markings, radial markings, shapes and separators erased with their flags; drillings stay.
void ClearLabelComponents(const std::string& labelName);
// The records of every kind whose flag the layout sets, and those flags on the label.
void WriteComponentsToLabel(const LabelLayout& layout);
// One default marking per tag, inset by the label's frame type and radius; HasMarkings set.
void WriteDefaultMarkingsToLabel(const std::string& labelName);

// Every label of the name: the layout flag set, the type kept.
void SetLabelLayoutFlag(const std::string& labelName);
// Every label of the name: the layout flag cleared, "Container" back to "Tag" and
// "EndlessContainer" back to "Endless".
void ResetLabelLayoutFlag(const std::string& labelName);

// The label cleared, then the layout's components and the flag, or for an empty layout the reset
// and the default marking.
void WriteLayoutToLabel(const LabelLayout& layout);

} // namespace LayoutEditors
