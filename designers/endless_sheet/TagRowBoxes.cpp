/*
 * Reacts to edits of the tag row boxes and restores the values of a new row, with the gap in the
 * row tied to the count through the saved gap in the form state.
 */
#include "designers/endless_sheet/TagRowBoxes.h"

#include "shell/NumberText.h"

namespace EndlessSheet {

// Later edits leave the saved gap alone, because labelChanged is already set by then.
void MarkEndlessLabelEdited(FormState& state) {
    if (!state.newLabel && !state.labelChanged) {
        state.labelChanged = true;
        state.savedGap.clear();
    }
}

void TagRowBoxes::Edited(int32_t index) {
    FormState& state = form_.State();
    MarkEndlessLabelEdited(state);
    if (index == 0 || index == 1)
        form_.SetControlEnabled("cmdLabelLayout", -1, false);
    if (index == 2)
        FollowCount(2, 3, state.savedGap);
}

void TagRowBoxes::Reset() {
    FormState& state = form_.State();
    state.parametersLoaded = false;
    const std::string zero2 = NumberText::FormatHalfAway(0.0, 2);
    const std::string zero3 = NumberText::FormatHalfAway(0.0, 3);
    const std::string texts[] = {zero2, zero2, "1", zero3, zero3};
    for (int32_t index = 0; index < 5; ++index)
        form_.SetBoxText(index, texts[index]);
    EnableGap(2, 3);
    state.parametersLoaded = true;
}

} // namespace EndlessSheet
