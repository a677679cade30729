#pragma once

#include <cstdint>

namespace Engine {

// Switching the loaded plotter font at run time: CT loads a font file and its character table 1,
// and a failure puts the previous font, image and table back together. Font files come from the
// font cache; for a font whose block programs only set table addresses, table 1 as its programs left
// it is kept too and put back on the next switch to the same bytes.

namespace FontSelection {

// Loads font number, scans its directory and loads character table 1: 0, or the combined failure
// code with the previous font, image and table current again.
uint16_t SelectCharacterTable(uint16_t number);

// After a run or a measurement that ended with another table loaded: the catalogue font and its
// table 1 become current again. 0 when nothing had to be done or the reload succeeded.
uint16_t RestoreCatalogueFont();

namespace Testing {
void ForgetPreparedTables();
} // namespace Testing

} // namespace FontSelection

} // namespace Engine
