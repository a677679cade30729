#include "plotlib/device/LibraryState.h"

#include "platform/registry/ProgramFolder.h"

#include <cstring>
#include <filesystem>

LibraryState& Library() {
    static LibraryState state;
    return state;
}

void UpdateLibraryDirectory() {
    char* directory = Library().LibraryDirectory;
    directory[0] = '\0';
    // A loaded module's file stays where it is: its folder is resolved once, not at every text
    // measured (each resolution walks the path through the kernel).
    static const std::filesystem::path moduleFolder =
        Registry::ModuleFolder(reinterpret_cast<const void*>(&UpdateLibraryDirectory));
    static const std::string folder = moduleFolder.empty() ? std::string() : moduleFolder.string() + "/";
    if (folder.empty()) {
        return;
    }
    if (folder.size() < LibraryDirectorySize) {
        std::memcpy(directory, folder.c_str(), folder.size() + 1);
    }
}
