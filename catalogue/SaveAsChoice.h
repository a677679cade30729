#pragma once
// The choice of the name under which an editor saves the current element as a user element: the
// list of the user file's elements, with the current element picked when it is one of them, and
// what the name in the (editable) list box stands for when the operator saves.

#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

struct SaveAsList {
    std::vector<std::string> names; // every user element, ascending
    int selected = -1;              // the entry of the current element; -1 when it is none
    std::string text;               // the list box's text: the current element's name
};

// The list for the current element. False, after the common error box under location, when the
// user file cannot be read.
bool FillSaveAsList(const std::string& currentElement, std::string_view location, SaveAsList& list);

enum class SaveAsTarget {
    NewElement,       // a name of no entry: the element is copied under it
    CurrentElement,   // the current element's own entry: it is overwritten
    OtherUserElement, // another user element's entry: refused
};

// An entry is chosen only when the text equals it exactly: an editable list box keeps its index
// while its text is typed over.
SaveAsTarget PickTarget(const std::vector<std::string>& names, const std::string& text,
                        const std::string& currentElement);

} // namespace Catalogue
