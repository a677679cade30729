/*
 * Checks how the settings of a symbol font are read from an ini file and a font file with the same
 * base name. Each table row fills a fresh scratch folder with one, both or none of them and
 * compares the whole result, so a wrong field fails as surely as a wrong verdict.
 */
#include "projectfiles/FileAccessSymbols.h"

#include "tests/platform/db/ScratchDb.h"

#include <gtest/gtest.h>

#include <fstream>

// This operator and PrintTo stand outside the unnamed namespace, beside the type, where the lookup
// from inside GoogleTest's templates finds them.
bool operator==(const SymbolFontSettings& a, const SymbolFontSettings& b) {
    return a.Available == b.Available && a.FontName == b.FontName && a.SymbolCount == b.SymbolCount &&
           a.FontWidth == b.FontWidth && a.CapitalHeight == b.CapitalHeight;
}

void PrintTo(const SymbolFontSettings& s, std::ostream* os) {
    *os << s.Available << " '" << s.FontName << "' " << s.SymbolCount << " " << s.FontWidth << " "
        << s.CapitalHeight;
}

namespace {

struct SymbolCase {
    const char* name;
    const char* ini; // nullptr: no settings file
    bool bin;
    SymbolFontSettings expected;
};

// An ini file decides alone: if a number is missing, not positive or not a number, the result is
// no font, even with the font file present. A missing FONTNAME gives the base name, but an empty
// or blank one is refused.
TEST(FileAccessSymbols, SettingsFilesGiveTheSymbolFontOrNone) {
    const SymbolCase cases[] = {
        {"font file alone", nullptr, true, {true, "User_Symbols", 1, 80, 80}},
        {"nothing", nullptr, false, {}},
        {"complete",
         "FONTNAME=Plant symbols\r\nSYMBOLS=12\r\nFONTWIDTH=90\r\nCAPITALHEIGHT=75\r\n",
         false,
         {true, "Plant symbols", 12, 90, 75}},
        {"lower case keys, one line",
         "\"fontname=Signs, small\",symbols=4,fontwidth=70,capitalheight=60",
         false,
         {true, "Signs, small", 4, 70, 60}},
        {"CR line ends, no name",
         "SYMBOLS=3\rFONTWIDTH=80\rCAPITALHEIGHT=80\r",
         true,
         {true, "User_Symbols", 3, 80, 80}},
        {"a later item overrides",
         "SYMBOLS=3\nSYMBOLS=5\nFONTWIDTH=80\nCAPITALHEIGHT=80\nCOMMENT=x\n",
         false,
         {true, "User_Symbols", 5, 80, 80}},
        {"no capital height", "FONTNAME=Signs\nSYMBOLS=3\nFONTWIDTH=80\n", true, {}},
        {"symbols not a number", "SYMBOLS=three\nFONTWIDTH=80\nCAPITALHEIGHT=80\n", true, {}},
        {"a zero width", "SYMBOLS=3\nFONTWIDTH=0\nCAPITALHEIGHT=80\n", true, {}},
        {"an empty name", "FONTNAME=\nSYMBOLS=3\nFONTWIDTH=80\nCAPITALHEIGHT=80\n", true, {}},
        {"a blank name", "FONTNAME=  \nSYMBOLS=3\nFONTWIDTH=80\nCAPITALHEIGHT=80\n", true, {}},
        {"negative symbols", "SYMBOLS=-3\nFONTWIDTH=80\nCAPITALHEIGHT=80\n", true, {}},
        {"a negative width", "SYMBOLS=3\nFONTWIDTH=-80\nCAPITALHEIGHT=80\n", true, {}},
    };
    for (const auto& c : cases) {
        TestDb::ScratchFolder program;
        // Binary mode keeps the CR, LF and CRLF line ends exactly as the table has them.
        if (c.ini != nullptr)
            std::ofstream(program.Path() / "User_Symbols.ini", std::ios::binary) << c.ini;
        if (c.bin)
            std::ofstream(program.Path() / "User_Symbols.bin") << "font";
        EXPECT_EQ(FileAccess::ReadSymbolFontSettings(program.Path(), "User_Symbols"), c.expected) << c.name;
    }
}

} // namespace
