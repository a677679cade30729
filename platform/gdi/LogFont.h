#pragma once
// The description of a GDI font as CreateFont takes it, in device pixels, and the alignment flags of
// the text it writes.

#include <cstdint>
#include <string>

namespace Gdi {

// SetTextAlign flags: the reference point of TextOut is the text's left end (0), right end (2) or
// centre (6), at its top (0), bottom (8) or on its baseline (24).
inline constexpr uint32_t kAlignLeft = 0;
inline constexpr uint32_t kAlignRight = 2;
inline constexpr uint32_t kAlignCenter = 6;
inline constexpr uint32_t kAlignTop = 0;
inline constexpr uint32_t kAlignBottom = 8;
inline constexpr uint32_t kAlignBaseline = 24;
// Not GDI's: Or'ed in, the left, right or centre count from the pen's line at the ink of the text's
// first character to the pen's line at the ink of its last one, leaving out the side bearings of the
// two, as a plotter places a text by its measured length. It is for the screen faces of plotter fonts,
// which outline each stroke as a round pen as wide as their underline; an inkless character at either
// end keeps its bearing.
inline constexpr uint32_t kAlignInk = 0x1000;

inline constexpr int32_t kNormalWeight = 400;
inline constexpr int32_t kBoldWeight = 700;

// A face's capital height and average character width over its em, as GetOutlineTextMetrics gives
// them.
struct FaceProportions {
    double capitalHeight;
    double averageWidth;
};

struct LogFont {
    // Negative: the em height is -Height pixels. Positive: the cell height (ascent + descent) is
    // Height pixels. 0: the default size. A fraction of a pixel counts: a small text at a zoom is drawn
    // as tall and as wide as it is, not as the nearest whole pixels give it.
    double Height = 0;
    // The average character width in pixels, the font stretched or squeezed to it; 0 keeps its natural
    // proportions.
    double Width = 0;
    // The writing direction in tenths of a degree, counter-clockwise; the text turns about its
    // reference point.
    int32_t Escapement = 0;
    int32_t Weight = kNormalWeight;
    bool Italic = false;
    bool Underline = false;
    // The GDI character set; the text reaches TextOut as UTF-8 already, so it chooses no encoding.
    int32_t CharSet = 0;
    // A face name as fontconfig knows it; an unknown one falls back as fontconfig decides.
    std::string FaceName;
    bool operator==(const LogFont&) const = default;
};

} // namespace Gdi
