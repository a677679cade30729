/*
 * Carries out the tag page's commands on groups: choosing, creating, copying, deleting, renaming,
 * storing and laying out. They share the form's state, in which a new group, a copy or changed
 * values count as pending until they are stored or dropped. Choose and Delete report what happened
 * through their result and leave the label list to the caller. Boxes are written with events
 * switched off, so that the page does not treat these values as typing.
 */
#include "designers/element/TagGroupCommands.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/ElementDesignerBoxes.h"
#include "designers/element/LabelLayoutFlags.h"
#include "designers/element/TagGroupPage.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

namespace ElementDesigner {

GroupChoice TagGroupCommands::Choose(int32_t entry) {
    FormState& state = form_.State();
    if (entry == state.selectedGroupIndex)
        return GroupChoice::None;
    // Without pending changes the entry can be taken at once. Otherwise the operator is asked, and
    // a refusal leaves the pending state untouched.
    if (!state.Pending())
        return GroupChoice::Take;
    if (!Messages::ShowWarning("msg034", 0))
        return GroupChoice::Refused;
    // This is read before ClearPending resets the state. A new group or a copy exists only on the
    // page, so its shown entry has to be dropped before another is taken.
    const bool unsaved = state.newGroupPending || state.isCopy;
    state.ClearPending();
    return unsaved ? GroupChoice::DropShownFirst : GroupChoice::Take;
}

void TagGroupCommands::Shown(int32_t entry) {
    // List entries count from 1 and labels from 0, so entry 3 makes label 2 current.
    CurrentLabel = entry - 1;
    form_.State().selectedGroupIndex = static_cast<int16_t>(entry);
}

void TagGroupCommands::BeginNewGroup() {
    form_.State().newGroupPending = true;
    form_.State().selectedGroupIndex = 1;
}

void TagGroupCommands::BeginCopy(int32_t entries) {
    FormState& state = form_.State();
    state.isCopy = true;
    state.selectedGroupIndex = 1;
    if (state.groupKind != 2)
        return;
    const bool events = state.eventsEnabled;
    state.eventsEnabled = false;
    // The offset is the number of steps below the first entry times the scale: 3 entries at a
    // VScale of 5000 give 10000, which is 10 mm.
    form_.SetBoxText(5, DesignerNumbers::MillimetreText((entries - 1) * CurrentDesignRect.VScale, 2));
    // The earlier value is restored rather than true, because a caller may have switched events
    // off itself.
    state.eventsEnabled = events;
}

GroupDeletion TagGroupCommands::Delete(const std::string& elementName, const UserLabelEntry& shown) {
    FormState& state = form_.State();
    GroupDeletion done = GroupDeletion::Dropped;
    // A new group or a copy has no stored rows, so it is dropped without a question or a delete.
    if (!state.newGroupPending && !state.isCopy) {
        if (!Messages::ShowWarning("msg035", 0))
            return GroupDeletion::Kept;
        bool isStrip = false;
        // Failed stands until DeleteTagGroup succeeds. The pending state is cleared after a
        // failure too, but not when the operator declines, as that returns earlier.
        done = GroupDeletion::Failed;
        if (DeleteTagGroup(elementName, shown, isStrip)) {
            state.isStripElement = isStrip;
            done = GroupDeletion::Deleted;
        }
    }
    state.ClearPending();
    return done;
}

std::optional<std::vector<std::size_t>> TagGroupCommands::Rename(const std::vector<UserLabelEntry>& entries,
                                                                 const std::string& oldName,
                                                                 const std::string& name,
                                                                 const std::string& elementName) {
    const FormState& state = form_.State();
    // A new group has no old name to compare with, so an empty one is passed.
    if (state.isCopy || RefuseGroupName(name, elementName, state.newGroupPending ? std::string() : oldName))
        return std::nullopt;
    if (state.newGroupPending) {
        form_.ShowStatusMessage("");
        // An empty list means that the name is accepted and no entry needs renaming, whereas
        // nullopt means that the name was not taken.
        return std::vector<std::size_t>{};
    }
    return RenameTagGroup(entries, oldName, name);
}

bool TagGroupCommands::NameWanted(bool hasEntry, const std::string& groupName,
                                  const std::string& elementName) const {
    // The name is checked last, so RefuseGroupName runs only for a new group that has an entry.
    return form_.State().newGroupPending && hasEntry && RefuseGroupName(groupName, elementName, {});
}

bool TagGroupCommands::Store(const TagGroupValues& page) {
    // A failed store returns before the state changes, so the group stays pending and can be
    // stored again.
    if (!StoreTagGroup(page))
        return false;
    FormState& state = form_.State();
    // A local copy goes to AddDesignElement, so the call cannot alter the state's own flag.
    bool isStrip = state.isStripElement;
    TagDesigning::AddDesignElement(page.elementName, isStrip);
    state.isNewElement = false;
    state.ClearPending();
    return true;
}

bool TagGroupCommands::ReadyToApply() {
    const FormState& state = form_.State();
    if (!state.Pending())
        return false;
    const bool changed =
        TagGeometryChanged(state.parametersChanged, form_.BoxText(0), form_.BoxText(1), state.FrameRadius);
    // LayoutMayGo is consulted only while something is pending.
    return TagDesigning::LayoutMayGo(state.newGroupPending, changed);
}

TagGroupCommands::LayOutResult TagGroupCommands::LayOut(int32_t outline) {
    TagLayoutInput input;
    const auto value = [this](int index) {
        // The boxes hold millimetres and the design area thousandths of them: 12.5 becomes 12500.
        // A box without a number counts as 0.
        return DesignerNumbers::NumberOrZero(form_.BoxText(index)) * 1000.0;
    };
    input.width = value(0);
    input.height = value(1);
    input.gapX = value(6);
    input.gapY = value(7);
    input.areaWidth = CurrentDesignRect.Width;
    input.areaHeight = CurrentDesignRect.Height;
    input.outline = outline;
    const TagLayout layout = CalculateTagLayout(input);
    if (layout.messageKey == "msg044") {
        const std::string minimum = DesignerNumbers::MillimetreText(MinimumSize, 1);
        Messages::ShowMessageWith("msg044", minimum + " x " + minimum + " mm");
        // The result names the box that the caller should focus.
        return {false, layout.focusBox};
    }
    if (!layout.messageKey.empty()) {
        Messages::ShowMessage("msg040");
        return {};
    }
    FormState& state = form_.State();
    const bool events = state.eventsEnabled;
    state.eventsEnabled = false;
    // A turned layout swaps width with height and the two gaps with each other, so a tag of 20 x
    // 10 is shown as 10 x 20. Width and gap are saved first because the boxes are overwritten one
    // by one.
    if (layout.turned) {
        const std::string width = form_.BoxText(0), gapX = form_.BoxText(6);
        form_.SetBoxText(0, form_.BoxText(1));
        form_.SetBoxText(1, width);
        form_.SetBoxText(6, form_.BoxText(7));
        form_.SetBoxText(7, gapX);
    }
    form_.SetBoxText(2, std::to_string(layout.across));
    form_.SetBoxText(3, std::to_string(layout.down));
    // Both boxes start at 5000 thousandths, which is 5 mm.
    form_.SetBoxText(4, DesignerNumbers::MillimetreText(5000, 2));
    form_.SetBoxText(5, DesignerNumbers::MillimetreText(5000, 2));
    state.eventsEnabled = events;
    return {true, -1};
}

} // namespace ElementDesigner
