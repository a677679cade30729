#include "platform/shaping/ShapingLibraries.h"

#include <cstdio>
#include <dlfcn.h>

namespace Shaping {
namespace {

void* Open(const char* file) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        std::fprintf(stderr, "%s: right-to-left text cannot be shaped\n", error != nullptr ? error : file);
    }
    return library;
}

template <typename Call> bool Take(void* library, const char* file, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (call == nullptr) {
        std::fprintf(stderr, "%s lacks %s: right-to-left text cannot be shaped\n", file, name);
    }
    return call != nullptr;
}

// The calls, or nullptr after saying on stderr why there are none (the first call missing).
const ShapingCalls* Load() {
    static ShapingCalls calls;
    void* freeType = Open(FreeTypeLibraryFile);
    void* harfBuzz = freeType != nullptr ? Open(HarfBuzzLibraryFile) : nullptr;
    if (harfBuzz == nullptr) {
        return nullptr;
    }
    bool complete = true;
#define NORVANE_TAKE_FREETYPE(name)                                                                          \
    complete = complete && Take(freeType, FreeTypeLibraryFile, #name, calls.name);
#define NORVANE_TAKE_HARFBUZZ(name)                                                                          \
    complete = complete && Take(harfBuzz, HarfBuzzLibraryFile, #name, calls.name);
    NORVANE_FREETYPE_CALLS(NORVANE_TAKE_FREETYPE)
    NORVANE_HARFBUZZ_CALLS(NORVANE_TAKE_HARFBUZZ)
#undef NORVANE_TAKE_FREETYPE
#undef NORVANE_TAKE_HARFBUZZ
    return complete ? &calls : nullptr;
}

} // namespace

const ShapingCalls* ShapingLibraries() {
    static const ShapingCalls* const loaded = Load();
    return loaded;
}

} // namespace Shaping
