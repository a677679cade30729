/*
 * Prepares the names for a save box and later classifies the text that stands in it, by exact
 * comparison, so that a difference in case alone already makes a new name.
 */
#include "catalogue/SaveAsChoice.h"

#include "data/DataState.h"
#include "data/UserElementRows.h"
#include "shell/ErrorBoundary.h"

#include <algorithm>

namespace Catalogue {

bool FillSaveAsList(const std::string& currentElement, std::string_view location, SaveAsList& list) {
    list = {};
    // Gathered apart from list, so that a read failing half way leaves the caller an empty list
    // instead of a part of one.
    std::vector<std::string> names;
    if (!Messages::Guard(location, [&] {
            const Db::Rowset rows = UserElementRows::Names();
            for (std::size_t r = 0; r < rows.RecordCount(); ++r)
                names.push_back(Db::ToText(rows.At(r, 0)));
        }))
        return false;
    list.names = std::move(names);
    const auto current = std::find(list.names.begin(), list.names.end(), currentElement);
    if (current != list.names.end())
        list.selected = static_cast<int>(current - list.names.begin());
    list.text = currentElement;
    return true;
}

SaveAsTarget PickTarget(const std::vector<std::string>& names, const std::string& text,
                        const std::string& currentElement) {
    if (std::find(names.begin(), names.end(), text) == names.end())
        return SaveAsTarget::NewElement;
    // Reached only for a listed text: a current element that is not in the list counts as
    // NewElement even when the text is its own name.
    return text == currentElement ? SaveAsTarget::CurrentElement : SaveAsTarget::OtherUserElement;
}

} // namespace Catalogue
