#pragma once
// The commands of the element designer's tag-group page as plain code over the window's boxes and
// state (ElementDesignerForm): what is pending, choosing another group of the list, a new group and
// a copy, renaming and deleting a group, the name a new group is stored under, Apply's question
// before stored layouts go, and the automatic layout of the tags. The window keeps the list and the
// other controls and shows what these answer.

#include "designers/element/ElementDesignerState.h"
#include "designers/element/TagGroupStore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ElementDesigner {

// What a click on another group of the list leads to.
enum class GroupChoice {
    None,           // the shown group itself
    Refused,        // the operator keeps the pending change: the shown group stays selected
    DropShownFirst, // the unsaved group or copy leaves the list, then the clicked group is shown
    Take,           // the clicked group is shown
};

// What Delete did to the shown group.
enum class GroupDeletion {
    Kept,    // the operator declined: nothing changed
    Dropped, // an unsaved group or copy leaves the list, the file untouched
    Deleted, // the file lost the placement: the list is read again
    Failed,  // the file refused (its box shown): the list stays
};

class TagGroupCommands {
public:
    explicit TagGroupCommands(ElementDesignerForm& form) : form_(form) {}

    // The group of the 1-based entry was clicked; "msg034" asks before a pending change is dropped,
    // and every answer but Refused leaves nothing pending.
    GroupChoice Choose(int32_t entry);
    // The group of the entry is the one shown and the design element's current label.
    void Shown(int32_t entry);
    // cmdNewLabel and cmdCopyLabel: the new entry stands first. A copy of a group per row is placed
    // below the rows in use; entries counts the copy.
    void BeginNewGroup();
    void BeginCopy(int32_t entries);
    // cmdDeleteLabel on the shown entry; a stored group is deleted after "msg035". Every answer but
    // Kept leaves nothing pending.
    GroupDeletion Delete(const std::string& elementName, const UserLabelEntry& shown);
    // A name typed for the entry named oldName: nullopt when refused (its reason told) or while the
    // shown group is a copy; no rows for the new group, whose name the store takes; else the rows
    // renamed after the file.
    std::optional<std::vector<std::size_t>> Rename(const std::vector<UserLabelEntry>& entries,
                                                   const std::string& oldName, const std::string& name,
                                                   const std::string& elementName);
    // Apply of a new group waits for a name the element takes (the reason told, an empty name silent).
    bool NameWanted(bool hasEntry, const std::string& groupName, const std::string& elementName) const;
    // Stores the page; when committed the design element is built again and nothing is pending.
    bool Store(const TagGroupValues& page);
    // cmdApplyTags goes on: something is pending and, where a changed size drops the stored layout,
    // the operator agreed ("msg120") and it was dropped.
    bool ReadyToApply();

    // The automatic layout over the design area into boxes 0 to 7; after "msg044" the box that
    // takes the focus, after "msg040" none.
    struct LayOutResult {
        bool laidOut = false;
        int32_t focusBox = -1;
    };
    LayOutResult LayOut(int32_t outline);

private:
    ElementDesignerForm& form_;
};

} // namespace ElementDesigner
