// The plate-list text and its entries, the section "[PROJECT]", the cell-map records and the cell
// lines of the rating-plate sections, read from lines as Import.ini and the list files give them.

#include "import/CellMapSection.h"
#include "import/PlateList.h"
#include "import/RatingPlateSection.h"
#include "platform/error/AppError.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using Import::CellPlace;

// Collects the entries in file order. AtClosingTag has to be asked before each Next, because Next
// would take the tag for an entry and throw.
std::vector<Import::PlateEntry> Entries(const std::string& text) {
    Import::PlateListReader reader(text);
    std::vector<Import::PlateEntry> entries;
    while (!reader.AtClosingTag())
        entries.push_back(reader.Next());
    return entries;
}

// The lines are joined without a separator, after the blanks outside the frame are gone, so a name
// may be split anywhere between two lines.
TEST(PlateListTest, TheLinesJoinIntoOneTextWithItsFrameInAnyCase) {
    const std::string oneLine = "[PLATES]:Plate A;1=x;2=y:Plate B;1=z:[/PLATES]";
    EXPECT_EQ(Import::PlateListText({"  [PLATES]:", "Plate A;1=x;2=y:", "Plate B;1=z:", "[/PLATES]  "}),
              oneLine);
    EXPECT_EQ(Import::PlateListText({"[PLATES]:Pla", "te A;1=x\r\n;2=y:Plate B;1=z:[/PLATES]"}), oneLine)
        << "a line break inside a name joins its halves; a CR LF left in a line goes";
    // The opening tag counts only together with its colon, and the closing tag must be there too.
    // Case does not matter for either.
    const std::vector<std::pair<std::string, bool>> frames = {
        {oneLine, true},
        {"[plates]:a;1=x:[/plates]", true},
        {"[PLATES]a;1=x:[/PLATES]", false},
        {"[PLATES]:a;1=x:", false},
    };
    for (const auto& [text, framed] : frames)
        EXPECT_EQ(Import::HasPlateListFrame(text), framed) << text;
}

TEST(PlateListTest, AnEntryIsAnElementNameAndUpToTwelveFieldValues) {
    // Three entries come out of this text. Names lose their outer blanks, and "2=a=b" is cut at
    // its first "=" only, which leaves "a=b". The second colon of "::" closes an entry with
    // nothing in it.
    const auto entries = Entries("[PLATES]: Plate A ; 1 = first ;2=a=b; whole :: Plate B:[/plates]");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].elementName, "Plate A");
    EXPECT_EQ(entries[0].fields, (Lines{"first", "a=b", " whole "}))
        << "the value after the first \"=\" trimmed; a field without \"=\" counts whole";
    // Field counts from 1, so Field(3) is fields[2]. Asking past the last field is allowed.
    EXPECT_EQ(entries[0].Field(3), " whole ");
    EXPECT_EQ(entries[0].Field(4), "") << "a missing field is empty";
    EXPECT_EQ(entries[1].elementName, "") << "two \":\" in a row";
    EXPECT_TRUE(entries[2].fields.empty());

    // One field more than an entry holds. The thirteenth is dropped without an error and the first
    // twelve keep their places.
    std::string thirteen = "[PLATES]:P";
    for (int f = 1; f <= 13; ++f)
        thirteen += ";" + std::to_string(f) + "=v" + std::to_string(f);
    const auto many = Entries(thirteen + ":[/PLATES]");
    ASSERT_EQ(many.size(), 1u);
    ASSERT_EQ(many[0].fields.size(), Import::MaxPlateFields);
    EXPECT_EQ(many[0].Field(12), "v12");
}

// After the first entry the reader stands on the two blanks, not on the tag, so AtClosingTag is
// false. Next then looks for a colon to end the entry, finds none and throws.
TEST(PlateListTest, AnIndentedClosingTagIsReadAsAnEntryWithoutItsColon) {
    Import::PlateListReader reader("[PLATES]:P;1=x:  [/PLATES]");
    EXPECT_EQ(reader.Next().elementName, "P");
    EXPECT_FALSE(reader.AtClosingTag());
    EXPECT_THROW(reader.Next(), AppError);
}

TEST(PlateListTest, TheProjectSectionTakesItsKeysUntrimmed) {
    // The header is found in any case and with blanks around it, and the blank and comment lines
    // after it are skipped. The values are trimmed, unlike the key names.
    const Lines good = {"[MARKINGPARAMETER]",        "textRows=1",          " [project] ", "; names", "",
                        "BasePlateName= A3 2-slot ", "ManufacturerName=PLM"};
    const auto info = Import::ReadProjectSection(good);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->basePlateName, "A3 2-slot");
    EXPECT_EQ(info->manufacturerName, "PLM");
    // A wrong key name gives an empty result, while a missing section, a missing line or a line
    // without "=" throws. Callers have to deal with both.
    EXPECT_FALSE(Import::ReadProjectSection({"[PROJECT]", "BasePlateName =A3", "ManufacturerName=PLM"}))
        << "a blank before \"=\" makes another key";
    EXPECT_FALSE(Import::ReadProjectSection({"[PROJECT]", "baseplatename=A3", "ManufacturerName=PLM"}));
    for (const Lines& broken : {Lines{"[MARKINGPARAMETER]"}, Lines{"[PROJECT]", "BasePlateName=A3"},
                                Lines{"[PROJECT]", "BasePlateName", "ManufacturerName=PLM"}})
        EXPECT_THROW(Import::ReadProjectSection(broken), AppError) << broken.back();
}

TEST(CellMapSectionTest, ACellReferenceIsOneLetterAndARow) {
    // A place is given as row, then column, so "B5" is {5, 2}. Blanks may follow the letter or the
    // number but not come before the letter. Row 1048576 is the last one accepted.
    const std::vector<std::pair<std::string, CellPlace>> good = {
        {"B5", {5, 2}}, {"b5", {5, 2}}, {"Z1048576", {1048576, 26}}, {"a 12 ", {12, 1}}};
    for (const auto& [text, cell] : good) {
        const CellPlace read = Import::ParseCellReference(text);
        EXPECT_EQ((std::pair{read.row, read.column}), (std::pair{cell.row, cell.column})) << text;
    }
    // Each text breaks one rule: two letters, no letter, no row, a row below 1 or above 1048576, a
    // letter outside A to Z, a leading blank, and characters behind the row.
    for (const char* bad : {"AB5", "5", "B", "B0", "B1048577",
                            "\xC3\x84"
                            "1",
                            " B5", "B5x"})
        EXPECT_THROW(Import::ParseCellReference(bad), AppError) << bad;
}

// The eighteen format fields in the same order as the keys of Import.ini. With the cell and the
// fixed text before them, a record has twenty fields.
const std::string Format18 = "1,0,0,500,6,\"ISO_3098\",25,100,1,0,0,0,1,2,3,4,5,6";

// The results of Next have to come in the order of the lines: a record, the empty line, a record,
// the end of the section. The line under "[Other]" must not be read as part of this one.
TEST(CellMapSectionTest, RecordsFollowTheHeaderUntilTheNextSection) {
    const Lines lines = {
        "[Other]",    "X1,,9",
        "[HD Plate]", "B5,\"\"," + Format18,
        "",           "Q, \"fixed, text \" ,2,3000,90,0,2,ISO_3098 ,30,80,1,1,1,1,7,8,9,10,11,12",
        "[Next]",     "C1,," + Format18};
    Import::CellMapReader reader(lines, "HD Plate");
    ASSERT_TRUE(reader.Found());
    MarkingFormat format;
    // No field of the record holds the cell height. The 77 has to survive Next, which shows that
    // the format is written field by field and not reset.
    format.CellHeight = 77;
    Import::CellMapRecord record = reader.Next(format);
    EXPECT_EQ(record.kind, Import::CellMapRecord::Kind::Filled);
    EXPECT_EQ(record.cell, "B5");
    EXPECT_EQ(record.fixedText, "");
    // Adding 0 makes the line count an int like the other values; otherwise the vector's element
    // type could not be deduced.
    EXPECT_EQ((std::vector{format.LineCount + 0, format.LinePitch, format.Rotation, format.Margin,
                           format.Alignment, format.FontHeight, format.FontWidth, format.CharSet,
                           format.PlotterPen, format.ImmersionSpeed, format.CellHeight}),
              (std::vector{1, 0, 0, 500, 6, 25, 100, 1, 1, 6, 77}))
        << "fields of the record only";
    EXPECT_EQ(reader.Next(format).kind, Import::CellMapRecord::Kind::Empty)
        << "an empty line uses up a marking";
    // The comma inside the quotes does not split the field, and the blank before the closing quote
    // is kept while those outside go. The cell "Q" has no row, yet Next does not object: it hands
    // the cell on as text.
    record = reader.Next(format);
    EXPECT_EQ(record.fixedText, "fixed, text ");
    EXPECT_EQ(format.FontName, "ISO_3098");
    EXPECT_EQ((std::vector{format.LinePitch, format.Rotation, format.Alignment, format.Bold}),
              (std::vector{3000, 900, 2, 1}))
        << "the line pitch as it stands, the rotation in tenths";
    EXPECT_EQ(reader.Next(format).kind, Import::CellMapRecord::Kind::SectionEnd);

    EXPECT_FALSE(Import::CellMapReader(lines, "HD plate").Found()) << "the header matches exactly";
    EXPECT_TRUE(Import::CellMapReader(lines, "HD plate").AtEnd());
}

TEST(CellMapSectionTest, AShortRecordTakesTheNextLineAndFailsAtTheEnd) {
    // The first record stops after the rotation, so the next field, the margin, is taken from the
    // line below. That is "C6", which is no number.
    const Lines lines = {"[HD Plate]", "B5,,1,0,0", "C6,," + Format18, "D7,," + Format18};
    Import::CellMapReader reader(lines, "HD Plate");
    MarkingFormat format;
    EXPECT_THROW(reader.Next(format), AppError) << "\"C6\" read as the margin";

    // Here only the last of the twenty fields is missing. The 6 that opens the next line fills it,
    // and the rest of that line, "C6,,1,0", becomes the start of the second record, which then
    // runs out of lines.
    Import::CellMapReader shifted({"[HD Plate]", "B5,,1,0,0,500,6,F,25,100,1,0,0,0,1,2,3,4,5", "6,C6,,1,0"},
                                  "HD Plate");
    EXPECT_EQ(shifted.Next(format).cell, "B5");
    EXPECT_EQ(format.ImmersionSpeed, 6) << "the missing field from the next line";
    EXPECT_THROW(shifted.Next(format), AppError) << "the file ends inside the shifted record";
    EXPECT_TRUE(shifted.AtEnd());
}

TEST(RatingPlateSectionTest, CellLinesFollowTheHeaderInAnyCase) {
    // The first line is no header because of the "x" behind the bracket. From the real header on,
    // the comment and the blank line are skipped, and the next header ends the section quietly
    // with an empty result.
    const Lines lines = {"[KRV_TYPENSCHILD]x",
                         "  [krv_typenschild] ",
                         "B12",
                         "; comment",
                         "",
                         "c 3",
                         " [LEISTUNGSSCHILD_DROSSEL_KRV]",
                         "A1"};
    Import::CellLineReader reader(lines, Import::RatingPlateHeader("KRV Typ"));
    ASSERT_TRUE(reader.Found());
    std::vector<std::pair<int32_t, int32_t>> cells;
    while (const auto cell = reader.Next())
        cells.emplace_back(cell->row, cell->column);
    EXPECT_EQ(cells, (std::vector<std::pair<int32_t, int32_t>>{{12, 2}, {3, 3}}));

    Import::CellLineReader rating(lines, Import::RatingPlateHeader(Import::RatingPlateElement));
    ASSERT_TRUE(rating.Found());
    EXPECT_EQ(rating.Next()->row, 1);
    // The last section has no header after it to end it, so a loop over Next throws here instead
    // of stopping.
    EXPECT_THROW(rating.Next(), AppError) << "the file ends inside the section";

    EXPECT_FALSE(Import::CellLineReader({"B1", "[KRV_TYPENSCHILD]"}, "[KRV_TYPENSCHILD]").Found())
        << "a header on the last line reads nothing";
    // Only a truly empty line is skipped. Three blanks are handed to the cell parser, which fails.
    Import::CellLineReader blanks({"[KRV_TYPENSCHILD]", "   ", "B1"}, "[KRV_TYPENSCHILD]");
    EXPECT_THROW(blanks.Next(), AppError) << "a line of blanks is a cell line";
}

TEST(RatingPlateSectionTest, TheLanguageLetterAndTheOneDecimalCells) {
    // Some letters share an entry: NL with R, F with PL. Unknown letters get index 0, the same as
    // "D", so only the title row 0 tells them apart.
    const std::vector<std::tuple<std::string, int32_t, int32_t>> letters = {
        {"D", 0, 3},  {"E", 1, 4}, {"NL", 2, 5}, {"R", 2, 5}, {"F", 3, 6},
        {"PL", 3, 6}, {"X", 0, 0}, {"", 0, 0},   {"D ", 0, 0}};
    for (const auto& [letter, index, row] : letters) {
        const Import::PlateLanguage language = Import::LanguageOf(letter);
        EXPECT_EQ((std::pair{language.index, language.titleRow}), (std::pair{index, row})) << letter;
    }
    // The text is cut, not rounded: "7,25" gives "7,2". The first comma decides, so "1,2,3" ends
    // after its 2, and a text without a decimal stays whole.
    const std::vector<std::pair<std::string, std::string>> cuts = {
        {"12,345", "12,3"}, {"7,25", "7,2"}, {"12", "12"}, {"1,2,3", "1,2"}, {"12,", "12,"}};
    for (const auto& [text, cut] : cuts)
        EXPECT_EQ(Import::CutAfterOneDecimal(text), cut) << text;
    // The places are row, then column: C37 and G37 are such cells, D37 between them is not.
    EXPECT_TRUE(Import::IsOneDecimalCell({37, 3}));
    EXPECT_TRUE(Import::IsOneDecimalCell({37, 7}));
    EXPECT_FALSE(Import::IsOneDecimalCell({37, 4}));
    EXPECT_FALSE(Import::IsOneDecimalCell({36, 5}));
}

} // namespace
