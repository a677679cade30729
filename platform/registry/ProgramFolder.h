#pragma once
// The folder of the running executable (from /proc/self/exe), and that of the executable or shared
// library holding a piece of code, without Qt.

#include <filesystem>

namespace Registry {

std::filesystem::path ExecutableFolder();
// The folder of the module that holds address (a function of the caller's), symbolic links resolved;
// empty when it cannot be told.
std::filesystem::path ModuleFolder(const void* address);

} // namespace Registry
