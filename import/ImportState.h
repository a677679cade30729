#pragma once
// The shared state of the importers: what one import keeps between its steps and until the next
// import; each line says who writes it.

#include <cstdint>
#include <string>

namespace ImportFORMAT {

// The values of section "[PROJECT]" of the plate-list import, kept until the next import.
// Written by ImportFORMAT::GetProjectInfo (PlateListImport.cpp).
extern std::string ImportBasePlateName;
extern std::string ImportManufacturerName;

} // namespace ImportFORMAT

namespace ImportKRV {

// The capital height of "[MARKINGPARAMETER]" (1/10 mm), taken as each rating-plate import starts.
// Written by ImportKRV::Krv (RatingPlateImport.cpp).
extern int32_t importCapitalHeight;
// A text got a height below importCapitalHeight in this import.
// Written by ImportKRV::Krv and its FitTextHeight (RatingPlateImport.cpp).
extern bool textHeightReduced;

} // namespace ImportKRV
