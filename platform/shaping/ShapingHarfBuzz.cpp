/*
 * Turns a right-to-left text into glyph numbers, cut to the characters that fit the extent. The
 * first call with something to shape loads the face through Load(), which tries once and keeps the
 * outcome. A call then fills a HarfBuzz buffer, shapes it, sums the advances by cluster to find
 * the first character that no longer fits, and copies the glyphs before it in visual order. Face
 * and Buffer own the library handles, so early returns release them.
 */
#include "platform/shaping/ShapingHarfBuzz.h"

#include "platform/shaping/ShapingLibraries.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Shaping {

struct ShapingHarfBuzz::Face {
    const ShapingCalls& calls;
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    hb_font_t* font = nullptr;
    double unitsPerCell = 0.0; // font units of the cell height

    explicit Face(const ShapingCalls& loaded) : calls(loaded) {}
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // Releases in the reverse order of making; the library goes last because FT_Done_FreeType also
    // destroys the faces still open in it. A load that stopped half-way leaves the later handles
    // null.
    ~Face() {
        if (font) {
            calls.hb_font_destroy(font);
        }
        if (ft) {
            calls.FT_Done_Face(ft);
        }
        if (library) {
            calls.FT_Done_FreeType(library);
        }
    }
};

namespace {

// The cell height of a TrueType face is its Windows ascent plus descent; without an OS/2 table the
// horizontal header's.
double CellUnits(const ShapingCalls& calls, FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(calls.FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        return double(os2->usWinAscent) + os2->usWinDescent;
    }
    // The descender is negative below the baseline, so subtracting it adds its depth: 1900 and
    // -500 give 2400.
    return double(face->ascender) - face->descender;
}

// calls must stay declared before buffer, whose initializer uses it.
struct Buffer {
    const ShapingCalls& calls;
    hb_buffer_t* buffer = calls.hb_buffer_create();
    ~Buffer() { calls.hb_buffer_destroy(buffer); }
};

} // namespace

ShapingHarfBuzz::ShapingHarfBuzz(std::filesystem::path face) : path_(std::move(face)) {}

ShapingHarfBuzz::~ShapingHarfBuzz() = default;

bool ShapingHarfBuzz::Load() {
    if (tried_) {
        return face_ != nullptr;
    }
    // Set before the attempt, so that a failure is final for this object and not repeated for
    // every text.
    tried_ = true;
    const ShapingCalls* calls = ShapingLibraries();
    if (calls == nullptr) {
        return false;
    }
    auto face = std::make_unique<Face>(*calls);
    if (calls->FT_Init_FreeType(&face->library) != 0 ||
        calls->FT_New_Face(face->library, path_.c_str(), 0, &face->ft) != 0 || !FT_IS_SFNT(face->ft)) {
        return false;
    }
    face->unitsPerCell = CellUnits(*calls, face->ft);
    // ShapeRightToLeft divides by this height, so zero or less counts as a failed load.
    if (!(face->unitsPerCell > 0.0)) {
        return false;
    }
    // HarfBuzz's own OpenType functions on FreeType's face: advances in font units, unhinted.
    hb_face_t* shapingFace = calls->hb_ft_face_create_referenced(face->ft);
    face->font = calls->hb_font_create(shapingFace);
    // The font keeps its own reference to the face, so this one can be dropped.
    calls->hb_face_destroy(shapingFace);
    face_ = std::move(face);
    return true;
}

size_t ShapingHarfBuzz::ShapeRightToLeft(std::string_view utf8, std::span<uint16_t> glyphs) {
    if (utf8.empty() || glyphs.empty() || utf8.size() > static_cast<size_t>(INT32_MAX) || !Load()) {
        return 0;
    }
    const ShapingCalls& calls = face_->calls;
    Buffer b{calls};
    calls.hb_buffer_add_utf8(b.buffer, utf8.data(), static_cast<int>(utf8.size()), 0,
                             static_cast<int>(utf8.size()));
    calls.hb_buffer_guess_segment_properties(b.buffer);
    // Set after the guess to override a direction taken from the script: Latin letters, too, are
    // shaped right to left.
    calls.hb_buffer_set_direction(b.buffer, HB_DIRECTION_RTL);
    calls.hb_buffer_set_cluster_level(b.buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_feature_t noKerning{};
    if (!calls.hb_feature_from_string("-kern", -1, &noKerning)) {
        return 0;
    }
    calls.hb_shape(face_->font, b.buffer, &noKerning, 1);
    if (!calls.hb_buffer_allocation_successful(b.buffer)) {
        return 0;
    }
    unsigned int count = 0;
    const hb_glyph_info_t* info = calls.hb_buffer_get_glyph_infos(b.buffer, &count);
    const hb_glyph_position_t* position = calls.hb_buffer_get_glyph_positions(b.buffer, &count);

    // Clusters in logical order, each with the advance of its glyphs at the cell height; the
    // characters placed are those before the first cluster that no longer fits.
    std::vector<std::pair<uint32_t, double>> clusters;
    const double scale = CellHeight / face_->unitsPerCell;
    // The glyphs of a right-to-left run come out in visual order, so walking backwards meets the
    // clusters in logical order. Each glyph is rounded by itself: with a cell of 2400 units, an
    // advance of 1229 becomes 6.145, then 6.
    for (unsigned int i = count; i-- > 0;) {
        const double advance = std::nearbyint(position[i].x_advance * scale);
        if (clusters.empty() || clusters.back().first != info[i].cluster) {
            clusters.emplace_back(info[i].cluster, advance);
        } else {
            clusters.back().second += advance;
        }
    }
    std::sort(clusters.begin(), clusters.end());
    // Clusters are byte offsets into the text, which is at most INT32_MAX long, so this start
    // value lets every glyph through when all fit.
    uint32_t firstUnplaced = UINT32_MAX;
    double extent = 0.0;
    for (const auto& [cluster, advance] : clusters) {
        extent += advance;
        // Exactly MaxExtent still fits. With advances of 6, 166 clusters take 996 and the next
        // would reach 1002, so it and all later ones are left out.
        if (extent > MaxExtent) {
            firstUnplaced = cluster;
            break;
        }
    }
    size_t written = 0;
    for (unsigned int i = 0; i < count && written < glyphs.size(); ++i) {
        if (info[i].cluster < firstUnplaced) {
            // After hb_shape, codepoint holds a glyph number, no longer a character.
            glyphs[written++] = static_cast<uint16_t>(std::min<uint32_t>(info[i].codepoint, UINT16_MAX));
        }
    }
    return written;
}

} // namespace Shaping
