// The values of the comma-separated exchange formats: where a value ends, quotes, tokens, typed
// reads and the places their failures name.

#include "projectfiles/ExchangeValueReader.h"
#include "projectfiles/ExchangeValueWriter.h"

#include <gtest/gtest.h>

namespace {

using ExchangeFile::ValueError;
using ExchangeFile::ValueReader;

// Every value of the bytes as text, until the end.
std::vector<std::string> Texts(std::string_view bytes) {
    ValueReader reader(bytes, 1252);
    std::vector<std::string> texts;
    while (!reader.AtEnd())
        texts.push_back(reader.Text());
    return texts;
}

TEST(ExchangeValueReaderTest, WhereValuesEnd) {
    const struct {
        std::string_view bytes;
        std::vector<std::string> texts;
    } cases[] = {
        {"a,b\r\nc", {"a", "b", "c"}},
        {"a\nb\rc\r\n", {"a", "b", "c"}},
        {"\r\n\r\nx", {"", "", "x"}},          // an empty line is one empty value
        {"  a b ,\tc", {"a b ", "c"}},         // blanks before a value only
        {"\"a,b\r\nc\",d", {"a,b\r\nc", "d"}}, // commas and line ends inside quotes
        {"\"a\"dropped,b", {"a", "b"}},        // after the closing quote up to the comma
        {"  \"q\"  \r\nz", {"q", "z"}},
        {"#TRUE#,#FALSE#,\"#NULL#\"", {"True", "False", "#NULL#"}},
        {"\xE4", {"\xC3\xA4"}}, // code page 1252 to UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(Texts(c.bytes), c.texts);
    }
}

TEST(ExchangeValueReaderTest, TypedReads) {
    ValueReader reader("12,-3.5,2.5,1e2,TRUE,\"false\",#FALSE#,7", 1252);
    EXPECT_EQ(reader.Int32(), 12);
    EXPECT_EQ(reader.Int32(), -4); // a half to the even neighbour
    EXPECT_EQ(reader.Int16(), 2);
    EXPECT_EQ(reader.Int32(), 100);
    EXPECT_EQ(reader.Int16(), -1);
    EXPECT_EQ(reader.Int32(), 0);
    EXPECT_FALSE(reader.Truth());
    EXPECT_TRUE(reader.Truth());
}

TEST(ExchangeValueReaderTest, FailuresNameTheirPlace) {
    const struct {
        std::string_view bytes;
        int step; // values read successfully before the failing one
        int32_t number, line, column;
    } cases[] = {
        {"1,\r\n  x", 1, ErrTypeMismatch, 1, 3},              // an empty value is no number
        {"1\r\n2,#NULL#", 2, ErrTypeMismatch, 2, 3},          // a null
        {"40000", 0, ErrOverflow, 1, 1},                      // out of the 16-bit range
        {"1,", 1, ExchangeFile::ErrInputPastEnd, 1, 3},       // the end of the file
        {"1,\"open", 1, ExchangeFile::ErrInputPastEnd, 1, 3}, // a quote never closed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        ValueReader reader(c.bytes, 1252);
        for (int i = 0; i < c.step; ++i)
            reader.Any();
        try {
            reader.Int16();
            ADD_FAILURE() << "no failure";
        } catch (const ValueError& error) {
            EXPECT_EQ(std::vector({error.number, error.line, error.column}),
                      std::vector({c.number, c.line, c.column}));
        }
    }
}

// A failure quotes the start of the value it names: a megabyte of it would hold the error box for
// many seconds. UTF-8 characters count as one; bytes that are none, and control characters, show as
// "?".
TEST(ExchangeValueReaderTest, FailuresQuoteTheStartOfTheValue) {
    const std::string megabyte(std::size_t{1} << 20, 'x');
    const std::string forty(40, 'x');
    const std::string umlauts = [] {
        std::string text;
        for (int i = 0; i < 50; ++i)
            text += "\xC3\xA4";
        return text;
    }();
    const struct {
        std::string bytes;
        char kind; // 'S' Int16, 'N' Int32, 'T' Truth
        std::string reason;
    } cases[] = {
        {megabyte, 'S', "\"" + forty + "...\" is not a number"},
        {megabyte, 'N', "\"" + forty + "...\" is not a number"},
        {megabyte, 'T', "\"" + forty + "...\" is not a truth value"},
        {std::string(1000, '9'), 'N', "\"" + std::string(40, '9') + "...\" is not a number"},
        {"99999999999", 'N', "\"99999999999\" is out of range"},
        {forty, 'N', "\"" + forty + "\" is not a number"},
        {umlauts, 'N', "\"" + umlauts.substr(0, 80) + "...\" is not a number"},
        {"\"a\tb\x01\xE4\"", 'S', "\"a?b??\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 50));
        ValueReader reader(c.bytes, 1252);
        try {
            if (c.kind == 'S')
                reader.Int16();
            else if (c.kind == 'N')
                reader.Int32();
            else
                reader.Truth();
            ADD_FAILURE() << "no failure";
        } catch (const ValueError& error) {
            EXPECT_EQ(error.what(), c.reason);
        }
    }
}

TEST(ExchangeValueReaderTest, WrittenValuesReadBack) {
    ExchangeFile::ValueWriter writer(1252);
    writer.Line({"a, b", int64_t{-12}, 2.5, Db::Value(), "\xC3\xA4"});
    EXPECT_EQ(writer.Bytes(), "\"a, b\",-12,2.5,#NULL#,\"\xE4\"\r\n");
    ValueReader reader(writer.Bytes(), 1252);
    EXPECT_EQ(reader.Text(), "a, b");
    EXPECT_EQ(reader.Int32(), -12);
    EXPECT_EQ(reader.Bytes(), "2.5");
    EXPECT_THROW(reader.Text(), ValueError);
    EXPECT_EQ(reader.Text(), "\xC3\xA4");
}

} // namespace
