#pragma once
// FreeType and HarfBuzz, loaded at the first shaping rather than with the library that links this:
// only right-to-left text needs them, and their loading (with GLib, Graphite, PCRE, libpng, Brotli)
// would cost every process, also one that never shapes a text.
//
// ShapingLibraries() gives the calls used here under their own names, or nullptr when
// libfreetype.so.6, libharfbuzz.so.0 or one of the calls is missing, which it then says once on
// stderr; shaping then places no glyph, as with a face that cannot be loaded. The libraries are
// loaded once and stay loaded; a process that has them already (Qt's) shares the same copies.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

namespace Shaping {

inline constexpr const char* FreeTypeLibraryFile = "libfreetype.so.6";
inline constexpr const char* HarfBuzzLibraryFile = "libharfbuzz.so.0";

#define NORVANE_FREETYPE_CALLS(CALL)                                                                         \
    CALL(FT_Done_Face)                                                                                       \
    CALL(FT_Done_FreeType)                                                                                   \
    CALL(FT_Get_Sfnt_Table)                                                                                  \
    CALL(FT_Init_FreeType)                                                                                   \
    CALL(FT_New_Face)

#define NORVANE_HARFBUZZ_CALLS(CALL)                                                                         \
    CALL(hb_buffer_add_utf8)                                                                                 \
    CALL(hb_buffer_allocation_successful)                                                                    \
    CALL(hb_buffer_create)                                                                                   \
    CALL(hb_buffer_destroy)                                                                                  \
    CALL(hb_buffer_get_glyph_infos)                                                                          \
    CALL(hb_buffer_get_glyph_positions)                                                                      \
    CALL(hb_buffer_guess_segment_properties)                                                                 \
    CALL(hb_buffer_set_cluster_level)                                                                        \
    CALL(hb_buffer_set_direction)                                                                            \
    CALL(hb_face_destroy)                                                                                    \
    CALL(hb_feature_from_string)                                                                             \
    CALL(hb_font_create)                                                                                     \
    CALL(hb_font_destroy)                                                                                    \
    CALL(hb_ft_face_create_referenced)                                                                       \
    CALL(hb_shape)

struct ShapingCalls {
#define NORVANE_SHAPING_CALL_MEMBER(name) decltype(&::name) name = nullptr;
    NORVANE_FREETYPE_CALLS(NORVANE_SHAPING_CALL_MEMBER)
    NORVANE_HARFBUZZ_CALLS(NORVANE_SHAPING_CALL_MEMBER)
#undef NORVANE_SHAPING_CALL_MEMBER
};

const ShapingCalls* ShapingLibraries();

} // namespace Shaping
