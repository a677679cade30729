/*
 * Stores the strips the page's boxes describe and then brings the design element, label list and
 * page back in step with the stored rows. cmdApplyStrips settles the question about layouts and
 * calls ApplyStrips, which reloads only after StoreStrips returned true. When a check fails, the
 * pending flags stay set, so the operator can correct the boxes and apply again.
 */
#include "designers/element/StripCommands.h"

#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/LabelGroupChecks.h"
#include "designers/element/LabelLayoutFlags.h"
#include "designers/element/StripPage.h"
#include "designers/element/StripStore.h"
#include "shell/Messages.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <optional>
#include <stdexcept>

using ElementDesigner::StripPageForm;

namespace StripCommands {

namespace {

class WaitCursor {
public:
    explicit WaitCursor(StripPageForm& form) : form_(form) { form_.SetWaitCursor(true); }
    ~WaitCursor() { form_.SetWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    StripPageForm& form_;
};

// The rows a new element is stored with, from the page; none for a stored element.
std::optional<StripStore::NewElement> NewElementOf(StripPageForm& form, const std::string& fixture) {
    if (!form.State().isNewElement)
        return std::nullopt;
    // ListNumber throws when the fixture text is not a whole number; StoreStrips catches that and
    // returns false.
    return StripStore::NewElement{StripPage::ListNumber(fixture), form.AllowEngraving(),
                                  form.EngravingMaterialIndex(), form.ThicknessText()};
}

} // namespace

bool StoreStrips(StripPageForm& form) {
    // The destructor takes the wait cursor away on every way out, the early returns and the caught
    // exceptions included.
    const WaitCursor wait(form);
    try {
        const ElementDesigner::UserElementEntry element = form.SelectedUserElement();
        LabelGroupParameter strip;
        strip.LabelName = element.Name;
        strip.LabelType = "Strip";
        // Only the position is needed for the offset check, which may move the strip to (0, 0).
        // FillStripRecord derives Right and Bottom from Left and Top, so it has to run after that
        // check.
        strip.Left = DesignerNumbers::Micrometres(form.BoxText(11));
        strip.Top = DesignerNumbers::Micrometres(form.BoxText(12));
        if (!TagDesigning::CheckMinimumOffset(strip, element.Fixture))
            return false;
        StripPage::FillStripRecord(form, strip);
        if (!TagDesigning::CheckParameters(strip, true))
            return false;
        return StripStore::WriteStrips(element, strip, NewElementOf(form, element.Fixture));
    } catch (const std::exception&) {
        // Rolled back by the transaction's end; the page keeps the operator's entries.
        return false;
    }
}

bool ApplyStrips(StripPageForm& form) {
    if (!StoreStrips(form))
        return false;
    bool isStrip = false;
    TagDesigning::AddDesignElement(form.SelectedUserElement().Name, isStrip);
    Highlighting::SetSegmentHighlight();
    // LoadStripParameter reads the label list, so the list has to be renewed before the page is
    // loaded.
    form.GetUserLabels();
    ElementDesigner::FormState& state = form.State();
    // Cleared only now because NewElementOf still needed isNewElement while storing, and before
    // UpdateStripControls, which enables the partition buttons only without a pending change.
    state.isNewElement = false;
    state.newGroupPending = false;
    state.parametersChanged = false;
    state.isCopy = false;
    form.SelectUserLabel(1);
    state.selectedGroupIndex = 1;
    StripPage::LoadStripParameter(form);
    // LoadStripParameter has just set sectionCount from the stored rows, so these are the labels
    // of the first strip.
    for (int32_t i = 0; i < state.sectionCount; ++i)
        Highlighting::ShowLabelHighlight(i);
    Win32Api::ShowDesignBasePlate();
    StripPage::UpdateStripControls(form);
    return true;
}

void cmdApplyStrips(StripPageForm& form) {
    const ElementDesigner::FormState& state = form.State();
    if (!state.newGroupPending && !state.parametersChanged)
        return;
    // Compares the boxes with the design element in memory, so it must run before ApplyStrips
    // reloads that element.
    const bool changed = StripPage::StripGeometryChanged(form);
    if (TagDesigning::HasAnyLabelLayout(state.newGroupPending) && changed) {
        if (!Messages::ShowWarning("msg119", Messages::MbDefaultButton2))
            return;
        TagDesigning::ResetLabelLayouts();
    }
    ApplyStrips(form);
}

} // namespace StripCommands
