#pragma once
// Whether the selected tags take what a paste writes.

#include <cstdint>

namespace project {

// Enough selected tags for tagsNeeded; when mayLengthen, an endless label whose selection reaches its
// last tag is lengthened instead. False after msg077.
bool PasteSelectionHolds(int32_t tagsNeeded, bool mayLengthen);

} // namespace project
