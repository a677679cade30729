// fontbuilder: converts Hershey stroke fonts into plotter-font files.
//
//   fontbuilder <fonts folder> <font number> <face.jhf> [<second face.jhf>]
//
// writes the file of the font number (its name and height factor from the font-file table) into the
// fonts folder. The symbol font takes its glyphs on 32..126 from the second face; a Greek upper half
// takes its letters from it. A text font whose character maps draw its upper half from its own file
// (the decorative fonts) composes that half from its own face.

#include "tools/fontbuilder/FontImage.h"
#include "tools/fontbuilder/HersheyFont.h"
#include "tools/fontbuilder/UpperHalfComposer.h"

#include "plotlib/engine/FontFiles.h"

#include <array>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

using namespace Engine;

namespace {

enum class Role {
    Text,      // the printable ASCII codes and the punctuation copies the character maps address
    OwnUpper,  // the same and the composed upper half of its code page
    Symbols,   // symbol glyphs on 32..126, the composed upper half, per-mille and diameter signs
    UpperHalf, // the composed upper half only (the high table of a national variant)
};

struct Recipe {
    uint32_t number;
    Role role;
    const char* blockName;
    const char* codePage = "CP1252"; // of the composed upper half
};

constexpr std::array kRecipes{
    Recipe{1, Role::Text, "BLOCK_LIGHT"},
    Recipe{7, Role::Text, "HP_2"},
    Recipe{8, Role::Text, "ISO_3098"},
    Recipe{10, Role::Symbols, "SYMBOLS"},
    Recipe{13, Role::Text, "ISO_A"},
    Recipe{21, Role::UpperHalf, "ISO_A_W"},
    Recipe{22, Role::OwnUpper, "BLOCK_MEDIUM"},
    Recipe{25, Role::OwnUpper, "ENGL_OLD"},
    Recipe{29, Role::OwnUpper, "GOTHIC"},
    Recipe{33, Role::OwnUpper, "TIMES_PEN"},
    Recipe{36, Role::OwnUpper, "SCRIPT"},
    Recipe{37, Role::OwnUpper, "ENGLISH_HW"},
    Recipe{39, Role::Text, "BLOCK_LIGHTA"},
    Recipe{43, Role::UpperHalf, "BLOCK_LA_W"},
    Recipe{15, Role::UpperHalf, "ISO_A_E", "CP1250"},
    Recipe{18, Role::UpperHalf, "ISO_A_G", "CP1253"},
    Recipe{16, Role::UpperHalf, "ISO_A_B", "CP1257"},
    Recipe{20, Role::UpperHalf, "ISO_A_T", "CP1254"},
    Recipe{40, Role::UpperHalf, "BLOCK_LA_B", "CP1257"},
    Recipe{41, Role::UpperHalf, "BLOCK_LA_E", "CP1250"},
    Recipe{42, Role::UpperHalf, "BLOCK_LA_T", "CP1254"},
};

// Glyph codes at which the single-byte fonts hold copies of punctuation.
constexpr std::array<std::pair<int, char>, 11> kPunctuationCopies{{
    {28, '$'},
    {16, '['},
    {17, '\\'},
    {18, ']'},
    {22, '{'},
    {23, '|'},
    {24, '}'},
    {2, '^'},
    {3, '`'},
    {5, '~'},
    {4, '_'},
}};

std::vector<Outline> Face(const std::string& path) {
    std::vector<Outline> face = ReadHersheyFont(path);
    if (face.size() < 95) {
        throw std::runtime_error(path + ": fewer than 95 glyphs");
    }
    return face;
}

std::map<int, Outline> Ascii(const std::vector<Outline>& face) {
    std::map<int, Outline> glyphs;
    for (int code = 32; code < 127; ++code) {
        glyphs[code] = face[static_cast<size_t>(code - 32)];
    }
    return glyphs;
}

std::map<int, Outline> Glyphs(const Recipe& recipe, const std::vector<Outline>& face,
                              const std::string& secondFace) {
    std::map<int, Outline> glyphs;
    switch (recipe.role) {
    case Role::Text:
    case Role::OwnUpper:
        glyphs = Ascii(face);
        for (const auto& [code, character] : kPunctuationCopies) {
            glyphs[code] = glyphs.at(character);
        }
        if (recipe.role == Role::OwnUpper) {
            glyphs.merge(ComposeUpperHalf(face, recipe.codePage));
        }
        break;
    case Role::Symbols:
        if (secondFace.empty()) {
            throw std::runtime_error("the symbol font needs a symbol face");
        }
        glyphs = Ascii(Face(secondFace));
        glyphs[32] = face[0];
        glyphs.merge(ComposeUpperHalf(face, recipe.codePage));
        glyphs[127] = ComposePerMille(face);
        glyphs[137] = ComposeDiameter(face);
        break;
    case Role::UpperHalf:
        if (secondFace.empty()) {
            glyphs = ComposeUpperHalf(face, recipe.codePage);
        } else {
            const std::vector<Outline> greek = Face(secondFace);
            glyphs = ComposeUpperHalf(face, recipe.codePage, &greek);
        }
        glyphs[32] = face[0];
        break;
    }
    return glyphs;
}

void Build(const std::string& outFolder, uint32_t number, const std::string& facePath,
           const std::string& secondFace) {
    const FontFileInfo* info = FindFontFileInfo(number);
    const Recipe* recipe = nullptr;
    for (const Recipe& r : kRecipes) {
        if (r.number == number) {
            recipe = &r;
        }
    }
    if (info == nullptr || recipe == nullptr) {
        throw std::runtime_error("no recipe for font number " + std::to_string(number));
    }
    const std::vector<Outline> face = Face(facePath);
    const Outline& H = face.at('H' - 32);
    FontImageSpec spec;
    spec.blockName = recipe->blockName;
    spec.baseline = H.MaxY();
    spec.unitsPerHersheyUnit = 10.0 / ((H.MaxY() - H.MinY()) * info->heightFactor);
    spec.glyphs = Glyphs(*recipe, face, secondFace);
    spec.kerning = recipe->role == Role::Text || recipe->role == Role::OwnUpper;
    const std::vector<uint8_t> image = BuildFontImage(spec);

    const std::string path = outFolder + "/" + info->file;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: fontbuilder <fonts folder> <font number> <face.jhf> [<second face.jhf>]\n");
        return 2;
    }
    try {
        Build(argv[1], static_cast<uint32_t>(std::stoul(argv[2])), argv[3], argc == 5 ? argv[4] : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontbuilder: %s\n", e.what());
        return 1;
    }
    return 0;
}
