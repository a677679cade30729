/*
 * Holds the one shaper of the process and makes it on demand: a Current() that finds none, at
 * first or after Install(nullptr), reads the configured face and builds a HarfBuzz shaper.
 */
#include "platform/shaping/Shaping.h"

#include "platform/registry/MachineSettings.h"
#include "platform/shaping/ShapingHarfBuzz.h"

namespace Shaping {

namespace {

std::unique_ptr<Shaper>& Installed() {
    static std::unique_ptr<Shaper> shaper;
    return shaper;
}

} // namespace

std::filesystem::path ConfiguredFace() {
    try {
        const auto value = Registry::Current().Read(FaceSettingKey, FaceSettingName);
        if (value && !value->empty()) {
            return *value;
        }
    } catch (const Registry::ReadError&) {
    }
    return DefaultFace;
}

Shaper& Current() {
    auto& shaper = Installed();
    if (!shaper) {
        shaper = std::make_unique<ShapingHarfBuzz>(ConfiguredFace());
    }
    return *shaper;
}

// Destroys the shaper held before, so a reference taken from Current() must not be used after this
// call.
void Install(std::unique_ptr<Shaper> shaper) {
    Installed() = std::move(shaper);
}

} // namespace Shaping
