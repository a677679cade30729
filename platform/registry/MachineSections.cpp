/*
 * Parses settings text in one pass, line by line, into a map from folded section name to its
 * values. Lookups fold the key the same way, so both sides must keep using FoldedName.
 */
#include "platform/registry/MachineSections.h"

#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"

#include <algorithm>

namespace Registry {

namespace {

bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (c == '\r') {
            // CR LF counts as one line end; peeking leaves the next line's first character in
            // place after a lone CR.
            if (in.peek() == '\n') {
                in.get(c);
            }
            return true;
        }
        line.push_back(c);
    }
    // A last line without a line end still counts; false means nothing was left to read.
    return any;
}

} // namespace

MachineSections MachineSections::Parse(std::istream& in) {
    MachineSections sections;
    std::vector<NamedValue>* section = nullptr;
    std::string line;
    while (ReadLine(in, line)) {
        const std::string_view trimmed = TrimmedBlanks(line);
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
            continue;
        }
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            // Creates the key even if no values follow, or continues an earlier section. The
            // pointer stays valid as later keys are added, since map nodes do not move.
            section = &sections.keys_[FoldedName(TrimmedBlanks(trimmed.substr(1, trimmed.size() - 2)))];
            continue;
        }
        const auto equals = line.find('=');
        if (section == nullptr || equals == std::string::npos) {
            continue;
        }
        // Cut from line, not trimmed, to keep blanks in the value: " a = b " gives "a" and " b ".
        section->push_back(
            {std::string(TrimmedBlanks(std::string_view(line).substr(0, equals))), line.substr(equals + 1)});
    }
    return sections;
}

const std::vector<NamedValue>& MachineSections::Values(std::string_view key) const {
    // Static, because a reference to it is returned.
    static const std::vector<NamedValue> none;
    const auto found = keys_.find(FoldedName(key));
    return found == keys_.end() ? none : found->second;
}

std::optional<std::string> MachineSections::Read(std::string_view key, std::string_view valueName) const {
    const std::vector<NamedValue>& values = Values(key);
    const auto value = std::ranges::find_if(
        values, [valueName](const NamedValue& named) { return EqualsFolded(named.Name, valueName); });
    if (value == values.end()) {
        return std::nullopt;
    }
    return value->Value;
}

} // namespace Registry
