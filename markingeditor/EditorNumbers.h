#pragma once
// Numbers as the editor and its preview read them from list entries and settings, and reals taken
// to whole screen units.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace MarkingEditorRules {

// The whole number the text holds and nothing else; nullopt for any other text or one past 32 bits.
std::optional<int32_t> ReadWholeNumber(std::string_view text);
// The same with blanks around the number allowed.
std::optional<int32_t> ReadTrimmedWholeNumber(std::string_view text);
// A whole number written in a list entry; throws AppError (type mismatch) for any other text.
int32_t WholeNumber(const std::string& text);
// To the nearest, an exact half to the even neighbour.
int32_t Nearest(double value);

} // namespace MarkingEditorRules
