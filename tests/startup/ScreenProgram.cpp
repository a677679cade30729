// The one program of the screen tests, on its own X server, for every test of the executable.

#include "tests/startup/ScreenProgram.h"

namespace {

[[maybe_unused]] ::testing::Environment* const screenProgram =
    ::testing::AddGlobalTestEnvironment(new ScreenProgram::Environment);

} // namespace
