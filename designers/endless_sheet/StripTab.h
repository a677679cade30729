#pragma once
// The endless designer's strip tab: the strip's width and height, the number of strips and up to
// five sections in boxes 5 to 12, each section with its partition into the strip layout, and Apply.

#include "designers/endless_sheet/DesignerTab.h"
#include "designers/endless_sheet/StripBoxes.h"

#include <vector>

namespace EndlessSheet {

class StripTab : public EndlessTab {
public:
    explicit StripTab(frmDesigner& frame);

    QWidget* Build() override;
    void Enter() override;
    void Reset() override;
    bool Apply() override;
    // "cmdPartition" and "lblSection" (with its unit) of a section.
    bool SetItemEnabled(std::string_view name, int32_t index, bool enabled) override;

private:
    // cmdApplyStrips: asks "msg119" before a changed geometry drops stored layouts.
    void ApplyStripButton();
    void DivideSection(int32_t section);

    StripBoxes boxes_;
    std::vector<QWidget*> partitionButtons_;
    std::vector<QWidget*> sectionLabels_; // the section's caption and unit, two per section
};

} // namespace EndlessSheet
