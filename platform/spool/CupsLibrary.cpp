#include "platform/spool/CupsLibrary.h"

#include "platform/files/LoadedLibrary.h"

namespace Spool {
namespace {

constexpr const char* kWithout = "CUPS queues cannot be used";

// The calls, or nullptr after saying on stderr why there are none (the first call missing).
const CupsCalls* Load() {
    static CupsCalls calls;
    void* library = Files::OpenLibrary(CupsLibraryFile, kWithout);
    if (library == nullptr) {
        return nullptr;
    }
    bool complete = true;
#define NORVANE_CUPS_TAKE(name)                                                                              \
    complete = complete && Files::TakeCall(library, CupsLibraryFile, #name, kWithout, calls.name);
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
