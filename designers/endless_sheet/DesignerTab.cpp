/*
 * Creates the object for a parameter tab and holds the opening steps shared by the endless
 * designer's tabs. Begin settles the label flags and the current label and segment first, then
 * calls for the design area and the highlight.
 */
#include "designers/endless_sheet/DesignerTab.h"

#include "designers/element/TagDesigning.h"
#include "designers/endless_sheet/GroupTab.h"
#include "designers/endless_sheet/StripTab.h"
#include "designers/endless_sheet/TagRowTab.h"
#include "designers/endless_sheet/frmDesigner.h"
#include "shell/ProgramGlobals.h"
#include "view/Highlighting.h"

namespace EndlessSheet {

void EndlessTab::Begin(bool tagTab) {
    FormState& state = frame_.State();
    if (state.newElement)
        frame_.ShowStatusMessage("");
    state.newLabel = state.newElement;
    state.labelChanged = false;
    // The label goes back to 0 only for the tag tab, the segment only for a new element; otherwise
    // each keeps its value.
    if (tagTab)
        CurrentLabel = 0;
    if (state.newElement)
        CurrentSegment = 0;
    TagDesigning::GetDesignRect("0");
    Highlighting::SetSegmentHighlight();
}

std::unique_ptr<DesignerTab> MakeParameterTab(ParameterTab tab, frmDesigner& frame) {
    switch (tab) {
    case ParameterTab::TagRow:
        return std::make_unique<TagRowTab>(frame);
    case ParameterTab::Strips:
        return std::make_unique<StripTab>(frame);
    case ParameterTab::Groups:
        return std::make_unique<GroupTab>(frame);
    }
    // Reached only by a value outside the three tabs.
    return nullptr;
}

} // namespace EndlessSheet
