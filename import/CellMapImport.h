#pragma once
// The cell-map workbook import of the keyword "HALDORIN": the element just placed (the current
// segment's, or segment 0's) takes into each marking of its first label the fixed text or the text
// of one cell of the workbook's first worksheet, with the format of its record in the element's
// section of Import.ini (CellMapSection.h). Each record's font is loaded, so that its display sizes
// and its text origin follow that font. A text is measured against the marking's width at the
// rotations 0 and 180 degrees and against its height at any other.

#include <string>

namespace ImportHALDORIN {

// Errors show the box under "Import.Excel"; the markings written before keep their texts.
void Excel(const std::string& path);

} // namespace ImportHALDORIN
