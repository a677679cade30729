/*
 * Builds the names of glyph and program files, looks them up in a folder without regard to case
 * and reads them whole. The glyph path tries one name per format until a file turns up, while the
 * program path checks the caller's name before building a path from it. Both end by copying the
 * bytes into a buffer closed by two NULs.
 */
#include "plotlib/engine/GlyphFiles.h"

#include "plotlib/engine/EngineFiles.h"
#include "plotlib/engine/FontFileSearch.h"

#include <array>

namespace Engine {

namespace {

// The index is the format number stored in the glyph, so reordering changes both the search order
// and the meaning of a format.
constexpr std::array<const char*, 3> kGlyphExtensions{"ncp", "plt", "cvc"};
constexpr size_t kMaxProgramName = 12;

std::vector<char> WithTwoNuls(const std::vector<uint8_t>& bytes) {
    std::vector<char> buffer(bytes.begin(), bytes.end());
    buffer.push_back('\0');
    buffer.push_back('\0');
    return buffer;
}

} // namespace

std::string GlyphFileName(uint16_t code, uint16_t format) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string name(4, '0');
    // Fills from the lowest hex digit backwards: 0x20AC writes c, a, 0, 2 and gives "20ac".
    for (int i = 3; i >= 0; --i) {
        name[static_cast<size_t>(i)] = kHex[code & 0xF];
        code >>= 4;
    }
    return name + "." + kGlyphExtensions.at(format);
}

uint16_t GlyphFileCode(uint16_t code, const uint16_t* codeMap) {
    // 0x80 reads entry 0 and 0xFF entry 127; codes outside that range keep their value even with a
    // map.
    if (codeMap != nullptr && code >= 0x80 && code <= 0xFF) {
        return codeMap[code - 0x80];
    }
    return code;
}

int16_t ReadGlyphFile(const std::filesystem::path& folder, uint16_t code, GlyphFile& glyph) {
    for (uint16_t format = 0; format < kGlyphExtensions.size(); ++format) {
        const std::optional<std::filesystem::path> path =
            ResolvePathNoCase(folder, GlyphFileName(code, format));
        if (!path) {
            continue;
        }
        FileReadResult read = ReadWholeFile(*path);
        switch (read.status) {
        case FileReadStatus::Ok:
            glyph.program = WithTwoNuls(read.bytes);
            glyph.format = format;
            return 0;
        // An empty or too large file ends the search, so later extensions are not tried; only
        // Missing goes on to the next format.
        case FileReadStatus::Empty:
            return kGlyphFileMissing;
        case FileReadStatus::TooLarge:
            return kGlyphFileNoMemory;
        case FileReadStatus::Missing:
            break;
        }
    }
    return kGlyphFileMissing;
}

bool IsSafeProgramName(std::string_view name) {
    // The length limit leaves out the ".NCS" that ReadProgramFile appends.
    return !name.empty() && name.size() <= kMaxProgramName &&
           name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::vector<char>> ReadProgramFile(const std::filesystem::path& folder, std::string_view name) {
    if (!IsSafeProgramName(name)) {
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> path = ResolvePathNoCase(folder, std::string(name) + ".NCS");
    if (!path) {
        return std::nullopt;
    }
    FileReadResult read = ReadWholeFile(*path);
    if (read.status != FileReadStatus::Ok) {
        return std::nullopt;
    }
    return WithTwoNuls(read.bytes);
}

} // namespace Engine
