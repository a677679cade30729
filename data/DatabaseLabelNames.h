#pragma once
// User label names: "<label part>\<element part>", split at the first backslash. The backslash is
// data, never a path separator.

#include <string>
#include <string_view>

namespace Database {

// Everything before the first backslash; the whole name when it has none.
std::string LabelPart(std::string_view labelName);
// Everything after the first backslash; empty when the name has none.
std::string ElementPart(std::string_view labelName);

// The name of a catalogue label copied for the user element newElement: the source up to and
// including its first backslash, then newElement; a source without one gets a backslash added.
std::string CatalogueCopyName(std::string_view sourceName, std::string_view newElement);
// The name of a user label copied for newElement: the source up to and including its first
// backslash, then newElement; newElement alone for a source without a backslash.
std::string UserCopyName(std::string_view sourceName, std::string_view newElement);

} // namespace Database
