#pragma once
// The two values of a user element's engraving parameters that the designer's boxes give as text
// or index: the material name and the frame immersion depth.

#include <cstdint>
#include <string>

namespace Database {

// "material" and the index with at least two digits: 3 "material03", 123 "material123".
std::string MaterialName(int32_t index);
// A depth in millimetres, typed in the user's number format, in tenths of a millimetre rounded
// half to even ("1.5" 15, "0.25" 2). Throws AppError (type mismatch) for a text that is no number.
int32_t DepthTenths(const std::string& depthText);

} // namespace Database
