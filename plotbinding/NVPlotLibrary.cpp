/*
 * Loads the plotter library once and looks up its exports by name, turning a failed load or lookup
 * into an AppError.
 */
#include "plotbinding/NVPlotLibrary.h"

#include "platform/error/AppError.h"
#include "platform/registry/ProgramFolder.h"

#include <dlfcn.h>

#include <string>

namespace NVPlotLibrary {

namespace {

void* Library() {
    static void* handle = nullptr;
    if (handle == nullptr) {
        const std::string path = (Registry::ExecutableFolder() / LibraryFileName).string();
        // RTLD_NOW makes an unresolved symbol fail here rather than in a later call. After a
        // failure the handle stays null, so the next call tries again.
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = dlerror();
            throw AppError(ErrFileNotFound,
                           "File not found: " + path + (reason != nullptr ? std::string(": ") + reason : ""));
        }
    }
    return handle;
}

} // namespace

void* ExportAddress(const char* name) {
    void* address = dlsym(Library(), name);
    if (address == nullptr)
        throw AppError(ErrEntryPointNotFound,
                       std::string("Can't find DLL entry point ") + name + " in " + LibraryFileName);
    return address;
}

} // namespace NVPlotLibrary
