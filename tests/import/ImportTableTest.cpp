// Reading delimited text into rows: separators, quotes, line ends, the code page, the limits, and
// the hand-back into the editor's grid.

#include "import/ImportTable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Import::ImportTable;
using Import::ReadError;
using Import::Separators;
using Rows = std::vector<std::vector<std::string>>;

// The flags stand for tab, semicolon, comma and blank, in this order.
constexpr Separators kSemicolonComma{false, true, true, false};
constexpr Separators kTab{true, false, false, false};

TEST(ImportTableTest, FieldsSplitAtTheTickedSeparatorsOutsideQuotes) {
    struct Case {
        const char* bytes;
        Separators separators;
        Rows rows;
    };
    // A quote opens a quoted field only at the field's start; in "a\"b" it is an ordinary
    // character. Inside quotes a separator is text and a doubled quote gives one. A line break
    // there does not end the row but is itself dropped, hence "twolines". Two separators at the
    // end of a line leave two empty fields.
    const Case cases[] = {
        {"a;b,c\n", kSemicolonComma, {{"a", "b", "c"}}},
        {"a;b,c\n", kTab, {{"a;b,c"}}},
        {"a\tb c", {true, false, false, true}, {{"a", "b", "c"}}},
        {"\"x;y\";\"say \"\"hi\"\"\"\r\n", kSemicolonComma, {{"x;y", "say \"hi\""}}},
        {"\"two\nlines\";z\n", kSemicolonComma, {{"twolines", "z"}}},
        {"a\"b;c\n", kSemicolonComma, {{"a\"b", "c"}}},
        // CR LF, LF and CR end rows; an empty row inside stays (a blank tag), the last line end none.
        {"1\r\n2\n\n3\r4\r\n", kTab, {{"1"}, {"2"}, {""}, {"3"}, {"4"}}},
        {"a;;\n", kSemicolonComma, {{"a", "", ""}}},
        {"", kTab, {}},
        {"\n", kTab, {{""}}},
        // Bytes below 32 never reach a field.
        {"a\x01"
         "b\x7f\n",
         kTab,
         {{"ab\x7f"}}},
    };
    // The code page is passed in, so the expected bytes do not depend on the machine's own
    // setting.
    for (const Case& c : cases)
        EXPECT_EQ(Import::SplitDelimitedText(c.bytes, c.separators, 1252).rows, c.rows) << c.bytes;
}

TEST(ImportTableTest, Utf8IsTakenIntoTheCodePageOtherBytesAsTheyAre) {
    // "Grüße €" in UTF-8 with a byte-order mark; the euro sign is 0x80 in Windows-1252.
    const ImportTable utf8 = Import::SplitDelimitedText("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                                                        "e \xE2\x82\xAC\n",
                                                        kTab, 1252);
    // Each character becomes its one Windows-1252 byte, and the byte-order mark leaves nothing in
    // the first field.
    EXPECT_EQ(utf8.rows, (Rows{{"Gr\xFC\xDF"
                                "e \x80"}}));
    // A character the code page lacks is left out; bytes that are no UTF-8 stay as they are.
    EXPECT_EQ(Import::SplitDelimitedText("a\xE4\xB8\xAD"
                                         "b\n",
                                         kTab, 1252)
                  .rows,
              (Rows{{"ab"}}));
    // 0xFC cannot start a UTF-8 character, so the text is not UTF-8 and is taken as Windows-1252
    // already. Converting it anyway would lose the umlauts.
    EXPECT_EQ(Import::SplitDelimitedText("Gr\xFC\xDF"
                                         "e\n",
                                         kTab, 1252)
                  .rows,
              (Rows{{"Gr\xFC\xDF"
                     "e"}}));
}

TEST(ImportTableTest, FilesAreReadByKindWithinTheLimits) {
    struct Kind {
        const char* path;
        Import::FileKind kind;
    };
    const Kind kinds[] = {
        {"/d/a.csv", Import::FileKind::DelimitedText}, {"/d/a.XLSX", Import::FileKind::Spreadsheet},
        {"/d/a.doc", Import::FileKind::Document},      {"/d/a.mdb", Import::FileKind::Database},
        {"/d/a.nvp", Import::FileKind::OldProject},    {"/d/a.wscx", Import::FileKind::TagList},
        {"/d/a.txt", Import::FileKind::Text},          {"/d/a.xml", Import::FileKind::Text}};
    for (const Kind& k : kinds)
        EXPECT_EQ(Import::KindOf(k.path), k.kind) << k.path;
    // The default follows the kind: semicolon and comma for delimited text, the tab for plain
    // text.
    EXPECT_EQ(Import::DefaultSeparators(Import::FileKind::DelimitedText), kSemicolonComma);
    EXPECT_EQ(Import::DefaultSeparators(Import::FileKind::Text), kTab);

    const ImportTable fixture = Import::ReadDelimitedText(
        std::filesystem::path(NORVANE_FIXTURES) / "import" / "tags.csv", kSemicolonComma, 1252);
    EXPECT_EQ(fixture.error, ReadError::None);
    EXPECT_EQ(fixture.rows, (Rows{{"A1", "B;1", "C1"},
                                  {"Gr\xFC\xDF"
                                   "e \"X\"",
                                   "", ""},
                                  {"A3"}}));
    // The width is that of the widest row. Rows are not filled up to it: the last one keeps its
    // single field.
    EXPECT_EQ(fixture.Columns(), 3);
    // A file that cannot be opened is reported in the table's error, not thrown.
    EXPECT_EQ(Import::ReadDelimitedText("/nonexistent/tags.csv", kTab, 1252).error, ReadError::CannotOpen);

    // Exactly the allowed number of rows still passes. The added "x" is one row too many even
    // without a line end, and then no rows are returned at all, so a caller cannot take a cut list
    // for a complete one.
    std::string many;
    for (int32_t i = 0; i < Import::MaxRows; ++i)
        many += "x\n";
    EXPECT_EQ(Import::SplitDelimitedText(many, kTab, 1252).rows.size(), static_cast<size_t>(Import::MaxRows));
    const ImportTable over = Import::SplitDelimitedText(many + "x", kTab, 1252);
    EXPECT_EQ(over.error, ReadError::TooManyRows);
    EXPECT_TRUE(over.rows.empty());
}

TEST(ImportTableTest, DoneHandsTheRowsToTheGridWithFiveLinesAtMost) {
    MarkingEditorRules::EditGrid grid;
    grid.SetCell(1, 1, "kept");
    // True means cancelled, so the caller must not treat it as success. An empty table leaves the
    // grid as it was.
    EXPECT_TRUE(Import::HandBack(ImportTable{}, grid)) << "nothing to copy cancels";
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cell(1, 1), "kept");

    ImportTable table;
    // The first row has six fields, one more than the lines a marking can have; the second has
    // only one, and its other cells must read as empty.
    table.rows = {{"a", "b", "c", "d", "e", "f"}, {"g"}};
    EXPECT_FALSE(Import::HandBack(table, grid));
    // Two imported rows give 3 because the grid's count includes row 0 above the markings.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cell(1, 5), "e");
    EXPECT_EQ(grid.Cell(2, 1), "g");
    EXPECT_EQ(grid.Cell(2, 2), "");
}

} // namespace
