/*
 * Handles the endless designer's strip boxes after an entry or an edit, keeping up to five
 * sections in line with the strip height. A new height collapses the sections to one, while a
 * section entry is balanced against the others or refused; both then refresh the rows. The
 * sectionCount and stripHeight in the form's state carry the arrangement from one entry to the
 * next and must agree with the boxes. Edits set the changed flag and withdraw the partition
 * buttons.
 */
#include "designers/endless_sheet/StripBoxes.h"

#include "designers/element/DesignerNumbers.h"
#include "designers/endless_sheet/Strips.h"
#include "designers/endless_sheet/TagRowBoxes.h"
#include "shell/NumberText.h"

#include <cmath>

namespace EndlessSheet {

namespace {

constexpr int32_t StripWidthBox = 5;
constexpr int32_t StripHeightBox = 6;
constexpr int32_t LastSection = FirstSectionBox + MaxSections - 1;

using DesignerNumbers::NumberOrZero;

std::string Millimetres(double micrometres) {
    return NumberText::FormatHalfAway(micrometres / 1000.0, 2);
}

} // namespace

DesignerBoxes::Entry StripBoxes::AfterEntry(int32_t index, const std::string& typed) {
    if (index == StripHeightBox) {
        // Leaving the height box without a new height keeps the operator's sections.
        if (!SectionsSpan(DesignerNumbers::Micrometres(form_.BoxText(StripHeightBox))))
            ResetSections();
        ShowSections();
    } else if (index >= FirstSectionBox && index <= LastSection && form_.BoxEnabled(index)) {
        // The rule reads the box texts, so the entry must already stand in its box when this runs.
        if (!AdjustSections(index)) {
            // Refused by the sections' sum: the box keeps the entry as typed.
            form_.SetBoxText(index, typed);
            return Entry::Refused;
        }
        ShowSections();
    }
    return Entry::Accepted;
}

void StripBoxes::Edited(int32_t index) {
    FormState& state = form_.State();
    // The width does not affect the sections, so the partition buttons are left alone here.
    if (index == StripWidthBox) {
        MarkEndlessLabelEdited(state);
        return;
    }
    // For a new strip this stays false: there is no stored strip that could differ.
    state.labelChanged = !state.newLabel;
    for (int32_t button = 0; button < MaxSections; ++button)
        form_.SetControlEnabled("cmdPartition", button, false);
}

void StripBoxes::Reset() {
    FormState& state = form_.State();
    // Off while the defaults go in, so that they do not count as edits of the strip.
    state.parametersLoaded = false;
    form_.SetBoxText(5, NumberText::FormatHalfAway(1000.0, 2));
    form_.SetBoxText(6, Millimetres(0));
    form_.SetBoxText(7, "1");
    for (int32_t index = FirstSectionBox; index <= LastSection; ++index)
        form_.SetBoxText(index, Millimetres(0));
    state.parametersLoaded = true;
}

bool StripBoxes::SectionsSpan(int32_t height) const {
    // Both tests must hold. With sections 6 and 4 a height of 10 shown again keeps them; a height
    // of 12 fails here and starts over.
    if (height != form_.State().stripHeight)
        return false;
    // Summed in 64 bits, since five box values together could exceed 32; unused boxes add zero.
    int64_t sum = 0;
    for (int32_t index = FirstSectionBox; index <= LastSection; ++index)
        sum += DesignerNumbers::Micrometres(form_.BoxText(index));
    return sum == height;
}

void StripBoxes::ResetSections() {
    FormState& state = form_.State();
    state.sectionCount = 1;
    state.stripHeight = DesignerNumbers::Micrometres(form_.BoxText(StripHeightBox));
    // The single section takes the height's own text, so the two read alike.
    Write(FirstSectionBox, form_.BoxText(StripHeightBox));
    for (int32_t index = FirstSectionBox + 1; index <= LastSection; ++index)
        Write(index, Millimetres(0));
}

bool StripBoxes::AdjustSections(int32_t index) {
    FormState& state = form_.State();
    const int32_t count = state.sectionCount;
    const double height = state.stripHeight;
    const int32_t last = 7 + count;
    double sum = 0.0;
    for (int32_t box = FirstSectionBox; box <= last; ++box)
        sum = std::nearbyint(sum + NumberOrZero(form_.BoxText(box)) * 1000.0);
    // Positive when length is missing, negative when the sections are too long.
    const double rest = height - sum;
    const auto grow = [&](int32_t box) {
        Write(box, Millimetres(NumberOrZero(form_.BoxText(box)) * 1000.0 + rest));
    };

    // The moves below are consequences of one entry and must not each run the change handling.
    state.parametersLoaded = false;
    bool adjusted = true;
    if (NumberOrZero(form_.BoxText(index)) == 0.0) {
        if (index == last && count == 1) {
            Write(index, Millimetres(height));
        } else if (index == last) {
            // The section before the removed one absorbs its length: 5, 3, 2 with the last set to
            // 0 becomes 5, 5.
            grow(index - 1);
            state.sectionCount = count - 1;
        } else {
            grow(last);
            state.sectionCount = count - 1;
            // Closes the hole by moving later sections down one box; the box freed at the end is
            // then zeroed. From 2, 5, 3 with the first set to 0, the last grows to 5 and the
            // result is 5, 5.
            for (int32_t box = index; box <= 7 + (count - 1); ++box)
                Write(box, form_.BoxText(box + 1));
            Write(8 + (count - 1), Millimetres(0));
        }
    } else if (sum > height) {
        // Nothing has been written at this point, so the caller only has to put back the typed
        // text.
        adjusted = false;
    } else if (sum < height) {
        // With all five boxes in use no section can be added, so the last one takes the remainder.
        if (count == MaxSections) {
            grow(LastSection);
        } else if (rest < MinimumSection) {
            grow(last);
        } else {
            state.sectionCount = count + 1;
            Write(last + 1, Millimetres(rest));
        }
    }
    state.parametersLoaded = true;
    return adjusted;
}

void StripBoxes::ShowSections() {
    const FormState& state = form_.State();
    const bool rows = NumberOrZero(form_.BoxText(FirstSectionBox)) * 1000.0 > MinimumSection;
    form_.SetControlEnabled("lblPartition", -1, rows);
    for (int32_t row = 0; row < MaxSections; ++row) {
        const int32_t box = FirstSectionBox + row;
        // A zero box is an unused section and stays closed to input.
        const bool enabled = rows && NumberOrZero(form_.BoxText(box)) > 0.0;
        form_.SetBoxEnabled(box, enabled);
        form_.SetControlEnabled("lblSection", row, enabled);
        form_.SetControlEnabled("cmdPartition", row, enabled && !state.newLabel && !state.labelChanged);
    }
}

} // namespace EndlessSheet
