/*
 * Checks how a text is turned into a plotter program for the selected font. Characters from other
 * tables are wrapped in CT pieces, with TH pieces where the height changes. A font has to be found
 * first, since BuildTextProgram takes the font and the remembered text height from the state of
 * PlotterFonts.
 */
#include "plotlib/engine/FontFileSearch.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/TextPrograms.h"

#include "tests/plotlib/engine/FontTestFiles.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Engine;

namespace {

class FontTextProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The contents are no real font data: these tests need the files only to be found and
        // loaded.
        for (const char* file : {"hp2.bin", "bll.bin", "isoa.bin", "user_sym.bin", "blm.bin"}) {
            folder.Write(std::string("fonts/") + file, "image");
        }
        PlotterFonts::SetLibraryFolder(folder.Path());
        PlotterFonts::RememberTextHeight(35);
    }
    // Runs before the folder member is destroyed, so the shared library path does not stay on a
    // removed folder.
    void TearDown() override { PlotterFonts::SetLibraryFolder(ModuleFolder()); }

    std::string Program(const char* font, std::string_view text, int32_t size = 17408) {
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // and the run goes on.
        EXPECT_EQ(PlotterFonts::FindPlotterFont(font), 0);
        std::string out;
        EXPECT_EQ(BuildTextProgram(text, out, size), 0);
        return out;
    }

    FontTestFolder folder;
};

TEST_F(FontTextProgram, PiecesForCharactersFromOtherTables) {
    struct Case {
        const char* font;
        std::string text;
        std::string program;
    };
    // A program starts inside an already open T/ text, so the first switch begins with the \r that
    // ends it. A text that ends in a foreign table gets a closing switch back to the font's own
    // table, without a new T/. The split literal below keeps the b from being read as part of the
    // hex escape.
    const Case cases[] = {
        {"HP_2", "AB 12", "AB 12"},
        {"HP_2", "$[\\]{|}^`~_", "\x1c\x10\x11\x12\x16\x17\x18\x02\x03\x05\x04"},
        {"HP_2", "a*+-", "a*+-"},
        {"Block_Light", "1=2*", "1\rCT39\rT/=\rCT01\rT/2*"},
        {"HP_2", "M\xE9t", "M\rCT10\rT/\xE9\rCT07\rT/t"},
        {"HP_2", "\x7f", "\rCT10\rT/\x89\rCT07\r"},
        {"HP_2", "a\x81", "a\rCT13\rTH3.50\rT/ \rCT07\rTH3.15\r"},
        // Back from a table of another height, the font's own height is set again for what follows.
        {"HP_2",
         "a\x81\x81"
         "b",
         "a\rCT13\rTH3.50\rT/  \rCT07\rTH3.15\rT/b"},
        {"ISO_3098_cyr", "A\xC0", "A\rCT17\rT/\xC0\rCT13\r"},
        {"ISO_3098_cyr", "\t", " "},
        // A decorative font draws its upper half itself; a code its code page leaves undefined is a blank.
        {"Block_Medium", "a*\xE9", "a\rCT07\rT/*\rCT22\rT/\xE9"},
        {"Block_Medium", "a\x81", "a\rCT13\rTH3.50\rT/ \rCT22\rTH3.15\r"},
        {"User_Symbols", "\xE9*\r", "\xE9* "},
        {"HP_2", std::string("a\rb\0c", 5), "a b c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Program(c.font, c.text), c.program) << c.font << " " << c.text;
    }
}

TEST_F(FontTextProgram, SwitchPiecesFollowTheRememberedHeight) {
    ASSERT_EQ(PlotterFonts::FindPlotterFont("HP_2"), 0);
    std::string out;
    // Table 13 takes the full height and font 7 takes 0.9 of it: 35 gives 3.50 and 3.15, 70 gives
    // 7.00 and 6.30. Going back to 35 shows that nothing of the larger height is kept.
    for (const auto& [height, program] : {std::pair{35.0, "a\rCT13\rTH3.50\rT/ \rCT07\rTH3.15\r"},
                                          std::pair{70.0, "a\rCT13\rTH7.00\rT/ \rCT07\rTH6.30\r"},
                                          std::pair{35.0, "a\rCT13\rTH3.50\rT/ \rCT07\rTH3.15\r"}}) {
        PlotterFonts::RememberTextHeight(height);
        EXPECT_EQ(BuildTextProgram("a\x81", out, 64), 0);
        EXPECT_EQ(out, program) << height;
    }
}

TEST_F(FontTextProgram, NeverReachesTheOutputSize) {
    ASSERT_EQ(PlotterFonts::FindPlotterFont("HP_2"), 0);
    std::string out;
    EXPECT_EQ(BuildTextProgram("abc", out, 4), 0);
    // The length must stay below the size: three characters fit a size of 4, a fourth would reach
    // it. What was built up to then stays in the output.
    EXPECT_EQ(BuildTextProgram("abcd", out, 4), kTextProgramTooLong);
    EXPECT_EQ(out, "abc");
    // The part up to \xE9 takes 10 bytes, and the closing \rCT07\r would bring it to 16.
    EXPECT_EQ(BuildTextProgram("a\xE9", out, 12), kTextProgramTooLong); // the closing switch does not fit
    EXPECT_EQ(out, "a\rCT10\rT/\xE9");
    ASSERT_EQ(PlotterFonts::FindPlotterFont("User_Symbols"), 0);
    EXPECT_EQ(BuildTextProgram("abcd", out, 4), kTextProgramTooLong);
}

} // namespace
