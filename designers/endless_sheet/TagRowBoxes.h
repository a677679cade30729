#pragma once
// The boxes of the endless designer's tag tab, 0 to 4: a tag's height and width, the tags of a row,
// the gap in a row and the gap between rows. Their values as a new row shows them, and what an edit
// leads to: a stored row marked changed, the label layout withdrawn after a size edit, and the gap in
// a row that follows its count.

#include "designers/endless_sheet/DesignerBoxes.h"

namespace EndlessSheet {

class TagRowBoxes final : public DesignerBoxes {
public:
    TagRowBoxes(const FrameKind& frame, DesignerForm& form) : DesignerBoxes(frame, form) {}

    // Boxes 0 to 4 to "0.00", "0.00", "1", "0.000", "0.000", the gap in a row disabled with its count
    // of 1.
    void Reset();

private:
    void Edited(int32_t index) override;
};

// The first edit of a stored endless label (its tag row or its strip) marks it changed and forgets the
// gap set aside.
void MarkEndlessLabelEdited(FormState& state);

} // namespace EndlessSheet
