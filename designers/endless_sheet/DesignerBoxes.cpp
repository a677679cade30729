/*
 * Checks and formats what is typed into the parameter boxes and passes changes on to the tab
 * class. Check parses the text, applies the box's rule, puts the formatted value in the box
 * through Write and ends in AfterEntry. Write leads to Changed, which calls Edited only while
 * parametersLoaded is set; FollowCount sets the gap box by the same path.
 */
#include "designers/endless_sheet/DesignerBoxes.h"

#include "designers/element/DesignerNumbers.h"
#include "platform/error/AppError.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"

#include <optional>

namespace EndlessSheet {

namespace {

// Whether the check holds; nullopt for a text that is no number or overflows its conversion.
std::optional<bool> CheckHolds(BoxCheck check, const std::string& text, double value) {
    try {
        switch (check) {
        case BoxCheck::Count:
            return DesignerNumbers::Count(text) > 0;
        case BoxCheck::Section:
            // A section may be zero, but a positive one below MinimumSection is refused.
            return DesignerNumbers::Micrometres(text) >= MinimumSection || value == 0.0;
        case BoxCheck::NotNegative:
            break;
        }
        // The result is dropped; the call is made for the AppError it raises when the value cannot
        // be converted.
        DesignerNumbers::Micrometres(text);
        return value >= 0.0;
    } catch (const AppError&) {
        return std::nullopt;
    }
}

} // namespace

DesignerBoxes::Entry DesignerBoxes::Check(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= rules_.size())
        return Entry::Accepted;
    const BoxRule& rule = rules_[static_cast<std::size_t>(index)];
    const std::string text = form_.BoxText(index);
    if (text.empty())
        return Entry::Refused;
    const std::optional<double> value = NumberText::Parse(text);
    const std::optional<bool> holds = value ? CheckHolds(rule.check, text, *value) : std::nullopt;
    if (!holds) {
        Messages::ShowMessage("msg036");
        return Entry::NotANumber;
    }
    if (!*holds)
        return Entry::Refused;
    // Written before AfterEntry, so the tab's steps find the formatted value in the box.
    Write(index, NumberText::FormatHalfAway(*value, rule.decimals));
    return AfterEntry(index, text);
}

void DesignerBoxes::Write(int32_t index, const std::string& text) {
    if (form_.BoxText(index) == text)
        return;
    form_.SetBoxText(index, text);
    Changed(index);
}

void DesignerBoxes::Changed(int32_t index) {
    FormState& state = form_.State();
    if (!state.parametersLoaded)
        return;
    // Lowered while Edited runs: a Write made there still sets its box, but its call of Changed
    // returns at once instead of nesting.
    state.parametersLoaded = false;
    Edited(index);
    state.parametersLoaded = true;
}

// If the count goes from 3 to 1 with a gap of 2.5, the gap's text moves to savedGap and the box
// shows zero. A second call at count 1 finds that zero and keeps the saved text. At count 4 the
// gap is written back and savedGap emptied, so going on to 5 leaves the box alone.
void DesignerBoxes::FollowCount(int32_t countBox, int32_t gapBox, std::string& savedGap) {
    if (form_.BoxText(countBox) == "1") {
        const std::optional<double> gap = NumberText::Parse(form_.BoxText(gapBox));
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

void DesignerBoxes::EnableGap(int32_t countBox, int32_t gapBox) {
    form_.SetBoxEnabled(gapBox, form_.BoxText(countBox) != "1");
}

} // namespace EndlessSheet
