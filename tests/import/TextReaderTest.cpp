// The text and document readers: splitting at separators and at a fixed length, line ends and
// control characters, code pages, the limits, stopping; and the quoted delimited text of ".CSV".

#include "import/TextReader.h"
#include "import/DelimitedText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Import::ReadError;
using Import::RowCollector;
using Import::TextOptions;
using Rows = std::vector<std::vector<std::string>>;

// The first number is the code page of bytes that are not UTF-8, the second that of the font into
// which all text is converted. With 1252 on both sides such bytes come out as they went in, so the
// expected rows can repeat the input's bytes.
constexpr Import::CodePages kWestern{1252, 1252};

// The flags stand in the order tab, space, comma, semicolon. Import::Separators, used for the
// delimited text below, has its semicolon in second place, so the two lists of flags must not be
// copied from one to the other.
TextOptions Separators(bool tab, bool space, bool comma, bool semicolon, std::string other = {}) {
    TextOptions options;
    options.tab = tab;
    options.space = space;
    options.comma = comma;
    options.semicolon = semicolon;
    options.other = std::move(other);
    return options;
}

// The length is handed over as text, as a user would type it, so that "007", "" and "1a" reach the
// reader's own check. The tab flag is there to show that a ticked tab makes no difference in fixed
// length.
TextOptions Fixed(std::string length, bool tab = false) {
    TextOptions options;
    options.fixedLength = true;
    options.lengthText = std::move(length);
    options.tab = tab;
    return options;
}

// Reads the bytes into a collector and returns its rows. A failed read is reported with EXPECT and
// not ASSERT, because an ASSERT cannot leave a function that returns a value; the rows gathered so
// far are still compared by the caller.
Rows ReadText(const std::string& bytes, const TextOptions& options, Import::CodePages codePages = kWestern) {
    RowCollector rows;
    const Import::ReadResult result = Import::ReadTextBytes(bytes, options, codePages, rows);
    EXPECT_TRUE(result.Ok()) << bytes;
    return rows.rows;
}

TEST(TextReaderTest, TextLinesSplitAsTheSeparatorFrameSays) {
    struct Case {
        const char* bytes;
        TextOptions options;
        Rows rows;
    };
    // Two cases traced: " a;b ,c|d" begins with a separator and so with an empty field, and the
    // blank and the comma after "b" enclose another one, which gives six fields. In "x--y-z" the
    // two-character separator matches as a whole, so the single dash stays in the text.
    const Case cases[] = {
        {"a,,b", Separators(false, false, true, false), {{"a", "", "b"}}},
        {"abcdefg", Fixed("3"), {{"abc", "def", "g"}}},
        {"abcdefg", Fixed("007"), {{"abcdefg"}}},
        // A tab separates with chkTab, is removed without it and in fixed length.
        {"a\tb c", Separators(true, false, false, false), {{"a", "b c"}}},
        {"a\tb c", Separators(false, true, false, false), {{"ab", "c"}}},
        {"a\tbcd", Fixed("2", true), {{"ab", "cd"}}},
        // Blanks, commas, semicolons and the further separator; nothing trimmed, quotes plain.
        {" a;b ,c|d", Separators(false, true, true, true, "|"), {{"", "a", "b", "", "c", "d"}}},
        {"\"a;b\",c", Separators(false, false, true, false), {{"\"a;b\"", "c"}}},
        {"\"a;b\"", Separators(false, false, false, true), {{"\"a", "b\""}}},
        {"x--y-z", Separators(false, false, false, false, "--"), {{"x", "y-z"}}},
        // CR LF, LF and CR end lines, mixed too; a final line end makes no empty line.
        {"1\r\n2\n3\r4\r\n", Separators(false, false, false, false), {{"1"}, {"2"}, {"3"}, {"4"}}},
        {"a\n\r\nb\r\r", Separators(false, false, false, false), {{"a"}, {""}, {"b"}, {""}}},
        // An empty line is an empty row: one empty field, or none in fixed length.
        {"abc\n\nd", Fixed("2"), {{"ab", "c"}, {}, {"d"}}},
        // Control characters go, a form feed too; DEL and bytes beyond ASCII stay.
        {"a\x0c"
         "b\x01\x7f\xe9",
         Separators(false, false, false, false),
         {{"ab\x7f\xe9"}}},
    };
    // The bytes are a plain C string here and end at the first NUL, so a case with a NUL byte
    // cannot stand in this table; the test of bytes that are no text builds a std::string with its
    // length instead.
    for (const Case& c : cases)
        EXPECT_EQ(ReadText(c.bytes, c.options), c.rows) << c.bytes;
}

// The first text has seven bytes after the mark: C3 A4, C3 B6 and E2 82 AC. They are three
// characters, so a length of 1 gives three fields, each a single byte in Windows-1252 with the
// euro sign at 0x80. Cutting before decoding would tear the sequences apart.
TEST(TextReaderTest, TextIsDecodedIntoTheFontsCodePageAndCutByCharacters) {
    // UTF-8 (with or without a byte-order mark) into the font's code page; fixed length counts
    // characters, not bytes.
    EXPECT_EQ(ReadText("\xEF\xBB\xBF\xC3\xA4\xC3\xB6\xE2\x82\xAC", Fixed("1")),
              (Rows{{"\xE4", "\xF6", "\x80"}}));
    EXPECT_EQ(ReadText("a\xE4\xB8\xAD"
                       "b",
                       Separators(false, false, false, false)),
              (Rows{{"ab"}}))
        << "a character the font lacks is left out";
    // Other bytes are ANSI text: Windows-1250's S caron stays (0x8A in both), its a ogonek is not in
    // Windows-1252.
    EXPECT_EQ(ReadText("\x8A\xB9", Separators(false, false, false, false), {1250, 1252}), (Rows{{"\x8A"}}));
}

// What a read hands on is bounded: a field of a marking line's length passes whole, one character more
// is cut; characters the font's code page lacks are left out; both are counted with the place of the
// first (a text file is decoded line by line, so its column is not known).
TEST(TextReaderTest, FieldsPastTheBoundAreCutAndCharactersLackingLeftOutWithTheirPlace) {
    const std::string full(MaxMarkingTextLength, 'x');
    // Two of these characters, the four-byte one after "A" and the three-byte one after "B", do
    // not exist in Windows-1252. The euro sign does, at 0x80, so "ABC\x80" remains and two
    // characters are counted as left out.
    const std::string lacking = "A\xF0\x9F\x98\x80"
                                "B\xE6\xBC\xA2"
                                "C\xE2\x82\xAC";
    struct Case {
        const char* name;
        std::string bytes;
        bool csv;
        Rows rows;
        int32_t cut;
        Import::GridPlace firstCut;
        int64_t leftOut;
        Import::GridPlace firstLeftOut;
    };
    // Rows and columns of a place count from 1, and column 0 says that the column is not known:
    // the CSV field lacking characters is at {2, 2}, the text line at {2, 0}. Cuts are counted by
    // field, not by character, so "yz" past the bound is still one cut; left-out characters are
    // counted singly.
    const Case cases[] = {
        {"a text line at the bound", full, false, {{full}}, 0, {}, 0, {}},
        {"a text line one past it", full + "y", false, {{full}}, 1, {1, 1}, 0, {}},
        {"a CSV field one past it", "a;" + full + "yz", true, {{"a", full}}, 1, {1, 2}, 0, {}},
        {"a text line lacking characters", "a\r\n" + lacking, false, {{"a"}, {"ABC\x80"}}, 0, {}, 2, {2, 0}},
        {"a CSV field lacking characters",
         "a;b\r\nc;" + lacking,
         true,
         {{"a", "b"}, {"c", "ABC\x80"}},
         0,
         {},
         2,
         {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowCollector rows;
        const Import::ReadResult result =
            c.csv ? Import::SplitDelimitedText(c.bytes, {false, true, false, false}, kWestern, rows)
                  : Import::ReadTextBytes(c.bytes, TextOptions{}, kWestern, rows);
        EXPECT_TRUE(result.Ok());
        EXPECT_EQ(rows.rows, c.rows);
        EXPECT_EQ(result.cutFields, c.cut);
        EXPECT_EQ(result.firstCut.row, c.firstCut.row);
        EXPECT_EQ(result.firstCut.column, c.firstCut.column);
        EXPECT_EQ(result.leftOut, c.leftOut);
        EXPECT_EQ(result.firstLeftOut.row, c.firstLeftOut.row);
        EXPECT_EQ(result.firstLeftOut.column, c.firstLeftOut.column);
    }
}

TEST(TextReaderTest, EmptyFilesBadLengthsAndLimits) {
    // The empty file is read with an empty length, which is a BadLength for a file with content.
    // It passes here, so emptiness has to be decided before the length is checked.
    RowCollector empty;
    EXPECT_TRUE(Import::ReadTextBytes("", Fixed(""), kWestern, empty).Ok());
    EXPECT_FALSE(empty.begun) << "an empty file leaves the grid untouched";

    // The refused lengths are a missing one, zero, one more than the largest 32-bit signed number,
    // a number too long even for 32 unsigned bits, and digits followed by a letter. None of them
    // may hand on a row.
    for (const char* length : {"", "0", "2147483648", "99999999999", "1a"}) {
        RowCollector rows;
        EXPECT_EQ(Import::ReadTextBytes("abc", Fixed(length), kWestern, rows).error, ReadError::BadLength)
            << length;
        EXPECT_TRUE(rows.rows.empty());
    }
    RowCollector longest;
    EXPECT_TRUE(Import::ReadTextBytes("abc", Fixed("2147483647"), kWestern, longest).Ok());

    // MaxRows lines, the last with its line end, are exactly the limit because a final line end
    // opens no further row. The added "y" is then one row too many.
    std::string lines;
    for (int32_t i = 0; i < Import::MaxRows; ++i)
        lines += "x\n";
    RowCollector atLimit;
    EXPECT_TRUE(Import::ReadTextBytes(lines, TextOptions{}, kWestern, atLimit).Ok());
    RowCollector over;
    EXPECT_EQ(Import::ReadTextBytes(lines + "y", TextOptions{}, kWestern, over).error,
              ReadError::TooManyRows);
    EXPECT_EQ(over.rows.size(), static_cast<size_t>(Import::MaxRows)) << "the rows before stay";
    // The collector is told of the end even when the read fails, so a receiver can finish the rows
    // it has kept.
    EXPECT_TRUE(over.ended);

    // A line of n commas has n + 1 fields, so MaxFields commas are one field too many. Taking off
    // the last comma below gives exactly MaxFields, which still passes.
    const std::string wide = "a\n" + std::string(Import::MaxFields, ',');
    RowCollector tooWide;
    EXPECT_EQ(Import::ReadTextBytes(wide, Separators(false, false, true, false), kWestern, tooWide).error,
              ReadError::TooManyFields);
    // The row that is too wide is not handed on in part; the good row before it stays.
    EXPECT_EQ(tooWide.rows, (Rows{{"a"}}));
    RowCollector widest;
    EXPECT_TRUE(Import::ReadTextBytes(wide.substr(0, wide.size() - 1), Separators(false, false, true, false),
                                      kWestern, widest)
                    .Ok());

    EXPECT_EQ(Import::ReadTextFile("/nonexistent/tags.txt", TextOptions{}, kWestern, empty).error,
              ReadError::CannotOpen);
}

TEST(TextReaderTest, BytesThatAreNoTextAreReadButMarked) {
    // The length 4 is needed to keep the NUL, which a conversion from the literal alone would
    // drop. One NUL is enough for the mark, three control characters among five bytes are too, but
    // two among four are not. Tabs, line ends and form feeds do not bring it about, although they
    // are five of the nine bytes in their case.
    const std::pair<std::string, bool> cases[] = {
        {std::string("tag\0", 4), true},
        {"\x01\x02\x1b"
         "ab",
         true},
        {"\x01\x02"
         "ab",
         false},
        {"a\tb\r\nc\fd\n", false},
        {"Gr\xFC\xDF"
         "e",
         false},
    };
    for (const auto& [bytes, notText] : cases) {
        RowCollector rows;
        const Import::ReadResult result = Import::ReadTextBytes(bytes, TextOptions{}, kWestern, rows);
        EXPECT_TRUE(result.Ok());
        EXPECT_EQ(result.notText, notText) << bytes;
        EXPECT_FALSE(rows.rows.empty()) << "read all the same";
    }
}

TEST(TextReaderTest, AStopEndsTheReadAfterItsRow) {
    RowCollector rows;
    // The collector asks for the stop at its second row. That row is still kept, the third is not
    // delivered, and the result remains Ok with the stop told by its own flag.
    rows.stopAt = 2;
    const Import::ReadResult result = Import::ReadTextBytes("1\n2\n3\n", TextOptions{}, kWestern, rows);
    EXPECT_TRUE(result.Ok());
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(rows.rows, (Rows{{"1"}, {"2"}}));
    EXPECT_TRUE(rows.ended);
}

TEST(TextReaderTest, DocumentTextKeepsControlCharactersAndEndsLinesAtParagraphs) {
    struct Case {
        const char* text;
        TextOptions options;
        Rows rows;
    };
    // In document text a line ends at CR LF; a lone LF is an ordinary control character and stays
    // in the field, as in "a\nb". The tab is the exception among the control characters: it
    // separates when ticked, and is removed when not ticked or in fixed length.
    const Case cases[] = {
        {"a\x0c"
         "b\r\n\r\nc",
         Separators(false, false, false, false),
         {{"a\x0c"
           "b"},
          {""},
          {"c"}}},
        {"x\ty\r\n", Separators(true, false, false, false), {{"x", "y"}}},
        {"x\ty\r\n", Separators(false, false, false, false), {{"xy"}}},
        {"x\ty\r\n", Fixed("1", true), {{"x", "y"}}},
        {"a\nb\r\n", Separators(false, false, false, false), {{"a\nb"}}},
        {"Gr\xC3\xBC\xC3\x9F"
         "e;1\r\n",
         Separators(false, false, false, true),
         {{"Gr\xFC\xDF"
           "e",
           "1"}}},
    };
    for (const Case& c : cases) {
        RowCollector rows;
        // One code page is enough here, the font's, since the text arrives as UTF-8: C3 BC becomes
        // FC and C3 9F becomes DF.
        EXPECT_TRUE(Import::ReadDocumentText(c.text, c.options, 1252, rows).Ok()) << c.text;
        EXPECT_EQ(rows.rows, c.rows) << c.text;
    }
    RowCollector empty;
    EXPECT_TRUE(Import::ReadDocumentText("", TextOptions{}, 1252, empty).Ok());
    EXPECT_FALSE(empty.begun);
    EXPECT_EQ(Import::ReadDocumentText("abc", Fixed("0"), 1252, empty).error, ReadError::BadLength);
}

TEST(TextReaderTest, CsvFieldsSplitAtTheTickedSeparatorsOutsideQuotes) {
    // The second flag is the semicolon and the third the comma.
    const Import::Separators semicolonComma{false, true, true, false};
    struct Case {
        const char* bytes;
        Rows rows;
    };
    // Inside quotes a separator is text, a doubled quote stands for one, and a line break is
    // dropped without ending the row, so "two" and "lines" join. A quote that does not open its
    // field is plain text. A separator at the end of a line opens one more empty field: "a;;" has
    // three.
    const Case cases[] = {
        {"a;b,c\n", {{"a", "b", "c"}}},
        {"\"x;y\";\"say \"\"hi\"\"\"\r\n", {{"x;y", "say \"hi\""}}},
        {"\"two\nlines\";z\n", {{"twolines", "z"}}},
        {"a\"b;c\n", {{"a\"b", "c"}}},
        {"1\r\n2\n\n3\r4\r\n", {{"1"}, {"2"}, {""}, {"3"}, {"4"}}},
        {"a;;\n", {{"a", "", ""}}},
    };
    for (const Case& c : cases) {
        RowCollector rows;
        EXPECT_TRUE(Import::SplitDelimitedText(c.bytes, semicolonComma, kWestern, rows).Ok());
        EXPECT_EQ(rows.rows, c.rows) << c.bytes;
    }
    RowCollector fixture;
    EXPECT_TRUE(Import::ReadDelimitedText(std::filesystem::path(NORVANE_FIXTURES) / "import" / "tags.csv",
                                          semicolonComma, kWestern, fixture)
                    .Ok());
    // The rows are not padded to a common width: the last has a single field beside rows of three.
    EXPECT_EQ(fixture.rows, (Rows{{"A1", "B;1", "C1"},
                                  {"Gr\xFC\xDF"
                                   "e \"X\"",
                                   "", ""},
                                  {"A3"}}));
}

} // namespace
