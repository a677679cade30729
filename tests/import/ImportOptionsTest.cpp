// The separator options in a copy of the built user file: stored and read back, the fixed-length
// choice stored as no separators, the further separator by its ANSI byte.

#include "import/ImportOptions.h"
#include "data/DataState.h"
#include "tests/data/UserLibraryFixture.h"

namespace {

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class ImportOptionsTest : public UserLibraryTest {};

TEST_F(ImportOptionsTest, TheSeparatorChoiceRoundTripsThroughTheOptionsTable) {
    const Import::SeparatorChoice seed{true, false, false, false, ""};
    EXPECT_EQ(Import::LoadSeparatorOptions(), seed) << "a new user file ticks the tab";

    const Import::SeparatorChoice choice{true, false, true, true, "\xC2\xA7"};
    Import::SaveSeparatorOptions(choice, false);
    // Each ticked separator adds its bit in the order of the fields: the first, third and fourth
    // give 1 + 4 + 8 = 13.
    EXPECT_EQ(Single(conUser, "SELECT Option11 FROM Options"), "13");
    EXPECT_EQ(Single(conUser, "SELECT Option12 FROM Options"), "167") << "the section sign in Windows-1252";
    EXPECT_EQ(Import::LoadSeparatorOptions(), choice);

    // The same choice is passed again, yet an empty one comes back: fixed length overwrites the
    // stored separators, so they cannot be restored from the table later.
    Import::SaveSeparatorOptions(choice, true);
    EXPECT_EQ(Import::LoadSeparatorOptions(), Import::SeparatorChoice{})
        << "fixed length stores no separators";
}

// Code 0 stands for no separator in both directions. Text that is not exactly one character gives
// 0, and 300 gives an empty text because it exceeds one byte.
TEST(ImportOptionsCodeTest, TheFurtherSeparatorIsOneCharacterOfTheAnsiCodePage) {
    EXPECT_EQ(Import::OtherSeparatorCode("|", 1252), '|');
    EXPECT_EQ(Import::OtherSeparatorCode("\xE2\x82\xAC", 1252), 0x80);
    EXPECT_EQ(Import::OtherSeparatorCode("\xE4\xB8\xAD", 1252), 0) << "a character the code page lacks";
    EXPECT_EQ(Import::OtherSeparatorCode("ab", 1252), 0);
    EXPECT_EQ(Import::OtherSeparatorCode("", 1252), 0);
    EXPECT_EQ(Import::OtherSeparatorText(0x80, 1252), "\xE2\x82\xAC");
    EXPECT_EQ(Import::OtherSeparatorText(0, 1252), "");
    EXPECT_EQ(Import::OtherSeparatorText(300, 1252), "");
}

} // namespace
