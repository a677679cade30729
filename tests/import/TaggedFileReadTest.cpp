// The readers of files that describe whole sets of tags: old text project files of every layout,
// WSCX files; and ".CSV" files read as a workbook of one sheet.

#include "import/CsvSheet.h"
#include "import/OldProjectReader.h"
#include "import/WscxReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Import::ReadError;
using Import::RowCollector;
using Rows = std::vector<std::vector<std::string>>;

// The first page is the one the file's texts are in, the second the font's. With both equal, the
// bytes of an old project come out unchanged.
constexpr Import::CodePages kLatin{1252, 1252};

// The values index the headers in OldProject, so both must keep the same order.
enum class Layout { Oldest, V20, V30, V31, V40, V42 };

// Filler for fields the reader passes over. Each one ends in a comma, so the caller can go on with
// the same record.
std::string Fields(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\"skip " + std::to_string(i) + "\",";
    return text;
}

// A marking record: the fields the layout puts before its five lines, then the lines.
std::string Marking(Layout layout, const std::string& tag) {
    // The oldest layout has three fields before the lines, the later ones a single field.
    std::string record = layout == Layout::Oldest ? "0,0,0," : "1,";
    for (int line = 1; line <= 5; ++line)
        record += "\"" + tag + "." + std::to_string(line) + "\"" + (line < 5 ? "," : "\r\n");
    return record;
}

// A segment record of markings in groups: each group size on its own line, the line after it skipped.
std::string Segment(Layout layout, const std::string& plate, const std::vector<int>& groups) {
    // The segment record states the total over its groups, so groups of 3 and 2 announce 5
    // markings.
    int markings = 0;
    for (const int size : groups)
        markings += size;
    std::string text;
    const std::string m = std::to_string(markings);
    // The count stands second, except in 4.0 and 4.2, where a boolean comes before it; the oldest
    // layout has four more fields after it.
    if (layout == Layout::Oldest)
        text = "\"E\"," + m + ",0,0,0,0\r\n";
    else if (layout == Layout::V40 || layout == Layout::V42)
        text = "\"E\",#TRUE#," + m + "\r\n";
    else
        text = "\"E\"," + m + "\r\n";
    // The number runs on across the groups: with 3 and 2 the first group holds tags 1 to 3 and the
    // second 4 and 5.
    int tag = 0;
    for (const int size : groups) {
        text += std::to_string(size) + "\r\n\"group line, skipped\"\r\n";
        for (int k = 0; k < size; ++k)
            text += Marking(layout, plate + std::to_string(++tag));
    }
    // A group size of 0 closes the segment.
    return text + "0\r\n";
}

// Two base plates of one segment each, whose groups hold three and two markings, and a skipped line
// after each plate's segments.
std::string OldProject(Layout layout) {
    // The oldest layout has no version line. Its first text ends in a comma rather than a line
    // end, so the counts that follow stand on the same line.
    const char* headers[] = {"\"an old project\",",
                             "\"Projektdatei Version 2.0\"\r\n",
                             "\"Projektdatei Version 3.0\"\r\n",
                             "\"Projektdatei Version 3.1\"\r\n",
                             "\"Projektdatei Version 4.0\"\r\n",
                             "\"Projektdatei Version 4.2\"\r\n"};
    std::string text = headers[static_cast<int>(layout)];
    // The last number is the count of base plates; from 3.0 on there is one more field before it.
    text += layout == Layout::Oldest || layout == Layout::V20 ? "1,2\r\n" : "0,1,2\r\n";
    for (const std::string plate : {"a", "b"}) {
        // After the filler come the number of segments and the number of lines to skip behind
        // them, both 1 here.
        text += Fields(layout == Layout::Oldest ? 5 : 4) + "1,1\r\n";
        text += Segment(layout, plate, {3, 2});
        text += "\"after the plate, skipped\"\r\n";
    }
    return text;
}

// The rows expected for one plate of OldProject, from "a1.1" to "a5.5"; they must follow the
// numbering in Segment and Marking.
Rows FiveLines(const std::string& plate) {
    Rows rows;
    for (int tag = 1; tag <= 5; ++tag) {
        std::vector<std::string> lines;
        for (int line = 1; line <= 5; ++line)
            lines.push_back(plate + std::to_string(tag) + "." + std::to_string(line));
        rows.push_back(lines);
    }
    return rows;
}

TEST(TaggedFileReadTest, OldProjectsOfEveryLayoutGiveTheirMarkingsInFileOrder) {
    Rows expected = FiveLines("a");
    const Rows b = FiveLines("b");
    expected.insert(expected.end(), b.begin(), b.end());
    for (const Layout layout :
         {Layout::Oldest, Layout::V20, Layout::V30, Layout::V31, Layout::V40, Layout::V42}) {
        SCOPED_TRACE(static_cast<int>(layout));
        RowCollector rows;
        const Import::ReadResult result = Import::WalkOldProject(OldProject(layout), kLatin, rows);
        EXPECT_TRUE(result.Ok());
        EXPECT_EQ(rows.rows, expected);
        EXPECT_TRUE(rows.ended);
    }
}

TEST(TaggedFileReadTest, OldProjectsEndWhereTheirCountsSayOrFail) {
    // The text stops in the middle of the second line, where the number of base plates comes next,
    // so each case sets that count itself.
    const std::string v42 = "\"Projektdatei Version 4.2\"\r\n0,1,";
    const std::string plate = "\"P\",\"C\",0,0,";
    // A group size of 0 ends a segment without error even though it announced 2 markings. The file
    // cut at a4.3 still delivers a1 to a3 before it fails. The huge counts must fail where the
    // data ends, not be worked through to the last number.
    const struct {
        const char* name;
        std::string bytes;
        ReadError error;
        size_t rows;
    } cases[] = {
        {"a first group size of 0", v42 + "1\r\n" + plate + "1,0\r\n\"E\",#TRUE#,2\r\n0\r\n", ReadError::None,
         0},
        {"cut inside a marking", OldProject(Layout::V42).substr(0, OldProject(Layout::V42).find("a4.3")),
         ReadError::BadDocument, 3},
        {"2^31 - 1 base plates", v42 + "2147483647\r\n" + plate + "0,0\r\n", ReadError::BadDocument, 0},
        {"2^31 - 1 lines after a plate", v42 + "1\r\n" + plate + "0,2147483647\r\n\"one\"\r\n",
         ReadError::BadDocument, 0},
        {"2^31 - 1 markings", v42 + "1\r\n" + plate + "1,0\r\n\"E\",#TRUE#,2147483647\r\n9\r\n\"\"\r\n",
         ReadError::BadDocument, 0},
        {"a count that is no number", v42 + "two\r\n", ReadError::BadDocument, 0},
        {"an empty file", "", ReadError::BadDocument, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowCollector rows;
        EXPECT_EQ(Import::WalkOldProject(c.bytes, kLatin, rows).error, c.error);
        EXPECT_EQ(rows.rows.size(), c.rows);
    }
    // The texts are in the machine's ANSI code page; the font's is Central European.
    RowCollector rows;
    // The byte C4 is the same letter in both code pages, so it comes out unchanged.
    Import::WalkOldProject(v42 + "1\r\n" + plate +
                               "1,0\r\n\"E\",#TRUE#,1\r\n1\r\n\r\n1,\"\xC4\",\"\",\"\",\"\",\"\"\r\n",
                           {1252, 1250}, rows);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0], "\xC4");
}

TEST(TaggedFileReadTest, AFailedOldProjectSaysTheLineColumnAndReason) {
    const std::string v42 = "\"Projektdatei Version 4.2\"\r\n0,1,";
    // Lines and columns count from 1. In "0,1,two" the word starts at column 5. The cut file ends
    // in its twelfth line, the record of a4, where the opening quote of the third text is at
    // column 17.
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"a count that is no number", v42 + "two\r\n", "line 2, column 5: \"two\" is not a number"},
        {"cut inside a marking", OldProject(Layout::V42).substr(0, OldProject(Layout::V42).find("a4.3")),
         "line 12, column 17: the quote of the value is never closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowCollector rows;
        const Import::ReadResult result = Import::WalkOldProject(c.bytes, kLatin, rows);
        EXPECT_EQ(result.error, ReadError::BadDocument);
        EXPECT_EQ(result.reason, c.reason);
    }
}

TEST(TaggedFileReadTest, WscxBlocksGiveOneRowEach) {
    const std::string open = "<TextContent>\r\n";
    const std::string close = "</TextContent>\r\n";
    // Only the first String line of a block counts, and a block without one gives no row. A
    // complete file ends with one empty row, whether no empty entry or two follow the last text; a
    // file that breaks off inside a block keeps the rows before it but gets no such row.
    const struct {
        const char* name;
        std::string bytes;
        ReadError error;
        Rows rows;
    } cases[] = {
        {"several String lines",
         open + "  <String>first</String>\r\n<String>second</String>\r\n" + close,
         ReadError::None,
         {{"first"}, {}}},
        {"a block without one",
         open + "<Font>x</Font>\r\n" + close + open + "<String>t</String>\n" + close,
         ReadError::None,
         {{"t"}, {}}},
        {"empty entries between texts and after the last",
         "<EmptyContent>\n" + open + "<String>a</String>\n" + close + "<EmptyContent>\n<EmptyContent>\n" +
             open + "<String>b</String>\n" + close + "<EmptyContent>\n<EmptyContent>\n",
         ReadError::None,
         {{}, {"a"}, {}, {}, {"b"}, {}}},
        {"references as they stand",
         open + "<String>A &amp; B</String>\n" + close,
         ReadError::None,
         {{"A &amp; B"}, {}}},
        {"a String line without a closing tag",
         open + "\t<String>rest of line \r\n" + close,
         ReadError::None,
         {{"rest of line"}, {}}},
        {"the end of the file inside a block",
         open + "<String>a</String>\n" + close + open + "<Font/>\n",
         ReadError::BadDocument,
         {{"a"}}},
        {"no block at all", "<Tags>\n</Tags>\n", ReadError::None, {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowCollector rows;
        EXPECT_EQ(Import::SplitWscx(c.bytes, kLatin, rows).error, c.error);
        EXPECT_EQ(rows.rows, c.rows);
    }
    // An empty file is no error, but the sink is not even begun, unlike a file without blocks,
    // which gives one empty row.
    RowCollector untouched;
    EXPECT_TRUE(Import::SplitWscx("", kLatin, untouched).Ok());
    EXPECT_FALSE(untouched.begun);
}

TEST(TaggedFileReadTest, CsvFilesAreSplitAtTheSeparatorTheirFirstLineUses) {
    // The separator is chosen once, from the first line, by counting outside quotes. "Value;Text"
    // has only a semicolon, so the comma in the later "7,25" stays in its field. With one of each,
    // as in "7,25;a", the comma wins and the fields are "7" and "25;a".
    const struct {
        const char* name;
        std::string bytes;
        Rows rows;
    } cases[] = {
        {"a quoted comma and a doubled quote",
         "a,\"b,c\",\"say \"\"hi\"\"\"\r\n1,2\r\n",
         {{"a", "b,c", "say \"hi\""}, {"1", "2"}}},
        {"semicolons", "Value;Text\r\n7,25;a\r\n", {{"Value", "Text"}, {"7,25", "a"}}},
        {"as many semicolons as commas", "7,25;a\r\n", {{"7", "25;a"}}},
        {"semicolons inside quotes do not count", "\"x;y;z\",b\r\n", {{"x;y;z", "b"}}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
         "e;x\r\n",
         {{"Gr\xFC\xDF"
           "e",
           "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowCollector rows;
        EXPECT_TRUE(Import::SplitCsv(c.bytes, kLatin, rows).Ok());
        EXPECT_EQ(rows.rows, c.rows);
    }
    // The sheet takes the file's name without folder and extension.
    EXPECT_EQ(Import::CsvSheetName("/data/Plates 2024.csv"), "Plates 2024");
}

} // namespace
