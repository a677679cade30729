#pragma once
// The parameter boxes txtParameter of the endless and the sheet designer: the entry check run when a
// box is left, by the frame's box rules (FrameKind::boxRules), and the change handling of an edit,
// which acts only while the boxes are not being filled. What an entry and an edit lead to besides is
// the business of the tab that holds the box: TagRowBoxes, StripBoxes and GroupBoxes.

#include "designers/endless_sheet/DesignerForm.h"
#include "designers/endless_sheet/FrameKinds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace EndlessSheet {

class DesignerBoxes {
public:
    enum class Entry { Accepted, Refused, NotANumber };
    // The entry check of box index: an accepted entry is shown in its pattern (raising the change
    // handling where the text changes) and goes on to the tab's steps; a refused one shows nothing and
    // a text that is no number (or that overflows its conversion) shows "msg036". The caller keeps
    // the focus in the box unless accepted. A box beyond the frame's rules is not checked.
    Entry Check(int32_t index);
    // The change handling of box index (its text was changed by the operator or by Write).
    void Changed(int32_t index);
    // Sets the box's text and raises the change handling when it changed.
    void Write(int32_t index, const std::string& text);

    DesignerBoxes(const DesignerBoxes&) = delete;
    DesignerBoxes& operator=(const DesignerBoxes&) = delete;

protected:
    DesignerBoxes(const FrameKind& frame, DesignerForm& form) : form_(form), rules_(frame.boxRules) {}
    ~DesignerBoxes() = default;

    // The tab's steps after box index took an entry, shown in its pattern; typed is the entry as the
    // operator typed it. Refused keeps the focus in the box.
    virtual Entry AfterEntry(int32_t /*index*/, const std::string& /*typed*/) { return Entry::Accepted; }
    // The tab's change handling of box index; the writes it makes raise none of their own.
    virtual void Edited(int32_t index) = 0;

    // A count box's gap box follows it: disabled and zero while the count reads "1".
    void FollowCount(int32_t countBox, int32_t gapBox, std::string& savedGap);
    // The gap box takes input unless its count box reads "1".
    void EnableGap(int32_t countBox, int32_t gapBox);

    DesignerForm& form_;

private:
    const std::vector<BoxRule>& rules_;
};

} // namespace EndlessSheet
