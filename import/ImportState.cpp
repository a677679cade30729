/*
 * Defines the importers' shared values, which start out empty, zero and false.
 */
#include "import/ImportState.h"

namespace ImportFORMAT {

std::string ImportBasePlateName;
std::string ImportManufacturerName;

} // namespace ImportFORMAT

namespace ImportKRV {

int32_t importCapitalHeight = 0;
bool textHeightReduced = false;

} // namespace ImportKRV
