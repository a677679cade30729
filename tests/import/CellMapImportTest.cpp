// Cell-map workbooks: the element's section of Import.ini maps the first worksheet's cells or fixed
// texts onto the markings, each in the format of its record, measured by its rotation.

#include "import/CellMapImport.h"
#include "import/ImportFiles.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "tests/import/CustomerImportsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace CustomerImports;

std::string Record(const std::string& cell, const std::string& fixed = "", int rotation = 0) {
    return cell + ",\"" + fixed + "\",1,0," + std::to_string(rotation) +
           ",0,6,ISO_3098,25,100,1,0,0,0,1,0,1,0,0,0";
}

class CellMapImportTest : public CustomerImportTest {
protected:
    void SetUp() override {
        CustomerImportTest::SetUp();
        if (IsSkipped())
            return;
        PlaceElement("HD Plate");
        book =
            WriteWorkbook("Data", {{"B5", std::string("Alpha")}, {"C7", 7.25}, {"Z2", std::string(" z ")}});
    }
    void Import(const Lines& section) {
        std::string ini = "[Other]\r\n" + Record("Z2", "other") + "\r\n[HD Plate]\r\n";
        for (const std::string& line : section)
            ini += line + "\r\n";
        WriteIni(ini);
        ImportHALDORIN::Excel(book);
    }
    std::string book;
};

TEST_F(CellMapImportTest, RecordsFillTheMarkingsInOrder) {
    struct Case {
        Lines section;
        Lines texts;
        bool errorBox;
    };
    const std::vector<Case> cases = {
        {{Record("b5"), Record("??", "Fix"), Record("c7"), Record("AB1")}, {"Alpha", "Fix", "7.25"}, false},
        {{Record("z2"), "", Record("B5")}, {"z", "", "Alpha"}, false},
        {{Record("B5"), "[Next]", Record("Z2")}, {"Alpha", "", ""}, false},
        {{}, {"", "", ""}, false},
        {{Record("B5"), Record("AB5"), Record("Z2")}, {"Alpha", "", ""}, true},
        {{Record("B5"), "C7,,1,0,0,0"}, {"Alpha", "", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.section));
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        for (size_t i = 0; i < 3; ++i)
            Marking(0, i).Lines[0].clear();
        Import(c.section);
        EXPECT_EQ(FirstLines(), c.texts);
        EXPECT_EQ(Boxes().find("Import.Excel") != std::string::npos, c.errorBox) << Boxes();
    }
}

// A cell or a fixed text longer than a marking line holds is cut where it enters the tag, and a
// character the font's code page lacks is left out; the box names the workbook and the cell, or
// Import.ini with the section and the record, and the project can be saved.
TEST_F(CellMapImportTest, ATextLongerThanAMarkingLineIsCutNamedAndTheProjectSaves) {
    KeyTheCutTexts();
    const std::string longText(MaxMarkingTextLength + 1, 'W');
    const std::string longBook =
        WriteWorkbook("Data", {{"B5", std::string("Al\xF0\x9F\x98\x80pha")}, {"C7", longText}});
    const std::string ini = Import::ProgramFolderFile("Import.ini");
    struct Case {
        std::string book;
        Lines section;
        std::size_t cutMarking;
        std::string box;
    };
    const Case cases[] = {
        {longBook,
         {Record("B5"), Record("C7")},
         1,
         "msgImportTextsCut " + longBook +
             " msgImportCutLength 1024 msgImportCutCount 1 msgImportCutRow 7 msgImportCutColumn 3 "
             "msgImportCharsLeftOut " +
             longBook + " msgCharsLeftOutCount 1 msgImportCutRow 5 msgImportCutColumn 2"},
        {book,
         {Record("B5"), Record("B5"), Record("Z2", longText)},
         2,
         "msgImportTextsCut " + ini +
             " msgImportCutLength 1024 msgImportCutCount 1 msgCutSection HD Plate msgCutRecord 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        this->book = c.book;
        Import(c.section);
        EXPECT_EQ(BoxTexts(), Lines{c.box});
        EXPECT_EQ(FirstLines()[0], "Alpha");
        EXPECT_EQ(FirstLines()[c.cutMarking].size(), MaxMarkingTextLength) << "the cut text is in the tag";
        EXPECT_EQ(WhyNotWritable(), "");
    }
}

// Cells whose formulas were saved without their values leave their markings empty, and one box names
// the workbook, how many of the cells read are such and the first of them in the sheet; a formula
// the map does not read is not counted, nor a cell read twice twice.
TEST_F(CellMapImportTest, FormulasWithoutTheirValuesAreNamedWithTheFirstCellRead) {
    KeyTheCutTexts();
    book = WriteWorkbook("Data", {{"B5", Formula{"A1&amp;\" \xC3\x9C\""}},
                                  {"C7", Formula{"ROW()*10"}},
                                  {"D9", Formula{"1+2"}},
                                  {"Z2", std::string("z")}});
    Import({Record("C7"), Record("B5"), Record("B5")});
    EXPECT_EQ(BoxTexts(), Lines{"msgImportUncomputed " + book +
                                " msgImportUncomputedCount 2 msgImportUncomputedFirst B5"});
    EXPECT_EQ(FirstLines(), (Lines{"", "", ""}));

    dialogs.reset();
    dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
    Import({Record("Z2"), Record("B5", "fixed")});
    EXPECT_EQ(BoxTexts(), Lines{}) << "a fixed text reads no cell";
    EXPECT_EQ(FirstLines()[0], "z");
}

TEST_F(CellMapImportTest, EachTextTakesTheFormatAndFontOfItsRecord) {
    Import({"B5,\"\",2,4000,0,300,0,ISO_3098,30,80,1,1,0,0,2,3,4,5,6,7"});
    const MarkingFormat& format = Marking(0, 0).Format;
    EXPECT_EQ((std::vector{format.LineCount + 0, format.LinePitch, format.Margin, format.Alignment,
                           format.FontHeight, format.FontWidth, format.Bold, format.PlotterPen,
                           format.ImmersionSpeed}),
              (std::vector{2, 4000, 300, 0, 30, 80, 1, 2, 7}));
    EXPECT_EQ(format.CellHeight, TagMarking::CellHeightOf(30)) << "the display sizes of the record's font";
    EXPECT_EQ(format.CharWidth, TagMarking::CharWidthOf(30, 80));
    EXPECT_EQ(format.OriginX, 300) << "left-aligned from the margin";
    EXPECT_TRUE(IsSet(Marking(0, 0).Filled));
}

TEST_F(CellMapImportTest, AnEmptyCellEmptiesTheLineAndLeavesTheFormat) {
    Marking(0, 0).Lines[0] = "old";
    Marking(0, 0).Format.FontHeight = 99;
    Import({Record("D9")});
    EXPECT_EQ(Marking(0, 0).Lines[0], "");
    EXPECT_EQ(Marking(0, 0).Format.FontHeight, 99);
    EXPECT_FALSE(IsSet(Marking(0, 0).Filled));
}

TEST_F(CellMapImportTest, TextsAreMeasuredAgainstTheWidthOrWhenTurnedTheHeight) {
    // 2500 per character; markings 0 and 1 are 20000 x 5000, marking 2 is 5000 x 20000.
    Import({Record("", "ABCDEFGHI"), Record("", "ABCDEFGH", 1800), Record("", "ABCDEFGH", 90)});
    EXPECT_EQ(FirstLines(), (Lines{"", "", ""})) << "an empty cell field uses up its marking";
    Import({Record("x", "ABCDEFGHI"), Record("x", "ABCDEFGH", 180), Record("x", "ABCDEFGH", 90)});
    EXPECT_FALSE(IsSet(Marking(0, 0).Matching));
    EXPECT_TRUE(IsSet(Marking(0, 1).Matching));
    EXPECT_TRUE(IsSet(Marking(0, 2).Matching)) << "20000 against the height, not the width of 5000";
    EXPECT_EQ(Marking(0, 2).Format.Rotation, 900);
    EXPECT_FALSE(IsSet(CurrentBasePlateRecord().Segments[0].Matching));
}

} // namespace
