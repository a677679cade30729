// Rating and type plates: the first sheet's name, the two sections by the element's name, the cell
// lines, the alignment of the rating plate, the type plate's language and one-decimal cells, the
// capital height fitted to the marking's height and the fit of the texts.

#include "import/RatingPlateImport.h"
#include "data/DataState.h"
#include "import/ImportState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/error/AppError.h"
#include "tests/import/CustomerImportsFixture.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using namespace CustomerImports;

// An element of this name reads the section [LEISTUNGSSCHILD_DROSSEL_KRV]; the tests that place
// "KRV Typ" get [KRV_TYPENSCHILD] from the same INI file.
const std::string Rating = "Leistungsschild_Drossel_KRV";

// Each test places the element, then writes the INI file, then lets Import write and read the
// workbook, because the texts land in the markings of the placed element.
class RatingPlateImportTest : public CustomerImportTest {
protected:
    // The type plate's section, then the rating plate's with a line for each of its 31 markings
    // naming A1 to A31.
    void WriteSections(const Lines& typePlate, int32_t capitalHeight = 35) {
        // The height is in tenths of a millimetre. The default of 35 is above the 25 that a
        // marking 4000 high leaves for a text with descenders, so such a text brings up the msg004
        // box; tests that check for other boxes pass 25.
        std::string ini = MarkingParameters(capitalHeight) + "[KRV_TYPENSCHILD]\r\n";
        for (const std::string& line : typePlate)
            ini += line + "\r\n";
        // The second header also ends the type plate's section, so one file serves both plates.
        ini += "[LEISTUNGSSCHILD_DROSSEL_KRV]\r\n";
        for (int row = 1; row <= 31; ++row)
            ini += "A" + std::to_string(row) + "\r\n";
        WriteIni(ini);
    }
    std::string Import(const std::vector<WorkbookCell>& cells,
                       const std::string& sheetName = "EINGABE.XLSX") {
        // The path goes back to the caller because the boxes name the workbook by it.
        std::string path = WriteWorkbook(sheetName, cells);
        ImportKRV::Krv(path);
        return path;
    }
};

TEST_F(RatingPlateImportTest, TheFirstSheetMustBeTheInputSheet) {
    // The match ignores case and takes .xls as well as .xlsx, but a name without the extension or
    // with a blank after it is refused: the marking stays empty and msg128 appears.
    for (const auto& [name, accepted] : std::vector<std::pair<std::string, bool>>{
             {"eingabe.xlsx", true}, {"Eingabe.xls", true}, {"EINGABE", false}, {"EINGABE.XLSX ", false}}) {
        SCOPED_TRACE(name);
        ResetProjectState();
        // The old dialogs are destroyed before the new ones are built; the assignment alone would
        // construct the new object while the old one still lives. Fresh dialogs also keep one
        // name's boxes out of the next comparison.
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        PlaceElement("KRV Typ");
        WriteSections({"B1"}, 25);
        const std::string path = Import({{"B1", std::string("TYPE")}}, name);
        EXPECT_EQ(FirstLines()[0], accepted ? "TYPE" : "");
        EXPECT_EQ(BoxTexts(), accepted ? Lines{} : Lines{"msg128 " + path}) << "the box names the file";
    }
}

// A cell longer than a marking line holds is cut where it enters the tag and characters the font's
// code page lacks are left out; one box names the workbook and the cell of the first of each, and the
// project can be saved.
TEST_F(RatingPlateImportTest, ACellLongerThanAMarkingLineIsCutNamedAndTheProjectSaves) {
    KeyTheCutTexts();
    PlaceElement("KRV Typ");
    WriteSections({"B1", "C2"}, 25);
    // One character over the limit is the shortest text that must be cut, here from 1025 to 1024.
    const std::string longText(MaxMarkingTextLength + 1, 'W');
    // The emoji and the Chinese character are outside the code page, which leaves "TYPE". The
    // literal is split before the E because the hex escape would otherwise take it as a further
    // digit.
    const std::string path = Import({{"B1", std::string("T\xF0\x9F\x98\x80YP\xE6\xBC\xA2"
                                                        "E")},
                                     {"C2", longText}});
    // Rows and columns count from 1: the cut text is in C2, row 2 and column 3, and the characters
    // left out are in B1, row 1 and column 2. The count of 2 is of characters, since only one cell
    // has them.
    EXPECT_EQ(BoxTexts(), Lines{"msgImportTextsCut " + path +
                                " msgImportCutLength 1024 msgImportCutCount 1 msgImportCutRow 2 "
                                "msgImportCutColumn 3 msgImportCharsLeftOut " +
                                path + " msgCharsLeftOutCount 2 msgImportCutRow 1 msgImportCutColumn 2"});
    EXPECT_EQ(FirstLines()[0], "TYPE");
    EXPECT_EQ(FirstLines()[1].size(), MaxMarkingTextLength) << "the cut text is in the tag";
    EXPECT_EQ(WhyNotWritable(), "");
}

// A cell of the section whose formula was saved without its value leaves its marking empty and is
// named in one box with the count, before the texts cut.
TEST_F(RatingPlateImportTest, FormulasWithoutTheirValuesAreNamedBeforeTheCuts) {
    KeyTheCutTexts();
    PlaceElement("KRV Typ");
    WriteSections({"B1", "C2", "B3"}, 25);
    // One text to cut and two formulas without a value give both boxes something to report; C2 is
    // named because the section lists it before B3.
    const std::string path = Import({{"B1", std::string(MaxMarkingTextLength + 1, 'W')},
                                     {"C2", Formula{"\"Typ \"&amp;ROW()"}},
                                     {"B3", Formula{"B1"}}});
    EXPECT_EQ(
        BoxTexts(),
        (Lines{"msgImportUncomputed " + path + " msgImportUncomputedCount 2 msgImportUncomputedFirst C2",
               "msgImportTextsCut " + path +
                   " msgImportCutLength 1024 msgImportCutCount 1 msgImportCutRow 1 msgImportCutColumn 2"}));
    EXPECT_EQ((Lines{FirstLines()[1], FirstLines()[2]}), (Lines{"", ""}));
}

TEST_F(RatingPlateImportTest, TheRatingPlateReadsItsSectionAndAlignsTheBottomLineLeft) {
    PlaceElement(Rating);
    WriteSections({"B1"});
    std::vector<WorkbookCell> cells;
    // The one blank cell, A6, belongs to entry 5, since entries count from 0.
    for (int row = 1; row <= 31; ++row)
        cells.push_back({"A" + std::to_string(row), row == 6 ? std::string() : "T" + std::to_string(row)});
    // B1 is listed only in the type plate's section; if that section were read, entry 0 would show
    // this text instead of T1.
    cells.push_back({"B1", std::string("type")});
    // Set before the import to a value that none of the other checked entries receives, so finding
    // 2 afterwards proves that an empty cell leaves the format alone.
    Marking(0, 5).Format.Alignment = 2;
    Import(cells);
    const Lines texts = FirstLines();
    EXPECT_EQ(texts[0], "T1");
    EXPECT_EQ(texts[30], "T31");
    EXPECT_EQ(texts[5], "") << "an empty cell empties line 0";
    EXPECT_EQ(Marking(0, 5).Format.Alignment, 2) << "and keeps the format";
    // Entries 0, 29 and 30 come from A1, A30 and A31 and get alignment 0; the sampled entries
    // between them get 6, with the border between 28 and 29.
    for (const size_t entry : {0u, 29u, 30u})
        EXPECT_EQ(Marking(0, entry).Format.Alignment, 0) << entry;
    for (const size_t entry : {1u, 2u, 28u})
        EXPECT_EQ(Marking(0, entry).Format.Alignment, 6) << entry;
    EXPECT_TRUE(info->infos.empty()) << "the rating plate shows no language";
}

TEST_F(RatingPlateImportTest, CellLinesAreReadUntilTheNextSectionAndABlankLineFails) {
    PlaceElement("KRV Typ");
    const std::vector<WorkbookCell> cells = {
        {"B1", std::string("one")}, {"B2", std::string("two")}, {"C3", std::string("three")}};
    // The header is found despite its lower case and the blanks around it, comments and the empty
    // line take up no marking, and "b2" names the same cell as B2. C3 stands under [Next], so the
    // third marking stays empty.
    WriteIni(MarkingParameters(25) +
             "\r\n ; x\r\n   [krv_typenschild]  \r\nB1\r\n; comment\r\n\r\nb2\r\n[Next]\r\nC3\r\n");
    Import(cells);
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ((Lines{FirstLines()[0], FirstLines()[1], FirstLines()[2]}), (Lines{"one", "two", ""}));

    // C3 is now the first cell line and replaces "one" in entry 0 before the line of blanks stops
    // the import; B1 is not reached.
    WriteIni(MarkingParameters(25) + "[KRV_TYPENSCHILD]\r\nC3\r\n   \r\nB1\r\n[Next]\r\n");
    Import(cells);
    EXPECT_NE(Boxes().find("Import.Krv"), std::string::npos) << "a line of blanks names no cell";
    EXPECT_EQ(FirstLines()[0], "three") << "the markings written before keep their texts";
}

TEST_F(RatingPlateImportTest, TheLanguageLetterChoosesTheTitleAndTheRowOfB45) {
    struct Case {
        std::string letter;
        std::string text;
        Lines infos;
    };
    // "nl" shows that lower case and a second letter do not matter. "X" stands for no known
    // language, so the row of B45 itself is read and no title is shown.
    const std::vector<Case> cases = {
        {"nl", "Dutch", {"Element 1:\r\n\r\nKRV Typ - Nederlands "}},
        {"E", "English", {"Element 1:\r\n\r\nKRV Typ - English"}},
        {"X", "German", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        ResetProjectState();
        // The shown titles pile up over the cases, so they are cleared before each one.
        info->infos.clear();
        PlaceElement("KRV Typ");
        // Only B45 is listed; English reads one row below it, B46, and Dutch two rows below, B47.
        WriteSections({"B45"});
        Import({{"I3", c.letter},
                {"L3", std::string("Deutsch")},
                {"L4", std::string("English")},
                {"L5", std::string("Nederlands ")},
                {"B45", std::string("German")},
                {"B46", std::string("English")},
                {"B47", std::string("Dutch")}});
        EXPECT_EQ(FirstLines()[0], c.text);
        EXPECT_EQ(info->infos, c.infos);
    }
}

TEST_F(RatingPlateImportTest, NumbersOfTheThirtySeventhRowKeepOneDecimal) {
    PlaceElement("KRV Typ");
    WriteSections({"E37", "D37", "C37", "G37"});
    // D37 holds the same number as E37 and is the control: it keeps both decimals.
    Import({{"E37", 7.25}, {"D37", 7.25}, {"C37", std::string("a,bc")}, {"G37", std::string("12,345")}});
    const bool comma = QLocale::system().decimalPoint() == QStringLiteral(",");
    const Lines texts = FirstLines();
    // The shortening depends on a comma in the text. 7.25 shows as "7,25" in a comma locale and
    // becomes "7,2", but stays whole with a decimal point, while "12,345" has its comma in either
    // locale.
    EXPECT_EQ(texts[0], comma ? "7,2" : "7.25");
    EXPECT_EQ(texts[1], comma ? "7,25" : "7.25");
    EXPECT_EQ(texts[2], "a,bc") << "not numeric";
    EXPECT_EQ(texts[3], "12,3") << "numeric with its \",\" grouping or as a decimal separator";
    // Without this variable the test passes in any locale; setting it makes sure that the comma
    // results are the ones tested.
    if (std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") != nullptr) {
        EXPECT_TRUE(comma) << "the German user's locale";
    }
}

TEST_F(RatingPlateImportTest, TheCapitalHeightIsFittedToTheMarkingsHeight) {
    // Markings 40000 x 4000 (entry 3: 1000 high); the factor 1.6 leaves 25 for ascenders.
    ASSERT_DOUBLE_EQ(AscDescFactor, 1.6);
    PlaceElement("KRV Typ");
    WriteSections({"B1", "B2", "B3", "B4"});
    // A height of 4000 allows 4000 / 100 = 40 for plain capitals and 4000 / 1.6 / 100 = 25 with
    // ascenders or descenders, so the configured 35 suits "ABC" but not "gap" or "g".
    Import({{"B1", std::string("gap")},
            {"B2", std::string("ABC")},
            {"B3", std::string("g")},
            {"B4", std::string("A")}});
    EXPECT_EQ(Marking(0, 0).Format.FontHeight, 25) << "a descender takes the ascender limit";
    EXPECT_EQ(Marking(0, 0).Format.CellHeight, TagMarking::CellHeightOf(25)) << "its display sizes follow";
    EXPECT_EQ(Marking(0, 1).Format.FontHeight, 35) << "every text starts from the configured height";
    EXPECT_EQ(Marking(0, 2).Format.FontHeight, 25);
    EXPECT_EQ(Marking(0, 3).Format.FontHeight, 0) << "no height fits 1 mm";
    EXPECT_FALSE(IsSet(Marking(0, 3).Matching)) << "a text of height 0 does not fit";
    EXPECT_TRUE(IsSet(Marking(0, 1).Matching));
    // One marking that does not fit is enough to clear the flag of its whole segment.
    EXPECT_FALSE(IsSet(CurrentBasePlateRecord().Segments[0].Matching));
    const bool comma = QLocale::system().decimalPoint() == QStringLiteral(",");
    EXPECT_EQ(BoxTexts(), Lines{comma ? "msg004 3,5" : "msg004 3.5"}) << "once, with the configured height";

    // FitTextHeight works from these two static values, which the import above has already used,
    // so they are set again before the direct calls.
    ImportKRV::importCapitalHeight = 35;
    ImportKRV::textHeightReduced = false;
    EXPECT_EQ(ImportKRV::FitTextHeight("A", 4000), 35) << "35 fits the plain height of 40";
    EXPECT_FALSE(ImportKRV::textHeightReduced);
    EXPECT_EQ(ImportKRV::FitTextHeight("y", 4000), 25);
    EXPECT_TRUE(ImportKRV::textHeightReduced);
    EXPECT_THROW(ImportKRV::FitTextHeight("a\nb", 4000), AppError) << "no flag below code 32";
    // 20 is below the limit of 25, so the height is accepted before the text is looked at, and the
    // line feed that threw at 35 does no harm.
    ImportKRV::importCapitalHeight = 20;
    EXPECT_EQ(ImportKRV::FitTextHeight("a\nb", 4000), 20) << "not scanned when the ascender limit allows it";
}

TEST_F(RatingPlateImportTest, AnEqualLengthAndAnUnmeasurableTextFit) {
    PlaceElement("KRV Typ");
    WriteSections({"B1", "B2", "B3"}, 25);
    // The answers are queued before the import and used in the order of the markings. The markings
    // are 40000 wide, so 40001 is the first length too long.
    ScriptedPlot::Answer(40000);
    ScriptedPlot::Answer(40001);
    ScriptedPlot::Answer(-1);
    Import({{"B1", std::string("ABC")}, {"B2", std::string("ABC")}, {"B3", std::string("DEF")}});
    EXPECT_TRUE(IsSet(Marking(0, 0).Matching)) << "a length equal to the width";
    EXPECT_FALSE(IsSet(Marking(0, 1).Matching));
    EXPECT_TRUE(IsSet(Marking(0, 2).Matching)) << "a length the library cannot give";
    EXPECT_EQ(Boxes(), "");
}

TEST_F(RatingPlateImportTest, UnusableMarkingParametersImportNothing) {
    PlaceElement("KRV Typ");
    WriteIni("[KRV_TYPENSCHILD]\r\nB1\r\n[Next]\r\n");
    Import({{"B1", std::string("x")}});
    // back() on an empty list is undefined, so the test must stop here if no box came.
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "msg129 *");
    EXPECT_EQ(FirstLines()[0], "");
}

} // namespace
