#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Files beside a font file: one file per glyph ("%04x" + ".ncp", ".plt" or ".cvc") for fonts that keep
// their glyphs in files, and command-language program files (".NCS") that subprogram calls load.
// Each is read whole into a buffer ended by two NUL bytes; files above 262144 bytes are refused
// before anything is allocated.

struct GlyphFile {
    std::vector<char> program; // the file followed by two NUL bytes
    uint16_t format;           // 0 command-language program, 1 HP-GL, 2 stroke byte code
};

constexpr int16_t kGlyphFileNoMemory = -2;
constexpr int16_t kGlyphFileMissing = -3;

// "0041.ncp" for the letter A in format 0.
std::string GlyphFileName(uint16_t code, uint16_t format);

// The code that names the glyph file of a character: codeMap (128 entries for 0x80..0xFF) when given.
uint16_t GlyphFileCode(uint16_t code, const uint16_t* codeMap);

// Tries the three extensions in order: 0, kGlyphFileNoMemory (too large to load), or kGlyphFileMissing
// (empty, or none of the three readable).
int16_t ReadGlyphFile(const std::filesystem::path& folder, uint16_t code, GlyphFile& glyph);

// A name that stays inside the program folder: 1..12 characters, no "/", "\" or "..".
bool IsSafeProgramName(std::string_view name);

// The program file "<name>.NCS" in folder followed by two NUL bytes; nothing for an unsafe name or a
// missing, empty, unreadable or too large file.
std::optional<std::vector<char>> ReadProgramFile(const std::filesystem::path& folder, std::string_view name);

} // namespace Engine
