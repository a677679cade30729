#pragma once
// The common colour dialog. Colours are 0x00BBGGRR values (red in the low byte).

#include <cstdint>
#include <optional>
#include <string>

namespace Dialogs {

struct ColorDialogRequest {
    uint32_t initial = 0;
    std::string title; // empty: the platform's own
};

class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // Blocks until the operator chooses; the chosen colour, or nullopt when cancelled.
    virtual std::optional<uint32_t> Choose(const ColorDialogRequest& request) = 0;
};

} // namespace Dialogs
