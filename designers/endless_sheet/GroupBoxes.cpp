/*
 * Reacts to edits in the group boxes and refills them, sharing the change flags and saved gaps in
 * FormState with the group tab.
 */
#include "designers/endless_sheet/GroupBoxes.h"

#include "shell/NumberText.h"

namespace EndlessSheet {

void GroupBoxes::Edited(int32_t index) {
    FormState& state = form_.State();
    // Only the first edit of a stored group gets in here; later edits keep the gaps saved since
    // then.
    if (!state.newLabel && !state.labelChanged && !state.labelCopied) {
        state.labelChanged = true;
        state.savedGaps = {};
        form_.SetControlEnabled("cmdNewLabel", -1, false);
        form_.SetControlEnabled("cmdCopyLabel", -1, false);
    }
    if (index == 0 || index == 1)
        form_.SetControlEnabled("cmdLabelLayout", -1, false);
    // Count box 3 drives gap box 7 and savedGaps[1].
    if (index == 2 || index == 3)
        FollowCount(index, index + 4, state.savedGaps[index - 2]);
}

void GroupBoxes::Reset(bool withDefaults) {
    FormState& state = form_.State();
    state.parametersLoaded = false;
    const std::string zero2 = NumberText::FormatHalfAway(0.0, 2);
    const std::string zero3 = NumberText::FormatHalfAway(0.0, 3);
    const std::string texts[] = {zero2, zero2, "1", "1", zero2, zero2, zero3, zero3};
    for (int32_t index = 0; index < 8; ++index)
        form_.SetBoxText(index, withDefaults ? texts[index] : std::string());
    // The gaps come after the texts because their enabling depends on the counts just written.
    EnableGap(2, 6);
    EnableGap(3, 7);
    form_.SetOrientationIndex(0);
    state.parametersLoaded = true;
}

} // namespace EndlessSheet
