#pragma once
// The HarfBuzz back-end of the shaping interface: the face is loaded through FreeType at the first
// call; a face that cannot be loaded makes every call return 0.

#include "platform/shaping/Shaping.h"

#include <filesystem>
#include <memory>

namespace Shaping {

class ShapingHarfBuzz : public Shaper {
public:
    explicit ShapingHarfBuzz(std::filesystem::path face);
    ~ShapingHarfBuzz() override;
    ShapingHarfBuzz(const ShapingHarfBuzz&) = delete;
    ShapingHarfBuzz& operator=(const ShapingHarfBuzz&) = delete;

    size_t ShapeRightToLeft(std::string_view utf8, std::span<uint16_t> glyphs) override;

private:
    struct Face;
    bool Load();

    std::filesystem::path path_;
    std::unique_ptr<Face> face_;
    bool tried_ = false;
};

} // namespace Shaping
