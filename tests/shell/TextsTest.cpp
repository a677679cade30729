/*
 * Checks that keys ignore case, that the first text added under a key stays, and that a failed
 * lookup empties the caller's string.
 */
#include "shell/Texts.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyedTexts, KeysWithoutRegardToCaseAndOnce) {
    KeyedTexts texts;
    EXPECT_TRUE(texts.Add("errNumber", "Error"));
    EXPECT_FALSE(texts.Add("ERRNUMBER", "Fehler"));
    std::string text;
    EXPECT_TRUE(texts.Lookup("errnumber", text));
    EXPECT_EQ(text, "Error");
    EXPECT_FALSE(texts.Lookup("errNumbe", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(texts.Count(), 1U);
}

} // namespace
