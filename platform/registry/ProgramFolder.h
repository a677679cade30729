#pragma once
// The folder of the running executable (from /proc/self/exe): the program folder of every lookup of
// the program, whatever the folder and the path it was started from. And the folder of the shared
// library holding a piece of code (the plotter library's own folder), without Qt.

#include <filesystem>

namespace Registry {

std::filesystem::path ExecutableFolder();
// The folder of the module that holds address (a function of the caller's), symbolic links resolved;
// empty when it cannot be told.
std::filesystem::path ModuleFolder(const void* address);

} // namespace Registry
