// The Tfpoints reader: the line rules of the state machine, both forms of format and identification
// elements, the attribute rule, what fails quietly and what is a run-time error, and the encodings.

#include "import/TfpointsReader.h"
#include "platform/error/AppError.h"
#include "shell/TextLines.h"

#include <gtest/gtest.h>

namespace {

using Import::ReadTfpoints;
using Import::TfpointsData;
using Lines = std::vector<std::string>;

// A whole file around the formats and identifications given, the marker "|".
Lines File(const Lines& formats, const Lines& identifications,
           const Lines& tail = {"</Model>", "</Tfpoints>"}) {
    // The reader takes these lines in this order and rejects one out of turn, so they are laid
    // down once here and a test varies just the two lists or the closing lines.
    Lines lines = {"<?xml version=\"1.0\"?>", "<Tfpoints>", "<Model model_id=\"M 1\">",
                   "<Newlinechar>|</Newlinechar>", "<FormatList>"};
    lines.insert(lines.end(), formats.begin(), formats.end());
    lines.insert(lines.end(), {"</FormatList>", "<IdentificationList>"});
    lines.insert(lines.end(), identifications.begin(), identifications.end());
    lines.push_back("</IdentificationList>");
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// An empty format list or identification list gets a file rejected. A case about one list
// therefore fills the other with these constants, so that it fails for its own reason and not for
// the empty neighbour.
const Lines OneFormat = {"<Format format_id=\"1\">", "<FontHeight>2,5</FontHeight>", "</Format>"};
const Lines OneIdentification = {
    "<Identification><Header>H</Header><Branch>B</Branch><Label>L</Label></Identification>"};

TEST(TfpointsReaderTest, AWholeFileFillsModelMarkerFormatsAndIdentifications) {
    // Format A repeats FontWidth and has an empty Orientation, the second format writes its
    // attribute name in capitals, and the first identification puts Label before Header and has no
    // Branch. The spread form accepts all of this, whereas a one-line identification without a
    // branch is rejected.
    Lines lines =
        File({"<Format format_id=\"A\">", "<FontType>DIN_1451</FontType>", "<FontHeight>2.5</FontHeight>",
              "<Orientation/>", "<FontWidth>80</FontWidth>", "<FontWidth>90</FontWidth>", "</Format>",
              "<Format FORMAT_ID=\"b\">", "</Format>"},
             {"<Identification>", "<Label format_id=\"b\"> x &amp; y </Label>", "<Header>H1</Header>",
              "</Identification>",
              "<Identification><Header format_id=\"A\"/><Branch/><Label>L2</Label></Identification>"},
             {"</Model>", "", "</Tfpoints>", "<Tfpoints>"});
    // Tabs and blanks around every line, and empty lines between them, change nothing.
    Lines indented;
    // The first line stays as it is. The others get blanks and tabs on both sides, and a line of a
    // tab and a blank follows every line, the first included.
    for (const std::string& line : lines) {
        indented.push_back(line == lines[0] ? line : "\t  \t" + line + " \t");
        indented.push_back("\t ");
    }
    for (const Lines& file : {lines, indented}) {
        TfpointsData data;
        ASSERT_TRUE(ReadTfpoints(file, data)) << "lines after </Tfpoints> do not change the result";
        EXPECT_EQ(data.ModelName, "M 1");
        EXPECT_EQ(data.NewLineMarker, "|");
        ASSERT_EQ(data.Formats.size(), 2u);
        EXPECT_EQ(data.Formats[0].FontType, "DIN_1451");
        EXPECT_EQ(data.Formats[0].FontHeight, "2.5");
        EXPECT_EQ(data.Formats[0].FontWidth, "90") << "the later value";
        EXPECT_EQ(data.Formats[1], Import::TfpointsFormat()) << "a format without element lines";
        EXPECT_EQ(data.FormatIndex("B"), 1u) << "ids ignore case";
        EXPECT_EQ(data.FormatIndex("c"), std::nullopt);
        ASSERT_EQ(data.Identifications.size(), 2u);
        // The initialiser gives the texts of Header, Branch and Label, then their format ids in
        // the same order, so the "b" in the last place belongs to the label.
        EXPECT_EQ(data.Identifications[0],
                  (Import::TfpointsIdentification{"H1", "", " x &amp; y ", "", "", "b"}))
            << "texts unchanged, entities kept, blanks inside the tags kept";
        EXPECT_EQ(data.Identifications[1], (Import::TfpointsIdentification{"", "", "L2", "", "", ""}))
            << "an empty element keeps no format id";
    }
}

TEST(TfpointsReaderTest, TheOneLineIdentificationEqualsTheSpreadOne) {
    TfpointsData oneLine;
    TfpointsData spread;
    ASSERT_TRUE(ReadTfpoints(
        File(OneFormat,
             {"<Identification> <Header format_id=\"1\">H </Header>\t<Branch>B</Branch><Label>L</Label> "
              "</Identification>"}),
        oneLine));
    // The text behind the opening tag is there to show that the rest of that line is passed over
    // in the spread form.
    ASSERT_TRUE(
        ReadTfpoints(File(OneFormat, {"<Identification>ignored", "<Header format_id=\"1\">H </Header>",
                                      "<Branch>B</Branch>", "<Label>L</Label>", "</Identification>"}),
                     spread));
    EXPECT_EQ(oneLine.Identifications, spread.Identifications);
    // Equality alone would also hold if both forms went wrong alike, so one is compared with fixed
    // values. The blank after H stands inside the tags and stays, while the blanks and the tab
    // between the elements are gone.
    EXPECT_EQ(oneLine.Identifications[0], (Import::TfpointsIdentification{"H ", "B", "L", "1", "", ""}));
}

TEST(TfpointsReaderTest, FilesOfTheWrongFormAreRejectedQuietly) {
    // Cases that break off early or have no lists are written out instead of using File. The "x"
    // in some of them takes the place of the XML declaration: the content of the first line does
    // not decide, as the attribute test gets its model name from behind such a line.
    const std::pair<const char*, Lines> cases[] = {
        {"empty format form with an attribute",
         File({"<Format format_id=\"1\">", "<FontType x=\"1\">A</FontType>", "</Format>"},
              OneIdentification)},
        {"an unknown empty form",
         File({"<Format format_id=\"1\">", "<Font/>", "</Format>"}, OneIdentification)},
        {"a value without closing tag",
         File({"<Format format_id=\"1\">", "<FontType>A", "</Format>"}, OneIdentification)},
        {"an empty format list", File({}, OneIdentification)},
        {"an empty identification list", File(OneFormat, {})},
        {"a model id in single quotes", {"<?xml version=\"1.0\"?>", "<Tfpoints>", "<Model model_id='M'>"}},
        {"no </Model>", File(OneFormat, OneIdentification, {"</Tfpoints>"})},
        {"a line between </Model> and </Tfpoints>",
         File(OneFormat, OneIdentification, {"</Model>", "<x/>", "</Tfpoints>"})},
        {"the file ends after </Model>", File(OneFormat, OneIdentification, {"</Model>"})},
        {"the model closed before its lists",
         {"<?xml version=\"1.0\"?>", "<Tfpoints>", "<Model model_id=\"M\">", "<Newlinechar>|</Newlinechar>",
          "</Model>", "</Tfpoints>"}},
        {"a one-line identification without branch",
         File(OneFormat, {"<Identification><Header>H</Header><Label>L</Label></Identification>"})},
        {"an unknown identification line",
         File(OneFormat, {"<Identification>", "<Text>x</Text>", "</Identification>"})},
        {"no </Newlinechar>", {"x", "<Tfpoints>", "<Model model_id=\"M\">", "<Newlinechar>|"}},
        {"a line out of order", {"x", "<Tfpoints>", "<FormatList>"}},
        {"the file ends inside a format",
         {"x", "<Tfpoints>", "<Model model_id=\"M\">", "<Newlinechar></Newlinechar>", "<FormatList>",
          "<Format format_id=\"1\">"}},
    };
    for (const auto& [name, lines] : cases) {
        TfpointsData data;
        // An exception would fail this check as well: these faults are answered with false, unlike
        // those in RunTimeFaultsThrow.
        EXPECT_FALSE(ReadTfpoints(lines, data)) << name;
    }
}

TEST(TfpointsReaderTest, MisspeltClosingTagsAndBlankedEmptyFormsPass) {
    TfpointsData data;
    // A value needs some closing tag, but its name is not compared with the opening one: "</x>"
    // ends LineDistance, while "<FontType>A" with no closing tag is rejected in the test above.
    ASSERT_TRUE(ReadTfpoints(File({"<Format format_id=\"1\">", "<FontType>A</Fonttyp >", "<  FontHeight  />",
                                   "<LineDistance>1</x>", "</Format>"},
                                  OneIdentification),
                             data));
    EXPECT_EQ(data.Formats[0].FontType, "A");
    EXPECT_EQ(data.Formats[0].LineDistance, "1");
}

TEST(TfpointsReaderTest, TheAttributeRuleTakesTheFirstQuotesAfterTheName) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Model model_id=\"A B\" other=\"x\">", "A B"},
        {"<Model MODEL_ID = \"C\">", "C"},
        // No quote after the name: the value runs from the line's start to its first quote.
        {"<Model x=\"y\" model_id=z>", "<Model x="},
    };
    for (const auto& [line, name] : cases) {
        TfpointsData data;
        // The lines end right after the model line, so the return value is not looked at. The name
        // is already in data by then, even though the file is incomplete.
        ReadTfpoints({"x", "<Tfpoints>", line}, data);
        EXPECT_EQ(data.ModelName, name) << line;
    }
}

TEST(TfpointsReaderTest, RunTimeFaultsThrow) {
    // A missing id attribute throws, where a malformed line elsewhere returns false. The one-line
    // identification is split the same way: without a header it throws, without a branch it is
    // rejected quietly. The ids "a" and "A" collide because ids are compared without regard to
    // case.
    const std::pair<const char*, Lines> cases[] = {
        {"a model line without model_id", {"x", "<Tfpoints>", "<Model name=\"M\">"}},
        {"a format line without format_id", File({"<Format id=\"1\">", "</Format>"}, OneIdentification)},
        {"two formats whose ids differ in case",
         File({"<Format format_id=\"a\">", "</Format>", "<Format format_id=\"A\">", "</Format>"},
              OneIdentification)},
        {"a one-line identification without header",
         File(OneFormat, {"<Identification><Branch/><Label/></Identification>"})},
    };
    for (const auto& [name, lines] : cases) {
        TfpointsData data;
        EXPECT_THROW(ReadTfpoints(lines, data), AppError) << name;
    }
}

TEST(TfpointsReaderTest, TheEncodingComesFromTheMarkTheDeclarationOrTheBytes) {
    // Each pair holds the raw bytes of a file and its second line in UTF-8. The UTF-16 entries
    // pass their length, 10 bytes, because a string built from the bare literal would end at its
    // first NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\xC4", "\xC3\x84"},
        {"<?xml version=\"1.0\"?>\n\xC3\x84", "\xC3\x84"},
        {"<?xml version=\"1.0\"?>\r\xC4", "\xC3\x84"}, // not UTF-8: the ANSI code page
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n\xC3\x84",
         "\xC3\x84"}, // the mark wins
        {std::string("\xFF\xFE<\0?\0\n\0\xC4\0", 10), "\xC3\x84"},
        {std::string("\xFF\xFE<\0?\0\n\0A\0", 10), "A"}, // UTF-16 of ASCII alone
        {std::string("\xFE\xFF\0<\0?\0\n\0A", 10), "A"},
    };
    for (const auto& [bytes, second] : cases) {
        // 1252 is the ANSI code page handed in. It decides in the third case, where no mark and no
        // encoding are given and the lone C4 byte is not valid UTF-8.
        const Lines lines = FileAccess::LinesOf(Import::TfpointsText(bytes, 1252));
        ASSERT_EQ(lines.size(), 2u) << bytes;
        EXPECT_EQ(lines[1], second) << bytes;
    }
    // A CR LF pair counts as one line end, so the two pairs after "a" give one empty line, and the
    // line end after "c" opens no further line.
    EXPECT_EQ(FileAccess::LinesOf("a\r\n\r\nb\rc\n"), (Lines{"a", "", "b", "c"}));
}

} // namespace
