#pragma once
// The user file's settings tables that have no relation to Labels or Elements: deleting or renaming a
// label or an element must delete or rename their rows itself (the other tables follow by cascade).

#include <array>
#include <string_view>

namespace Database {

// Keyed by a full user label name (LabelName).
inline constexpr std::array<std::string_view, 3> LabelSettingsTables{"MarkingDefaults", "ScaleFactors",
                                                                     "StartOffsets"};
// Keyed by an element name (ElementName).
inline constexpr std::array<std::string_view, 2> ElementSettingsTables{"PrintSettings", "StartOffsets"};

} // namespace Database
