#pragma once
// The character codes the catalogue marks for a font: CharCodes for the text fonts, SymbolCodes for
// the symbol fonts, one Boolean column per font (or per code page) and one row per code.

#include "platform/db/SqlText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MarkingEditorRules {

// The codes the table marks True in the first of the columns it has, ascending. Throws AppError
// when it has none of them.
std::vector<uint8_t> CatalogueCodes(Db::SqlText table, const std::vector<std::string>& columns);

} // namespace MarkingEditorRules
