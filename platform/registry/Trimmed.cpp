/*
 * Trims by returning a view into the caller's text, which must therefore outlive the result.
 */
#include "platform/registry/Trimmed.h"

namespace Registry {

namespace {

std::string_view TrimmedOf(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // For " a b " with spaces as blanks, first is 1 and the last is 3, so the length is 3.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::string_view TrimmedSpaces(std::string_view text) {
    return TrimmedOf(text, " ");
}

std::string_view TrimmedBlanks(std::string_view text) {
    return TrimmedOf(text, " \t");
}

std::string_view TrimmedWhiteSpace(std::string_view text) {
    return TrimmedOf(text, " \t\n\v\f\r");
}

} // namespace Registry
