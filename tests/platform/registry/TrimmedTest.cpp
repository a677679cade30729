/*
 * Runs one table of texts through the three trimming functions, which differ in the characters
 * they take off.
 */
#include "platform/registry/Trimmed.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct TrimCase {
    std::string_view text;
    std::string_view spaces;     // TrimmedSpaces
    std::string_view blanks;     // TrimmedBlanks
    std::string_view whiteSpace; // TrimmedWhiteSpace
};

TEST(TrimmedTest, EachMeaningOfBlankTakesOffItsOwnCharactersAtBothEndsOnly) {
    // Each function stops at the first character that is not its own: of blank, tab, CR, LF the
    // first takes the blank, the second the tab as well, and the third leaves nothing.
    const TrimCase cases[] = {
        {"  a b  ", "a b", "a b", "a b"},
        {"\t a\t", "\t a\t", "a", "a"},
        {"\r\n 12 \v\f", "\r\n 12 \v\f", "\r\n 12 \v\f", "12"},
        {" \t\r\n", "\t\r\n", "\r\n", ""},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"}, // a no-break space is no blank
    };
    for (const TrimCase& c : cases) {
        EXPECT_EQ(Registry::TrimmedSpaces(c.text), c.spaces) << c.text;
        EXPECT_EQ(Registry::TrimmedBlanks(c.text), c.blanks) << c.text;
        EXPECT_EQ(Registry::TrimmedWhiteSpace(c.text), c.whiteSpace) << c.text;
    }
}

} // namespace
