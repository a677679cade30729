/*
 * Picks the parameter page of an element, clears what is pending on entry and turns the operator's
 * answer into a LeaveAnswer on the way back, working on the form state it was constructed with.
 */
#include "designers/element/PageChangeRules.h"

#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

namespace ElementDesigner {

Page PageChangeRules::ParameterPage(bool singleGroup) {
    if (state_.isStripElement)
        return StripPage;
    // A kind other than -1 is kept, so singleGroup decides only once.
    if (state_.groupKind == -1)
        state_.groupKind = singleGroup ? 1 : 2;
    return TagGroupPage;
}

void PageChangeRules::Entered() {
    state_.ClearPending();
    CurrentSegment = 0;
}

LeaveAnswer PageChangeRules::Leave(const std::string& elementName) const {
    if (!state_.Pending())
        return LeaveAnswer::Leave;
    const int32_t answer = Messages::ShowQuestionCancelWith("msg032", elementName, 0);
    if (answer == Messages::IdCancel)
        return LeaveAnswer::Stay;
    return answer == Messages::IdYes ? LeaveAnswer::StoreFirst : LeaveAnswer::Leave;
}

} // namespace ElementDesigner
