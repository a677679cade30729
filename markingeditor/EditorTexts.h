#pragma once
// The texts the marking editor's rules show, looked up in the loaded language.

#include <string>

namespace MarkingEditorRules {

// The text of the key; throws AppError when the collection has none.
std::string MessageText(const std::string& key);
std::string CaptionText(const std::string& key);
// The text of the key among the other texts; the key itself when there is none.
std::string OtherText(const std::string& key);

} // namespace MarkingEditorRules
