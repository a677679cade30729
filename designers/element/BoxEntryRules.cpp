/*
 * Carries an entry in one parameter box over to the boxes and state that depend on it. Accept
 * checks a finished entry, shows it formatted and derives the dependent boxes; Changed reacts to
 * typing and marks the page changed. Both switch eventsEnabled off while they write boxes, and
 * Changed returns at once while it is off, so these writes do not count as the operator's. The
 * returned structs tell the caller which controls to adjust.
 */
#include "designers/element/BoxEntryRules.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/ElementDesignerBoxes.h"
#include "designers/element/StripPage.h"
#include "shell/Messages.h"

namespace ElementDesigner {

namespace {

constexpr int32_t LastSectionBox = 18;

} // namespace

BoxEntry BoxEntryRules::Accept(int32_t index, const std::string& text) {
    const BoxCheck check = CheckBox(index, text);
    if (check.result == BoxCheck::NotANumber) {
        Messages::ShowMessage("msg036");
        return {};
    }
    if (check.result == BoxCheck::Refused)
        return {};
    FormState& state = form_.State();
    const bool events = state.eventsEnabled;
    state.eventsEnabled = false;
    // A section shows its entry formatted only once the sections take it; refused, it keeps the text
    // as typed.
    const bool section =
        index >= FirstSectionBox &&
        form_.StripControlStates().sectionEnabled[static_cast<size_t>(index - FirstSectionBox)];
    // Box 9 must hold its new text before ResetSections reads it below. A section box whose
    // control is not enabled is treated as a plain box and is not balanced.
    if (!section)
        form_.SetBoxText(index, check.text);
    BoxEntry entry{true, false};
    // Row height and gap together make up VScale: with a VScale of 20000, a height of 15 mm leaves
    // a gap of 5 mm in box 7.
    if (index == 1 && state.groupKind == 1) {
        const int32_t height = DesignerNumbers::Micrometres(check.text);
        form_.SetBoxText(7, DesignerNumbers::MillimetreText(CurrentDesignRect.VScale - height, 3));
    } else if (index == 9) {
        // Leaving the length box without a new length keeps the operator's sections.
        if (DesignerNumbers::Micrometres(check.text) != state.stripLength)
            ResetSections();
        entry.updateStrips = true;
    } else if (section) {
        // The balancing works on a copy holding the new text for the edited box and the shown
        // texts for the others. When it refuses, neither the boxes nor sectionCount have been
        // touched.
        StripSections sections{state.sectionCount, state.stripLength, {}};
        for (int32_t box = FirstSectionBox; box <= LastSectionBox; ++box)
            sections.texts[static_cast<size_t>(box - FirstSectionBox)] =
                box == index ? check.text : form_.BoxText(box);
        entry.accepted = BalanceStripSections(sections, index);
        if (entry.accepted) {
            state.sectionCount = sections.sectionCount;
            for (int32_t box = FirstSectionBox; box <= LastSectionBox; ++box)
                form_.SetBoxText(box, sections.texts[static_cast<size_t>(box - FirstSectionBox)]);
            entry.updateStrips = true;
        }
    }
    state.eventsEnabled = events;
    return entry;
}

BoxChange BoxEntryRules::Changed(int32_t index) {
    FormState& state = form_.State();
    BoxChange change;
    if (!state.eventsEnabled)
        return change;
    state.eventsEnabled = false;
    const auto countChanged = [&](int32_t countBox, int32_t gapBox, std::string& remembered) {
        std::string gap = form_.BoxText(gapBox);
        CountChanged(form_.BoxText(countBox), gap, remembered, change.gapEnabled);
        form_.SetBoxText(gapBox, gap);
        change.gapBox = gapBox;
    };
    if (index <= 7) {
        // The first change drops gaps remembered from earlier, so they cannot reappear in the new
        // entry. This has to come before countChanged, which may set a gap aside for this very
        // change.
        if (!state.Pending()) {
            state.parametersChanged = true;
            change.markChanged = true;
            rememberedGaps_[0].clear();
            rememberedGaps_[1].clear();
        }
        // Count boxes 2 and 3 pair with gap boxes 6 and 7 and with remembered slots 0 and 1. Boxes
        // 4 to 7 need no more than the mark above.
        if (index <= 1)
            change.layoutCommandsOff = true;
        else if (index <= 3)
            countChanged(index, index + 4, rememberedGaps_[index - 2]);
    } else {
        if (!state.newGroupPending && !state.parametersChanged) {
            state.parametersChanged = true;
            rememberedStripGap_.clear();
            StripPage::UpdatePartitionButtons(form_);
        }
        if (index == 10)
            countChanged(10, 13, rememberedStripGap_);
    }
    // Setting true equals restoring here, because the method returns early when the flag was off.
    state.eventsEnabled = true;
    return change;
}

// Reads the length from box 9 and rewrites boxes 14 to 18 without touching eventsEnabled; Accept
// has already switched it off when it calls this.
void BoxEntryRules::ResetSections() {
    StripSections sections;
    ElementDesigner::ResetStripSections(sections, form_.BoxText(9));
    FormState& state = form_.State();
    state.sectionCount = sections.sectionCount;
    state.stripLength = sections.stripLength;
    for (int32_t box = FirstSectionBox; box <= LastSectionBox; ++box)
        form_.SetBoxText(box, sections.texts[static_cast<size_t>(box - FirstSectionBox)]);
}

} // namespace ElementDesigner
