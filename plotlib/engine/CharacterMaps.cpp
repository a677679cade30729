#include "plotlib/engine/CharacterMaps.h"

namespace Engine {

namespace CharacterMaps {
namespace {

constexpr uint8_t kDelete = 127;
constexpr uint8_t kPerMille = 137;
constexpr uint8_t kSymbolGlyphOfDelete = 137; // the symbol font holds the per-mille sign at 127

// Punctuation that the single-byte fonts hold at glyph codes of their own.
struct Relocation {
    uint8_t code;
    uint8_t glyph;
};
constexpr Relocation kRelocatedPunctuation[] = {
    {'$', 28}, {'[', 16}, {'\\', 17}, {']', 18}, {'{', 22}, {'|', 23},
    {'}', 24}, {'^', 2},  {'`', 3},   {'~', 5},  {'_', 4},
};
constexpr uint8_t kBasicFontSigns[] = {'*', '+', '-'};

// Codes that Windows-1252 leaves undefined.
constexpr bool IsUndefinedWestern(unsigned code) {
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

// The character controls that the renderer interprets: centring, tabs, new lines, superscript and
// the measuring marks.
constexpr uint8_t kRendererControls[] = {6, 7, 8, 9, 10, 11, 19, 20, 21, 25, 26};

// In the standard maps the other control codes draw a blank of the font; the renderer's own controls
// stay themselves.
constexpr CharacterMap StandardMap(bool decorative) {
    CharacterMap map{};
    for (unsigned code = 0; code < 256; ++code) {
        map[code] = {static_cast<uint8_t>(code), kOwnTable};
    }
    for (unsigned code = 0; code < 32; ++code) {
        map[code] = {' ', kOwnTable};
    }
    for (uint8_t control : kRendererControls) {
        map[control] = {control, kOwnTable};
    }
    for (const Relocation& r : kRelocatedPunctuation) {
        map[r.code] = {r.glyph, kOwnTable};
    }
    for (uint8_t sign : kBasicFontSigns) {
        map[sign] = {sign, kBasicTable};
    }
    map[kDelete] = {kSymbolGlyphOfDelete, kSymbolFont};
    for (unsigned code = 128; code < 256; ++code) {
        map[code] = {static_cast<uint8_t>(code), kSymbolFont};
    }
    map[kPerMille] = {kDelete, kSymbolFont};
    for (unsigned code = 128; code < 256; ++code) {
        if (IsUndefinedWestern(code)) {
            map[code] = {' ', kNoGlyphTable};
        }
    }
    map[0xA0] = {' ', kOwnTable};
    if (decorative) {
        // A decorative font draws its Western upper half from its own file; it has no diameter sign.
        map[kDelete] = {' ', kNoGlyphTable};
        for (unsigned code = 128; code < 256; ++code) {
            if (map[code].table == kSymbolFont) {
                map[code] = {static_cast<uint8_t>(code), kOwnTable};
            }
        }
    }
    return map;
}

// Every code draws its own glyph; control codes have none.
constexpr CharacterMap ControlBlankMap() {
    CharacterMap map{};
    for (unsigned code = 0; code < 256; ++code) {
        map[code] = {static_cast<uint8_t>(code), code < 32 ? kNoGlyphTable : kOwnTable};
    }
    return map;
}

constexpr HighCharacterMap HighTableMap() {
    HighCharacterMap map{};
    for (unsigned i = 0; i < 128; ++i) {
        map[i] = {static_cast<uint8_t>(0x80 + i), kOwnTable};
    }
    return map;
}

constexpr HighCharacterMap WesternHighMap() {
    HighCharacterMap map = HighTableMap();
    for (unsigned i = 0; i < 128; ++i) {
        if (IsUndefinedWestern(0x80 + i)) {
            map[i] = {' ', kNoGlyphTable};
        }
    }
    return map;
}

} // namespace

const CharacterMap M1 = StandardMap(false);
const CharacterMap M2 = ControlBlankMap();
const CharacterMap M6 = ControlBlankMap();
const CharacterMap M11 = StandardMap(true);
const CharacterMap M12 = ControlBlankMap();

const HighCharacterMap M3 = HighTableMap();
const HighCharacterMap M4 = HighTableMap();
const HighCharacterMap M5 = HighTableMap();
const HighCharacterMap M7 = HighTableMap();
const HighCharacterMap M8 = WesternHighMap();
const HighCharacterMap M9 = HighTableMap();
const HighCharacterMap M10 = HighTableMap();

} // namespace CharacterMaps

} // namespace Engine
