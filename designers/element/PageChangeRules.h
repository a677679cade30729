#pragma once
// The element designer's way between its pages as plain code: the parameter page an element goes on
// to (a carrier with rows takes the group kind of the option chosen), what entering it leaves
// pending, and Back's question before a pending change is left. The window switches the pages.

#include "designers/element/ElementDesignerState.h"

#include <string>

namespace ElementDesigner {

// Back from a parameter page.
enum class LeaveAnswer {
    Stay,       // Cancel: the page stays as it is
    StoreFirst, // Yes: the page is left once its boxes are accepted and it was stored
    Leave,      // No, or nothing pending: the page is left, its change dropped
};

class PageChangeRules {
public:
    explicit PageChangeRules(FormState& state) : state_(state) {}

    // The parameter page of the element; singleGroup: optSingleGroup is set.
    Page ParameterPage(bool singleGroup);
    // A parameter page was entered: nothing is pending yet and the design's first segment is shown.
    void Entered();
    // Back: "msg032" with the element's name asks while something is pending.
    LeaveAnswer Leave(const std::string& elementName) const;

private:
    FormState& state_;
};

} // namespace ElementDesigner
