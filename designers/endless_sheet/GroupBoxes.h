#pragma once
// The boxes of the sheet designer's group tab, 0 to 7: a tag's width and height, the tags across and
// down, the first tag's left and top, the gaps across and down. Their values as a new group shows
// them, and what an edit leads to: a stored group marked changed with the group commands withdrawn,
// the label layout withdrawn after a size edit, and each gap following its count.

#include "designers/endless_sheet/DesignerBoxes.h"

namespace EndlessSheet {

class GroupBoxes final : public DesignerBoxes {
public:
    GroupBoxes(const FrameKind& frame, DesignerForm& form) : DesignerBoxes(frame, form) {}

    // Boxes 0 to 7 to their defaults, or empty, each gap box enabled unless its count reads "1"; the
    // first orientation.
    void Reset(bool withDefaults);

private:
    void Edited(int32_t index) override;
};

} // namespace EndlessSheet
