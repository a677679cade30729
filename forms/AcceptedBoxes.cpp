/*
 * Pairs each watched box with the text its last check left in it, so that a refusal counts only
 * while that text still stands.
 */
#include "forms/AcceptedBoxes.h"

#include <algorithm>

void AcceptedBoxes::Watch(NumberBox& box, NumberBox::Check check) {
    // The check keeps references to this guard and the box, so the guard must outlive every check
    // the box runs.
    box.SetCheck([this, &box, check = std::move(check)](const std::string& text) {
        const bool accepted = check(text);
        // The text as the check left it: an accepted one is shown in its format.
        judged_[&box] = box.text();
        return accepted;
    });
}

bool AcceptedBoxes::Judged(const NumberBox& box) const {
    const auto found = judged_.find(&box);
    return found != judged_.end() && found->second == box.text();
}

bool AcceptedBoxes::Accepted(const std::vector<NumberBox*>& read) {
    for (NumberBox* box : read) {
        if (box->window()->focusWidget() == box && !Judged(*box))
            box->Commit();
    }
    // A box with no judgement of its present text passes here, even while its Refused() is still
    // true.
    return std::none_of(read.begin(), read.end(),
                        [this](const NumberBox* box) { return Judged(*box) && box->Refused(); });
}
