#pragma once
// The endless designer's tag tab: one row of tags, their size, count and gaps in boxes 0 to 4, with
// Apply and the label layout.

#include "designers/endless_sheet/DesignerTab.h"
#include "designers/endless_sheet/TagRowBoxes.h"

namespace EndlessSheet {

class TagRowTab : public EndlessTab {
public:
    explicit TagRowTab(frmDesigner& frame);

    QWidget* Build() override;
    void Enter() override;
    void Reset() override;
    bool Apply() override;

private:
    // cmdApplyTags: asks "msg120" before a changed size drops the stored layout.
    void ApplyTags();

    TagRowBoxes boxes_;
};

} // namespace EndlessSheet
