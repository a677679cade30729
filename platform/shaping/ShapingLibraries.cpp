/*
 * Opens FreeType and HarfBuzz at run time and fills one static table of function pointers from
 * them. The first ShapingLibraries() call does this through Load(); the result, nullptr included,
 * is kept for the rest of the process.
 */
#include "platform/shaping/ShapingLibraries.h"

#include "platform/files/LoadedLibrary.h"

namespace Shaping {
namespace {

constexpr const char* kWithout = "right-to-left text cannot be shaped";

// The calls, or nullptr after saying on stderr why there are none (the first call missing).
const ShapingCalls* Load() {
    static ShapingCalls calls;
    void* freeType = Files::OpenLibrary(FreeTypeLibraryFile, kWithout);
    void* harfBuzz = freeType != nullptr ? Files::OpenLibrary(HarfBuzzLibraryFile, kWithout) : nullptr;
    if (harfBuzz == nullptr) {
        return nullptr;
    }
    // Once a call is not found, the && skips the lookups after it, and the partly filled table is
    // not handed out.
    bool complete = true;
// #name is the symbol looked up and calls.name the member filled, so one list in the header serves
// both.
#define NORVANE_TAKE_FREETYPE(name)                                                                          \
    complete = complete && Files::TakeCall(freeType, FreeTypeLibraryFile, #name, kWithout, calls.name);
#define NORVANE_TAKE_HARFBUZZ(name)                                                                          \
    complete = complete && Files::TakeCall(harfBuzz, HarfBuzzLibraryFile, #name, kWithout, calls.name);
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
