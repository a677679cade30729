/*
 * Checks comparing, searching and upper-casing of text in which only the letters A to Z fold.
 */
#include "platform/registry/FoldedName.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(FoldedNameTest, ComparesAndFindsAsciiLettersInEitherCase) {
    EXPECT_TRUE(Registry::EqualsFolded("Markings", "MARKINGS"));
    EXPECT_FALSE(Registry::EqualsFolded("Marking", "Markings"));
    EXPECT_FALSE(Registry::EqualsFolded("\xC3\xA4", "\xC3\x84")); // only ASCII letters fold
    EXPECT_EQ(Registry::FindFolded("<?XML Version=\"1.0\"?>", "?xml version=\"1.0\""), 1u);
    // The search starts at 2, which passes over the match at 0; the next one begins after nine
    // characters and a blank, at 10.
    EXPECT_EQ(Registry::FindFolded("format_ID format_id", "FORMAT_ID", 2), 10u);
    EXPECT_EQ(Registry::FindFolded("ab", "abc"), std::string_view::npos);
    EXPECT_EQ(Registry::FindFolded("abc", ""), 0u);
    EXPECT_EQ(Registry::UpperAscii("[plates]:\xC3\xA4z"), "[PLATES]:\xC3\xA4Z");
}

} // namespace
