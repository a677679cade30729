#include "platform/spool/CupsLibrary.h"

#include <cstdio>
#include <dlfcn.h>

namespace Spool {
namespace {

template <typename Call> bool Take(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (call == nullptr) {
        std::fprintf(stderr, "%s lacks %s: CUPS queues cannot be used\n", CupsLibraryFile, name);
    }
    return call != nullptr;
}

// The calls, or nullptr after saying on stderr why there are none (the first call missing).
const CupsCalls* Load() {
    static CupsCalls calls;
    void* library = dlopen(CupsLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        std::fprintf(stderr, "%s: CUPS queues cannot be used\n", error != nullptr ? error : CupsLibraryFile);
        return nullptr;
    }
    bool complete = true;
#define NORVANE_CUPS_TAKE(name) complete = complete && Take(library, #name, calls.name);
    NORVANE_CUPS_CALLS(NORVANE_CUPS_TAKE)
#undef NORVANE_CUPS_TAKE
    return complete ? &calls : nullptr;
}

} // namespace

const CupsCalls* Cups() {
    static const CupsCalls* const loaded = Load();
    return loaded;
}

} // namespace Spool
