/*
 * Checks how a database value converts to integer, boolean, floating-point number and text.
 * Conversions to a number or boolean throw on null and on text they cannot read, whereas the text
 * form of null is empty.
 */
#include "platform/db/DbValue.h"

#include "platform/error/AppError.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Int32Case {
    Db::Value value;
    std::optional<int32_t> expected; // nullopt: the conversion fails
};

// Halves go to the even neighbour, for numbers and numeric text alike, and blanks around the
// digits are accepted. The range is judged after rounding: 2147483647.4 becomes the largest int32,
// while -2147483648.6 becomes -2147483649 and fails.
TEST(DbValue, ToInt32RoundsHalfToEvenAndRejectsWhatIsNoNumber) {
    const Int32Case cases[] = {
        {Db::Value(2.5), 2},
        {Db::Value(3.5), 4},
        {Db::Value(-2.5), -2},
        {Db::Value(2.4999), 2},
        {Db::Value(int64_t{-7}), -7},
        {Db::Value(true), -1},
        {Db::Value(" 12 "), 12},
        {Db::Value("1.5"), 2},
        {Db::Value("12abc"), std::nullopt},
        {Db::Value(""), std::nullopt},
        {Db::Value(), std::nullopt},
        {Db::Value(int64_t{2147483648}), std::nullopt},
        {Db::Value(-2147483648.6), std::nullopt},
        {Db::Value(2147483647.4), 2147483647},
    };
    for (const auto& c : cases) {
        if (c.expected)
            EXPECT_EQ(Db::ToInt32(c.value), *c.expected) << Db::ToText(c.value);
        else
            EXPECT_THROW(Db::ToInt32(c.value), AppError) << Db::ToText(c.value);
    }
}

// True is stored as -1, yet 1 reads as true as well. Text is accepted as true or false in either
// case, but "yes" is not.
TEST(DbValue, BooleansAreJetValuesAndReadAsNotZero) {
    EXPECT_EQ(Db::Value(true).Integer(), -1);
    EXPECT_EQ(Db::Value(false).Integer(), 0);
    EXPECT_TRUE(Db::ToBool(Db::Value(int64_t{1})));
    EXPECT_TRUE(Db::ToBool(Db::Value("TRUE")));
    EXPECT_FALSE(Db::ToBool(Db::Value("false")));
    EXPECT_FALSE(Db::ToBool(Db::Value(0.0)));
    EXPECT_THROW(Db::ToBool(Db::Value()), AppError);
    EXPECT_THROW(Db::ToBool(Db::Value("yes")), AppError);
}

TEST(DbValue, TextFormUsesTheCLocale) {
    EXPECT_EQ(Db::ToText(Db::Value(2.5)), "2.5");
    EXPECT_EQ(Db::ToText(Db::Value(int64_t{-12})), "-12");
    EXPECT_EQ(Db::ToText(Db::Value()), "");
    EXPECT_EQ(Db::ToDouble(Db::Value("0.25")), 0.25);
}

} // namespace
