// The engrave dialog's tool picture and its material tab with the frame immersion depth.
#include "output/dialogs/frmEngraveProject.h"

#include "data/DataState.h"
#include "output/dialogs/frmEngraveProjectWidgets.h"
#include "output/engrave/EngraveListNumbers.h"

#include <QTabWidget>

using namespace EngraveProject;
using namespace EngraveDialogWidgets;

// Common end of both tool pictures. Circles beyond the end of marks count as unmarked, so a short
// or empty vector clears the rest instead of leaving old marks standing.
void frmEngraveProject::ShowToolMarks(const std::vector<bool>& marks) {
    for (std::size_t i = 0; i < lblTool_.size(); ++i) {
        const bool marked = i < marks.size() && marks[i];
        lblTool_[i]->setEnabled(marked);
        shpCircle_[i]->setStyleSheet(QString("border: 1px solid black; border-radius: %1px; background: %2")
                                         .arg(CircleSize / 2)
                                         .arg(marked ? "rgb(0, 255, 0)" : "transparent"));
    }
}

void frmEngraveProject::ShowCurrentTool(int32_t tool) {
    ShowToolMarks(CurrentToolMarks(tools_, tool));
}

void frmEngraveProject::ShowUsedTools() {
    ShowToolMarks(UsedToolMarks(tools_, chkEngravingTool_->isChecked(),
                                chkEngraveOutlines_->isChecked() || state_.GraphicsToEngrave));
}

// Brings tools_ up to date but draws nothing: the picture follows at the next ShowUsedTools or
// ShowCurrentTool.
void frmEngraveProject::RefreshUsedTools() {
    FindUsedTools(tools_, static_cast<int32_t>(EngravingToolList.size()),
                  {state_.AllSegments, state_.AllTags, state_.AllTexts});
}

void frmEngraveProject::ShowMaterialPage(bool showMaterial) {
    sstToolsAndMaterials_->setTabVisible(showMaterial ? ToolsPageIndex : MaterialPageIndex, false);
    sstToolsAndMaterials_->setTabVisible(showMaterial ? MaterialPageIndex : ToolsPageIndex, true);
    sstToolsAndMaterials_->setCurrentIndex(showMaterial ? MaterialPageIndex : ToolsPageIndex);
    if (!showMaterial)
        return;
    // A depth of 0 counts as not chosen yet, so the operator is led to the list. A stored depth is
    // found by its text, so the entries must be written as FormatScaled writes them; without a
    // match Choose takes the first entry.
    if (state_.FrameImmersionDepth == 0)
        cmbFrameImmersionDepth_->setFocus();
    else
        Choose(cmbFrameImmersionDepth_, FormatScaled(state_.FrameImmersionDepth, 10));
}
