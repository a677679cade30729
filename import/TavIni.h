#pragma once
// TAV.ini: which labels of a TAV model's element take the header, the branch and the label texts.
// A model line is "model=", the element's name, ";", then optionally "header=", "branch=" and
// "label=" in this order, each value ended by ";" and each key right after the previous ";". Lines
// are looked at with tabs removed and blanks trimmed; every line not beginning with "model=" is a
// comment.

#include <optional>
#include <string>
#include <vector>

namespace Import {

struct TavLabelNames {
    std::string Header;
    std::string Branch;
    std::string Label;
    bool operator==(const TavLabelNames&) const = default;
};

// The names of the first model line for the element (compared case-sensitively); nullopt when no
// line names it. Throws AppError for a model line read up to the match, or the matching line, whose
// element name or label name lacks its closing ";".
std::optional<TavLabelNames> FindTavLabelNames(const std::vector<std::string>& lines,
                                               const std::string& elementName);

} // namespace Import
