/*
 * Wraps dlopen and dlsym so that a failure is reported and returned as nullptr.
 */
#include "platform/files/LoadedLibrary.h"

#include <cstdio>
#include <dlfcn.h>

namespace Files {

void* OpenLibrary(const char* file, const char* without) {
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the opening
    // rather than a later call.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        std::fprintf(stderr, "%s: %s\n", error != nullptr ? error : file, without);
    }
    return library;
}

void* LibraryCall(void* library, const char* file, const char* name, const char* without) {
    void* call = dlsym(library, name);
    if (call == nullptr)
        std::fprintf(stderr, "%s lacks %s: %s\n", file, name, without);
    return call;
}

} // namespace Files
