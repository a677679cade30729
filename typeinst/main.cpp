// typeinst: registers a font file of the fonts folder with fontconfig, or, run without an argument,
// announces a change of the installed fonts by bringing fontconfig's caches up to date.
// It prints nothing on success. A name that registers no font (a missing file, a file that holds no
// font) leaves fontconfig as it was and is no failure either.

#include "typeinst/FontPath.h"
#include "typeinst/FontsFolder.h"

#include <filesystem>
#include <iostream>
#include <string>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace fs = std::filesystem;

namespace {

constexpr int kSuccess = 0;
constexpr int kRefused = 1;

int Refuse(const std::string& reason) {
    std::cerr << "typeinst: " << reason << '\n';
    return kRefused;
}

const FcChar8* FcText(const fs::path& path) {
    return reinterpret_cast<const FcChar8*>(path.c_str());
}

bool FreeTypeOpens(const fs::path& file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return false;
    }
    FT_Face face = nullptr;
    const bool opened = FT_New_Face(library, file.c_str(), 0, &face) == 0;
    if (opened) {
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return opened;
}

// True when folder is one of fontconfig's configured font folders or lies below one.
bool FontconfigReads(FcConfig* config, const fs::path& folder) {
    FcStrList* dirs = FcConfigGetFontDirs(config);
    bool reads = false;
    for (FcChar8* dir = FcStrListNext(dirs); dir != nullptr && !reads; dir = FcStrListNext(dirs)) {
        std::error_code error;
        const fs::path configured = fs::weakly_canonical(reinterpret_cast<const char*>(dir), error);
        reads = !error && FontPath::IsWithin(folder, configured);
    }
    FcStrListDone(dirs);
    return reads;
}

// Scans dir afresh and writes its cache.
bool Rescan(FcConfig* config, const fs::path& dir) {
    FcCache* cache = FcDirCacheRead(FcText(dir), FcTrue, config);
    if (cache == nullptr) {
        return false;
    }
    FcDirCacheUnload(cache);
    return true;
}

// Rescans the folder of the font and every folder above it up to the fonts folder, so that other
// processes find the font in fontconfig's caches.
int RegisterWithFontconfig(const FontPath::Resolved& font) {
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr) {
        return Refuse("cannot load the fontconfig configuration");
    }
    int result = kSuccess;
    if (!FontconfigReads(config, font.folder)) {
        result = Refuse("fontconfig does not read the fonts folder " + font.folder.string());
    }
    for (fs::path dir = font.file; result == kSuccess && dir != font.folder;) {
        dir = dir.parent_path();
        if (!FontPath::IsWithin(dir, font.folder)) {
            break;
        }
        if (!Rescan(config, dir)) {
            result = Refuse("cannot scan " + dir.string());
        }
    }
    FcConfigDestroy(config);
    return result;
}

int RegisterFont(const std::string& name) {
    const fs::path folder = FontsFolder::Locate();
    if (folder.empty()) {
        return Refuse("no fonts folder: neither XDG_DATA_HOME nor HOME is set");
    }
    const FontPath::Resolved font = FontPath::Resolve(folder, name);
    switch (font.verdict) {
    case FontPath::Verdict::TooLong:
        return Refuse("font path longer than " + std::to_string(FontPath::kMaxPathLength) + " bytes");
    case FontPath::Verdict::Outside:
        return Refuse("font name leads out of the fonts folder " + folder.string());
    case FontPath::Verdict::NoFile:
        return kSuccess;
    case FontPath::Verdict::Inside:
        break;
    }
    if (!FreeTypeOpens(font.file)) {
        return kSuccess;
    }
    return RegisterWithFontconfig(font);
}

// Building the fonts of a fresh configuration reads the cache of every configured font folder and its
// subfolders, and scans and rewrites each cache that is older than its folder.
int AnnounceFontChange() {
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr) {
        return Refuse("cannot load the fontconfig configuration");
    }
    const bool built = FcConfigBuildFonts(config) == FcTrue;
    FcConfigDestroy(config);
    return built ? kSuccess : Refuse("cannot build the font caches");
}

} // namespace

int main(int argc, char** argv) {
    const std::string name = FontPath::ArgumentText(argc, argv);
    if (name.empty()) {
        return AnnounceFontChange();
    }
    return RegisterFont(name);
}
