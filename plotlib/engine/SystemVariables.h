#pragma once
// The system variables of expressions: names without arguments that read back the current settings.

#include <cstdint>

namespace Engine {

// The value of a system variable; false when the name is a function or an operator.
bool ReadSystemVariable(uint32_t name, double& value);

} // namespace Engine
