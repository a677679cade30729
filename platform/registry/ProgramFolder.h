#pragma once
// The folder of the running executable (from /proc/self/exe), without Qt.

#include <filesystem>

namespace Registry {

std::filesystem::path ExecutableFolder();

} // namespace Registry
