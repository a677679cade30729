#pragma once
// The user element list of the element designer's element page as plain code: the row selected when
// the list is filled, another row chosen while a new element is not yet stored, a name typed in
// place, and the New and Delete commands. The window keeps the list and shows what these answer.

#include "designers/element/ElementDesignerList.h"
#include "designers/element/ElementDesignerState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ElementDesigner {

// What choosing another row leads to.
enum class RowChoice {
    Load,            // the chosen element is shown
    None,            // the new element's own row
    Refused,         // the operator keeps the new element: the row chosen before stays
    DropNewThenLoad, // the new element's row leaves the list, then the chosen element is shown
};

// A name typed in place: taken or refused (its reason told); editEnabled: the new element may go on
// to its parameter page.
struct NameEntry {
    bool accepted = false;
    bool editEnabled = false;
};

class ElementListRules {
public:
    explicit ElementListRules(ElementDesignerForm& form) : form_(form) {}

    // The row of the element the designer was opened for, else the first; -1 for an empty list.
    static int32_t OpeningRow(const std::vector<ElementRow>& rows, const std::string& elementName);
    // Another row chosen; a new element is dropped only after "msg031".
    RowChoice Choose(bool chosenIsNewRow);
    // The name typed for the row named oldName; isNewRow: the new element's row. A stored element is
    // renamed in the file and the design; a new one may go on when its kind and plate are chosen
    // (else "msg123" says what is missing).
    NameEntry NameTyped(const std::string& name, bool isNewRow, const std::string& oldName, bool kindChosen,
                        bool plateChosen);
    // cmdNew: a row for the new element stands first.
    void BeginNew() { form_.State().isNewElement = true; }
    // cmdDelete of the selected row: a new element goes unasked, a stored one after "msg030". True
    // when the row leaves the list.
    bool Delete(const std::string& name);

private:
    ElementDesignerForm& form_;
};

} // namespace ElementDesigner
