/*
 * Finds folders through the Linux proc file system and the dynamic loader, with file system errors
 * turned into a fallback or an empty path.
 */
#include "platform/registry/ProgramFolder.h"

#include <dlfcn.h>
#include <system_error>

namespace Registry {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        // The current folder stands in, and if that fails too the path is empty.
        return std::filesystem::current_path(error);
    }
    return exe.parent_path();
}

std::filesystem::path ModuleFolder(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path module = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::filesystem::path{} : module.parent_path();
}

} // namespace Registry
