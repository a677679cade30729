#include "plotlib/device/LibraryState.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>

LibraryState& Library() {
    static LibraryState state;
    return state;
}

void UpdateLibraryDirectory() {
    char* directory = Library().LibraryDirectory;
    directory[0] = '\0';
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&UpdateLibraryDirectory), &info) == 0 ||
        info.dli_fname == nullptr) {
        return;
    }
    std::error_code error;
    const std::filesystem::path module = std::filesystem::canonical(info.dli_fname, error);
    if (error) {
        return;
    }
    const std::string folder = module.parent_path().string() + "/";
    if (folder.size() < LibraryDirectorySize) {
        std::memcpy(directory, folder.c_str(), folder.size() + 1);
    }
}
