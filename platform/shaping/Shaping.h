#pragma once
// Shaping of right-to-left text (Arabic, Hebrew) into the glyph numbers of a TrueType face, in the
// order they are shown. The plotter font of right-to-left texts follows that face's glyph numbering.
//
// The call mirrors the placement the plotter library was built around: the face at a cell height of
// CellHeight units, no kerning, and only the characters, taken in logical order, whose advances fit
// into MaxExtent units are placed. The text is one right-to-left run; no bidirectional reordering
// of embedded left-to-right runs takes place.
//
// Back-ends: ShapingHarfBuzz (HarfBuzz over FreeType); tests may install their own. Current() is
// the one place that chooses.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace Shaping {

inline constexpr size_t MaxGlyphs = 1024;
inline constexpr int CellHeight = 12;
inline constexpr int MaxExtent = 1000;

// The face in machine.ini: [SOFTWARE\norvane] RightToLeftFace=<path of a TrueType file>.
inline constexpr std::string_view FaceSettingKey = "SOFTWARE\\norvane";
inline constexpr std::string_view FaceSettingName = "RightToLeftFace";
inline constexpr const char* DefaultFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Shaper {
public:
    virtual ~Shaper() = default;
    // Shapes UTF-8 text and writes the glyph numbers in visual order, at most glyphs.size() of them.
    // Returns how many were written; 0 for an empty text and on any failure (no face, bad text).
    // Never throws.
    virtual size_t ShapeRightToLeft(std::string_view utf8, std::span<uint16_t> glyphs) = 0;
};

// The setting's face, else DefaultFace. An unreadable settings file counts as no setting.
std::filesystem::path ConfiguredFace();

// The shaper in use: the installed one, else a HarfBuzz shaper of ConfiguredFace().
Shaper& Current();
// nullptr goes back to the HarfBuzz shaper of the configured face (read again).
void Install(std::unique_ptr<Shaper> shaper);

} // namespace Shaping
