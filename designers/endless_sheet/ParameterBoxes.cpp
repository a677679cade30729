/*
 * Checks, formats and reacts to entries in the numbered boxes of both designers; the window kind
 * decides what each number means. An entry runs through its rule, is written back in its pattern,
 * and the write raises the change handling, which sets the state flags and withdraws buttons. In
 * the endless designer an accepted height or section entry then rearranges the sections and
 * refreshes their rows. The parametersLoaded flag ties this together: it is off while code fills
 * boxes, so that those writes are not taken for edits.
 */
#include "designers/endless_sheet/ParameterBoxes.h"

#include "designers/element/DesignerNumbers.h"
#include "platform/error/AppError.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"

#include <cmath>
#include <optional>

namespace EndlessSheet {

namespace {

enum class Rule { None, NotNegative, Count, Section };

// The decimals are the pattern an accepted entry is rewritten in; they play no part in the test
// itself.
struct BoxRule {
    Rule rule = Rule::None;
    int decimals = 0;
};

constexpr int32_t LastSection = FirstSectionBox + MaxSections - 1;
constexpr int32_t StripHeightBox = 6;
// A shorter remainder does not become a section of its own: 1.6 mm is the least.
constexpr double MinimumSection = 1600.0; // micrometres

// The same number can mean different things: box 3 is a gap with three decimals in the endless
// designer but a count in the sheet designer. A box without a rule is accepted as it stands.
BoxRule RuleOf(WindowKind kind, int32_t index) {
    if (kind == WindowKind::Endless) {
        switch (index) {
        case 0:
        case 1:
        case 5:
        case 6:
            return {Rule::NotNegative, 2};
        case 2:
        case 7:
            return {Rule::Count, 0};
        case 3:
        case 4:
            return {Rule::NotNegative, 3};
        default:
            break;
        }
        if (index >= FirstSectionBox && index <= LastSection)
            return {Rule::Section, 2};
        return {};
    }
    switch (index) {
    case 0:
    case 1:
    case 4:
    case 5:
        return {Rule::NotNegative, 2};
    case 2:
    case 3:
        return {Rule::Count, 0};
    case 6:
    case 7:
        return {Rule::NotNegative, 3};
    default:
        return {};
    }
}

using DesignerNumbers::NumberOrZero;

// Whether the rule holds; nullopt for a text that is no number or overflows its conversion.
std::optional<bool> RuleHolds(Rule rule, const std::string& text, double value) {
    try {
        switch (rule) {
        case Rule::Count:
            return DesignerNumbers::Count(text) > 0;
        // Zero passes although it is below the minimum, because it is how a section gets removed.
        case Rule::Section:
            return DesignerNumbers::Micrometres(text) >= MinimumSection || value == 0.0;
        // The converted value is dropped; the call is there to throw when the text does not fit,
        // which ends as nullopt below.
        default:
            DesignerNumbers::Micrometres(text);
            return value >= 0.0;
        }
    } catch (const AppError&) {
        return std::nullopt;
    }
}

} // namespace

std::string ParameterBoxes::Millimetres(double micrometres) const {
    return NumberText::FormatHalfAway(micrometres / 1000.0, 2);
}

ParameterBoxes::Entry ParameterBoxes::Check(int32_t index) {
    const BoxRule rule = RuleOf(kind_, index);
    if (rule.rule == Rule::None)
        return Entry::Accepted;
    const std::string text = form_.BoxText(index);
    // An empty box is refused without a message, unlike a text that is no number.
    if (text.empty())
        return Entry::Refused;
    const std::optional<double> value = NumberText::Parse(text);
    const std::optional<bool> holds = value ? RuleHolds(rule.rule, text, *value) : std::nullopt;
    if (!holds) {
        Messages::ShowMessage("msg036");
        return Entry::NotANumber;
    }
    if (!*holds)
        return Entry::Refused;
    // The pattern goes in before the sections are worked out, since they are computed from the box
    // texts.
    Write(index, NumberText::FormatHalfAway(*value, rule.decimals));
    if (kind_ != WindowKind::Endless)
        return Entry::Accepted;
    // Each accepted height entry starts again from one section, even if the height is the same as
    // before.
    if (index == StripHeightBox) {
        ResetSections();
        ShowSections();
    } else if (rule.rule == Rule::Section && form_.BoxEnabled(index)) {
        if (!AdjustSections(index)) {
            // Refused by the sections' sum: the box keeps the entry as typed.
            form_.SetBoxText(index, text);
            return Entry::Refused;
        }
        ShowSections();
    }
    return Entry::Accepted;
}

void ParameterBoxes::Write(int32_t index, const std::string& text) {
    // Rewriting the same text must not count as an edit, or merely leaving a box would mark the
    // label as changed.
    if (form_.BoxText(index) == text)
        return;
    form_.SetBoxText(index, text);
    Changed(index);
}

void ParameterBoxes::Changed(int32_t index) {
    FormState& state = form_.State();
    if (!state.parametersLoaded)
        return;
    // Also guards against re-entry: handling a count writes its gap box, and that nested call
    // returns at once instead of running the handling a second time.
    state.parametersLoaded = false;
    if (kind_ == WindowKind::Endless)
        ChangedEndless(index);
    else
        ChangedSheet(index);
    state.parametersLoaded = true;
}

void ParameterBoxes::FollowCount(int32_t countBox, int32_t gapBox, std::string& savedGap) {
    if (form_.BoxText(countBox) == "1") {
        const std::optional<double> gap = NumberText::Parse(form_.BoxText(gapBox));
        // A zero gap is not saved, so a second call while the count still reads "1" cannot
        // overwrite the gap put aside. Example: with a gap of 2.5 a count going from 3 to 1 saves
        // 2.5 and shows 0; going back to 3 restores 2.5 and empties the store.
        if (gap && *gap > 0.0) {
            savedGap = form_.BoxText(gapBox);
            Write(gapBox, NumberText::FormatHalfAway(0.0, 3));
        }
    } else if (!savedGap.empty()) {
        Write(gapBox, savedGap);
        savedGap.clear();
    }
    EnableGap(countBox, gapBox);
}

void ParameterBoxes::EnableGap(int32_t countBox, int32_t gapBox) {
    form_.SetBoxEnabled(gapBox, form_.BoxText(countBox) != "1");
}

void ParameterBoxes::ChangedEndless(int32_t index) {
    FormState& state = form_.State();
    if (index >= StripHeightBox && index <= LastSection) {
        // A new strip is not stored yet, so it stays merely new and is not marked as changed.
        state.labelChanged = !state.newLabel;
        for (int32_t button = 0; button < MaxSections; ++button)
            form_.SetControlEnabled("cmdPartition", button, false);
        return;
    }
    if (index < 0 || index > 5)
        return;
    // At the first edit of a stored label the saved gap is dropped, so that one left from earlier
    // cannot turn up here.
    if (!state.newLabel && !state.labelChanged) {
        state.labelChanged = true;
        state.savedGap.clear();
    }
    if (index == 0 || index == 1)
        form_.SetControlEnabled("cmdLabelLayout", -1, false);
    if (index == 2)
        FollowCount(2, 3, state.savedGap);
}

void ParameterBoxes::ChangedSheet(int32_t index) {
    FormState& state = form_.State();
    // A new or copied group is already pending and needs no further mark; for a stored one the
    // first edit also closes New and Copy.
    if (!state.newLabel && !state.labelChanged && !state.labelCopied) {
        state.labelChanged = true;
        state.savedGaps = {};
        form_.SetControlEnabled("cmdNewLabel", -1, false);
        form_.SetControlEnabled("cmdCopyLabel", -1, false);
    }
    if (index == 0 || index == 1)
        form_.SetControlEnabled("cmdLabelLayout", -1, false);
    // Counts 2 and 3 pair with gaps 6 and 7, hence the offset of 4, and with saved gaps 0 and 1.
    if (index == 2 || index == 3)
        FollowCount(index, index + 4, state.savedGaps[index - 2]);
}

void ParameterBoxes::ResetTagParameters() {
    FormState& state = form_.State();
    state.parametersLoaded = false;
    const std::string zero2 = NumberText::FormatHalfAway(0.0, 2);
    const std::string zero3 = NumberText::FormatHalfAway(0.0, 3);
    const std::string texts[] = {zero2, zero2, "1", zero3, zero3};
    for (int32_t index = 0; index < 5; ++index)
        form_.SetBoxText(index, texts[index]);
    // Needed here because the count was set with the change handling off, so the gap box did not
    // follow by itself.
    EnableGap(2, 3);
    state.parametersLoaded = true;
}

void ParameterBoxes::ResetStripParameters() {
    FormState& state = form_.State();
    state.parametersLoaded = false;
    form_.SetBoxText(5, NumberText::FormatHalfAway(1000.0, 2));
    form_.SetBoxText(6, Millimetres(0));
    form_.SetBoxText(7, "1");
    for (int32_t index = FirstSectionBox; index <= LastSection; ++index)
        form_.SetBoxText(index, Millimetres(0));
    state.parametersLoaded = true;
}

void ParameterBoxes::ResetLabelParameters(bool withDefaults) {
    FormState& state = form_.State();
    state.parametersLoaded = false;
    const std::string zero2 = NumberText::FormatHalfAway(0.0, 2);
    const std::string zero3 = NumberText::FormatHalfAway(0.0, 3);
    const std::string texts[] = {zero2, zero2, "1", "1", zero2, zero2, zero3, zero3};
    for (int32_t index = 0; index < 8; ++index)
        form_.SetBoxText(index, withDefaults ? texts[index] : std::string());
    EnableGap(2, 6);
    EnableGap(3, 7);
    form_.SetOrientationIndex(0);
    state.parametersLoaded = true;
}

void ParameterBoxes::ResetSections() {
    FormState& state = form_.State();
    // The count and height set here are what the section rule works from afterwards, so they must
    // match the boxes written below.
    state.sectionCount = 1;
    state.stripHeight = DesignerNumbers::Micrometres(form_.BoxText(StripHeightBox));
    Write(FirstSectionBox, form_.BoxText(StripHeightBox));
    for (int32_t index = FirstSectionBox + 1; index <= LastSection; ++index)
        Write(index, Millimetres(0));
}

bool ParameterBoxes::AdjustSections(int32_t index) {
    FormState& state = form_.State();
    const int32_t count = state.sectionCount;
    const double height = state.stripHeight;
    // Sections fill the boxes from 8 without holes, so three sections end in box 10.
    const int32_t last = 7 + count;
    double sum = 0.0;
    // Rounding at each step keeps the sum in whole micrometres, so that fractions from the
    // millimetre texts cannot upset the comparisons with the height.
    for (int32_t box = FirstSectionBox; box <= last; ++box)
        sum = std::nearbyint(sum + NumberOrZero(form_.BoxText(box)) * 1000.0);
    const double rest = height - sum;
    const auto grow = [&](int32_t box) {
        Write(box, Millimetres(NumberOrZero(form_.BoxText(box)) * 1000.0 + rest));
    };

    state.parametersLoaded = false;
    bool adjusted = true;
    // A zero removes the section and gives its length to another. At a height of 10, sections 6
    // and 4 with the second set to 0 become a single 10.
    if (NumberOrZero(form_.BoxText(index)) == 0.0) {
        if (index == last && count == 1) {
            Write(index, Millimetres(height));
        } else if (index == last) {
            grow(index - 1);
            state.sectionCount = count - 1;
        } else {
            // The last section takes the length before the boxes move down, so the grown value
            // moves along. Sections 3, 4, 3 with the middle one set to 0 give 3, 0, 7, then 3, 7,
            // 0.
            grow(last);
            state.sectionCount = count - 1;
            for (int32_t box = index; box <= 7 + (count - 1); ++box)
                Write(box, form_.BoxText(box + 1));
            Write(8 + (count - 1), Millimetres(0));
        }
    } else if (sum > height) {
        adjusted = false;
    } else if (sum < height) {
        // Missing length goes to a new section if it is long enough and a box is free, otherwise
        // to the last one. At a height of 10, a single section cut to 6 yields a second of 4; cut
        // to 9 it grows back to 10.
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

void ParameterBoxes::ShowSections() {
    const FormState& state = form_.State();
    const bool rows = NumberOrZero(form_.BoxText(FirstSectionBox)) * 1000.0 > MinimumSection;
    form_.SetControlEnabled("lblPartition", -1, rows);
    for (int32_t row = 0; row < MaxSections; ++row) {
        const int32_t box = FirstSectionBox + row;
        // Boxes of unused sections hold zero and stay locked; a further section comes from
        // shortening an existing one.
        const bool enabled = rows && NumberOrZero(form_.BoxText(box)) > 0.0;
        form_.SetBoxEnabled(box, enabled);
        form_.SetControlEnabled("lblSection", row, enabled);
        // Partitioning is offered for a stored strip without pending edits.
        form_.SetControlEnabled("cmdPartition", row, enabled && !state.newLabel && !state.labelChanged);
    }
}

} // namespace EndlessSheet
