/*
 * Splits label names at the first backslash and builds the names of copied labels, returning a new
 * string each time.
 */
#include "data/DatabaseLabelNames.h"

namespace Database {

namespace {

constexpr char Separator = '\\';

} // namespace

std::string LabelPart(std::string_view labelName) {
    // Without a backslash find gives npos, and substr then takes the whole name. "A\B\C" gives "A"
    // here and "B\C" in ElementPart.
    return std::string(labelName.substr(0, labelName.find(Separator)));
}

std::string ElementPart(std::string_view labelName) {
    const auto at = labelName.find(Separator);
    return at == std::string_view::npos ? std::string() : std::string(labelName.substr(at + 1));
}

std::string CatalogueCopyName(std::string_view sourceName, std::string_view newElement) {
    const auto at = sourceName.find(Separator);
    if (at == std::string_view::npos)
        return std::string(sourceName) + Separator + std::string(newElement);
    // The + 1 keeps the backslash itself in the new name.
    return std::string(sourceName.substr(0, at + 1)) + std::string(newElement);
}

std::string UserCopyName(std::string_view sourceName, std::string_view newElement) {
    const auto at = sourceName.find(Separator);
    const std::string_view kept =
        at == std::string_view::npos ? std::string_view() : sourceName.substr(0, at + 1);
    return std::string(kept) + std::string(newElement);
}

} // namespace Database
